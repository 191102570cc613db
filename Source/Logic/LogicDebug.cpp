// Developer commands (cheats on, in game only): key chords with F1 held and
// a typed command line in the info-code box move the story between steps;
// "reload" re-reads the chapter files and restarts the running chapter.
#include "AppConfig.h"
#include "Engine/rovovoz/GUIEditBox.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Game.h"
#include "GameState.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "Roliki/BaseRolik.h"

namespace {

// Windows virtual-key values: letters use their upper-case ASCII codes, and the number-pad keys
// are 0x60 and up.
enum : int {
  kVkEscape = 27,
  kVkEnter = 13,
  kVkF1 = 0x70,
  kVkPad0 = 0x60,
  kVkPadPlus = 0x6B,
  kVkPadMinus = 0x6D,
  kVkE = 0x45,
  kVkL = 0x4C,
  kVkR = 0x52,
};

// Both helpers return false when there is no input system, so no chord or box key ever fires then.
bool KeyPressed(int vk) { return gInputSystem && gInputSystem->IsVKey(vk, zuzorev::kInputDown); }
bool KeyHeld(int vk) { return gInputSystem && gInputSystem->IsVKey(vk, zuzorev::kInputHeld); }

// The chords, first match wins: held key (0: none), pressed key, command.
struct SDebugChord {
  // A value of 0 means the chord needs no key held beside F1.
  int held;
  int pressed;
  const wchar_t* command;
};

// Order matters because the first match wins. F1 held with E held and NumPad+ pressed gives "next
// episod"; without E or R held, the same press gives "next".
const SDebugChord kChords[] = {
    {kVkE, kVkPadPlus, L"next episod"},
    {kVkR, kVkPadPlus, L"next rolik"},
    {kVkE, kVkPadMinus, L"prew episod"},
    {kVkR, kVkPadMinus, L"prew rolik"},
    {0, kVkPadPlus, L"next"},
    {0, kVkPadMinus, L"prew"},
    {0, kVkPad0, L"beg"},
    {0, kVkL, L"reload"},
};

// The step kind a second word names (0 when it names none).
uint32_t KindOfWord(const std::wstring& word, bool& known) {
  // known tells the caller to drop an unknown word rather than jump with kind 0.
  known = true;
  if (Platform::EqualsNoCase(word, L"episod")) return kStepLevel;
  if (Platform::EqualsNoCase(word, L"rolik")) return kStepRolik;
  if (Platform::EqualsNoCase(word, L"mini")) return kStepMiniGame;
  known = false;
  return 0;
}

}  // namespace

// Only in game with cheats on. A chord command returns its result, 1, so Update skips the frame.
// Typed commands and F1 toggling return 0, so the story still updates that frame.
int CLogic::HandleDebugKeys(float dt, rovovoz::CMouseCursor* cursor) {
  if (gGameState != kStateInGame || !gAppConfig.IsCheatOn()) return 0;
  std::wstring command;
  if (ReadDebugKey(command)) return ExecuteDebugCommand(command, false);
  if (m_pInfoCodeBox) {
    m_pInfoCodeBox->Update(dt, cursor);
    if (m_pInfoCodeBox->GetVisible()) {
      // While the box shows, Escape clears and hides it. Otherwise Enter runs the typed text and
      // the box keeps focus.
      if (KeyPressed(kVkEscape)) {
        m_pInfoCodeBox->SetText(L"");
        m_pInfoCodeBox->SetVisible(0);
      } else {
        if (KeyPressed(kVkEnter)) ExecuteDebugCommand(m_pInfoCodeBox->GetText(), true);
        m_pInfoCodeBox->SetFocus(true);
      }
    }
  }
  // Pressing F1 toggles the box, and showing it clears the old text. F1 held down is also what
  // ReadDebugKey needs for chords.
  if (KeyPressed(kVkF1) && m_pInfoCodeBox) {
    if (m_pInfoCodeBox->GetVisible()) {
      m_pInfoCodeBox->SetVisible(0);
      m_pInfoCodeBox->SetFocus(false);
    } else {
      m_pInfoCodeBox->SetVisible(1);
      m_pInfoCodeBox->SetText(L"");
      m_pInfoCodeBox->SetFocus(true);
    }
  }
  return 0;
}

