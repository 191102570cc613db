#pragma once
// A close-up whose unnamed objects are left undrawn.
#include "Regions/BaseRegion.h"

class CRegion_31_1 : public CBaseRegion {
 public:
  // Answers 1 to every action; "a_back_start" needs nothing of its own.
  int32_t OnAction(const std::wstring& name, int mode) override;
  void RenderObject(SObjectEntry& entry) override;
};
