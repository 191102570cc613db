/*
 * Supplies the class's one declared member, its defaulted constructor, out of line.
 */
#include "Regions/CloseUps/Region_8_5.h"

CRegion_8_5::CRegion_8_5() = default;
