/*
 * Runs named script actions for an owner. Run looks up the entry: while its Ref is above 1 it
 * takes the counted path, which tries blocks and lowers Ref. Otherwise it tries each conditional
 * block until one is taken, then falls back to the entry's own records and the owner's hook. A
 * running-name stack, kept by CRunningName around every execution and hook, lets Run and RunBlock
 * refuse an action already in progress. Delayed records are queued through QueueOrAnswer and run
 * from UpdateDelayed or FlushDelayed in countdown order. SRules picks between the scene's answers
 * and the chapter's.
 */
#include "Logic/ActionRunner.h"

#include <algorithm>

#include "Engine/zorlog/LogHere.h"
#include "Platform/Random.h"

namespace {

// Block positions count from 0: position 0 gives "_if1", and position 14 or any later one gives
// "_if15".
const wchar_t* const kBlockSuffixes[] = {L"_if1",  L"_if2",  L"_if3",  L"_if4",  L"_if5",  L"_if6",
                                         L"_if7",  L"_if8",  L"_if9",  L"_if10", L"_if11", L"_if12",
                                         L"_if13", L"_if14", L"_if15", L"_if16"};
constexpr size_t kNamedBlocks = 15;

// Keeps a name on the running list for the length of a scope.
class CRunningName {
 public:
  // The name is popped when the scope ends, even on an early return; the scopes nest, so pop_back
  // removes exactly this name.
  CRunningName(std::vector<std::wstring>& list, const std::wstring& name) : mList(list) { mList.push_back(name); }
  ~CRunningName() { mList.pop_back(); }
  CRunningName(const CRunningName&) = delete;
  CRunningName& operator=(const CRunningName&) = delete;

 private:
  std::vector<std::wstring>& mList;
};

}  // namespace

std::wstring ActionBlockName(const std::wstring& action, size_t position) {
  return action + kBlockSuffixes[std::min(position, kNamedBlocks - 1)];
}

bool IsSameAction(const SLogicAction& a, const SLogicAction& b, int mask) {
  const auto m = static_cast<uint32_t>(mask);
  // Each set bit compares one field; mask 0 matches any pair, and kActionMaskAll (-1) compares
  // them all.
  if ((m & 0x1) && a.Operation != b.Operation) return false;
  if ((m & 0x2) && a.Type != b.Type) return false;
  if ((m & 0x4) && a.par1 != b.par1) return false;
  if ((m & 0x8) && a.par2 != b.par2) return false;
  if ((m & 0x10) && a.par3 != b.par3) return false;
  if ((m & 0x20) && a.par4 != b.par4) return false;
  if ((m & 0x40) && a.par_i1 != b.par_i1) return false;
  if ((m & 0x80) && a.par_i2 != b.par_i2) return false;
  if ((m & 0x100) && a.par_i3 != b.par_i3) return false;
  if ((m & 0x200) && a.par_i4 != b.par_i4) return false;
  if ((m & 0x400) && a.par_f1 != b.par_f1) return false;
  if ((m & 0x800) && a.par_f2 != b.par_f2) return false;
  if ((m & 0x1000) && a.par_f3 != b.par_f3) return false;
  if ((m & 0x2000) && a.time != b.time) return false;
  if ((m & 0x4000) && a.time2 != b.time2) return false;
  if ((m & 0x8000) && a.key_tips != b.key_tips) return false;
  return true;
}

uint32_t PositiveConditionCode(uint32_t code, bool& negate) {
  using namespace actioncodes;
  negate = true;
  switch (code) {
    case kCondNoVisible:
    case kCondNoOpen:
    case kCondNoDelete:
    // Each of NoVisible..NoExist sits 4 above its positive code (NoOpen 5 gives Open 1); NoUpdate
    // (11) is not, so it is mapped by name.
    case kCondNoExist: return code - 4;
    case kCondNoUpdate: return kCondUpdate;
    default: negate = false; return code;
  }
}

bool CheckRefCondition(const SLogicCondition& condition, const SLogicActionEntry& entry) {
  // Any other code answers false.
  if (condition.Code == actioncodes::kCondRefQual) return entry.Ref == condition.par_i1;
  if (condition.Code == actioncodes::kCondRefNoQual) return entry.Ref != condition.par_i1;
  return false;
}

int32_t CActionRunner::IOwner::RunPeers(const std::wstring&, int, const SLogicAction*, int) { return kPeersGoOn; }

