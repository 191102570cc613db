// The menu walk-through on the GL device in a virtual X server, looked at
// in the pixels: every menu the walk opens is drawn (its window differs from
// the frame before it opened) and, closed, leaves the screen as it was.
// tests/story/MenuWalkTest.cpp checks the same walk step by step, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "Engine/zuzorev/RenderSystem.h"
#include "Ini.h"
#include "MenuLook.h"
#include "Platform/Paths.h"
#include "PlayGLSupport.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "PlayerRecord.h"
#include "support/TestSupport.h"

namespace {

using playgl::kHeight;
using playgl::kWidth;

// Where each menu's window stands (window points), a little inside its
// edges so the opening's last easing does not count.
const std::map<std::string, playgl::SRect>& MenuRects() {
  static const std::map<std::string, playgl::SRect> rects = {
      {"pause", {290, 260, 444, 190}},    {"options", {290, 180, 444, 390}}, {"credits", {290, 140, 444, 480}},
      {"exit", {290, 280, 444, 130}},     {"locked", {290, 300, 444, 150}},  {"difficulty", {290, 240, 444, 180}},
      {"players", {290, 250, 444, 296}}, {"name", {290, 250, 444, 190}},    {"delete", {290, 260, 444, 160}},
      {"extras", {140, 110, 744, 550}},   {"diary", {100, 110, 824, 550}},   {"map", {240, 150, 544, 470}},
  };
  return rects;
}

// One time a menu was opened: its window before, while open and idle, and
// after it closed (when the screen under it came back); `after` stays empty
// when something else came instead.
struct SShown {
  std::string name;
  std::string under;  // the menu on top before it opened ("" none)
  std::vector<uint32_t> before, open, after;
};

// Watches every drawn frame: which menu is on top, and the window of each
// menu around its opening and closing.
class CMenuWatcher {
 public:
  CMenuWatcher() {
    storytest::gFrameProbe = [this](zuzorev::CRenderSystem& render, size_t turn) { OnFrame(render, turn); };
  }
  ~CMenuWatcher() { storytest::gFrameProbe = nullptr; }
  const std::vector<SShown>& Shown() const { return mShown; }
  // The credits' window on each page they stood on.
  const std::map<int, std::vector<uint32_t>>& CreditsPages() const { return mCreditsPages; }
  // Whole frames kept at chosen turns.
  void KeepAt(std::set<size_t> turns) { mKeepTurns = std::move(turns); }
  const std::map<size_t, std::vector<uint32_t>>& Kept() const { return mKept; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Frames are read back only where they are kept: on the turn a menu
  // comes on top (its opening has only just begun, so the frame is still
  // the screen before it), once it stands, and a little after it closed.
  void OnFrame(zuzorev::CRenderSystem& render, size_t turn) {
    std::vector<uint32_t> frame;
    auto read = [&]() -> const std::vector<uint32_t>& {
      if (frame.empty() && !render.ReadPixels(0, 0, kWidth, kHeight, frame)) frame.clear();
      return frame;
    };
    if (mKeepTurns.count(turn)) mKept[turn] = read();
    const menuwalk::SMenuLook look = menuwalk::LookAtMenus();
    if (look.top == "credits" && look.idle && look.creditsPage >= 0 && !mCreditsPages.count(look.creditsPage))
      mCreditsPages[look.creditsPage] = playgl::Crop(read(), MenuRects().at("credits"));
    const auto rect = MenuRects().find(look.top);
    if (look.top != mTop) {
      // The menu that was on top closed: the screen under it is back once
      // the one under it stands again.
      if (mOpen != kNone && look.top == mShown[mOpen].under) {
        mPendingAfter = mOpen;
        mAfterWait = 0;
      }
      mOpen = kNone;
      if (rect != MenuRects().end()) {
        mShown.push_back({look.top, mTop, playgl::Crop(read(), rect->second), {}, {}});
        mOpen = mShown.size() - 1;
      }
    }
    if (mOpen != kNone && look.idle && mShown[mOpen].open.empty()) {
      mShown[mOpen].open = playgl::Crop(read(), rect->second);
      if (mShots.insert(look.top).second) playgl::SaveShot("menu-" + look.top, frame, kWidth, kHeight);
    }
    if (mPendingAfter != kNone && look.top == mShown[mPendingAfter].under && (look.top.empty() || look.idle) &&
        ++mAfterWait == 3) {
      mShown[mPendingAfter].after = playgl::Crop(read(), MenuRects().at(mShown[mPendingAfter].name));
      mPendingAfter = kNone;
    }
    mTop = look.top;
  }

  std::vector<SShown> mShown;
  size_t mOpen = kNone;
  size_t mPendingAfter = kNone;
  int mAfterWait = 0;
  std::string mTop;
  std::set<std::string> mShots;
  std::map<int, std::vector<uint32_t>> mCreditsPages;
  std::set<size_t> mKeepTurns;
  std::map<size_t, std::vector<uint32_t>> mKept;
};

using storytest::StoryReplay;

// Each menu in `expected` was opened, drawn over what was there, and, where
// it went back to the screen under it, left that screen as it was.
void ExpectMenusDrawn(const std::vector<SShown>& shown, const std::vector<std::string>& expected) {
  std::set<std::string> seen;
  for (const SShown& s : shown) {
    SCOPED_TRACE("menu \"" + s.name + "\" over \"" + s.under + "\"");
    if (s.open.empty() || s.before.empty()) continue;
    seen.insert(s.name);
    const int opened = playgl::DifferentPixels(s.before, s.open);
    EXPECT_GT(opened, static_cast<int>(s.open.size() / 4)) << "the open menu is drawn over the screen";
    // A menu over another one opens after that one has closed, and the
    // other one opens again after it: only a menu over the scene itself
    // leaves the screen it found.
    // The diary is half drawn already in the turn it comes (it fades in
    // with the panel's book), so that frame is no screen before it.
    if (!s.after.empty() && s.under.empty() && s.name != "diary") {
      EXPECT_LT(playgl::DifferentPixels(s.before, s.after), opened / 3) << "closed, the screen under it is back";
    }
  }
  for (const std::string& name : expected) EXPECT_TRUE(seen.count(name)) << "the menu \"" << name << "\" was shown";
}

// How many pixels of each column of `band` stand out from the band's first
// column (the plain ground the text is drawn on), left to right.
std::vector<int> InkedRows(const std::vector<uint32_t>& frame, playgl::SRect band) {
  const std::vector<uint32_t> pixels = playgl::Crop(frame, band);
  auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); };
  std::vector<int> inked(static_cast<size_t>(band.width), 0);
  for (int row = 0; row < band.height; ++row) {
    const uint32_t ground = pixels[static_cast<size_t>(row) * band.width];
    for (int column = 0; column < band.width; ++column) {
      const uint32_t c = pixels[static_cast<size_t>(row) * band.width + column];
      int diff = 0;
      for (int shift : {0, 8, 16}) diff += std::abs(channel(c, shift) - channel(ground, shift));
      if (diff > 45) ++inked[static_cast<size_t>(column)];
    }
  }
  return inked;
}

