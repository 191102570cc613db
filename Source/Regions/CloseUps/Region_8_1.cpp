/*
 * Defines the class's constructor as defaulted, out of line.
 */
#include "Regions/CloseUps/Region_8_1.h"

CRegion_8_1::CRegion_8_1() = default;
