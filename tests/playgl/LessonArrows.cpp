/*
 * Measures where the lessons' arrows and boxes fall on the screen, and checks them against what
 * each lesson marks. LookAtLessons runs while a play is drawn and keeps each different state of
 * the three hint menus as an SLessonLook. ExpectLessonArrows then takes the rows of the
 * LessonMarks table that name that play, and CheckLessonArrow judges every look of each row's
 * lesson. The boxes it compares come from the game's data read from disk: form files through
 * XmlFind, model files through LessonMesh, and their pictures' texels. ArrowShape reads the arrow
 * once and keeps it for every later call.
 */
#include "LessonArrows.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/GUIMessageBox.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "PlayGLSupport.h"
#include "Platform/Strings.h"

namespace lessonarrows {

// Searches depth first, in document order, for the first element below e (never e itself) whose
// tag and Name match; an empty tag or name matches any. A child is tried before anything inside
// it, and anything inside it before its next sibling. Null when e is null or nothing matches.
const TiXmlElement* XmlFind(const TiXmlElement* e, const std::string& tag, const std::string& name) {
  for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
    if ((tag.empty() || c->Value() == tag) && (name.empty() || (c->Attribute("Name") && name == c->Attribute("Name"))))
      return c;
    if (const TiXmlElement* deeper = XmlFind(c, tag, name)) return deeper;
  }
  return nullptr;
}

namespace {

// The path is taken under the game's Data folder; false when the file cannot be loaded or parsed.
bool LoadData(TiXmlDocument& doc, const std::filesystem::path& relative) {
  return doc.LoadFile((testsupport::GameDir() / "Data" / relative).string().c_str());
}

// The words of a lesson's box (its title's and its text's lines, which
// stand centred on their labels): the boxes they fill on the screen, and
// what they say, the title first.
void BoxWords(const CHintMenu& menu, float boxLeft, float boxTop, std::vector<SScreenBox>& words, std::string& said) {
  for (const wchar_t* part : {L"Title", L"Text"}) {
    const auto* label = dynamic_cast<const rovovoz::CGUILabel*>(menu.GetBox()->GetChild(part));
    if (!label || !label->GetVisible()) continue;
    const zormath::Vec3f at = label->GetPosition3D();
    // A label's place is its middle, measured from the box's top-left corner with z running up the
    // screen, so z is subtracted to give a y running down.
    const float x = boxLeft + at.x, y = boxTop - at.z;
    const float w = static_cast<float>(label->GetTextWidth()), h = static_cast<float>(label->GetTextHeight());
    words.push_back({x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    // Example: a title "Desk" and a text "Open it" give "Desk / Open it".
    said += (said.empty() ? "" : " / ") + Platform::WideToUtf8(label->GetText());
  }
}

// Whether `words` hold `word` as a word of their own, whatever its case.
bool SaysWord(const std::string& words, const std::string& word) {
  // Only `words` is lowered, so `word` must be given in lower case to be found.
  std::string lower = words;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Only a letter next to a find breaks it: "first" counts in "the first place" and in "first:",
  // but not in "firstly". Digits and punctuation count as edges.
  const auto letter = [&](size_t i) { return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i])); };
  // Each find is tried from one place past the last, so a find glued to other letters does not
  // hide a later one that stands alone.
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
    if ((at == 0 || !letter(at - 1)) && !letter(at + word.size())) return true;
  return false;
}

// Exact float equality: the boxes count as the same only when all four edges are equal.
bool SameBox(const SScreenBox& a, const SScreenBox& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A side that comes out negative counts as zero, so boxes that do not meet have no area.
float Area(const SScreenBox& b) { return std::max(0.0f, b.right - b.left) * std::max(0.0f, b.bottom - b.top); }

float SharedArea(const SScreenBox& a, const SScreenBox& b) {
  // The overlap of the two boxes, zero when they do not meet because Area clamps it. Example:
  // (0,0)-(10,10) and (5,5)-(20,20) share (5,5)-(10,10), an area of 25.
  return Area({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)});
}


