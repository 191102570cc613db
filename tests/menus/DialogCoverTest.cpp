// The boxes shown over the title screen hide what lies under them: their
// window is opaque, and whatever of the title's panel it overlaps lies
// wholly under it (no word of the title, nor the Extras button's padlock
// and chains, stands half out of a box's edge);
// none of them, nor the main menu's own panel and buttons, covers the
// logo's letters.
// Every other window that holds text is opaque too; the win notice's OK
// lies over no button of the play menu it stands on, nor the title's Play
// place on its story button; the panel's diary button reads the same while
// the diary's new-page effect runs.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace {

struct SRect {
  std::string name;
  float x = 0, y = 0, w = 0, h = 0;
  bool Overlaps(const SRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool Holds(const SRect& o) const { return o.x >= x && o.x + o.w <= x + w && o.y >= y && o.y + o.h <= y + h; }
};

SRect RectOf(const TiXmlElement* e) {
  SRect r;
  r.name = e->Attribute("Name") ? e->Attribute("Name") : "";
  e->QueryFloatAttribute("X", &r.x);
  e->QueryFloatAttribute("Y", &r.y);
  e->QueryFloatAttribute("Width", &r.w);
  e->QueryFloatAttribute("Height", &r.h);
  return r;
}

bool LoadForm(const char* file, TiXmlDocument& doc) {
  const std::string path = (testsupport::GameDir() / "Data" / "Interface" / file).string();
  return doc.LoadFile(path.c_str());
}

// The elements named `name` anywhere under `e`.
void FindNamed(const TiXmlElement* e, const std::string& name, std::vector<const TiXmlElement*>& found) {
  for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
    if (c->Attribute("Name") && name == c->Attribute("Name")) found.push_back(c);
    FindNamed(c, name, found);
  }
}

SRect Widget(const char* file, const char* name) {
  TiXmlDocument doc;
  EXPECT_TRUE(LoadForm(file, doc)) << file;
  std::vector<const TiXmlElement*> found;
  if (doc.RootElement()) FindNamed(doc.RootElement(), name, found);
  EXPECT_EQ(found.size(), 1u) << name << " in " << file;
  return found.empty() ? SRect{} : RectOf(found.front());
}

// The boxes the main menu opens over the title screen, each a form whose
// window is its "Window" background.
constexpr const char* kBoxesOverTheTitle[] = {
    "WinMenu.xml", "PlayMenu.xml", "UserMenu.xml", "UserNameMenu.xml", "UserDeleteMenu.xml", "UserExistMenu.xml",
    "UserNameMenuMnogo.xml", "UserDestroyMenu.xml", "ExitMenu.xml", "OptionsMenu.xml", "CreditsMenu.xml",
    "SaveOptionsMenu.xml", "SelectDifficultyMenu.xml", "BonusDisable.xml", "WarningMenu.xml", "BadWindowMode.xml",
    "WallpaperOkMenu.xml"};

// Where the title's own boxes of `tags` come to rest: laid out 250 lower
// (the Extras button 295) and risen into place by the fly-in; the greeting
// stands where it is.
std::vector<SRect> TitleBoxesAtRest(const TiXmlDocument& title, std::initializer_list<const char*> tags) {
  std::vector<SRect> boxes;
  for (const TiXmlElement* e = title.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string tag = e->Value();
    if (std::none_of(tags.begin(), tags.end(), [&](const char* t) { return tag == t; })) continue;
    SRect r = RectOf(e);
    r.y -= r.name == "Privet" ? 0.0f : r.name == "B_extras" ? 295.0f : 250.0f;
    boxes.push_back(r);
  }
  return boxes;
}

// The padlock and the chains over the locked Extras button, where they
// hang at rest in the title scene's model, risen 295 with the button.
std::vector<SRect> ExtrasLockAtRest() {
  std::vector<SRect> lock;
  for (const char* mesh : {"A_zamokExtras", "A_cepiExtras"}) {
    const testsupport::SScreenBox at = testsupport::ModelScreenBox("LHT60_MM.ZORM", mesh);
    lock.push_back({mesh, at.left, at.top - 295.0f, at.right - at.left, at.bottom - at.top});
  }
  return lock;
}

