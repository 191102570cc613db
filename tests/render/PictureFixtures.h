#pragma once
// Small pictures made here with libjpeg's and libpng's own writers, for the
// decoder suites and as the picture fuzz harness's seeds
// (tools/fuzz/seeds/Picture/, checked against these by the suite).
#include <string>
#include <vector>

namespace picturefixtures {

enum class EJpegColours { Grey, YCbCr, Cmyk };

// How the coefficients are laid out in scans.
enum class EJpegScans {
  Baseline,       // one sequential scan
  Progressive,    // libjpeg's simple progression, as cjpeg -progressive writes it
  EachCoefficient,  // 64 scans: the DC, then one scan to each AC coefficient
  EachBit,        // 128 scans: each coefficient first without its last bit, then that bit
};

struct SJpegShape {
  EJpegColours colours = EJpegColours::YCbCr;
  int hSampling = 2, vSampling = 2;  // the first component's; the others' are 1
  EJpegScans scans = EJpegScans::Baseline;
  int width = 64, height = 48;
};

// A colour ramp written as a JPEG of that shape, quality 95.
std::string Jpeg(const SJpegShape& shape);

// An 8 x 8 palette PNG of four colours whose last row gives colour index
// `pastIndex` (4 or above is past the palette).
std::string PalettePng(int pastIndex);

struct SSeed {
  const char* name;
  std::string bytes;
};
// The fixtures kept as fuzz seeds, by file name.
std::vector<SSeed> Seeds();

}  // namespace picturefixtures
