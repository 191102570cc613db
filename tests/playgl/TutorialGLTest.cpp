// A new casual player's hall on the GL device: the tutorial's lessons, one
// at a time. The desk's lesson comes first and the key's click is refused
// while it waits; the desk opened, the knife found and the close-up shut,
// the hint button's lesson waits and refuses the key again; the button
// pressed, the hall plays freely and the door leads on. Each lesson's window
// is read back where it stands, and each lesson's arrow is measured against
// what it must leave in sight; the found windows of the knife, the wick and
// the key are read back too.
// (A player with the lessons off plays the hall freely in the hall play.)
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/GUIMessageBox.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "PlayGLSupport.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

namespace {

using playgl::SRect;
using storytest::SScreenBox;

using playgl::kHeight;
using playgl::kWidth;

std::filesystem::path Replay() { return testsupport::FixturesDir() / "playgl" / "tutorial.replay"; }

size_t TutorialStep(const std::string& what) { return playgl::ExpectedStepFrame(Replay(), what); }

bool HasFound(const storytest::STurn& t, const wchar_t* name) {
  return std::find(t.found.begin(), t.found.end(), name) != t.found.end();
}

// A mesh of a sample model file as it is drawn: its box around its
// placement point ("#@pivot", else the box's middle) in window directions
// (x to the right, y down), and the picture its material names.
struct SLessonMesh {
  SScreenBox box;
  std::string picture;
  bool found = false;
};

SLessonMesh LessonMesh(const std::string& modelFile, const std::string& mesh) {
  const std::filesystem::path models = testsupport::GameDir() / "Data" / "Models";
  std::ifstream in(models / modelFile);
  SLessonMesh out;
  std::string mtl, material, line;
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
      inside = name == mesh;
    } else if (inside && kind == "#@pivot") {
      float py = 0;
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
  out.box = {minX - px, pz - maxZ, maxX - px, pz - minZ};
  std::ifstream materials(models / mtl);
  bool ours = false;
  while (std::getline(materials, line)) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (kind == "newmtl") ours = value == material;
    if (ours && kind == "map_Kd") out.picture = value;
  }
  return out;
}

SScreenBox LessonBoxAt(const SScreenBox& box, float x, float y, float scale = 1.0f) {
  return {x + box.left * scale, y + box.top * scale, x + box.right * scale, y + box.bottom * scale};
}

SScreenBox LessonBoxUnion(const SScreenBox& a, const SScreenBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::string LessonBoxText(const SScreenBox& b) {
  std::ostringstream out;
  out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
  return out.str();
}

const TiXmlElement* LessonXmlFind(const TiXmlElement* e, const std::string& tag, const std::string& name = "") {
  for (const TiXmlElement* c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement()) {
    if (c->Value() == tag && (name.empty() || (c->Attribute("Name") && name == c->Attribute("Name")))) return c;
    if (const TiXmlElement* deeper = LessonXmlFind(c, tag, name)) return deeper;
  }
  return nullptr;
}

// The box of the opaque texels of a picture, or of its texels that `keep`
// takes, in the picture's own texels (empty: right <= left).
template <class Keep>
SScreenBox TexelBox(const std::vector<uint32_t>& texels, int width, Keep keep) {
  SScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < texels.size(); ++i) {
    const int x = static_cast<int>(i % static_cast<size_t>(width));
    const int y = static_cast<int>(i / static_cast<size_t>(width));
    if (!keep(x, y)) continue;
    box = LessonBoxUnion(box, {static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f});
  }
  return box;
}


