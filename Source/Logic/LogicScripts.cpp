// The story's action scripts: the keyword tables and the reader of one
// Actions block into a map of named actions.
#include <iterator>
#include <string_view>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "Logic/ActionRunner.h"
#include "Logic/Logic.h"
#include "Logic/LogicXmlRead.h"
#include "Platform/Strings.h"

using logicxml::ReadFloat;
using logicxml::ReadInt;
using logicxml::ReadText;
using logicxml::Tag;
using logicxml::TagIs;

namespace {

struct SKeyword {
  const wchar_t* name;
  uint32_t code;
};

// Names in scripts (objects, actions, sounds, items, files) are words,
// numbers and paths; a sign such as '#' or '%' never belongs to one.
bool IsName(const std::wstring& text) {
  for (const wchar_t c : text) {
    if (c >= 0x80 || (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) continue;
    if (std::wstring_view(L"_.-\\/ :()',+").find(c) == std::wstring_view::npos) return false;
  }
  return true;
}

// A name attribute: one that is no name is named with its file in a
// warning and reads as the empty name, which names nothing.
void ReadName(const TiXmlElement* element, const char* name, const std::wstring& file, std::wstring& out) {
  std::wstring text;
  if (!ReadText(element, name, text)) return;
  if (IsName(text)) {
    out = text;
    return;
  }
  const std::wstring attribute = Platform::Utf8ToWide(name);
  zuzorev::LogWarning(L"File %s: attribute %s=\"%s\" of %s is no name; it names nothing", file.c_str(),
                      attribute.c_str(), text.c_str(), Tag(element).c_str());
  out.clear();
}

template <size_t N>
uint32_t FindKeyword(const SKeyword (&table)[N], const std::wstring& name) {
  for (const SKeyword& k : table)
    if (Platform::EqualsNoCase(std::wstring_view(name), std::wstring_view(k.name))) return k.code;
  return kLogicUnknownCode;
}

using namespace actioncodes;

// The words of the scripts for the codes of ActionRunner.h, which the
// executors dispatch on.
constexpr SKeyword kOperations[] = {
    {L"Visible", kOpVisible},
    {L"Open", kOpOpen},
    {L"Add", kOpAdd},
    {L"Delete", kOpDelete},
    {L"Run", kOpRun},
    {L"Start", kOpRun},
    {L"Play", kOpRun},
    {L"Cursor", kOpCursor},
    {L"Update", kOpUpdate},
    {L"VisibleMask", kOpVisibleMask},
    {L"Stop", kOpStop},
    {L"Close", kOpClose},
    {L"Render2D", kOpRender2D},
    {L"TopRender", kOpTopRender},
    {L"SetTextTips", kOpSetTextTips},
    {L"OpenAlwaysPick", kOpOpenAlwaysPick},
};

constexpr SKeyword kObjectTypes[] = {
    {L"ObjTri", kTgObjTri},
    {L"Obj", kTgObj},
    {L"Sadanie_simple", kTgSimpleTask},
    {L"Sadanie_complex", kTgComplexTask},
    {L"MiniGame", kTgMiniGame},
    {L"Dialog", kTgDialog},
    {L"BeginAction", kTgBeginAction},
    {L"End", kTgEnd},
    {L"Run", kTgRun},
    {L"Predmet", kTgPredmet},
    {L"Pause", kTgPause},
    {L"CameraMove", kTgCameraMove},
    {L"Level", kTgLevel},
    {L"Action", kTgAction},
    {L"ActionE", kTgActionE},
    {L"Region", kTgRegion},
    {L"Beg", kTgBeg},
    {L"Path", kTgPath},
    {L"Particle", kTgParticle},
    {L"MoveTexture", kTgMoveTexture},
    {L"AnimModelLoop", kTgAnimModelLoop},
    {L"Rolik", kTgRolik},
    {L"Animation", kTgAnimation},
    {L"SetType", kTgSetType},
    {L"SetPredmet", kTgSetPredmet},
    {L"TopText", kTgTopText},
    {L"AmbientSound", kTgAmbientSound},
    {L"Sound", kTgSound},
    {L"Musik", kTgMusik},
    {L"VideoObj", kTgVideoObj},
    {L"MaxAnim", kTgMaxAnim},
    {L"GamePanel", kTgGamePanel},
    {L"ParticleEffect", kTgParticleEffect},
    {L"AnimationList", kTgAnimationList},
    {L"Page", kTgPage},
    {L"MapLevel", kTgMapLevel},
    {L"RandomMusic", kTgRandomMusic},
    {L"Morf", kTgMorf},
    {L"Sadanie_complex_kusok", kTgComplexPiece},
    {L"AmbientSoundGroup", kTgAmbientSoundGroup},
    {L"TruncateAlpha", kTgTruncateAlpha},
    {L"FrameAnim", kTgFrameAnim},
};

constexpr SKeyword kConditions[] = {
    {L"Visible", kCondVisible},
    {L"Open", kCondOpen},
    {L"Delete", kCondDelete},
    {L"Exist", kCondExist},
    {L"NoVisible", kCondNoVisible},
    {L"NoOpen", kCondNoOpen},
    {L"NoDelete", kCondNoDelete},
    {L"NoExist", kCondNoExist},
    {L"CountRestKus", kCondCountRestKus},
    {L"Cursor", kCondCursor},
    {L"Update", kCondUpdate},
    {L"NoUpdate", kCondNoUpdate},
    {L"RefQual", kCondRefQual},
    {L"RefNoQual", kCondRefNoQual},
};

constexpr SKeyword kConditionTypes[] = {
    {L"ObjTri", kCondTargetObjTri},
    {L"Obj", kCondTargetObj},
    {L"Sadanie_simple", kCondTargetSimpleTask},
    {L"Sadanie_complex", kCondTargetComplexTask},
    {L"BeginAction", kCondTargetBeginAction},
    {L"Predmet", kCondTargetPredmet},
};

// Every code below the list's end marker has a word, and no word has a
// code past it: a code added to ActionRunner.h without its word (or the
// reverse) stops the build.
template <size_t N>
constexpr bool EveryCodeHasAWord(const SKeyword (&table)[N], uint32_t end) {
  for (uint32_t code = 0; code < end; ++code) {
    bool found = false;
    for (const SKeyword& k : table) found = found || k.code == code;
    if (!found) return false;
  }
  for (const SKeyword& k : table)
    if (k.code >= end) return false;
  return true;
}
static_assert(EveryCodeHasAWord(kOperations, kOpCount));
static_assert(EveryCodeHasAWord(kObjectTypes, kTgCount));
static_assert(EveryCodeHasAWord(kConditions, kCondCount));
static_assert(EveryCodeHasAWord(kConditionTypes, kCondTargetCount));

// Reads the attributes of an operation element into op (its Operation is
// already set); false, with an error line, when the operation is dropped.
bool ReadOperation(const TiXmlElement* element, const std::wstring& file, SLogicAction& op) {
  const TiXmlAttribute* type = FindUpper(element, "Type");
  if (!type) {
    const std::wstring tag = Tag(element);
    zuzorev::LogError(L"No find Type action");
    return false;
  }
  const std::wstring typeName = ValueUtf8(type);
  op.Type = CLogic::ParseActionObjectType(typeName);
  if (op.Type == kLogicUnknownCode) {
    zuzorev::LogError(L"Invalid action type = %s file %s", typeName.c_str(), file.c_str());
    return false;
  }
  ReadName(element, "par1", file, op.par1);
  ReadName(element, "par2", file, op.par2);
  ReadName(element, "par3", file, op.par3);
  ReadName(element, "par4", file, op.par4);
  ReadInt(element, "par_i1", file, op.par_i1);
  ReadInt(element, "par_i2", file, op.par_i2);
  ReadInt(element, "par_i3", file, op.par_i3);
  ReadInt(element, "par_i4", file, op.par_i4);
  ReadFloat(element, "par_f1", file, op.par_f1);
  ReadFloat(element, "par_f2", file, op.par_f2);
  ReadFloat(element, "par_f3", file, op.par_f3);
  float value = 0.0f;
  if (ReadFloat(element, "time", file, value)) op.time = value < 0.0f ? 0.0f : value;
  // time2 is written as the latest moment; the record keeps the range above
  // time (negative when the data gives time2 below time).
  if (ReadFloat(element, "time2", file, value)) op.time2 = value <= 0.0f ? 0.0f : value - op.time;
  ReadText(element, "key_tips", op.key_tips);
  return true;
}

// One "if" block: its conditions and its operations. Kept only when it has
// at least one condition.
void ReadIf(const TiXmlElement* element, const std::wstring& file, SLogicActionEntry& entry) {
  SLogicIf block;
  ReadInt(element, "Ret", file, block.Ret);
  for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
       child = child->NextSiblingElement()) {
    if (TagIs(child, "Actions")) {
      for (const TiXmlElement* e = IterateChildrenElement(child, nullptr); e; e = e->NextSiblingElement()) {
        SLogicAction op;
        const std::wstring tag = Tag(e);
        op.Operation = CLogic::ParseActionOperation(tag);
        if (!ReadOperation(e, file, op)) continue;
        // Kept with the unknown code, which no executor runs.
        if (op.Operation == kLogicUnknownCode)
          zuzorev::LogError(L"Invalid if action name %s file %s", tag.c_str(), file.c_str());
        block.Actions.push_back(std::move(op));
      }
      continue;
    }
    SLogicCondition condition;
    const std::wstring tag = Tag(child);
    condition.Code = CLogic::ParseConditionType(tag);
    if (const TiXmlAttribute* type = FindUpper(child, "Type")) {
      const std::wstring typeName = ValueUtf8(type);
      condition.Type = CLogic::ParseConditionObjectType(typeName);
      if (condition.Type == kLogicUnknownCode) {
        zuzorev::LogError(L"Invalid action if type = %s file %s", typeName.c_str(), file.c_str());
        continue;
      }
    }
    ReadName(child, "par1", file, condition.par1);
    ReadName(child, "par2", file, condition.par2);
    ReadName(child, "par3", file, condition.par3);
    ReadName(child, "par4", file, condition.par4);
    ReadInt(child, "par_i1", file, condition.par_i1);
    // Kept with the unknown code, which no condition test passes.
    if (condition.Code == kLogicUnknownCode)
      zuzorev::LogError(L"Invalid action if name %s file %s", tag.c_str(), file.c_str());
    block.Conditions.push_back(std::move(condition));
  }
  if (!block.Conditions.empty()) entry.Ifs.push_back(std::move(block));
}

}  // namespace

