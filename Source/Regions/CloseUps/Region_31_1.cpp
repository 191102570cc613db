/*
 * Answers every action with 1 and leaves objects with empty model names undrawn.
 */
#include "Regions/CloseUps/Region_31_1.h"

int32_t CRegion_31_1::OnAction(const std::wstring&, int) { return 1; }

void CRegion_31_1::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName.empty()) return;
  CBaseRegion::RenderObject(entry);
}
