// Any bytes as a picture file, named as a PNG and as a TGA (which is tried
// by its name only). A decoded picture must hold a texel for every pixel; a
// refused one gives its reason and keeps no texels.
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/zuzorev/TextureManager.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const wchar_t* name : {L"picture.png", L"picture.tga"}) {
    int width = 0, height = 0, format = 0;
    std::vector<uint32_t> texels;
    std::string why;
    if (!zuzorev::CTextureManager::Decode(bytes, name, width, height, format, texels, &why)) {
      if (why.empty() || !texels.empty()) std::abort();  // a refusal says why and keeps nothing
      continue;
    }
    if (width <= 0 || height <= 0 || texels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
      std::abort();
  }
  return 0;
}