// A panel button's label: the ink marks (darker than a third of its face)
// that its face encloses in their row, where the button is drawn.
SScreenBox PanelLabelBox(const std::string& mesh) {
  // An empty box comes back when the mesh or its picture is not found, or when no texel is opaque.
  const SLessonMesh drawn = LessonMesh("LHT60_GP.zorm", mesh);
  const playgl::SRect at = playgl::MeshRect("LHT60_GP.zorm", {mesh});
  const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(drawn.picture);
  if (!drawn.found || picture.width <= 0) return {};
  const auto texel = [&](int x, int y) { return picture.texels[static_cast<size_t>(y * picture.width + x)]; };
  const auto bright = [](uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
  // The face is the colour shared by the most texels whose alpha is above 200.
  std::map<uint32_t, int> counts;
  for (uint32_t c : picture.texels)
    if ((c >> 24) > 200) ++counts[c];
  if (counts.empty()) return {};
  const uint32_t face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->first;
  const SScreenBox marks = TexelBox(picture.texels, picture.width, [&](int x, int y) {
    const uint32_t c = texel(x, y);
    // An ink mark is opaque, and its red, green and blue summed, times three, fall below the
    // face's sum. With a face summing 600, a texel summing 150 is ink and one summing 250 is not.
    if ((c >> 24) < 200 || bright(c) * 3 >= bright(face)) return false;
    bool before = false, after = false;
    // A mark also needs the face's colour somewhere left of it and somewhere right of it in its
    // row, so dark texels outside the face's span in that row are left out.
    for (int i = 0; i < picture.width; ++i) (i < x ? before : after) |= i != x && texel(i, y) == face;
    return before && after;
  });
  // The texel box is scaled onto the mesh's screen rectangle. A picture 128 texels wide drawn 64
  // wide gives sx 0.5, so a mark from texel 20 starts 10 right of at.x.
  const float sx = static_cast<float>(at.width) / picture.width, sy = static_cast<float>(at.height) / picture.height;
  return {at.x + marks.left * sx, at.y + marks.top * sy, at.x + marks.right * sx, at.y + marks.bottom * sy};
}

std::string PointText(float x, float y) {
  std::ostringstream out;
  out << "(" << x << ", " << y << ")";
  return out.str();
}

// What a lesson marks, on the screen: where its point must stand (over it,
// or on it), and what the arrow and the box must leave in sight (for a
// scene's thing, most of it).
struct SThing {
  // `target` is where the point must stand; `clear` is what the arrow and the box must not cover.
  std::string what;
  SScreenBox target, clear;
  bool mostly = false;  // a scene's thing: the arrow may lie on a quarter of it
};

// How far above what it marks a point may stand and still mark it.
constexpr float kNear = 24.0f;

}  // namespace

// Returns the named element found anywhere in Interface/file as a box built from its X, Y, Width
// and Height. A missing attribute counts as 0, and an empty box comes back when the file or the
// element is missing.
SScreenBox FormWidgetBox(const std::string& file, const std::string& name) {
  TiXmlDocument form;
  const TiXmlElement* e = LoadData(form, std::filesystem::path("Interface") / file)
                              ? XmlFind(form.RootElement(), "", name)
                              : nullptr;
  if (!e) return {};
  double x = 0, y = 0, w = 0, h = 0;
  e->QueryDoubleAttribute("X", &x), e->QueryDoubleAttribute("Y", &y);
  e->QueryDoubleAttribute("Width", &w), e->QueryDoubleAttribute("Height", &h);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h)};
}