uint32_t CLogic::ParseActionOperation(const std::wstring& name) { return FindKeyword(kOperations, name); }

uint32_t CLogic::ParseActionObjectType(const std::wstring& name) { return FindKeyword(kObjectTypes, name); }

uint32_t CLogic::ParseConditionType(const std::wstring& name) { return FindKeyword(kConditions, name); }

uint32_t CLogic::ParseConditionObjectType(const std::wstring& name) { return FindKeyword(kConditionTypes, name); }

void CLogic::LoadSadanieActions(const TiXmlElement* parent, SActionMap& actions, const std::wstring& file,
                                bool clearFirst) {
  if (!parent) return;
  if (clearFirst) actions.clear();
  const TiXmlElement* block = FirstChildElementUpper(parent, "Actions");
  if (!block) return;
  logicxml::ReportUnknownChildren(block, {"Action"}, file);
  for (const TiXmlElement* a = FirstChildElementUpper(block, "Action"); a;
       a = IterateChildrenElementUpper(block, "Action", a)) {
    SLogicActionEntry entry;
    if (!ReadText(a, "Name", entry.Name)) {
      zuzorev::LogError(L"LoadSadanieActions. No find attribute Name for teg Action.");
      continue;
    }
    int32_t value = 0;
    if (ReadInt(a, "Ref", file, value)) entry.Ref = value <= 0 ? 1 : value;
    ReadInt(a, "Ret", file, entry.Ret);
    for (const TiXmlElement* child = IterateChildrenElement(a, nullptr); child; child = child->NextSiblingElement()) {
      SLogicAction op;
      const std::wstring tag = Tag(child);
      op.Operation = ParseActionOperation(tag);
      if (op.Operation != kLogicUnknownCode) {
        if (ReadOperation(child, file, op)) entry.Actions.push_back(std::move(op));
      } else if (TagIs(child, "if")) {
        ReadIf(child, file, entry);
      } else {
        zuzorev::LogError(L"Invalid action name");
      }
    }
    // An action with nothing to do is kept only when it exists to answer 0.
    if (entry.Actions.empty() && entry.Ifs.empty() && entry.Ret != 0) continue;
    actions.emplace(entry.Name, std::move(entry));
  }
}
