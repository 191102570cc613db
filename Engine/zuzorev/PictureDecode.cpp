#include "Engine/zuzorev/PictureDecode.h"

// jpeglib.h uses FILE without including its header.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace zuzorev {
namespace {

// ---- PNG ------------------------------------------------------------------

struct SPngRead {
  const std::string* bytes = nullptr;
  size_t at = 0;
  std::string error;    // the decoder's error, when it stopped
  std::string warning;  // the first warning that counts
};

void PngError(png_structp png, png_const_charp message) {
  auto* read = static_cast<SPngRead*>(png_get_error_ptr(png));
  read->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

// A warning about an ancillary chunk (its name starts with a small letter:
// a colour profile, a text) means libpng left that chunk out, which changes
// no pixel; every other warning means it guessed at the image.
void PngWarning(png_structp png, png_const_charp message) {
  auto* read = static_cast<SPngRead*>(png_get_error_ptr(png));
  const std::string text = message ? message : "unknown warning";
  const bool ancillary = text.size() > 5 && text[0] >= 'a' && text[0] <= 'z' && text[4] == ':';
  if (!ancillary && read->warning.empty()) read->warning = text;
}

void PngReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* read = static_cast<SPngRead*>(png_get_io_ptr(png));
  if (count > read->bytes->size() - read->at) png_error(png, "the file ends early");
  std::memcpy(out, read->bytes->data() + read->at, count);
  read->at += count;
}

// The part that may jump back: only plain values live in this frame, and
// texels is sized before the rows are written (rows point into it).
bool RunPng(png_structp png, png_infop info, int& width, int& height, bool& hasAlpha, std::vector<uint32_t>& texels,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  hasAlpha = colourType != PNG_COLOR_TYPE_RGB || transparent;
  // Every kind to 8-bit B, G, R, A in memory: 0xAARRGGBB on this machine.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row size");
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  texels.resize(static_cast<size_t>(w) * h);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(texels.data() + static_cast<size_t>(y) * w);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// ---- JPEG -----------------------------------------------------------------

struct SJpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char error[JMSG_LENGTH_MAX] = {};
  char warning[JMSG_LENGTH_MAX] = {};
};

void JpegExit(j_common_ptr info) {
  auto* error = reinterpret_cast<SJpegError*>(info->err);
  info->err->format_message(info, error->error);
  std::longjmp(error->jump, 1);
}

// Level -1 is a warning (the data was corrupt and libjpeg went on); the
// rest are trace lines.
void JpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  auto* error = reinterpret_cast<SJpegError*>(info->err);
  if (info->err->num_warnings++ == 0) info->err->format_message(info, error->warning);
}

bool RunJpeg(jpeg_decompress_struct& info, SJpegError& error, const std::string& bytes, int& width, int& height,
             std::vector<uint32_t>& texels) {
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  // The decoder's own memory (a progressive picture's coefficients) is held
  // to the picture's size: with the texels, never more than twice it.
  info.mem->max_memory_to_use = static_cast<long>(static_cast<size_t>(info.image_width) * info.image_height * 4);
  jpeg_start_decompress(&info);
  if (info.output_components != 4) ERREXIT(&info, JERR_BAD_IN_COLORSPACE);
  const size_t w = info.output_width, h = info.output_height;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  texels.resize(w * h);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(texels.data() + static_cast<size_t>(info.output_scanline) * w);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  if (cmyk) {
    // Adobe's inverted CMYK, as its writers store it.
    for (uint32_t& t : texels) {
      uint8_t p[4];
      std::memcpy(p, &t, 4);
      const uint32_t k = p[3];
      const uint32_t r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
      t = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool DecodePng(const std::string& bytes, int& width, int& height, bool& hasAlpha, std::vector<uint32_t>& texels,
               std::string& why) {
  SPngRead read;
  read.bytes = &bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, &PngError, &PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    why = "libpng: out of memory";
    return false;
  }
  png_set_read_fn(png, &read, &PngReadBytes);
  std::vector<png_bytep> rows;
  const bool done = RunPng(png, info, width, height, hasAlpha, texels, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (done && read.warning.empty()) return true;
  why = "libpng: " + (done ? read.warning : read.error);
  texels.clear();
  texels.shrink_to_fit();
  return false;
}

bool DecodeJpeg(const std::string& bytes, int& width, int& height, std::vector<uint32_t>& texels, std::string& why) {
  jpeg_decompress_struct info{};
  SJpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JpegExit;
  error.manager.emit_message = &JpegMessage;
  const bool done = RunJpeg(info, error, bytes, width, height, texels);
  const long warnings = error.manager.num_warnings;
  jpeg_destroy_decompress(&info);
  if (done && warnings == 0) return true;
  why = std::string("libjpeg: ") + (done ? error.warning : error.error);
  texels.clear();
  texels.shrink_to_fit();
  return false;
}

}  // namespace zuzorev
