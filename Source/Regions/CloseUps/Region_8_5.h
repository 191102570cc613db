#pragma once
// A close-up that plays from its data and scripts alone; it has a class of
// its own so that its file name keeps its place in the close-up table.
#include "Regions/BaseRegion.h"

class CRegion_8_5 : public CBaseRegion {
 public:
  CRegion_8_5();
};
