/*
 * Loads or destroys a list of registered object slots as one group, skipping empty slots. LoadAll
 * keeps going after a failure and returns 0 if any object failed.
 */
#include "MemControlDe.h"

#include "Engine/zorlog/LogHere.h"

MemControlDe::~MemControlDe() {
  ReleaseAll();
  mSlots.clear();
}

int MemControlDe::LoadAll(uint32_t flags) {
  int result = 1;
  for (const Slot& slot : mSlots) {
    rovovoz::CBaseObject* object = slot.get();
    if (!object) continue;
    if (object->Load(flags) <= 0) {
      zuzorev::LogError(L"failed texture load");
      result = 0;
    }
  }
  return result;
}

void MemControlDe::ReleaseAll() {
  for (const Slot& slot : mSlots)
    if (slot.get()) slot.destroy();
}
