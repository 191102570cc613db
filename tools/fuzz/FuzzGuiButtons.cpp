// Any bytes as a puzzle's GUI button file, read twice into the same
// buttons (the second read replaces the first), then each button updated
// and drawn on the headless device.
#include "Engine/rovovoz/GUIButton.h"
#include "Engine/rovovoz/GameCore.h"
#include "FuzzSupport.h"
#include "Levels/Puzzles/GuiButtonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  static rovovoz::CGameCore* core = fuzzsupport::SampleCore();
  const std::wstring file = fuzzsupport::WriteInput(data, size, "Gui.xml");
  CGuiButtonFile buttons({L"BRotateLeft", L"BRotateRight", L"BChange", L"ButtonReset"}, L"Fuzz");
  for (int read = 0; read < 2; ++read) {
    buttons.Load(file, core);
    for (size_t b = 0; b < buttons.Count(); ++b) {
      if (rovovoz::CGUIButton* button = buttons.Get(b)) {
        button->Update(0.1f, nullptr);
        button->Render();
      }
    }
  }
  return 0;
}