// Reads a text model in the OBJ manner: the vertices of the groups or objects named `mesh`, their
// material, and that material's diffuse picture from the model's material library.
SLessonMesh LessonMesh(const std::string& modelFile, const std::string& mesh) {
  const std::filesystem::path models = testsupport::GameDir() / "Data" / "Models";
  std::ifstream in(models / modelFile);
  SLessonMesh out;
  std::string mtl, material, line;
  // Only x and z are kept; the model's y plays no part in the screen box.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, px = 0, pz = 0;
  bool inside = false, pivot = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "mtllib") {
      words >> mtl;
    } else if (kind == "o" || kind == "g") {
      std::string name;
      words >> name;
      // Each o or g line starts a new group, so vertices count only until the next group with
      // another name. A name given twice gathers the vertices of both groups.
      inside = name == mesh;
    } else if (inside && kind == "#@pivot") {
      float py = 0;
      // A pivot line gives the point the box is measured from; without one, the middle of the x
      // and z extent is used.
      pivot = static_cast<bool>(words >> px >> py >> pz);
    } else if (inside && kind == "usemtl") {
      words >> material;
    } else if (inside && kind == "v") {
      float x = 0, y = 0, z = 0;
      if (!(words >> x >> y >> z)) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
      out.found = true;
    }
  }
  if (!out.found) return out;
  if (!pivot) px = (minX + maxX) / 2, pz = (minZ + maxZ) / 2;
  // z runs up, so it is flipped into a y that runs down the screen. Example: x from -10 to 30 and
  // z from 0 to 20 with no pivot give the pivot (10, 10) and the box (-20, -10) - (20, 10).
  out.box = {minX - px, pz - maxZ, maxX - px, pz - minZ};
  std::ifstream materials(models / mtl);
  bool ours = false;
  // The last map_Kd under the material's newmtl wins. The picture stays empty when the library or
  // the material is missing.
  while (std::getline(materials, line)) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (kind == "newmtl") ours = value == material;
    if (ours && kind == "map_Kd") out.picture = value;
  }
  return out;
}

// Scales the box about its own origin, then moves it to (x, y): (-20, -10)-(20, 10) placed at
// (100, 200) with scale 1.5 gives (70, 185)-(130, 215).
SScreenBox BoxAt(const SScreenBox& box, float x, float y, float scale) {
  return {x + box.left * scale, y + box.top * scale, x + box.right * scale, y + box.bottom * scale};
}