TEST(DialogCover, BoxesOverTheTitleHideItsPanel) {
  TiXmlDocument title;
  ASSERT_TRUE(LoadForm("MainMenu.xml", title));
  std::vector<SRect> under = TitleBoxesAtRest(title, {"Label", "Button"});
  for (const SRect& lock : ExtrasLockAtRest()) {
    EXPECT_GT(lock.w, 0.0f) << lock.name << " in the title scene's model";
    under.push_back(lock);
  }
  for (const char* file : kBoxesOverTheTitle) {
    SCOPED_TRACE(file);
    TiXmlDocument doc;
    ASSERT_TRUE(LoadForm(file, doc));
    const TiXmlElement* window = nullptr;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("Background"); e;
         e = e->NextSiblingElement("Background"))
      if (e->Attribute("Name") && std::string(e->Attribute("Name")) == "Window") window = e;
    ASSERT_NE(window, nullptr);
    const std::string fill = window->Attribute("Fill") ? window->Attribute("Fill") : "";
    EXPECT_EQ(fill.substr(0, 4), "0xFF") << "the window is opaque: " << fill;
    const SRect box = RectOf(window);
    for (const SRect& r : under)
      if (box.Overlaps(r)) { EXPECT_TRUE(box.Holds(r)) << r.name << " stands half out of the box"; }
  }
}

// The logo's letters ("LANTERN HALL TALE" and the line under it) where the
// title scene rests them: the logo's quad in the title scene's model
// (S_logoCE, placed 842 above its rest: the main menu brings it down once
// the fly-in ends) and, inside it, the box of its picture's drawn texels.
SRect TitleLetters() {
  testsupport::SScreenBox quad = testsupport::ModelScreenBox("LHT60_MM.ZORM", "S_logoCE");
  quad.top += 842.0f;
  quad.bottom += 842.0f;
  const testsupport::SSamplePicture logo = testsupport::ReadSamplePicture("load_logo.png");
  int left = logo.width, top = logo.height, right = -1, bottom = -1;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x)
      if (logo.texels[static_cast<size_t>(y * logo.width + x)] >> 24) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  const float kx = (quad.right - quad.left) / static_cast<float>(logo.width);
  const float ky = (quad.bottom - quad.top) / static_cast<float>(logo.height);
  return {"the title's letters", quad.left + kx * static_cast<float>(left), quad.top + ky * static_cast<float>(top),
          kx * static_cast<float>(right + 1 - left), ky * static_cast<float>(bottom + 1 - top)};
}

// Nothing drawn over the title scene covers the logo's letters: not the
// main menu's panel, greeting, name and buttons where they rest, nor the
// window of any box it opens, taken 8 above its layout (where an idle
// dialog of the menu frame rests; the play menu rests at its own).
TEST(DialogCover, NoBoxOfTheTitleScreenCoversTheLogosLetters) {
  const SRect letters = TitleLetters();
  ASSERT_GT(letters.w, 0.0f);
  ASSERT_GT(letters.y, 0.0f) << "the logo rests on the screen";
  TiXmlDocument title;
  ASSERT_TRUE(LoadForm("MainMenu.xml", title));
  std::vector<SRect> over = TitleBoxesAtRest(title, {"Background", "Label", "Button"});
  for (const char* file : kBoxesOverTheTitle) {
    SRect window = Widget(file, "Window");
    window.name = file;
    window.y -= 8.0f;
    over.push_back(window);
  }
  for (const SRect& box : over)
    EXPECT_FALSE(box.Overlaps(letters)) << box.name << " (" << box.x << ", " << box.y << ", " << box.w << " x "
                                        << box.h << ") covers the title's letters (" << letters.x << ", "
                                        << letters.y << ", " << letters.w << " x " << letters.h << ")";
}

// The play menu stands over the title's panel and takes its clicks: its
// window hides every button of the panel, so none shows beside it as if it
// could still be pressed.
TEST(DialogCover, ThePlayMenuHidesEveryButtonOfTheTitle) {
  TiXmlDocument title;
  ASSERT_TRUE(LoadForm("MainMenu.xml", title));
  const SRect window = Widget("PlayMenu.xml", "Window");
  ASSERT_GT(window.w, 0.0f);
  int buttons = 0;
  for (const TiXmlElement* e = title.RootElement()->FirstChildElement("Button"); e;
       e = e->NextSiblingElement("Button")) {
    SRect r = RectOf(e);
    r.y -= r.name == "B_extras" ? 295.0f : 250.0f;  // where the fly-in brings it
    ++buttons;
    EXPECT_TRUE(window.Holds(r)) << r.name << " shows beside the play menu";
  }
  EXPECT_EQ(buttons, 5);
}