TEST(PlayGLMenuWalk, EveryMenuOfTheFirstEveningIsDrawnAndGoesAgain) {
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  std::string reason;
  const std::filesystem::path replay = StoryReplay("menu-first-evening.replay");
  const size_t difficulty = playgl::StepFrame(replay, "casual is chosen in the difficulty box") - 1;
  const size_t found = playgl::StepFrame(replay, "the knife's window is put away") - 1;
  ASSERT_GT(difficulty, 1u);
  ASSERT_GT(found, 1u);
  std::vector<SShown> shown;
  std::map<size_t, std::vector<uint32_t>> kept;
  {
    CMenuWatcher watcher;
    watcher.KeepAt({difficulty, found});
    ASSERT_TRUE(driver.Play(replay, reason)) << reason;
    shown = watcher.Shown();
    kept = watcher.Kept();
  }
  ExpectMenusDrawn(shown, {"name", "difficulty", "diary", "pause", "options", "locked", "exit"});
  EXPECT_EQ(driver.Turns().back().state, kStateExit) << "the exit question's yes closed the game";
  ASSERT_TRUE(kept.count(difficulty) && kept.count(found));
  playgl::SaveShot("found-window", kept[found], kWidth, kHeight);
  // A title's first letter is the first thing drawn on its line: no sliver
  // of another glyph stands before it.
  struct STitle {
    const char* text;
    size_t turn;
    playgl::SRect band;  // the line's rows, from plain ground left of it
  } const titles[] = {
      {"How do you want to play?", difficulty, {300, 232, 400, 28}},
      {"Casual", difficulty, {300, 386, 180, 22}},
      {"You found", found, {388, 300, 248, 28}},
  };
  for (const STitle& t : titles) {
    SCOPED_TRACE(t.text);
    const std::vector<int> inked = InkedRows(kept[t.turn], t.band);
    const auto first = std::find_if(inked.begin(), inked.end(), [](int rows) { return rows > 0; });
    ASSERT_LT(first + 1, inked.end()) << "the title is drawn";
    // A letter's outer edge is no taller than the column inside it; a
    // sliver of the line's last glyph wrapped round to its start is.
    EXPECT_LE(*first, *(first + 1)) << "the first inked column, at " << t.band.x + (first - inked.begin())
                                    << ", is a stripe standing before the first letter";
  }
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the walk logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

TEST(PlayGLMenuWalk, EveryMenuOfTheSecondEveningIsDrawnAndGoesAgain) {
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  std::string reason;
  // The first evening's player, who has since finished the story, so the
  // extras open.
  ASSERT_TRUE(storytest::SeedFinishedPlayer(driver, L"Mira"));
  const std::filesystem::path replay = StoryReplay("menu-second-evening.replay");
  const size_t guide = playgl::StepFrame(replay, "the extras' wallpapers") - 1;
  const size_t players = playgl::StepFrame(replay, "OK takes the chosen player") - 1;
  ASSERT_GT(guide, 1u);
  ASSERT_GT(players, guide);
  std::vector<SShown> shown;
  std::map<int, std::vector<uint32_t>> credits;
  std::map<size_t, std::vector<uint32_t>> kept;
  {
    CMenuWatcher watcher;
    watcher.KeepAt({guide, players});
    ASSERT_TRUE(driver.Play(replay, reason)) << reason;
    shown = watcher.Shown();
    credits = watcher.CreditsPages();
    kept = watcher.Kept();
  }
  ASSERT_TRUE(kept.count(guide) && kept.count(players));
  playgl::SaveShot("player-list", kept[players], kWidth, kHeight);
  // The player list's names stand clear of its left edge: the list's first
  // pixels (the box stands 8 above its layout) hold only its ground and the
  // chosen row's, no letter.
  EXPECT_LE(playgl::ColourCount(playgl::Crop(kept[players], {302, 283, 12, 178})), 2)
      << "a name touches the player list's left edge";
  playgl::SaveShot("extras-guide", kept[guide], kWidth, kHeight);
  // The extras' window hides the main menu under it: its frame beside the
  // title and the guide's ground beside the chapters are each one flat
  // colour, with nothing of the menu's title, greeting or buttons in them.
  for (const playgl::SRect& ground : {playgl::SRect{120, 92, 200, 40}, playgl::SRect{140, 190, 210, 400}}) {
    SCOPED_TRACE(testing::Message() << "ground at " << ground.x << ", " << ground.y);
    EXPECT_EQ(playgl::ColourCount(playgl::Crop(kept[guide], ground)), 1) << "the menu shows through the window";
  }
  ExpectMenusDrawn(shown, {"options", "credits", "extras", "players", "name", "delete"});
  ASSERT_TRUE(credits.count(0) && credits.count(1)) << "the credits stood on their first and second pages";
  EXPECT_GT(playgl::DifferentPixels(credits[0], credits[1]), static_cast<int>(credits[0].size() / 50))
      << "the next page shows other lines";
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the walk logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

TEST(PlayGLMenuWalk, InTheLampRoomTheMapIsDrawnAndTakesThePlayerToTheHall) {
  storytest::StoryDriver driver(zuzorev::EDeviceKind::GL);
  std::string reason;
  const std::filesystem::path replay = StoryReplay("menu-map-travel.replay");
  // The hall's place on the map before the pointer comes to it, and once
  // its name plate has faded in.
  const size_t hover = playgl::StepFrame(replay, "the hall's name shows on the map");
  ASSERT_GT(hover, 0u);
  const size_t library = playgl::StepFrame(replay, "the hatch leads up to the lamp room");
  const size_t room = playgl::StepFrame(replay, "the diary is opened in the lamp room");
  // On the way, the old keeper in the library: waiting, talking, gone.
  const size_t waits = playgl::StepFrame(replay, "the keeper is asked to talk") - 1;
  const size_t talks = playgl::StepFrame(replay, "the keeper's second line is looked at") + 10;
  const size_t gone = playgl::StepFrame(replay, "the keeper has gone");
  ASSERT_GT(waits, 20u);
  std::vector<SShown> shown;
  std::map<size_t, std::vector<uint32_t>> kept;
  {
    CMenuWatcher watcher;
    watcher.KeepAt({library, room, hover - 1, hover + 15, playgl::StepFrame(replay, "the map is opened from the diary") - 1,
                    waits, talks, gone});
    ASSERT_TRUE(driver.Play(replay, reason)) << reason;
    shown = watcher.Shown();
    kept = watcher.Kept();
  }
  ExpectMenusDrawn(shown, {"diary", "map"});
  ASSERT_TRUE(kept.count(library) && kept.count(room) && kept.count(hover - 1) && kept.count(hover + 15));
  ASSERT_TRUE(kept.count(waits) && kept.count(talks) && kept.count(gone));
  playgl::SaveShot("library-keeper-talks", kept[talks], kWidth, kHeight);
  // The keeper stands in the library while he waits and talks, and is gone
  // after; while he talks the panel's list gives way to the dialog's bar
  // with his line, and comes back after.
  const playgl::SRect man = playgl::MeshRect("Back_2.zorm", {"S_Keeper"});
  ASSERT_GT(man.width, 0);
  const int manArea = man.width * man.height;
  EXPECT_LT(playgl::DifferentPixels(playgl::Crop(kept[waits], man), playgl::Crop(kept[talks], man)), manArea / 10)
      << "the keeper stays while he talks";
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(kept[talks], man), playgl::Crop(kept[gone], man)), manArea / 3)
      << "the keeper goes once he has talked";
  const playgl::SRect bar{112, 700, 800, 68};
  const int barArea = bar.width * bar.height;
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(kept[waits], bar), playgl::Crop(kept[talks], bar)), barArea / 20)
      << "the dialog's bar and line are drawn over the panel's list";
  EXPECT_GT(playgl::DifferentPixels(playgl::Crop(kept[talks], bar), playgl::Crop(kept[gone], bar)), barArea / 20)
      << "the list comes back after the dialog";
  playgl::SaveShot("lamp-room", kept[room], kWidth, kHeight);
  playgl::SaveShot("diary-tip", kept[playgl::StepFrame(replay, "the map is opened from the diary") - 1], kWidth, kHeight);
  // The hatch is drawn on the library's bare wall: its wood, ladder and
  // label, where the wall alone is one flat colour.
  const playgl::SRect hatch = playgl::MeshRect("Back_2.zorm", {"S_Hatch"}, -4);
  ASSERT_GT(hatch.width, 0);
  EXPECT_GE(playgl::ColourCount(playgl::Crop(kept[library], hatch)), 4) << "the library's hatch is drawn";
  // The player typed a name at the first Play and so has chosen no game
  // mode, in which the map shows the bonus chapter's places too. The open
  // map draws the story's places alone: outside their highlights' boxes the
  // sheet is bare, a gradient from top to bottom, so each of its rows is one
  // colour (inside its border, below the title and above the buttons).
  const std::vector<uint32_t>& map = kept[hover - 1];
  playgl::SaveShot("map-first-player", map, kWidth, kHeight);
  const playgl::SRect sheet = playgl::MeshRect("LHT60_map.zorm", {"Map_back"}, -12);
  std::vector<playgl::SRect> places;
  for (const char* place : {"Back_1_ef1", "Back_2_ef1", "Back_4_ef1"})
    places.push_back(playgl::MeshRect("LHT60_map.zorm", {place}));
  ASSERT_GT(sheet.width, 0);
  int drawnOnRows = 0;
  for (int y = std::max(sheet.y, 176); y < std::min(sheet.y + sheet.height, 588); ++y) {
    std::vector<uint32_t> bare;
    for (int x = sheet.x; x < sheet.x + sheet.width; ++x) {
      const bool inPlace = std::any_of(places.begin(), places.end(), [&](const playgl::SRect& r) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      });
      if (!inPlace) bare.push_back(map[static_cast<size_t>(y) * kWidth + x]);
    }
    if (playgl::ColourCount(bare) > 1) ++drawnOnRows;
  }
  EXPECT_EQ(drawnOnRows, 0) << "a place that is not the story's is drawn on the sheet";
  playgl::SaveShot("map-hover", kept[hover + 15], kWidth, kHeight);
  const playgl::SRect plate = playgl::MeshRect("LHT60_map.zort", {"Back_1_T"});
  ASSERT_GT(plate.width, 0);
  const std::vector<uint32_t> before = playgl::Crop(kept[hover - 1], plate);
  const std::vector<uint32_t> after = playgl::Crop(kept[hover + 15], plate);
  EXPECT_GT(playgl::DifferentPixels(before, after), static_cast<int>(before.size() / 50))
      << "the hovered place shows its name plate";
  EXPECT_TRUE(storytest::InScene(driver.Turns().back(), L"Back_1.xml")) << "the map took the player to the hall";
  const std::vector<std::string> errors = storytest::ErrorLines(driver);
  EXPECT_TRUE(errors.empty()) << "the walk logged errors, the first: " << (errors.empty() ? "" : errors.front());
}

}  // namespace
