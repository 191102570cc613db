// Any bytes as a model file: up to the first NUL byte the OBJ text, after it
// the material file the OBJ names (whatever name it gives). Every mesh read
// must index only its own vertices and be found again by its name.
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/zuzorev/ModelFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string obj = input.substr(0, split);
  const zuzorev::MtlReader readMtl = [&](const std::string&, std::string& text) {
    if (split == std::string::npos) return false;
    text = input.substr(split + 1);
    return true;
  };
  zuzorev::SModelFile model;
  std::wstring error;
  std::vector<std::wstring> warnings;
  if (!zuzorev::ParseModelFile(obj, readMtl, model, error, &warnings)) return 0;
  for (const zuzorev::SModelMesh& mesh : model.meshes) {
    if (!model.Find(mesh.name)) std::abort();
    for (const zuzorev::SModelPart& part : mesh.parts) {
      if (part.indices.size() % 3 != 0) std::abort();
      for (uint32_t index : part.indices)
        if (index >= part.vertices.size()) std::abort();
    }
  }
  return 0;
}