// The chord table is read only while F1 is held; command is left empty when no chord matches.
bool CLogic::ReadDebugKey(std::wstring& command) {
  command.clear();
  if (!KeyHeld(kVkF1)) return false;
  for (const SDebugChord& chord : kChords) {
    if (chord.held && !KeyHeld(chord.held)) continue;
    if (!KeyPressed(chord.pressed)) continue;
    command = chord.command;
    return true;
  }
  return false;
}

// Empty words at the end are dropped. With no words left, the result is 0 and the box text stays.
// Typed text in episod play first goes to the episod's OpenHog, and if that takes it the result is
// 1. Any other text, an unknown first word included, clears the box and returns 1.
int CLogic::ExecuteDebugCommand(const std::wstring& text, bool typed) {
  std::vector<std::wstring> words;
  Platform::SplitString(text, L" ", words);
  while (!words.empty() && words.back().empty()) words.pop_back();
  if (words.empty()) return 0;
  if (m_pInfoCodeBox) m_pInfoCodeBox->SetText(L"");
  if (m_State == kStateEpisod && typed && m_pTempEpisod && m_pTempEpisod->OpenHog(words)) return 1;

  const std::wstring& word = words[0];
  if (Platform::EqualsNoCase(word, L"next") || Platform::EqualsNoCase(word, L"prew")) {
    gCurrentRolik = nullptr;
    // Example: "prew rolik" gives direction -1 and the rolik kind.
    const int direction = Platform::EqualsNoCase(word, L"next") ? 1 : -1;
    if (words.size() == 1) {
      JumpToStep(kStepAnyType, direction);
    } else {
      bool known = false;
      const uint32_t kind = KindOfWord(words[1], known);
      if (known) JumpToStep(kind, direction);
    }
  } else if (Platform::EqualsNoCase(word, L"beg")) {
    gCurrentRolik = nullptr;
    // "beg" zeroes the ghost count and restarts at the current step, or at the nearest earlier
    // step that is a valid jump target.
    gCurrentPlayer.mGhostCount = 0;
    JumpToStep(kStepAnyType, 0);
  } else if (Platform::EqualsNoCase(word, L"episod")) {
    gCurrentRolik = nullptr;
    if (words.size() == 2) GoToNamedStep(kStepLevel, words[1]);
  } else if (Platform::EqualsNoCase(word, L"rolik")) {
    gCurrentRolik = nullptr;
    if (words.size() >= 2) GoToNamedStep(kStepRolik, words[1]);
  } else if (Platform::EqualsNoCase(word, L"mini")) {
    if (words.size() >= 2) GoToNamedStep(kStepMiniGame, words[1]);
  } else if (Platform::EqualsNoCase(word, L"reload")) {
    // The running chapter goes through its own ending, so nothing keeps a
    // pointer to it once it is deleted.
    if (m_pTempEpisod) {
      m_pTempEpisod->UnLoadCurrent();
      DeleteEpisod();
    }
    gCurrentRolik = nullptr;
    gCurrentPlayer.mGhostCount = 0;
    ReloadLogic();
  }
  return 1;
}

// A step qualifies when the index is valid, its type matches the selector (kStepAnyType matches
// all) and it is not a level step whose NameState is CalculateEpisod.
bool CLogic::IsJumpTarget(int index, uint32_t selector) const {
  const SLogicStep* step = GetStep(index);
  if (!step) return false;
  if (selector != kStepAnyType && selector != step->Type) return false;
  return !(step->Type == kStepLevel && Platform::EqualsNoCase(step->NameState, L"CalculateEpisod"));
}

// Forward from 3 to 6, this calculates steps 3, 4 and 5. Backward from 6 to 3, it runs
// CalculateEpisodBackward on 6, 5, 4 and 3. Player items are cleared either way before the target
// starts.
void CLogic::JumpTo(int target, int from, bool backward) {
  if (backward) {
    for (int i = from; i >= target; --i) CalculateEpisodBackward(i);
  } else {
    for (int i = from; i < target; ++i) CalculateEpisod(i);
  }
  gCurrentPlayer.mItems.clear();
  m_TempStep = target;
  StartStep();
}

