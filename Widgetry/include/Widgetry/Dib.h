#pragma once
// An uncompressed device-independent bitmap of 1, 4, 8 or 24 bits per pixel held as one packed
// block (header, palette, rows bottom first), with direct row access, conversion to 8 bits against
// a palette, copies between 8-bit images, a gamma curve for palettes, and BMP files.
//
// Files and packed blocks are outside input: every header field is checked against the bytes
// there are, compressed images and other depths are refused, and the copies clip to both images.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/GlobalMemory.h"
#include "platform/Types.h"

class CBitmap;
class CDC;
class QImage;

struct BITMAPINFOHEADER {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

class CDIB {
public:
  enum BitmapType : int { BMP = 0 };
  // The largest block of pixels accepted from a file or a handle.
  static constexpr size_t kMaxPixelBytes = size_t(256) << 20;

  explicit CDIB(HGLOBAL packed = nullptr, int bits = 8);
  CDIB(const CDIB& other);
  CDIB& operator=(const CDIB& other);
  virtual ~CDIB();

  bool Create(const BITMAPINFOHEADER& header);
  bool Create(int width, int height, int bits);
  bool CreateFromHandle(HGLOBAL packed, int bits);
  bool CopyDIB(const CDIB& other);
  void DestroyDIB();

  DWORD GetDIBSize() const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int GetBitCount() const { return m_bits; }
  int BytesPerLine() const { return m_bytesPerLine; }
  bool IsValid() const { return !m_block.empty() && m_width && m_height; }
  void SetFlags(int flags) { m_flags = flags; }
  static int GetPaletteSize(const BITMAPINFOHEADER& header);
  int GetPaletteSize() const;
  // The packed block of the image (x = -1: of an 8-bit copy); null when it cannot be had.
  HGLOBAL GetDIBits(int x = 0, int y = 0, int width = 0, int height = 0) const;

  // Row y counted from the top.
  BYTE* GetLinePtr(int y);
  const BYTE* GetLinePtr(int y) const;
  // 24-bit images; the colour is a COLORREF.
  void SetPixel(int x, int y, COLORREF colour);
  COLORREF GetPixel(int x, int y) const;
  // 8-bit images; the reading form does nothing outside the image.
  void SetPixel8(int x, int y, BYTE index);
  void GetPixel(int x, int y, BYTE& index) const;
  COLORREF PaletteColor(int index) const;
  void InitDIB(COLORREF colour);
  void CopyLine(int from, int to);
  void ReplaceColor(BYTE from, BYTE to);
  int CountColors() const;
  int EnumColors(BYTE* present) const;

  void SetPalette(const RGBQUAD* entries);
  // Red, green, blue byte triples, through the gamma curve when it is on.
  void SetPalette(const BYTE* triples);
  const RGBQUAD* GetPalette() const;
  void UseGamma(float gamma, bool use = true);
  static unsigned Distance(RGBQUAD a, RGBQUAD b);
  int ClosestColor(RGBQUAD colour);
  // This 8-bit image (at most as large as the source) takes the source's pixels as indexes of its
  // own palette.
  bool Make8Bit(const CDIB& source);

  // Copies between 8-bit images; this image takes the source's palette first. All clip to both.
  void BitBlt(int x, int y, int width, int height, const CDIB& source, int sx, int sy, const BYTE* mask = nullptr);
  void StretchBlt(int x, int y, int width, int height, const CDIB& source, int sx, int sy, int sw, int sh);
  void ExpandBlt(int x, int y, int xFactor, int yFactor, const CDIB& source, int sx, int sy, int sw, int sh);

  // The image as pixels of the drawing system (top row first).
  QImage ToImage() const;
  // Draws the image's part (source y counted from the top) at (x, y) on the context.
  void BitBlt(CDC* dc, int x, int y, int width, int height, int sx, int sy) const;
  // Draws the image's part (sx, sy, sw, sh, y from the top) stretched over the rectangle, each
  // pixel repeated or left out as it falls; nothing for an empty rectangle or part.
  void StretchBlt(CDC* dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh) const;
  // A bitmap of the image that this image keeps until the next call or its own end; null without
  // a context or an image.
  CBitmap* GetTempBitmap(CDC* dc) const;
  // A new bitmap of the image, the caller's to delete; null without a context or an image.
  CBitmap* GetBitmap(CDC* dc) const;

  bool OpenDIB(const CString& path);
  bool SaveDIB(const CString& path, BitmapType type) const;

  // The same checks as a file gets, for bytes in memory (a BMP file's bytes).
  bool ReadBMP(const BYTE* bytes, size_t size);

protected:
  HGLOBAL DIBHandle() const;
  void CreateGammaCurve();
  bool SwitchFromOne(const CDIB& source);
  bool SwitchFromFour(const CDIB& source);
  bool SwitchPalette(const CDIB& source);
  bool SwitchFrom24(const CDIB& source);
  void Expand(int x, int y, int xFactor, int yFactor, const CDIB& source, int sx, int sy, int sw, int sh);

private:
  RGBQUAD* Palette();
  void ClearCache();

  std::vector<BYTE> m_block;  // header, palette, rows
  size_t m_paletteOffset = 0;
  size_t m_bitsOffset = 0;
  BITMAPINFOHEADER m_header;
  int m_height = 0;
  int m_bytesPerLine = 0;
  int m_width = 0;
  int m_bits = 0;
  int m_flags = 0;
  bool m_useGamma = false;
  float m_gamma = 1.0f;
  float m_oldGamma = 1.0f;
  BYTE m_gammaTable[256] = {};
  RGBQUAD m_cacheColors[256] = {};
  BYTE m_cacheUsed[256] = {};
  mutable std::unique_ptr<CBitmap> m_tempBitmap;
};