bool CActionRunner::IsRunning(const std::wstring& name) const {
  return std::find(mRunning.begin(), mRunning.end(), name) != mRunning.end();
}

void CActionRunner::LogRecursion(const std::wstring& name) const {
  const std::wstring format = std::wstring(L"Recursive action. ") + mRules.ownerLabel + L" = %s ActionName = %s";
  zuzorev::LogError(format.c_str(), mOwner.RunnerOwnerName().c_str(), name.c_str());
}

bool CActionRunner::AnySame(const std::vector<SLogicAction>& records, const SLogicAction& query, int mask) {
  return std::any_of(records.begin(), records.end(),
                     [&](const SLogicAction& record) { return IsSameAction(record, query, mask); });
}

void CActionRunner::ExecuteAll(const std::wstring& name, std::vector<SLogicAction>& records, int mode) {
  CRunningName running(mRunning, name);
  // A record may run an action that changes nothing of this list, but the
  // index walk keeps it safe should the entry grow.
  for (size_t i = 0; i < records.size(); ++i) mOwner.ExecuteRecord(records[i], mode, 1);
}

int32_t CActionRunner::RunHook(const std::wstring& name, int mode) {
  CRunningName running(mRunning, name);
  return mOwner.RunActionHook(name, mode);
}

int32_t CActionRunner::RunBlock(SLogicIf& block, SLogicActionEntry& entry, const std::wstring& blockName,
                                int32_t& out, int mode, const SLogicAction* query, int mask, bool counted) {
  for (const SLogicCondition& condition : block.Conditions) {
    // The first failing condition leaves the block untaken (0), with out unchanged.
    const int32_t holds = counted ? mOwner.TestConditionEx(condition, entry) : mOwner.TestCondition(condition, entry);
    if (!holds) return 0;
  }
  // The counted variant refuses a recursive block before it takes its Ret.
  if (!counted) out = block.Ret;
  // A recursive block still counts as taken (1), so no later block is tried, but nothing runs.
  if (IsRunning(blockName)) {
    if (!IsQuiet(mode)) LogRecursion(blockName);
    return 1;
  }
  if (counted) out = block.Ret;
  // A query without a record answers through out = Ret; with a record, out becomes 1 or 0 by
  // whether any of the block's records matches.
  if (mode == kActionModeQuery) {
    if (!query) return 1;
    out = AnySame(block.Actions, *query, mask) ? 1 : 0;
    return 1;
  }
  ExecuteAll(blockName, block.Actions, mode);
  return 1;
}

int32_t CActionRunner::Run(const std::wstring& name, int mode, const SLogicAction* query, int mask, bool askPeers) {
  // Queries run nothing, so they skip the recursion check.
  if (!query && mode != kActionModeQuery && IsRunning(name)) {
    if (!IsQuiet(mode)) LogRecursion(name);
    return 0;
  }
  const bool probe = mode == kActionModeQuery && query;
  SLogicActionEntry* entry = nullptr;
  if (!mOwner.FindActionEntry(name, entry) || !entry) {
    if (mRules.dryRunSkipsHook) {
      if (probe) return 0;
      if (mode == kActionModeDry) return 1;
    }
    if (askPeers) {
      const int32_t peers = mOwner.RunPeers(name, mode, query, mask);
      if (peers != kPeersGoOn) return peers;
    }
    return RunHook(name, mode);
  }

  // Example: with Ref 3 the next two non-query runs take this path (Ref 3 to 2, then 2 to 1), and
  // the run after those reaches the body.
  if (entry->Ref > 1) {
    int32_t out = -1;
    for (size_t i = 0; i < entry->Ifs.size(); ++i)
      if (RunBlock(entry->Ifs[i], *entry, ActionBlockName(name, i), out, mode, query, mask, true)) break;
    if (mode == kActionModeQuery) {
      // A chapter answers 1 when it has no record or no block gave a value; otherwise a probe
      // answers 1 only when a taken block's records matched.
      if (mRules.countedRunSucceeds && (!query || out == -1)) return 1;
      return query && out != -1 && out == 1 ? 1 : 0;
    }
    --entry->Ref;
    return mRules.countedRunSucceeds ? 1 : 0;
  }

  if (askPeers) {
    const int32_t peers = mOwner.RunPeers(name, mode, query, mask);
    if (peers != kPeersGoOn) return peers;
  }
  int32_t out = -1;
  bool taken = false;
  for (size_t i = 0; i < entry->Ifs.size() && !taken; ++i)
    taken = RunBlock(entry->Ifs[i], *entry, ActionBlockName(name, i), out, mode, query, mask, false) != 0;
  // For a scene a taken block decides only when its Ret is not -1. For a chapter any taken block
  // decides, and out -1 then ends the action with 1.
  const bool decided = mRules.minusOneRetGoesOn ? out != -1 : taken;
  if (probe && decided) return out == 1 ? 1 : 0;
  if (decided) return out == 0 ? 0 : 1;

  // An undecided probe is answered by the entry's own records.
  if (probe) return AnySame(entry->Actions, *query, mask) ? 1 : 0;
  if (mode != kActionModeQuery) ExecuteAll(name, entry->Actions, mode);
  if (!(mRules.dryRunSkipsHook && mode == kActionModeDry)) {
    // A hook answering 0 fails the action; otherwise the entry's Ret decides.
    if (RunHook(name, mode) == 0) return 0;
  }
  return entry->Ret != 0 ? 1 : 0;
}