// How far a lesson's arrow reaches on the screen while it is shown: the
// arrow's mesh (hung from its placement point, which the code puts over what
// the lesson shows) swelled as its clip swells it, wherever it bobs between
// its drawn-back place and the point. And what its picture draws, around
// the placement point: its drawn texels' box and which of its ends, the top
// or the bottom, is its point (the end whose drawn row is the narrower).
struct SArrowShape {
  SScreenBox mesh, drawn;
  bool pointAtBottom = false;
  float swell = 1.0f, bob = 0.0f;
};
const SArrowShape& ArrowShape() {
  static const SArrowShape shape = [] {
    SArrowShape s;
    const SLessonMesh arrowMesh = LessonMesh("LHT60_GP.zorm", "Hint_arrow");
    s.mesh = arrowMesh.box;
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(arrowMesh.picture);
    const auto drawnAt = [&](int x, int y) { return (picture.texels[static_cast<size_t>(y * picture.width + x)] >> 24) > 128; };
    const SScreenBox texels = picture.width > 0 ? TexelBox(picture.texels, picture.width, drawnAt) : SScreenBox{};
    if (texels.right > texels.left) {
      const float sx = (s.mesh.right - s.mesh.left) / picture.width, sy = (s.mesh.bottom - s.mesh.top) / picture.height;
      s.drawn = {s.mesh.left + texels.left * sx, s.mesh.top + texels.top * sy, s.mesh.left + texels.right * sx,
                 s.mesh.top + texels.bottom * sy};
      const auto rowWidth = [&](int y) {
        const SScreenBox row = TexelBox(picture.texels, picture.width, [&](int x, int ty) { return ty == y && drawnAt(x, ty); });
        return row.right - row.left;
      };
      s.pointAtBottom = rowWidth(static_cast<int>(texels.bottom) - 1) < rowWidth(static_cast<int>(texels.top));
    }
    const std::filesystem::path data = testsupport::GameDir() / "Data";
    TiXmlDocument clip, menu;
    const TiXmlElement* mesh = clip.LoadFile((data / "Animation" / "HintArrow.xml").string().c_str())
                                   ? LessonXmlFind(clip.RootElement(), "Mesh", "Hint_arrow")
                                   : nullptr;
    for (const TiXmlElement* key = mesh ? mesh->FirstChildElement("Key") : nullptr; key;
         key = key->NextSiblingElement("Key")) {
      double scale = 1.0;
      if (key->QueryDoubleAttribute("Scale", &scale) == TIXML_SUCCESS)
        s.swell = std::max(s.swell, static_cast<float>(scale));
    }
    if (menu.LoadFile((data / "Interface" / "HintMenu.xml").string().c_str()))
      if (const TiXmlElement* move = LessonXmlFind(menu.RootElement(), "Move")) {
        double delta = 0.0;
        move->QueryDoubleAttribute("Delta", &delta);
        s.bob = static_cast<float>(delta);
      }
    return s;
  }();
  return shape;
}

// The words of a lesson's box (its title's and its text's lines, which
// stand centred on their labels): the boxes they fill on the screen, and
// what they say, the title first.
void BoxWords(const CHintMenu& menu, float boxLeft, float boxTop, std::vector<SScreenBox>& words, std::string& said) {
  for (const wchar_t* part : {L"Title", L"Text"}) {
    const auto* label = dynamic_cast<const rovovoz::CGUILabel*>(menu.GetBox()->GetChild(part));
    if (!label || !label->GetVisible()) continue;
    const zormath::Vec3f at = label->GetPosition3D();
    const float x = boxLeft + at.x, y = boxTop - at.z;
    const float w = static_cast<float>(label->GetTextWidth()), h = static_cast<float>(label->GetTextHeight());
    words.push_back({x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    said += (said.empty() ? "" : " / ") + Platform::WideToUtf8(label->GetText());
  }
}

// Whether `words` hold `word` as a word of their own, whatever its case.
bool SaysWord(const std::string& words, const std::string& word) {
  std::string lower = words;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto letter = [&](size_t i) { return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i])); };
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
    if ((at == 0 || !letter(at - 1)) && !letter(at + word.size())) return true;
  return false;
}

// A turn of a lesson with its arrow: how far the arrow reaches, its box's
// words and what they say, and the strip's first item standing in the strip
// (its name and window point; "" none).
struct SArrowLook {
  std::string lesson;
  SScreenBox reach;
  float placeX = 0, placeY = 0;  // the point the code hangs the arrow from
  bool turned = false;  // the arrow was turned away from straight up
  std::vector<SScreenBox> words;
  std::string said;
  std::wstring firstItem;
  float itemX = 0, itemY = 0;
};