// The smallest box that holds both.
SScreenBox BoxUnion(const SScreenBox& a, const SScreenBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::string BoxText(const SScreenBox& b) {
  std::ostringstream out;
  out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
  return out.str();
}

// The shape is read on the first call only, and that same shape is returned on every later call,
// even if the first reading found nothing.
const SArrowShape& ArrowShape() {
  static const SArrowShape shape = [] {
    SArrowShape s;
    const SLessonMesh arrowMesh = LessonMesh("LHT60_GP.zorm", "Hint_arrow");
    s.mesh = arrowMesh.box;
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(arrowMesh.picture);
    // A texel counts as drawn when its alpha is above 128.
    const auto drawnAt = [&](int x, int y) { return (picture.texels[static_cast<size_t>(y * picture.width + x)] >> 24) > 128; };
    const SScreenBox texels = picture.width > 0 ? TexelBox(picture.texels, picture.width, drawnAt) : SScreenBox{};
    if (texels.right > texels.left) {
      // The drawn texels' box is mapped into the mesh's box, so `drawn` tells where the visible
      // arrow lies within its mesh.
      const float sx = (s.mesh.right - s.mesh.left) / picture.width, sy = (s.mesh.bottom - s.mesh.top) / picture.height;
      s.drawn = {s.mesh.left + texels.left * sx, s.mesh.top + texels.top * sy, s.mesh.left + texels.right * sx,
                 s.mesh.top + texels.bottom * sy};
      const auto rowWidth = [&](int y) {
        const SScreenBox row = TexelBox(picture.texels, picture.width, [&](int x, int ty) { return ty == y && drawnAt(x, ty); });
        return row.right - row.left;
      };
      // The point is at the bottom when the lowest drawn row (the one above texels.bottom) is
      // narrower than the top row: a head 40 texels wide over a point 2 wide gives true.
      s.pointAtBottom = rowWidth(static_cast<int>(texels.bottom) - 1) < rowWidth(static_cast<int>(texels.top));
    }
    TiXmlDocument clip, menu;
    const TiXmlElement* mesh =
        LoadData(clip, std::filesystem::path("Animation") / "HintArrow.xml") ? XmlFind(clip.RootElement(), "Mesh", "Hint_arrow") : nullptr;
    // swell is the largest Scale among the arrow's animation keys, so the reach worked out later
    // covers the arrow at its fullest.
    for (const TiXmlElement* key = mesh ? mesh->FirstChildElement("Key") : nullptr; key;
         key = key->NextSiblingElement("Key")) {
      double scale = 1.0;
      if (key->QueryDoubleAttribute("Scale", &scale) == TIXML_SUCCESS)
        s.swell = std::max(s.swell, static_cast<float>(scale));
    }
    // bob is the Delta of the first Move element in HintMenu.xml, or 0 when it has none; it is how
    // far the arrow moves from its base.
    if (LoadData(menu, std::filesystem::path("Interface") / "HintMenu.xml"))
      if (const TiXmlElement* move = XmlFind(menu.RootElement(), "Move")) {
        double delta = 0.0;
        move->QueryDoubleAttribute("Delta", &delta);
        s.bob = static_cast<float>(delta);
      }
    return s;
  }();
  return shape;
}

// Every field must match exactly, and the word boxes must match one by one, in order.
bool SLessonLook::operator==(const SLessonLook& o) const {
  if (lesson != o.lesson || arrow != o.arrow || turned != o.turned || !SameBox(reach, o.reach) ||
      pointX != o.pointX || pointY != o.pointY || !SameBox(box, o.box) || said != o.said ||
      firstItem != o.firstItem || itemX != o.itemX || itemY != o.itemY || words.size() != o.words.size())
    return false;
  for (size_t i = 0; i < words.size(); ++i)
    if (!SameBox(words[i], o.words[i])) return false;
  return true;
}

// Called on each drawn turn. A look equal to one already kept is dropped, so a lesson that stays
// unchanged for many turns adds one look, and each change of its arrow, box, words or first item
// adds another.
void LookAtLessons(std::vector<SLessonLook>& looks) {
  for (CHintMenu* menu : {gHintMenu, gHintMenu2, gHintMenu3}) {
    // A menu counts only while it is shown with a lesson queued and a box built; the lesson is the
    // one at the front of the queue.
    if (!menu || !menu->IsShown() || menu->GetQueue().empty() || !menu->GetBox()) continue;
    SLessonLook look;
    look.lesson = Platform::WideToUtf8(menu->GetQueue().front().Name);
    look.arrow = menu->IsArrowPlaced() != 0;
    if (look.arrow) {
      const SArrowShape& arrow = ArrowShape();
      const zormath::Vec3f base = menu->GetArrowBase(), dir = menu->GetArrowDir();
      // Turned means the direction, in x and z, is not (0, -1) within 0.001, that is, not straight
      // down the screen.
      look.turned = std::fabs(dir.x) > 1e-3f || std::fabs(dir.z + 1.0f) > 1e-3f;
      // It bobs between its drawn-back place and the point the code gives.
      const zormath::Vec3f tip = base + dir * arrow.bob;
      // The game's x and z are measured from the screen's middle, so 512 and 384 are added and z
      // is flipped. The point is the drawn arrow's lower edge below the tip's place.
      look.pointX = tip.x + 512.0f;
      look.pointY = 384.0f - tip.z + arrow.drawn.bottom;
      // The reach holds the mesh at its full swell at both ends of its bob, so it covers every
      // place the arrow takes.
      look.reach = BoxUnion(BoxAt(arrow.mesh, base.x + 512.0f, 384.0f - base.z, arrow.swell),
                            BoxAt(arrow.mesh, tip.x + 512.0f, 384.0f - tip.z, arrow.swell));
    }
    menu->GetBoxRect(look.box.left, look.box.top, look.box.right, look.box.bottom);
    BoxWords(*menu, look.box.left, look.box.top, look.words, look.said);
    if (gGamePanel && gGamePanel->GetItemCount() > 0) {
      const SPanelItem& item = gGamePanel->GetItem(0);
      // Only an item resting in the strip's first place is kept; the strip's slide offset is added
      // to its z as the panel moves.
      if (item.state == SPanelItem::kInStrip) {
        look.firstItem = item.name;
        look.itemX = item.current.x + 512.0f;
        look.itemY = 384.0f - (item.current.z + gGamePanel->GetSlideOffset());
      }
    }
    if (std::find(looks.begin(), looks.end(), look) == looks.end()) looks.push_back(std::move(look));
  }
}

// Returns the opaque part (alpha above 32) of an item's picture, placed at (x, y). The item's
// model is the last push in predmets.xml with the item's Name, and its mesh is named F_ followed
// by the item's name. Empty when the mesh or the picture is not found.
SScreenBox ItemPictureBox(const std::wstring& item, float x, float y) {
  TiXmlDocument table;
  std::string model;
  if (LoadData(table, std::filesystem::path("Logic") / "predmets.xml"))
    for (const TiXmlElement* e = XmlFind(table.RootElement(), "Predmets")->FirstChildElement("push"); e;
         e = e->NextSiblingElement("push"))
      if (e->Attribute("Name") && Platform::WideToUtf8(item) == e->Attribute("Name") && e->Attribute("Model"))
        model = e->Attribute("Model");
  const SLessonMesh mesh = LessonMesh(model, "F_" + Platform::WideToUtf8(item));
  if (!mesh.found) return {};
  const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(mesh.picture);
  if (picture.width <= 0) return {};
  const SScreenBox texels = TexelBox(picture.texels, picture.width, [&](int tx, int ty) {
    return (picture.texels[static_cast<size_t>(ty * picture.width + tx)] >> 24) > 32;
  });
  const float sx = (mesh.box.right - mesh.box.left) / picture.width;
  const float sy = (mesh.box.bottom - mesh.box.top) / picture.height;
  return {x + mesh.box.left + texels.left * sx, y + mesh.box.top + texels.top * sy,
          x + mesh.box.left + texels.right * sx, y + mesh.box.top + texels.bottom * sy};
}

// One row per lesson: how it marks, the file and name of what it marks, how far it is raised, the
// play that shows it (null when none does), and where it is seen. ExpectLessonArrows reads the
// rows in this order.
const std::vector<SLessonMark>& LessonMarks() {
  // The close-ups stand 50 up the screen from the middle.
  static const std::vector<SLessonMark> marks = {
      {"HintPosilka", EMarks::kShape, "Back_1_tr.zorm", "TR_B1R4", 0, "TutorialPlay", "the hall's first lesson: the desk"},
      {"HintPosilka2", EMarks::kShape, "Back_1_tr.zorm", "TR_B1R4", 0, "DeskShutLessonPlay",
       "the hall, the desk shut before its knife cut the rope: the desk asked for again"},
      {"HintFindNoj", EMarks::kNotShown, nullptr, nullptr, 0, nullptr, "nothing runs a_HintFindNoj"},
      {"HintKrestik", EMarks::kNotShown, nullptr, nullptr, 0, nullptr, "nothing runs a_HintKrestik"},
      {"HintNojPanel", EMarks::kFirstPlace, nullptr, nullptr, 0, "TutorialPlay", "the desk's close-up: the strip's first place"},
      {"HintNojVerevka", EMarks::kShape, "Back_1_reg_4_tr.zorm", "T_Verevka", 50, "TutorialPlay",
       "the desk's close-up: the rope the knife cuts"},
      {"HintHint", EMarks::kPanelButton, nullptr, "B_hint_def", 0, "TutorialPlay", "the hall: the hint button"},
      {"HintHintPush", EMarks::kNotShown, nullptr, nullptr, 0, nullptr, "nothing shows it"},
      {"DoorLock_Hint_01", EMarks::kNoArrow, nullptr, nullptr, 0, nullptr,
       "the door-lock mini-game's window, which no chapter starts; shown without an arrow"},
      {"HintDnevnik", EMarks::kFormButton, "GamePanel.xml", "BDnevnik", 0, "LessonRoomsPlay",
       "the lamp room (\"diary\"): the panel's diary button"},
      {"HintKarta", EMarks::kFormButton, "Dnevnik.xml", "BKarta", 0, "LessonRoomsPlay",
       "the diary's first opening where the map is on: its Map tab"},
      {"HintMorph", EMarks::kShape, "Back_4_tr.zorm", "TMO_B4", 0, "LessonRoomsPlay",
       "the lamp room once the diary was opened: the morphing thing"},
      {"HintHog", EMarks::kShape, "Back_5_tr.zorm", "TH_divan", 0, "LessonRoomsPlay",
       "the fuse room (\"fuse\"): the sofa, whose click opens its search"},
      {"HintHogSpisok", EMarks::kShape, "Back_5_Hog_tr.zorm", "THK_Kniga_01", 0, "LessonRoomsPlay",
       "the sofa's search (\"sofa\", or the fuse room's sofa clicked): the book on its list"},
      {"HintRed", EMarks::kShape, "Back_5_Hog.zorm", "S_DivanZakr", 0, "LessonRoomsPlay",
       "the sofa's search: its red cover, taken off by a click anywhere"},
      {"HintKarandash", EMarks::kShape, "Back_5_Hog_tr.zorm", "TSF_H5Karandash", 0, "LessonRoomsPlay",
       "the sofa's search: the pencil"},
      {"HintKontk", EMarks::kShape, "Back_5_Hog_tr.zorm", "TSP_H5Karandash", 0, "LessonRoomsPlay",
       "the sofa's search: the picture the pencil is used on"},
      {"HintHintHOG", EMarks::kPanelButton, nullptr, "B_hint_def", 0, "LessonRoomsPlay",
       "the sofa's search: the hint button"},
  };
  return marks;
}

// The table's row for `lesson`, or null when there is none.
const SLessonMark* FindLessonMark(const std::string& lesson) {
  for (const SLessonMark& mark : LessonMarks())
    if (lesson == mark.lesson) return &mark;
  return nullptr;
}

// The Name of every Text element directly under HintMenu.xml's root, in file order; empty when the
// file fails to load.
std::vector<std::string> LessonNames() {
  std::vector<std::string> names;
  TiXmlDocument menu;
  if (!LoadData(menu, std::filesystem::path("Interface") / "HintMenu.xml")) return names;
  for (const TiXmlElement* e = menu.RootElement()->FirstChildElement("Text"); e; e = e->NextSiblingElement("Text"))
    if (e->Attribute("Name")) names.push_back(e->Attribute("Name"));
  return names;
}

// Returns "" when every look of the mark's lesson is right, or else the first fault found, in
// words. A lesson with no look at all also gives "" here; ExpectLessonArrows checks separately
// that it was seen.
std::string CheckLessonArrow(const SLessonMark& mark, const std::vector<SLessonLook>& looks) {
  const SArrowShape& arrow = ArrowShape();
  // Both checks need the arrow's boxes; a flat box means the mesh or the picture was not read.
  if (arrow.mesh.bottom <= arrow.mesh.top || arrow.drawn.bottom <= arrow.drawn.top) return "the arrow's mesh and picture were read";
  SThing thing;
  switch (mark.marks) {
    case EMarks::kFormButton:
      thing.what = std::string("the ") + mark.file + " button " + mark.name;
      thing.target = thing.clear = FormWidgetBox(mark.file, mark.name);
      break;
    case EMarks::kPanelButton: {
      thing.what = std::string("the panel button ") + mark.name + "'s label";
      // The point of an arrow on a panel button may stand anywhere on the button, but the button's
      // label must stay uncovered.
      const playgl::SRect at = playgl::MeshRect("LHT60_GP.zorm", {mark.name});
      thing.target = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.x + at.width),
                      static_cast<float>(at.y + at.height)};
      thing.clear = PanelLabelBox(mark.name);
      break;
    }
    case EMarks::kShape:
      thing.what = std::string("the ") + mark.file + " shape " + mark.name;
      thing.target = thing.clear = testsupport::ModelScreenBox(mark.file, mark.name);
      // The shape is raised up the screen by mark.raise (the 50 of the close-ups), and the area
      // that must stay clear moves with it.
      thing.target.top -= static_cast<float>(mark.raise), thing.target.bottom -= static_cast<float>(mark.raise);
      thing.clear = thing.target;
      thing.mostly = true;
      break;
    default: break;
  }
  // kFirstPlace, kNoArrow and kNotShown leave `thing` empty, since their checks need no fixed box.
  const bool fixedThing = mark.marks == EMarks::kFormButton || mark.marks == EMarks::kPanelButton || mark.marks == EMarks::kShape;
  if (fixedThing && (thing.target.right <= thing.target.left || thing.clear.right <= thing.clear.left))
    return thing.what + " was found in the sample's data";

  for (const SLessonLook& look : looks) {
    if (look.lesson != mark.lesson) continue;
    // Any look of such a lesson is a fault, so the first one ends the check.
    if (mark.marks == EMarks::kNotShown) return "shown, though the table says nothing in the sample shows it";
    if (mark.marks == EMarks::kNoArrow) {
      if (look.arrow) return "shown with an arrow, though the table says it has none";
      continue;
    }
    if (!look.arrow) return "shown without its arrow";
    // Only a straight-down arrow is measured, because pointX and pointY are worked out for that
    // direction.
    if (look.turned) return "its arrow is turned away from straight down the screen, as the check measures it";
    std::ostringstream fault;
    // The arrow must be drawn pointing down with a narrow lower end; otherwise the message gives
    // where its top and its head would stand.
    if (!arrow.pointAtBottom) {
      fault << "the arrow hung over " << PointText(look.pointX, look.pointY - arrow.drawn.bottom)
            << " has its point at its upper end, y " << look.pointY - arrow.drawn.bottom + arrow.drawn.top
            << ", and its head below, at y " << look.pointY << ": it points up, away from what it marks under it";
      return fault.str();
    }
    // The title and the text must each show, and neither may lie under the arrow's reach.
    if (look.words.size() < 2) return "its box shows a title and a text";
    for (const SScreenBox& words : look.words)
      if (look.reach.Overlaps(words))
        return "the arrow " + BoxText(look.reach) + " covers its box's words " + BoxText(words) + " (\"" + look.said + "\")";

    // The item in the first place differs from player to player (the knife or the key), so the
    // words must speak of the first place and name neither of them.
    if (mark.marks == EMarks::kFirstPlace) {
      if (!SaysWord(look.said, "first"))
        return "the words \"" + look.said + "\" do not speak of the panel's first place its arrow marks";
      for (const char* name : {"knife", "key"})
        if (SaysWord(look.said, name))
          return "the words \"" + look.said + "\" name the " + name + ", which may not stand first";
      if (look.firstItem.empty()) continue;
      // The knife stands there in the tutorial's play; the key does for a
      // player who found it in the hall before the desk's lesson began.
      for (const std::wstring& name : {look.firstItem, std::wstring(L"Key")}) {
        const SScreenBox item = ItemPictureBox(name, look.itemX, look.itemY);
        const std::string what = Platform::WideToUtf8(name) + " in the strip's first place " + BoxText(item);
        if (item.right <= item.left) return "the picture of " + what + " was read";
        if (look.reach.Overlaps(item)) return "the arrow " + BoxText(look.reach) + " covers the " + what;
        if (look.box.Overlaps(item)) return "the lesson's box " + BoxText(look.box) + " covers the " + what;
        // The point must lie within the item's width and at or above its top; any height above the
        // item is allowed here.
        if (look.pointX < item.left || look.pointX > item.right || item.top < look.pointY)
          return "the arrow's point at " + PointText(look.pointX, look.pointY) + " stands over no part of the " + what;
      }
      continue;
    }

    // Its point over what it marks, close above it or on it.
    const SScreenBox& t = thing.target;
    // The point must stand within the target's width, no lower than its bottom and no more than
    // kNear above its top. Example: a target from y 300 to 360 accepts a point at 280, but not one
    // at 270 (high above) or at 370 (below).
    if (look.pointX < t.left || look.pointX > t.right || look.pointY < t.top - kNear || look.pointY > t.bottom)
      return "the arrow's point at " + PointText(look.pointX, look.pointY) + " marks nothing of " + thing.what + " " +
             BoxText(t) + ": it stands " +
             (look.pointY > t.bottom ? "below it" : look.pointY < t.top - kNear ? "high above it" : "beside it");
    const SScreenBox& c = thing.clear;
    if (thing.mostly) {
      // For a thing in the scene, the arrow or the box may cover up to a quarter of it. Of a thing
      // 100 by 40 (4000), a shared 30 by 40 (1200) fails, since 4800 > 4000; a shared 20 by 40
      // passes.
      if (SharedArea(look.reach, c) * 4 > Area(c))
        return "the arrow " + BoxText(look.reach) + " covers more than a quarter of " + thing.what + " " + BoxText(c);
      if (SharedArea(look.box, c) * 4 > Area(c))
        return "the lesson's box " + BoxText(look.box) + " covers more than a quarter of " + thing.what + " " + BoxText(c);
    } else {
      // A button may not be touched at all by the arrow's reach or by the box.
      if (look.reach.Overlaps(c)) return "the arrow " + BoxText(look.reach) + " covers " + thing.what + " " + BoxText(c);
      if (look.box.Overlaps(c))
        return "the lesson's box " + BoxText(look.box) + " covers " + thing.what + " " + BoxText(c);
    }
  }
  return "";
}

