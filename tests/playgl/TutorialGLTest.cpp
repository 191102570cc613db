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
#include "LessonArrows.h"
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

using lessonarrows::BoxText;
using lessonarrows::ItemPictureBox;
using lessonarrows::LessonMesh;
using lessonarrows::SLessonMesh;
using lessonarrows::TexelBox;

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
      lessonarrows::LookAtLessons(sArrows);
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
  static inline std::vector<lessonarrows::SLessonLook> sArrows;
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
// bobs toward, down the screen, and it stands over what the lesson marks
// (the panel's lesson's straight over the strip's first item). And it
// leaves in sight the words of its own box and what the lesson speaks of:
// the desk, the panel's lesson the knife (or the key, found first) in the
// strip's first place under it, the rope, the hint button's lesson the
// button's label. The code puts the arrows' tips and sides; the sample's art
// and texts lie around them. The panel's lesson, whose arrow marks the
// strip's first place whatever stands there, speaks of that place and
// names neither thing. (What each lesson marks: LessonArrows.cpp.)
TEST_F(TutorialPlay, EachLessonsArrowLeavesItsWordsAndWhatItShowsInSight) {
  lessonarrows::ExpectLessonArrows("TutorialPlay", sArrows);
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
      if (!e) e = lessonarrows::XmlFind(form.RootElement(), tag, name);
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
  EXPECT_TRUE(found.room.Holds(shownIn)) << "the picture " << BoxText(shownIn)
                                         << " stands between the title and the text " << BoxText(found.room);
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
    EXPECT_TRUE(shownIn.Holds(drawn)) << "what the picture draws " << BoxText(drawn)
                                      << " stands in the window's picture " << BoxText(shownIn);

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