// EndCurrent runs before the search, so when no target is found the running part stays ended and
// no step starts.
void CLogic::JumpToStep(uint32_t selector, int direction) {
  EndCurrent();
  const int current = m_TempStep;
  if (direction > 0) {
    if (current < 0 || current + 1 >= GetStepCount()) return;
    for (int i = current + 1; i < GetStepCount(); ++i) {
      if (!IsJumpTarget(i, selector)) continue;
      JumpTo(i, current, false);
      return;
    }
  } else if (direction == 0) {
    if (!IsStepIndex(current)) return;
    for (int i = current; i >= 0; --i) {
      if (!IsJumpTarget(i, selector)) continue;
      JumpTo(i, current, true);
      return;
    }
  } else {
    // Going back, the first InitEpisod level step met is passed over. Example: with steps 0
    // InitEpisod, 1 rolik, 2 InitEpisod and 3 level, "prew episod" from 3 skips 2 and lands on 0;
    // plain "prew" skips 2 and lands on the rolik at 1.
    if (current < 1 || current >= GetStepCount()) return;
    bool initSeen = false;
    for (int i = current - 1; i >= 0; --i) {
      const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
      if (selector != kStepAnyType && selector != step.Type) continue;
      if (step.Type == kStepLevel) {
        if (Platform::EqualsNoCase(step.NameState, L"CalculateEpisod")) continue;
        if (Platform::EqualsNoCase(step.NameState, L"InitEpisod") && !initSeen) {
          initSeen = true;
          continue;
        }
      }
      JumpTo(i, current, true);
      return;
    }
  }
}

void CLogic::GoToNamedStep(uint32_t type, const std::wstring& name) {
  if (type == kStepLevel)
    GoToEpisod(name);
  else if (type == kStepRolik)
    GoToRolik(name);
}

// The name is matched ignoring case against InitEpisod level steps. Player info is cleared and
// every step from 0 up to the target is calculated.
void CLogic::GoToEpisod(const std::wstring& name) {
  EndCurrent();
  for (int i = 0; i < GetStepCount(); ++i) {
    const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
    if (step.Type != kStepLevel || !Platform::EqualsNoCase(step.NameState, L"InitEpisod") ||
        !Platform::EqualsNoCase(step.Name, name))
      continue;
    ClearInfoLogicPlayer();
    JumpTo(i, 0, false);
    return;
  }
}

// Matches rolik steps by name ignoring case, then clears and calculates from step 0 just as
// GoToEpisod does.
void CLogic::GoToRolik(const std::wstring& name) {
  EndCurrent();
  for (int i = 0; i < GetStepCount(); ++i) {
    const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
    if (step.Type != kStepRolik || !Platform::EqualsNoCase(step.Name, name)) continue;
    ClearInfoLogicPlayer();
    JumpTo(i, 0, false);
    return;
  }
}

// Runs only for a current step from 1 to the last. A step that is not a level restarts as "beg"
// does.
void CLogic::ReloadLogic() {
  const int current = m_TempStep;
  if (current <= 0 || current >= GetStepCount()) return;
  if (m_Steps[static_cast<size_t>(current)].Type != kStepLevel) {
    JumpToStep(kStepAnyType, 0);
    return;
  }
  EndCurrent();
  int found = -1;
  for (int i = current; i >= 0; --i) {
    const SLogicStep& step = m_Steps[static_cast<size_t>(i)];
    if (step.Type == kStepLevel && Platform::EqualsNoCase(step.NameState, L"CalculateEpisod")) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    // Nothing to restart from: the step that was running starts again.
    StartStep();
    return;
  }
  // Example: with the current step 7 and CalculateEpisod found at 4, steps 7, 6, 5 and 4 are
  // calculated in that order.
  for (int i = current; i >= found; --i) CalculateEpisod(i);
  gCurrentPlayer.mItems.clear();
  m_TempStep = found;

  // The chapters are read into a fresh table; the one in use stays when the
  // task file does not load or no longer holds the chapter being restarted.
  const std::wstring chapter = m_Steps[static_cast<size_t>(found)].Name;
  // ReloadSadanies clears m_Episods before it reads, so the swap keeps the old table safe to swap
  // back.
  std::map<std::wstring, SEpisodData> kept;
  kept.swap(m_Episods);
  const bool loaded = ReloadSadanies(L"Data\\Logic\\Logic.xml") != 0;
  if (!loaded || (kept.count(chapter) && !m_Episods.count(chapter))) {
    zuzorev::LogError(L"Reload logic failed: the chapters stay as loaded before.");
    m_Episods.swap(kept);
  }
  // The step starts only after the table is settled, so it reads whichever table stayed.
  StartStep();
}
