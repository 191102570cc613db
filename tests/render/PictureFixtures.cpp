/*
 * Builds small JPEG and PNG pictures in memory with the libraries' own encoders. Jpeg fills a
 * libjpeg compressor from an SJpegShape, choosing colour space, sampling, quality and scan layout,
 * writes a computed ramp row by row into a memory buffer and returns the bytes. PalettePng streams
 * libpng's output into a string through a write callback. Seeds pairs file names with a fixed set
 * of these pictures.
 */
#include "render/PictureFixtures.h"

// jpeglib.h uses FILE without including its header.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <cstdint>
#include <cstdlib>

namespace picturefixtures {
namespace {

// The scan script of EachCoefficient and EachBit (one component).
std::vector<jpeg_scan_info> OneComponentScript(bool bitByBit) {
  // There is one entry per coefficient k, covering only component 0, for 64 scans. When bitByBit,
  // k's first scan sends it without its lowest bit (Al = 1), and a refinement scan (Ah = 1, Al =
  // 0) sends that bit, for 128 scans.
  std::vector<jpeg_scan_info> script;
  const auto add = [&](int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = 1;
    scan.component_index[0] = 0;
    scan.Ss = ss;
    scan.Se = se;
    scan.Ah = ah;
    scan.Al = al;
    script.push_back(scan);
  };
  for (int k = 0; k < 64; ++k) {
    add(k, k, 0, bitByBit ? 1 : 0);
    if (bitByBit) add(k, k, 1, 0);
  }
  return script;
}

}  // namespace

std::string Jpeg(const SJpegShape& shape) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);  // a writer's error here is the test's fault: libjpeg exits
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates `out` with malloc and sets `size` when compression finishes; it is freed
  // with std::free once copied.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(shape.width);
  info.image_height = static_cast<JDIMENSION>(shape.height);
  switch (shape.colours) {
    case EJpegColours::Grey:
      info.input_components = 1;
      info.in_color_space = JCS_GRAYSCALE;
      break;
    case EJpegColours::YCbCr:
      info.input_components = 3;
      info.in_color_space = JCS_RGB;
      break;
    case EJpegColours::Cmyk:
      info.input_components = 4;
      info.in_color_space = JCS_CMYK;
      break;
  }
  // jpeg_set_defaults reads in_color_space, so it must follow the switch; quality and sampling
  // then override its choices.
  jpeg_set_defaults(&info);
  if (shape.colours == EJpegColours::Cmyk) jpeg_set_colorspace(&info, JCS_CMYK);
  jpeg_set_quality(&info, 95, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = c == 0 ? shape.hSampling : 1;
    info.comp_info[c].v_samp_factor = c == 0 ? shape.vSampling : 1;
  }
  std::vector<jpeg_scan_info> script;
  switch (shape.scans) {
    case EJpegScans::Baseline: break;
    // The progression is built from num_components, so it must come after the colour space is
    // settled.
    case EJpegScans::Progressive: jpeg_simple_progression(&info); break;
    case EJpegScans::EachCoefficient:
    case EJpegScans::EachBit:
      script = OneComponentScript(shape.scans == EJpegScans::EachBit);
      // scan_info points into `script`, which lives until the function returns and so outlasts the
      // compression.
      info.scan_info = script.data();
      info.num_scans = static_cast<int>(script.size());
      break;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(shape.width) * info.input_components);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    // Each sample is (4x + 3y + 70c + xy mod 23) mod 256; for x = 1, y = 2, c = 0 that is 4 + 6 +
    // 0 + 2 = 12.
    for (int x = 0; x < shape.width; ++x)
      for (int c = 0; c < info.input_components; ++c)
        row[static_cast<size_t>(x * info.input_components + c)] =
            static_cast<JSAMPLE>((x * 4 + y * 3 + c * 70 + (x * y) % 23) & 0xFF);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

std::string PalettePng(int pastIndex) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Each chunk libpng writes is appended to `bytes`, reached through the io pointer; no flush
  // function is given.
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  // libpng's writer would refuse the index past the palette itself.
  png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, 8, 8, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {240, 240, 240}};
  png_set_PLTE(png, info, palette, 4);
  png_write_info(png, info);
  for (int y = 0; y < 8; ++y) {
    png_byte row[8];
    // Rows 0 to 6 cycle the four indices as (x + y) mod 4, so x = 2, y = 3 gives 1. Row 7 holds
    // pastIndex in every pixel.
    for (int x = 0; x < 8; ++x) row[x] = static_cast<png_byte>(y == 7 ? pastIndex : (x + y) % 4);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::vector<SSeed> Seeds() {
  // Width and height keep their defaults of 64 x 48. The sampling numbers are the first
  // component's, so 422 halves chroma only horizontally.
  return {
      {"progressive-444.jpg", Jpeg({EJpegColours::YCbCr, 1, 1, EJpegScans::Progressive})},
      {"progressive-422.jpg", Jpeg({EJpegColours::YCbCr, 2, 1, EJpegScans::Progressive})},
      {"progressive-cmyk.jpg", Jpeg({EJpegColours::Cmyk, 1, 1, EJpegScans::Progressive})},
      {"scans-128.jpg", Jpeg({EJpegColours::Grey, 1, 1, EJpegScans::EachBit})},
      {"palette-past.png", PalettePng(9)},
  };
}

}  // namespace picturefixtures