void LookAtLessonArrows(std::vector<SArrowLook>& looks) {
  for (CHintMenu* menu : {gHintMenu, gHintMenu2}) {
    if (!menu || !menu->IsShown() || !menu->IsArrowPlaced() || menu->GetQueue().empty() || !menu->GetBox()) continue;
    SArrowLook look;
    look.lesson = Platform::WideToUtf8(menu->GetQueue().front().Name);
    const SArrowShape& arrow = ArrowShape();
    const zormath::Vec3f base = menu->GetArrowBase(), dir = menu->GetArrowDir();
    look.turned = std::fabs(dir.x) > 1e-3f || std::fabs(dir.z + 1.0f) > 1e-3f;
    const zormath::Vec3f tip = base + dir * arrow.bob;
    look.placeX = tip.x + 512.0f;
    look.placeY = 384.0f - tip.z;
    look.reach = LessonBoxUnion(LessonBoxAt(arrow.mesh, base.x + 512.0f, 384.0f - base.z, arrow.swell),
                       LessonBoxAt(arrow.mesh, tip.x + 512.0f, 384.0f - tip.z, arrow.swell));
    float left = 0, top = 0, right = 0, bottom = 0;
    menu->GetBoxRect(left, top, right, bottom);
    BoxWords(*menu, left, top, look.words, look.said);
    if (gGamePanel && gGamePanel->GetItemCount() > 0) {
      const SPanelItem& item = gGamePanel->GetItem(0);
      if (item.state == SPanelItem::kInStrip) {
        look.firstItem = item.name;
        look.itemX = item.current.x + 512.0f;
        look.itemY = 384.0f - (item.current.z + gGamePanel->GetSlideOffset());
      }
    }
    looks.push_back(std::move(look));
  }
}

// Where a strip item's picture draws anything, around its window point.
SScreenBox ItemPictureBox(const std::wstring& item, float x, float y) {
  TiXmlDocument table;
  std::string model;
  if (table.LoadFile((testsupport::GameDir() / "Data" / "Logic" / "predmets.xml").string().c_str()))
    for (const TiXmlElement* e = LessonXmlFind(table.RootElement(), "Predmets")->FirstChildElement("push"); e;
         e = e->NextSiblingElement("push"))
      if (e->Attribute("Name") && Platform::WideToUtf8(item) == e->Attribute("Name") && e->Attribute("Model"))
        model = e->Attribute("Model");
  const SLessonMesh mesh = LessonMesh(model, "F_" + Platform::WideToUtf8(item));
  EXPECT_TRUE(mesh.found) << Platform::WideToUtf8(item) << "'s strip picture in " << model;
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

// The hint button's label: the ink marks (darker than a third of its face)
// that its face encloses in their row, where the button is drawn.
SScreenBox HintLabelBox() {
  const SLessonMesh mesh = LessonMesh("LHT60_GP.zorm", "B_hint_def");
  const SRect at = playgl::MeshRect("LHT60_GP.zorm", {"B_hint_def"});
  const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(mesh.picture);
  if (!mesh.found || picture.width <= 0) return {};
  const auto texel = [&](int x, int y) { return picture.texels[static_cast<size_t>(y * picture.width + x)]; };
  const auto bright = [](uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
  std::map<uint32_t, int> counts;
  for (uint32_t c : picture.texels)
    if ((c >> 24) > 200) ++counts[c];
  const uint32_t face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->first;
  const SScreenBox marks = TexelBox(picture.texels, picture.width, [&](int x, int y) {
    const uint32_t c = texel(x, y);
    if ((c >> 24) < 200 || bright(c) * 3 >= bright(face)) return false;
    bool before = false, after = false;
    for (int i = 0; i < picture.width; ++i) (i < x ? before : after) |= i != x && texel(i, y) == face;
    return before && after;
  });
  const float sx = static_cast<float>(at.width) / picture.width, sy = static_cast<float>(at.height) / picture.height;
  return {at.x + marks.left * sx, at.y + marks.top * sy, at.x + marks.right * sx, at.y + marks.bottom * sy};
}

class TutorialPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sLooks = {
        {"desk lesson", TutorialStep("the desk's lesson is looked at") + 10},
        {"hint lesson", TutorialStep("the hint button's lesson is looked at") + 10},
        {"no lesson", TutorialStep("the hall without a lesson is looked at") + 10},
        // The found windows as the mouse comes to their OK, off the picture.
        {"knife window", TutorialStep("the knife's window is put away")},
        {"wick window", TutorialStep("the wick's window is put away")},
        {"key window", TutorialStep("the key's window is put away")},
    };
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    storytest::gExtraProbe = [] {
      sLessons.Look();
      LookAtLessonArrows(sArrows);
    };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t turn) {
      for (const auto& [name, at] : sLooks)
        if (at == turn) render.ReadPixels(0, 0, kWidth, kHeight, sFrames[name]);
    };
    sPlayed = sDriver->Play(Replay(), sReason);
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    for (const auto& [name, pixels] : sFrames) playgl::SaveShot("tutorial-" + name, pixels, kWidth, kHeight);
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sFrames.clear();
    sArrows.clear();
  }
  void SetUp() override { ASSERT_TRUE(sPlayed) << sReason; }

  static const std::vector<uint32_t>& Frame(const std::string& name) { return playgl::Kept(sFrames, name); }

  // The first turn at which `done` holds, or the number of turns.
  template <class Done>
  static size_t FirstTurn(Done done) {
    const std::vector<storytest::STurn>& turns = sDriver->Turns();
    return static_cast<size_t>(std::find_if(turns.begin(), turns.end(), done) - turns.begin());
  }

  static inline std::unique_ptr<storytest::StoryDriver> sDriver;
  static inline storytest::SLessonTrail sLessons;
  static inline std::vector<SArrowLook> sArrows;
  static inline std::map<std::string, size_t> sLooks;
  static inline std::map<std::string, std::vector<uint32_t>> sFrames;
  static inline bool sPlayed = false;
  static inline std::string sReason;
};

