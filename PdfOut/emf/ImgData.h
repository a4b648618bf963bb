#pragma once
// The rows of one image stream from a bitmap, or from the part of it a record draws: run-length
// and bit-field bitmaps are decoded, 16 and 32-bit pixels widened to 24 bits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "emf/Img.h"

// The source rectangle of a drawing record, in bitmap pixels.
struct CImgSourceRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

class CImgData {
public:
  // `source` is kept to the bitmap's bounds; null draws the whole bitmap.
  CImgData(CImg& img, const CImgSourceRect* source, bool decodeNow);

  static bool NeedsDecoding(const CImg& img);
  bool IsSubRect() const;
  int GetEffectiveBitCount() const;
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  size_t GetRowBytes() const;
  bool IsGrey();
  void Decode();
  void WriteRows(const CPdfOptions& options, const CRowSink& sink);
  // A blended bitmap's coverage, each pixel's alpha (with `perPixel`, else 255) times
  // `constant` / 255; with `perPixel` also its colours, red, green and blue divided back by
  // their alpha. Only uncompressed 32-bit bitmaps carry an alpha: others get `rgb` empty.
  // Rows in stored order, without padding.
  void SplitAlpha(uint8_t constant, bool perPixel, std::vector<uint8_t>& rgb, std::vector<uint8_t>& alpha) const;
  // The decoded rows, each of the decoded stride.
  const std::vector<uint8_t>& Decoded() const { return m_decoded; }

private:
  void DecodeRunLength(int bits);
  void DecodeBitFields();
  void WriteSubRect(const CPdfOptions& options, const uint8_t* data, size_t stride, const CRowSink& sink);

  CImg& m_img;
  CImgSourceRect m_source{};
  bool m_hasSource = false;
  std::vector<uint8_t> m_decoded;
  size_t m_stride = 0;
  bool m_decodedDone = false;
};