bool CActionRunner::QueueOrAnswer(SLogicAction& record, int mode, bool draw, std::vector<SLogicAction>& queue) {
  if (mode == kActionModeQuery) return true;
  if (draw) {
    const double r = Platform::Random() / 32767.0;
    // A draw of 0 gives time, and a draw of 32767 gives time + time2.
    record.Countdown = static_cast<float>(record.time + record.time2 * r);
  }
  // Dry and FlushRepeat modes never queue; false tells the executor to perform the record now.
  if ((mode == kActionModeNormal || mode == kActionModeFlush) && record.Countdown > 0.0f) {
    queue.push_back(record);
    return true;
  }
  return false;
}

void CActionRunner::UpdateDelayed(std::vector<SLogicAction>& queue, float dt) {
  // The records due in this frame, ordered by countdown; equal countdowns
  // keep their queue order.
  std::vector<SLogicAction> due;
  for (auto it = queue.begin(); it != queue.end();) {
    it->Countdown -= dt;
    if (it->Countdown > 0.0f) {
      ++it;
      continue;
    }
    const float countdown = it->Countdown;
    // Each due record goes before the first one with a larger countdown: countdowns -0.02 then
    // -0.05 run as -0.05, -0.02.
    const auto at = std::find_if(due.begin(), due.end(), [&](const SLogicAction& a) { return a.Countdown > countdown; });
    due.insert(at, std::move(*it));
    it = queue.erase(it);
  }
  bool carried = false;
  for (SLogicAction& record : due) {
    const size_t before = queue.size();
    mOwner.ExecuteRecord(record, kActionModeNormal, 0);
    // What this record queued starts late by as much as the record did.
    for (size_t i = before; i < queue.size(); ++i) queue[i].Countdown += record.Countdown;
    carried = true;
  }
  // With dt 0, children that are already due after the carry run in this frame. The recursion
  // stops once a pass finds nothing due.
  if (carried) UpdateDelayed(queue, 0.0f);
}

void CActionRunner::FlushDelayed(std::vector<SLogicAction>& queue) {
  // Records at or above this countdown are never picked; the loop then breaks, and clear drops
  // them.
  constexpr float kNeverDue = 10000.0f;
  std::vector<std::wstring> started;
  while (!queue.empty()) {
    auto next = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it)
      if (it->Countdown < kNeverDue && (next == queue.end() || it->Countdown < next->Countdown)) next = it;
    if (next == queue.end()) break;
    // Copied before the erase because the executor may push onto the queue. With a zero countdown
    // QueueOrAnswer does not queue it again without a draw.
    SLogicAction record = *next;
    record.Countdown = 0.0f;
    queue.erase(next);
    // The first run of a named action in this flush uses Flush; later runs of the same name use
    // FlushRepeat. Both modes are quiet.
    int mode = kActionModeFlush;
    if (record.Operation == actioncodes::kOperationRun &&
        (record.Type == actioncodes::kTargetAction || record.Type == actioncodes::kTargetActionE)) {
      if (std::find(started.begin(), started.end(), record.par1) != started.end())
        mode = kActionModeFlushRepeat;
      else
        started.push_back(record.par1);
    }
    mOwner.ExecuteRecord(record, mode, 0);
  }
  queue.clear();
}
