#pragma once
// What a curious click can be judged by, looked at just before it and a
// little after: the room it was made in, which of the room's things were
// shown, what was counted and the line on the screen. The story replay's
// curious clicks and the sweep that clicks everything judge by it.
#include <string>
#include <utility>
#include <vector>

#include "StoryDriver.h"

namespace storytest {

struct SClickLook {
  std::wstring scene, region;
  std::vector<std::pair<std::wstring, bool>> shown;  // object (or trigger) name, shown
  std::vector<std::wstring> items;
  size_t listFound = 0;
  std::wstring leftToFind;  // the hidden-object list's counter ("" none)
  std::wstring line;        // the text of the tip or line on the screen ("" none)
  bool pressed = false;
};

// The text of the tip or line on the screen now ("" none).
std::wstring LineOnScreen();

// The look of the scene and close-up open now; `turn` is the turn just
// played.
SClickLook LookAtClick(const STurn& turn);

// Each thing of the same room that vanished or showed up between two looks
// ("S_Hog_09 vanished"); none when the looks are of different rooms.
std::vector<std::string> ShownOrHidden(const SClickLook& before, const SClickLook& after);

}  // namespace storytest
