#pragma once
// A bitmap of a page: a reference-counted copy of a BITMAPINFO (header and colour table) and its
// bits, with the header arithmetic the image writers need.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPaletteObject;
struct CPdfOptions;

// Receives the rows of an image stream; the last row comes with `last` set.
using CRowSink = std::function<void(const uint8_t* bytes, size_t count, bool last)>;

class CImg {
public:
  // Why a bitmap was refused.
  enum Fault { None, NoHeader, BadSize, BadFormat, BadPalette, TooLarge };
  static constexpr int32_t kMaxSide = 65535;
  static constexpr size_t kMaxBits = size_t{128} << 20;

  // Checks the header before anything is copied. A colour table or bits shorter than their
  // expected sizes are extended with 0xFF; a larger header's extra fields are dropped.
  static CImg* Create(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Fault* fault = nullptr);

  void AddRef() { ++m_refs; }
  // Destroys the bitmap with its last reference.
  void Release();
  bool Equals(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize) const;

  int32_t GetWidth() const;
  int32_t GetHeight() const;  // rows, whatever their order
  bool IsTopDown() const;
  int GetBitCount() const;
  uint32_t GetCompression() const;
  uint32_t GetColourCount() const;
  size_t GetStride() const;
  size_t GetRowBytes() const;
  // Pixels are indexes into the colour table (a table beside direct colours is not used).
  bool HasColourTable() const { return m_info.size() > kHeader && GetBitCount() <= 8; }
  const std::vector<uint8_t>& Info() const { return m_info; }
  const std::vector<uint8_t>& Bits() const { return m_bits; }

  void ToRgbOrder();
  void Invert();
  bool IsRgbOrder() const { return m_rgbOrder; }
  bool IsInverted() const { return m_inverted; }
  // 1 when the colour table holds palette indexes, 0 for colours.
  void SetUsage(int usage) { m_usage = usage; }
  bool UsesPaletteIndexes() const { return m_usage == 1 && HasColourTable(); }
  bool IsGrey();

  // The colour table as PDF lookup bytes; `palette` resolves palette indexes.
  std::vector<uint8_t> GetLookup(const CPdfOptions& options, const CPaletteObject* palette, bool inverted);
  // The highest index, then the lookup in hexadecimal between "<" and ">".
  static std::string LookupText(const std::vector<uint8_t>& lookup, size_t components);
  void WriteRows(const CPdfOptions& options, const CRowSink& sink);

  static constexpr size_t kHeader = 40;

private:
  CImg() = default;
  ~CImg() = default;
  uint32_t Field32(size_t at) const;
  bool TableIsGrey() const;

  int m_refs = 1;
  std::vector<uint8_t> m_info, m_bits;
  bool m_rgbOrder = false, m_inverted = false;
  int m_usage = 1;
  int m_grey = -1;
};

// Releases a bitmap at the end of a scope.
struct CImgRelease {
  void operator()(CImg* img) const { img->Release(); }
};
using CImgPtr = std::unique_ptr<CImg, CImgRelease>;
