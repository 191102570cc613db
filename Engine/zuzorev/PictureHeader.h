#pragma once
// What a picture file's header says of its format and size, read before a
// decoder is trusted with the file: a few bytes of a broken file can claim
// tens of thousands of pixels a side, and the decoders allocate what the
// header claims before they find the data short.
#include <string>

namespace zuzorev {

// The largest picture side the game reads or makes.
constexpr int kMaxPictureSide = 8192;

enum class EPictureType { Unknown, Png, Jpeg, Bmp, Tga };

// PNG, JPEG or BMP told by the bytes' signature whatever the name's
// extension says, else TGA (which has no signature) when the name ends in
// .tga; Unknown for any other format.
EPictureType PictureType(const std::string& bytes, const std::wstring& name);

// The size the header of a picture of that type gives. False when the
// header is cut short, or a JPEG reaches its scan or its end before a frame
// header.
bool ReadPictureSize(const std::string& bytes, EPictureType type, int& width, int& height);

// Whether a PNG's chunks or a JPEG's segments up to its scan all lie inside
// the bytes, with the frame header a decoder needs (a PNG's image data and
// end, a JPEG's frame before its scan). Such a picture's pixels may be
// decoded when first needed: a file cut short or garbled in its structure
// fails this and is decoded (and refused) at once. BMP and TGA, cheap to
// decode, are never put off.
bool PictureLooksWhole(const std::string& bytes, EPictureType type);

// Whether a JPEG's frame header says its scans are coded arithmetically
// (the game reads Huffman-coded JPEGs only).
bool JpegIsArithmetic(const std::string& bytes);

// Why the file's bytes cannot fill the width x height pixels its header
// claims (null when they can): a decoder would otherwise make room for the
// whole picture from a few bytes of header before it finds the data short.
// The bounds are the formats' own least cost of a pixel (docs/formats.md):
// deflate never packs more than 1032 bytes into one, so a PNG's raw rows
// are at most 1032 times its file; a Huffman-coded JPEG spends at least one
// bit on each 8 x 8 block; an uncompressed BMP or TGA holds every pixel, a
// run-length one at most 128 pixels (BMP) or 64 (TGA) a byte. A JPEG coded
// arithmetically has no such bound and is not read.
const char* PictureDataShortfall(const std::string& bytes, EPictureType type, int width, int height);

}  // namespace zuzorev
