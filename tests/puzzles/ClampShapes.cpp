/*
 * Copies the pick model file and, when withGui is set, the reset button's GUI file into the
 * suite's data. Otherwise it removes that GUI file so an earlier copy cannot linger. It then
 * returns the board, clamp and strip shapes.
 */
#include "puzzles/ClampShapes.h"

#include <filesystem>

namespace puzzletest {

std::vector<SShape> ClampShapes(bool withGui) {
  namespace fs = std::filesystem;
  const fs::path data = CPuzzleHarness::DataDir(), fixtures = testsupport::FixturesDir() / "puzzles";
  fs::copy_file(fixtures / "Back_19_MG7.ZORT", data / "Models" / "Back_19_MG7.ZORT",
                fs::copy_options::overwrite_existing);
  const fs::path gui = data / "Level" / "Back_19_MG_07_GUI.xml";
  if (withGui)
    fs::copy_file(fixtures / "Back_19_MG_07_GUI.xml", gui, fs::copy_options::overwrite_existing);
  else
    fs::remove(gui);
  return {{L"S_Back", L"", -300, -260, 300, 320, 0},
          {L"S_RedPoint_02", L"", -15, -15, 15, 15, 0},
          {L"A_Poloska", L"", -4, -0.5f, 4, 0.5f, 0}};
}

}  // namespace puzzletest