TEST_F(TutorialPlay, EachLessonWaitsForItsOwnClickAndRefusesTheKey) {
  EXPECT_EQ(sLessons.trail, "HintPosilka shown, closed, HintHint shown, closed") << "the lessons, one by one";
  const size_t keyFound = FirstTurn([](const storytest::STurn& t) { return HasFound(t, L"find_Key"); });
  EXPECT_GT(keyFound, TutorialStep("the hint button is pressed as its lesson asks"))
      << "the key's clicks while a lesson waited were refused";
  EXPECT_LT(keyFound, sDriver->Turns().size()) << "once the lessons were answered the key was found";
  const size_t library =
      FirstTurn([](const storytest::STurn& t) { return storytest::InScene(t, L"Back_2.xml"); });
  EXPECT_LT(library, sDriver->Turns().size()) << "the lit lantern's door led to the library";
  playgl::ExpectNoErrorLogged(*sDriver);
}

TEST_F(TutorialPlay, EachLessonsWindowIsDrawnOverTheHall) {
  struct SCase {
    const char* look;
    SRect box;  // where its window stands
  } const cases[] = {
      {"desk lesson", {560, 160, 300, 150}},
      {"hint lesson", {670, 470, 300, 160}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.look);
    const std::vector<uint32_t> lesson = playgl::Crop(Frame(c.look), c.box);
    const std::vector<uint32_t> hall = playgl::Crop(Frame("no lesson"), c.box);
    ASSERT_FALSE(lesson.empty());
    EXPECT_GT(playgl::DifferentPixels(lesson, hall), c.box.width * c.box.height / 2) << "its window is drawn";
  }
}