// The windows over a scene or the panel that hold text: the pause menu, the
// found-item window, the diary, the keeper's log, the panel's backing (its
// strip, list and dialog line), the character dialogs' panels and the main
// menu's panel under its buttons.
TEST(DialogCover, EveryOtherWindowThatHoldsTextIsOpaque) {
  const std::pair<const char*, const char*> windows[] = {
      {"EscMenu.xml", "Window"}, {"PredmetMenu.xml", "Window"},         {"Dnevnik.xml", "BFon"},
      {"LanternLog.xml", "BFon"}, {"GamePanel.xml", "gp_podlojka_niz"}, {"GPDialogs.xml", "Panel"},
      {"MainMenu.xml", "Panel"},
  };
  for (const auto& [file, name] : windows) {
    SCOPED_TRACE(file);
    TiXmlDocument doc;
    ASSERT_TRUE(LoadForm(file, doc));
    std::vector<const TiXmlElement*> found;
    FindNamed(doc.RootElement(), name, found);
    ASSERT_FALSE(found.empty()) << name;
    for (const TiXmlElement* e : found) {
      const std::string fill = e->Attribute("Fill") ? e->Attribute("Fill") : "";
      EXPECT_EQ(fill.substr(0, 4), "0xFF") << name << " is opaque: " << fill;
    }
  }
}

// The main menu opens the play menu and the win notice over it; a second
// click where the notice's OK was, as the notice slides away, must not land
// on a button of the play menu (the bonus chapter's would clear the
// finished story's record and start it). The notice rests 8 above its
// layout, the play menu at its own.
TEST(DialogCover, TheWinNoticesOkLiesOverNoButtonOfThePlayMenu) {
  SRect ok = Widget("WinMenu.xml", "BOk");
  ok.y -= 8.0f;
  ASSERT_GT(ok.w, 0.0f);
  for (const char* button : {"B1", "B2", "B3"}) {
    const SRect under = Widget("PlayMenu.xml", button);
    ASSERT_GT(under.w, 0.0f) << button;
    EXPECT_FALSE(ok.Overlaps(under)) << "the notice's OK lies over the play menu's " << button;
  }
}

// Once the notice is put away, the play menu stands where the title's Play
// button was (risen 250 by the fly-in). A player who has just finished
// clicks there again as if on Play: that place must not hold the story's
// button, which would begin the finished story again with no question.
TEST(DialogCover, TheTitlesPlayPlaceHoldsNoStoryButtonOfThePlayMenu) {
  SRect play = Widget("MainMenu.xml", "B_play");
  play.y -= 250.0f;
  ASSERT_GT(play.w, 0.0f);
  const SRect story = Widget("PlayMenu.xml", "B1");
  ASSERT_GT(story.w, 0.0f);
  EXPECT_FALSE(play.Overlaps(story)) << "the title's Play place (" << play.x << ", " << play.y << ", " << play.w
                                     << " x " << play.h << ") lies on the play menu's story button";
}

// While a new diary page is announced the panel draws "BDnevnikClose" in
// the diary button's place: it is the diary button, lit, and says so.
TEST(DialogCover, TheDiaryButtonKeepsItsCaptionWhileANewPageIsAnnounced) {
  TiXmlDocument doc;
  ASSERT_TRUE(LoadForm("GamePanel.xml", doc));
  std::vector<const TiXmlElement*> diary, lit;
  FindNamed(doc.RootElement(), "BDnevnik", diary);
  FindNamed(doc.RootElement(), "BDnevnikClose", lit);
  ASSERT_EQ(diary.size(), 1u);
  ASSERT_EQ(lit.size(), 1u);
  ASSERT_TRUE(diary[0]->Attribute("NameText"));
  ASSERT_TRUE(lit[0]->Attribute("NameText"));
  EXPECT_STREQ(lit[0]->Attribute("NameText"), diary[0]->Attribute("NameText"));
}

}  // namespace
