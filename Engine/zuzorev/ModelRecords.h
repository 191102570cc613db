#pragma once
// The records of a model file whose values the model cannot use: a vertex
// ("v") whose coordinate is missing, no number, not finite or beyond
// kMaxModelCoordinate, and a point or poly-line index ("p", "l") that names
// no vertex. The OBJ reader would take them as 0, infinity or silently drop
// them; here each is named by its line so that the model file's author
// learns which value is wrong, and the vertex is left out of the model.
#include <string>
#include <vector>

namespace zuzorev {

// Scene coordinates lie within a few thousand units of the origin; a value
// beyond this is a broken number, and keeping coordinates this small keeps
// every interpolation along a path finite.
constexpr float kMaxModelCoordinate = 1.0e7f;

struct SModelRecordCheck {
  std::vector<bool> refusedVertices;  // by vertex number (0 = the first "v")
  std::vector<std::wstring> warnings; // one per refused record, in file order
};

// Walks the OBJ text line by line as the OBJ reader does.
SModelRecordCheck CheckModelRecords(const std::string& objText);

// True for a coordinate the model can use (finite, within the bound).
bool UsableModelCoordinate(float value);

}  // namespace zuzorev
