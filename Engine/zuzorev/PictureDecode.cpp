#include "Engine/zuzorev/PictureDecode.h"

// jpeglib.h uses FILE without including its header.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstring>

#include "Engine/zuzorev/PictureHeader.h"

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

// A palette picture's colours as texels, each entry's alpha from the
// transparency chunk (opaque past its end).
struct SPngPalette {
  int count = 0;
  uint32_t colours[PNG_MAX_PALETTE_LENGTH] = {};
};

// The part that may jump back: only plain values live in this frame, and
// texels is sized before the rows are written (rows point into it). A
// palette picture's rows are read as one index a byte, packed at the front
// of the texels, for ExpandPalette: libpng would expand them itself but
// draws an index past the palette as black without a word.
bool RunPng(png_structp png, png_infop info, int& width, int& height, bool& hasAlpha, SPngPalette& palette,
            std::vector<uint32_t>& texels, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  hasAlpha = colourType != PNG_COLOR_TYPE_RGB || transparent;
  const bool indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (indexed) {
    png_colorp colours = nullptr;
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (!png_get_PLTE(png, info, &colours, &palette.count)) png_error(png, "no palette");
    palette.count = std::min(palette.count, PNG_MAX_PALETTE_LENGTH);
    if (transparent) png_get_tRNS(png, info, &alpha, &alphas, nullptr);
    for (int i = 0; i < palette.count; ++i)
      palette.colours[i] = static_cast<uint32_t>(i < alphas ? alpha[i] : 0xFF) << 24 | colours[i].red << 16 |
                           colours[i].green << 8 | colours[i].blue;
    png_set_packing(png);
  } else {
    // Every other kind to 8-bit B, G, R, A in memory: 0xAARRGGBB on this machine.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = indexed ? w : static_cast<size_t>(w) * 4;
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size");
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  texels.resize(static_cast<size_t>(w) * h);
  rows.resize(h);
  auto* bytes = reinterpret_cast<png_bytep>(texels.data());
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = bytes + static_cast<size_t>(y) * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// The indices at the front of the texels become their colours, from the
// last pixel back (a texel's four bytes lie at or past its own index, so
// no index is overwritten before it is read). False at the first index
// past the palette, with the reason in why.
bool ExpandPalette(const SPngPalette& palette, std::vector<uint32_t>& texels, std::string& why) {
  const auto* indices = reinterpret_cast<const uint8_t*>(texels.data());
  for (size_t i = 0; i < texels.size(); ++i)
    if (indices[i] >= palette.count) {
      why = "a pixel gives colour " + std::to_string(indices[i]) + " of a palette of " +
            std::to_string(palette.count);
      return false;
    }
  for (size_t i = texels.size(); i-- > 0;) texels[i] = palette.colours[indices[i]];
  return true;
}

// ---- JPEG -----------------------------------------------------------------

struct SJpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char error[JMSG_LENGTH_MAX] = {};
  char warning[JMSG_LENGTH_MAX] = {};
  char refusal[160] = {};  // the game's own reason to stop, not libjpeg's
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

// A progressive picture is read in scans, each a pass over the picture's
// coefficients. Encoders write a handful (libjpeg's and ImageMagick's
// progression 10, paint programs 3 to 5, optimisers a few dozen); a file of
// thousands of scans, each a pass over 8192 x 8192 pixels, held the game for
// minutes. A hundred passes over the largest picture take half a second.
constexpr unsigned long kMostJpegScans = 100;

// What a sound decode may ask of libjpeg's memory, whatever the file says:
// the coefficients of four fully sampled components of the largest picture
// (2 bytes a pixel each), and room for the rows and tables beside them.
constexpr size_t kMostJpegWorkingBytes =
    4 * 2 * static_cast<size_t>(kMaxPictureSide) * kMaxPictureSide + (size_t{64} << 20);

// Stops the decode with the game's own reason. Nothing on the way may need
// destroying: the jump leaves its frames unwound.
[[noreturn]] __attribute__((format(printf, 2, 3))) void RefuseJpeg(j_common_ptr info, const char* format, ...) {
  auto* error = reinterpret_cast<SJpegError*>(info->err);
  va_list args;
  va_start(args, format);
  std::vsnprintf(error->refusal, sizeof error->refusal, format, args);
  va_end(args);
  std::longjmp(error->jump, 1);
}

// libjpeg calls this at each scan's start and each row of blocks it reads.
void JpegProgress(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (static_cast<unsigned long>(decompress->input_scan_number) > kMostJpegScans)
    RefuseJpeg(info, "it has more than %lu scans, more than any encoder writes", kMostJpegScans);
}

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

// The memory a sound decode of the picture takes from libjpeg, known once
// its header is read. A picture of several scans (a progressive one, or
// one that gives its components in scans of their own) keeps each
// component's coefficients until its last scan: 64 of JCOEF to an 8 x 8
// block, the blocks padded to the component's sampling factors. Every
// decode keeps rows of samples of each component, a byte a sample: 10 row
// groups of its own sampling factor around the one being upsampled and a
// few more of the upsampler's, under 16 rows to each of the tallest
// factor; and its tables, well under a megabyte.
size_t JpegWorkingBytes(jpeg_decompress_struct& info) {
  const bool allScansKept = jpeg_has_multiple_scans(&info) != 0;
  const size_t rowsKept = 16 * static_cast<size_t>(info.max_v_samp_factor);
  const size_t paddedWidth = RoundUp(info.image_width, static_cast<size_t>(info.max_h_samp_factor) * DCTSIZE);
  size_t bytes = size_t{1} << 20;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    if (allScansKept)
      bytes += RoundUp(component.width_in_blocks, static_cast<size_t>(component.h_samp_factor)) *
               RoundUp(component.height_in_blocks, static_cast<size_t>(component.v_samp_factor)) * DCTSIZE2 *
               sizeof(JCOEF);
    bytes += rowsKept * paddedWidth;
  }
  return bytes;
}

bool RunJpeg(jpeg_decompress_struct& info, SJpegError& error, jpeg_progress_mgr& progress, const std::string& bytes,
             int& width, int& height, std::vector<uint32_t>& texels) {
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  progress.progress_monitor = &JpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  // libjpeg's own memory is held to what this picture needs: past that it
  // would want a backing store it has not, and no picture needs more than
  // the ceiling.
  const size_t working = JpegWorkingBytes(info);
  if (working > kMostJpegWorkingBytes)
    RefuseJpeg(reinterpret_cast<j_common_ptr>(&info),
               "its decode would take %lu MB, more than the %lu MB any picture needs",
               static_cast<unsigned long>(working >> 20), static_cast<unsigned long>(kMostJpegWorkingBytes >> 20));
  info.mem->max_memory_to_use = static_cast<long>(working);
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
  SPngPalette palette;
  const bool done = RunPng(png, info, width, height, hasAlpha, palette, texels, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (done && read.warning.empty() && (palette.count == 0 || ExpandPalette(palette, texels, why))) return true;
  if (!done || !read.warning.empty()) why = "libpng: " + (done ? read.warning : read.error);
  texels.clear();
  texels.shrink_to_fit();
  return false;
}

bool DecodeJpeg(const std::string& bytes, int& width, int& height, std::vector<uint32_t>& texels, std::string& why) {
  jpeg_decompress_struct info{};
  SJpegError error;
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JpegExit;
  error.manager.emit_message = &JpegMessage;
  const bool done = RunJpeg(info, error, progress, bytes, width, height, texels);
  const long warnings = error.manager.num_warnings;
  jpeg_destroy_decompress(&info);
  if (done && warnings == 0) return true;
  if (!done && error.refusal[0])
    why = error.refusal;
  else
    why = std::string("libjpeg: ") + (done ? error.warning : error.error);
  texels.clear();
  texels.shrink_to_fit();
  return false;
}

}  // namespace zuzorev