// Each lesson's arrow points at what it marks: its point is the end it
// bobs toward, down the screen (the panel's lesson's, straight over the
// strip's first item). And it leaves in sight the words of its own box and
// what the lesson speaks of: the panel's lesson the knife (or the key, found
// first) in the strip's first place under it, the hint button's lesson the
// button's label. The code puts the
// arrows' tips and sides; the sample's art and texts lie around them. The
// panel's lesson, whose arrow marks the strip's first place whatever stands
// there, speaks of that place and names neither thing.
TEST_F(TutorialPlay, EachLessonsArrowLeavesItsWordsAndWhatItShowsInSight) {
  const SScreenBox hintLabel = HintLabelBox();
  ASSERT_GT(hintLabel.right, hintLabel.left) << "the hint button's label was found in its picture";
  enum EThing { kNothingMore, kFirstItem, kHintLabel };
  const struct {
    const char* lesson;
    EThing thing;
  } rows[] = {
      {"HintPosilka", kNothingMore},
      {"HintNojPanel", kFirstItem},
      {"HintNojVerevka", kNothingMore},
      {"HintHint", kHintLabel},
  };
  const SArrowShape& arrow = ArrowShape();
  ASSERT_GT(arrow.mesh.bottom, arrow.mesh.top) << "the arrow's mesh was read";
  ASSERT_GT(arrow.drawn.bottom, arrow.drawn.top) << "the arrow's picture was read";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lesson);
    int seen = 0, withItem = 0;
    std::string failure;  // the first turn's, of a lesson shown for many
    const auto check = [&](const SArrowLook& look, const SScreenBox& thing, const std::string& what) {
      if (failure.empty() && look.reach.Overlaps(thing))
        failure = "the arrow " + LessonBoxText(look.reach) + " covers " + what + " " + LessonBoxText(thing);
    };
    for (const SArrowLook& look : sArrows) {
      if (look.lesson != row.lesson) continue;
      ++seen;
      ASSERT_FALSE(look.turned) << "the arrow bobs straight down the screen, as measured";
      // It bobs straight down, toward what it marks: its point is its lower
      // end.
      if (failure.empty() && !arrow.pointAtBottom) {
        std::ostringstream text;
        text << "the arrow hung at (" << look.placeX << ", " << look.placeY << ") has its point at its upper end, y "
             << look.placeY + arrow.drawn.top << ", and its head below, at y " << look.placeY + arrow.drawn.bottom
             << ": it points up, away from what it marks under it";
        failure = text.str();
      }
      ASSERT_GE(look.words.size(), 2u) << "the box's title and text";
      for (const SScreenBox& words : look.words) check(look, words, "its box's words");
      if (row.thing == kHintLabel) check(look, hintLabel, "the hint button's label");
      if (row.thing == kFirstItem && failure.empty()) {
        if (!SaysWord(look.said, "first"))
          failure = "the words \"" + look.said + "\" do not speak of the panel's first place its arrow marks";
        for (const char* thing : {"knife", "key"})
          if (SaysWord(look.said, thing))
            failure = "the words \"" + look.said + "\" name the " + thing + ", which may not stand first";
      }
      if (row.thing == kFirstItem && !look.firstItem.empty()) {
        ++withItem;
        // The knife stands there in this play; the key does for a player
        // who found it in the hall before the desk's lesson began.
        for (const std::wstring& name : {look.firstItem, std::wstring(L"Key")}) {
          const SScreenBox item = ItemPictureBox(name, look.itemX, look.itemY);
          ASSERT_GT(item.right, item.left);
          check(look, item, Platform::WideToUtf8(name) + " in the strip's first place");
          // What it marks lies straight under its point.
          if (failure.empty() && (look.placeX < item.left || look.placeX > item.right ||
                                  item.top < look.placeY + arrow.drawn.bottom))
            failure = "the arrow's point at (" + std::to_string(look.placeX) + ", " +
                      std::to_string(look.placeY + arrow.drawn.bottom) + ") stands over no part of the " +
                      Platform::WideToUtf8(name) + " " + LessonBoxText(item) + " below it";
        }
      }
    }
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_GT(seen, 0) << "the lesson showed its arrow";
    if (row.thing == kFirstItem) {
      EXPECT_GT(withItem, 0) << "an item stood in the strip's first place";
    }
  }
}

