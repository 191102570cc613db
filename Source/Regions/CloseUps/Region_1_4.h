#pragma once
// The typewriter on the hall's desk. Once the script starts it, it prints
// by itself: every 0.08 s another key goes down (never the same one twice
// in a row) and one of three hammers may strike. The close-up also teaches
// the knife: its hints point at the cross, at the knife on the panel and at
// the rope, and while one of them is up only the taught step may happen.
#include <array>
#include <string>

#include "Regions/BaseRegion.h"

class CRegion_1_4 : public CBaseRegion {
 public:
  static constexpr int kKeys = 43;
  static constexpr int kHammers = 3;

  // What the typewriter is doing; one for every instance, never saved.
  struct SPrinting {
    int printing = 0;
    float timer = 0.0f;
    int previousKey = -1;
    int currentKey = -1;  // the key held down now, an index of KeyName
    int hammer = -1;      // 1 to 3 show that hammer; 0 and -1 none
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void RenderObject(SObjectEntry& entry) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  int32_t ShowHint(const std::wstring& key) override;
  void OnPickItem(const std::wstring& item) override;

  // The keys in the order they are drawn, 0 to kKeys - 1.
  static const wchar_t* KeyName(int index);
  static const SPrinting& GetPrinting() { return sPrinting; }

 private:
  // Draws the keyboard in its order, the current key pressed down.
  void RenderKeyboard();
  // Refuses what a tutorial hint on screen does not teach; closes the
  // rope's hint once the knife has cut it.
  int32_t GateTutorial(const std::wstring& name);

  static SPrinting sPrinting;
  // Borrowed from the scene; null where the scene lacks the object.
  std::array<rovovoz::CBaseGeometryObject*, kKeys> mKeys{};
  rovovoz::CBaseGeometryObject* mDigits = nullptr;      // "S_kusokCifri"
  rovovoz::CBaseGeometryObject* mLeftSide = nullptr;    // "S_klavisha_sleva"
  rovovoz::CBaseGeometryObject* mRightSide = nullptr;   // "S_klavisha_sprava"
};
