#pragma once
// PNG and JPEG decoded by libpng and libjpeg straight into the texels: no
// surface in between, and every warning the decoder gives is heard. A
// decoder that had to guess (a corrupt or cut scan, image data that does
// not match the header's colour type, a bad checksum of the image data)
// only warns and draws what it guessed; here that picture is refused, with
// the decoder's words as the reason.
#include <cstdint>
#include <string>
#include <vector>

namespace zuzorev {

// Decodes a PNG or JPEG of the header's size into 0xAARRGGBB texels, row 0
// at the top. hasAlpha tells whether the picture has an alpha channel (or a
// transparent colour). False with the reason in why (texels then empty).
bool DecodePng(const std::string& bytes, int& width, int& height, bool& hasAlpha, std::vector<uint32_t>& texels,
               std::string& why);
bool DecodeJpeg(const std::string& bytes, int& width, int& height, std::vector<uint32_t>& texels, std::string& why);

}  // namespace zuzorev