// Checks every table row whose play is `play` against the looks that play gathered.
void ExpectLessonArrows(const std::string& play, const std::vector<SLessonLook>& looks) {
  int rows = 0;
  for (const SLessonMark& mark : LessonMarks()) {
    if (!mark.play || play != mark.play) continue;
    ++rows;
    SCOPED_TRACE(std::string(mark.lesson) + ", " + mark.where);
    // The lesson must be seen at least once, because CheckLessonArrow alone passes a lesson with
    // no look.
    const bool seen = std::any_of(looks.begin(), looks.end(), [&](const SLessonLook& l) { return l.lesson == mark.lesson; });
    EXPECT_TRUE(seen) << "the play showed the lesson";
    const std::string fault = CheckLessonArrow(mark, looks);
    EXPECT_EQ(fault, "") << mark.lesson << ": " << fault;
    // The item checks for the first place run only when an item stood there, so at least one look
    // must have one.
    if (mark.marks == EMarks::kFirstPlace) {
      EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [&](const SLessonLook& l) {
        return l.lesson == mark.lesson && !l.firstItem.empty();
      })) << "an item stood in the strip's first place";
    }
  }
  // A play name that no row gives would otherwise pass with nothing checked.
  EXPECT_GT(rows, 0) << "the table names lessons " << play << " looks at";
}

}  // namespace lessonarrows