// The found-item window, where it stands (100 above its layout in
// PredmetMenu.xml), the room it leaves between its title and its text, and
// its picture: the tray the item is shown in ("Picture") and its fill, else
// that room on the window's own fill.
struct SFoundWindow {
  SScreenBox window, room, picture;
  uint32_t ground = 0;
};
SFoundWindow FoundWindow() {
  TiXmlDocument form;
  SFoundWindow found;
  const std::filesystem::path file = testsupport::GameDir() / "Data" / "Interface" / "PredmetMenu.xml";
  if (!form.LoadFile(file.string().c_str())) return found;
  const auto element = [&](const char* name) {
    const TiXmlElement* e = nullptr;
    for (const char* tag : {"Background", "Label", "Button"})
      if (!e) e = LessonXmlFind(form.RootElement(), tag, name);
    return e;
  };
  const auto rect = [&](const TiXmlElement* e) {
    double x = 0, y = 0, w = 0, h = 0;
    if (e) e->QueryDoubleAttribute("X", &x), e->QueryDoubleAttribute("Y", &y), e->QueryDoubleAttribute("Width", &w),
        e->QueryDoubleAttribute("Height", &h);
    return SScreenBox{static_cast<float>(x), static_cast<float>(y - 100), static_cast<float>(x + w),
                      static_cast<float>(y - 100 + h)};
  };
  const auto fill = [](const TiXmlElement* e) {
    const char* value = e ? e->Attribute("Fill") : nullptr;
    return value ? static_cast<uint32_t>(std::stoul(value, nullptr, 16)) : 0u;
  };
  found.window = rect(element("Window"));
  found.room = {found.window.left, rect(element("Title")).bottom, found.window.right, rect(element("Text")).top};
  const TiXmlElement* tray = element("Picture");
  found.picture = tray ? rect(tray) : found.room;
  found.ground = fill(tray ? tray : element("Window"));
  return found;
}

// The found-item window over the desk's close-up is opaque: beside its
// title, where the typewriter's keys lie under it, only its own fill
// (0xFF302018).
TEST_F(TutorialPlay, TheFoundWindowHidesTheCloseUpUnderIt) {
  const SScreenBox window = FoundWindow().window;
  ASSERT_GT(window.right - window.left, 100.0f);
  const SRect besideTitle{static_cast<int>(window.left) + 4, static_cast<int>(window.top) + 6, 64, 20};
  const std::vector<uint32_t> ground = playgl::Crop(Frame("knife window"), besideTitle);
  ASSERT_FALSE(ground.empty());
  const std::vector<uint32_t> fill(ground.size(), 0xFF302018u);
  EXPECT_EQ(playgl::DifferentPixels(ground, fill, 2), 0) << "the close-up shows through the found-item window";
}

// The commonest colour of `pixels` other than `ground`.
uint32_t CommonestColour(const std::vector<uint32_t>& pixels, uint32_t ground) {
  std::map<uint32_t, int> counts;
  for (uint32_t c : pixels)
    if (playgl::DifferentPixels({c}, {ground}) > 0) ++counts[c | 0xFF000000u];
  if (counts.empty()) return ground;
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

// The contrast of two colours, as the ratio of their relative luminances
// (each + 0.05, the lighter over the darker): 1 the same, 21 white on black.
double Contrast(uint32_t a, uint32_t b) {
  const auto luminance = [](uint32_t c) {
    double sum = 0.0;
    const double weights[] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    for (int i = 0; i < 3; ++i) {
      const double v = ((c >> (8 * i)) & 255) / 255.0;
      sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each thing the hall gives shows large in the found window: its picture is
// drawn at its own size (a texel a pixel, so its label reads as drawn), and
// what it draws stands in the window's picture, between the window's title
// and its text. There it draws the thing, then, under it with a bare row
// between, its label: the thing takes two thirds of the picture's width or
// more, thing and label two thirds of its height or more, and the label's
// letters stand 10 pixels high or more in a colour that stands out from the
// picture's ground.
TEST_F(TutorialPlay, TheFoundWindowShowsEachThingLargeWithItsLabelClearOfIt) {
  const SFoundWindow found = FoundWindow();
  const SScreenBox& shownIn = found.picture;
  const float pictureWidth = shownIn.right - shownIn.left, pictureHeight = shownIn.bottom - shownIn.top;
  ASSERT_GT(pictureWidth, 20.0f);
  ASSERT_GT(pictureHeight, 20.0f);
  EXPECT_TRUE(found.room.Holds(shownIn)) << "the picture " << LessonBoxText(shownIn)
                                         << " stands between the title and the text " << LessonBoxText(found.room);
  const SRect place = playgl::MeshRect("Objects_found_window.zort", {"Object_place_T"}, 0, 100);
  ASSERT_GT(place.width, 0);
  const float x = place.x + place.width / 2.0f, y = place.y + place.height / 2.0f;
  const SRect area{static_cast<int>(shownIn.left), static_cast<int>(shownIn.top), static_cast<int>(pictureWidth),
                   static_cast<int>(pictureHeight)};
  const struct {
    const char* item;
    const char* look;
  } rows[] = {{"B1Noj", "knife window"}, {"Key", "key window"}, {"Wick", "wick window"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    const std::string file = std::string("I_") + row.item + ".zorm";
    const SLessonMesh mesh = LessonMesh(file, std::string("F_") + row.item);
    ASSERT_TRUE(mesh.found) << file;
    const testsupport::SSamplePicture picture = testsupport::ReadSamplePicture(mesh.picture);
    ASSERT_GT(picture.width, 0);
    EXPECT_EQ(mesh.box.right - mesh.box.left, static_cast<float>(picture.width)) << "drawn a texel a pixel";
    EXPECT_EQ(mesh.box.bottom - mesh.box.top, static_cast<float>(picture.height)) << "drawn a texel a pixel";
    const SScreenBox drawn = ItemPictureBox(Platform::Utf8ToWide(row.item), x, y);
    EXPECT_TRUE(shownIn.Holds(drawn)) << "what the picture draws " << LessonBoxText(drawn)
                                      << " stands in the window's picture " << LessonBoxText(shownIn);

    const std::vector<uint32_t> pixels = playgl::Crop(Frame(row.look), area);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(area.width) * area.height);
    const auto inked = [&](int px, int py) {
      return playgl::DifferentPixels({pixels[static_cast<size_t>(py * area.width + px)]}, {found.ground}) > 0;
    };
    // The runs of rows that hold ink: the last is the label, those above it
    // the thing.
    std::vector<std::pair<int, int>> runs;
    for (int py = 0; py < area.height; ++py) {
      bool any = false;
      for (int px = 0; px < area.width && !any; ++px) any = inked(px, py);
      if (!any) continue;
      if (!runs.empty() && runs.back().second == py)
        runs.back().second = py + 1;
      else
        runs.emplace_back(py, py + 1);
    }
    ASSERT_FALSE(runs.empty()) << "the thing is drawn in the window";
    if (runs.size() < 2) {
      ADD_FAILURE() << "the label touches the thing: their ink runs unbroken down rows " << runs.front().first
                    << " .. " << runs.front().second << " of the picture";
      continue;
    }
    const int labelTop = runs.back().first;
    const SScreenBox thing = TexelBox(pixels, area.width, [&](int px, int py) { return py < labelTop && inked(px, py); });
    const SScreenBox label = TexelBox(pixels, area.width, [&](int px, int py) { return py >= labelTop && inked(px, py); });
    const float width = thing.right - thing.left, height = label.bottom - thing.top;
    EXPECT_GE(width * 3, pictureWidth * 2) << "the thing is drawn " << width << " wide in a picture " << pictureWidth
                                           << " wide";
    EXPECT_GE(height * 3, pictureHeight * 2) << "the thing and its label are drawn " << height << " high in a picture "
                                             << pictureHeight << " high";
    EXPECT_GE(label.bottom - label.top, 10.0f) << "the label's letters are drawn " << (label.bottom - label.top)
                                               << " high";
    std::vector<uint32_t> letters(pixels.begin() + static_cast<std::ptrdiff_t>(labelTop) * area.width, pixels.end());
    const uint32_t ink = CommonestColour(letters, found.ground);
    EXPECT_GE(Contrast(ink, found.ground), 4.5)
        << "the label's letters " << std::hex << ink << " on the picture's ground " << found.ground;
  }
}

}  // namespace
