#include "Widgetry/Dib.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/FrameControls.h"

namespace {

constexpr size_t kHeaderSize = 40, kFileHeaderSize = 14;

uint16_t Word(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Dword(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void PutWord(BYTE* p, uint16_t v) { p[0] = BYTE(v), p[1] = BYTE(v >> 8); }
void PutDword(BYTE* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

BITMAPINFOHEADER ReadHeader(const BYTE* p) {
  BITMAPINFOHEADER h;
  h.biSize = Dword(p);
  h.biWidth = int32_t(Dword(p + 4));
  h.biHeight = int32_t(Dword(p + 8));
  h.biPlanes = Word(p + 12);
  h.biBitCount = Word(p + 14);
  h.biCompression = Dword(p + 16);
  h.biSizeImage = Dword(p + 20);
  h.biXPelsPerMeter = int32_t(Dword(p + 24));
  h.biYPelsPerMeter = int32_t(Dword(p + 28));
  h.biClrUsed = Dword(p + 32);
  h.biClrImportant = Dword(p + 36);
  return h;
}

void WriteHeader(BYTE* p, const BITMAPINFOHEADER& h) {
  PutDword(p, uint32_t(kHeaderSize));
  PutDword(p + 4, uint32_t(h.biWidth));
  PutDword(p + 8, uint32_t(h.biHeight));
  PutWord(p + 12, h.biPlanes);
  PutWord(p + 14, h.biBitCount);
  PutDword(p + 16, h.biCompression);
  PutDword(p + 20, h.biSizeImage);
  PutDword(p + 24, uint32_t(h.biXPelsPerMeter));
  PutDword(p + 28, uint32_t(h.biYPelsPerMeter));
  PutDword(p + 32, h.biClrUsed);
  PutDword(p + 36, h.biClrImportant);
}

bool Accepted(const BITMAPINFOHEADER& h) {
  const int bits = h.biBitCount;
  return h.biCompression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24) && h.biWidth > 0 && h.biHeight > 0;
}

// The bytes of the rows, or 0 when they would pass the limit.
size_t PixelBytes(const BITMAPINFOHEADER& h) {
  const uint64_t perLine = (uint64_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  const uint64_t total = perLine * uint64_t(h.biHeight);
  return total > CDIB::kMaxPixelBytes ? 0 : size_t(total);
}

}  // namespace

CDIB::CDIB(HGLOBAL packed, int bits) {
  if (packed) CreateFromHandle(packed, bits);
}

CDIB::CDIB(const CDIB& other) { *this = other; }

CDIB& CDIB::operator=(const CDIB& other) {
  if (this == &other) return *this;
  CopyDIB(other);
  m_useGamma = other.m_useGamma;
  m_gamma = other.m_gamma;
  m_oldGamma = other.m_oldGamma;
  std::memcpy(m_gammaTable, other.m_gammaTable, sizeof m_gammaTable);
  std::memcpy(m_cacheColors, other.m_cacheColors, sizeof m_cacheColors);
  std::memcpy(m_cacheUsed, other.m_cacheUsed, sizeof m_cacheUsed);
  return *this;
}

CDIB::~CDIB() = default;

int CDIB::GetPaletteSize(const BITMAPINFOHEADER& header) {
  switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int CDIB::GetPaletteSize() const { return GetPaletteSize(m_header); }

bool CDIB::Create(const BITMAPINFOHEADER& header) {
  DestroyDIB();
  if (!Accepted(header)) return false;
  const size_t pixels = PixelBytes(header);
  if (!pixels) return false;
  m_header = header;
  m_header.biSize = kHeaderSize;
  m_width = header.biWidth;
  m_height = header.biHeight;
  m_bits = header.biBitCount;
  m_bytesPerLine = int((uint64_t(m_width) * m_bits + 31) / 32 * 4);
  m_paletteOffset = kHeaderSize;
  m_bitsOffset = kHeaderSize + size_t(GetPaletteSize()) * 4;
  try {
    m_block.assign(m_bitsOffset + pixels, 0);
  } catch (const std::bad_alloc&) {
    DestroyDIB();
    return false;
  }
  WriteHeader(m_block.data(), m_header);
  m_flags = 0;
  ClearCache();
  return true;
}

bool CDIB::Create(int width, int height, int bits) {
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = uint16_t(bits);
  return Create(header);
}

bool CDIB::CreateFromHandle(HGLOBAL packed, int) {
  DestroyDIB();
  const size_t size = GlobalSize(packed);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(packed));
  bool made = false;
  if (bytes && size >= kHeaderSize) {
    const BITMAPINFOHEADER header = ReadHeader(bytes);
    const size_t headerSize = header.biSize;
    const size_t palette = size_t(GetPaletteSize(header)) * 4;
    if (headerSize >= kHeaderSize && headerSize <= size && Accepted(header)) {
      const size_t pixels = PixelBytes(header);
      if (pixels && palette <= size - headerSize && pixels <= size - headerSize - palette && Create(header)) {
        std::memcpy(m_block.data() + m_paletteOffset, bytes + headerSize, palette);
        std::memcpy(m_block.data() + m_bitsOffset, bytes + headerSize + palette, pixels);
        made = true;
      }
    }
  }
  GlobalUnlock(packed);
  if (!made) DestroyDIB();
  return made;
}

bool CDIB::CopyDIB(const CDIB& other) {
  if (!other.IsValid()) {
    DestroyDIB();
    return false;
  }
  if (!Create(other.m_header)) return false;
  m_block = other.m_block;
  return true;
}

void CDIB::DestroyDIB() {
  m_block.clear();
  m_block.shrink_to_fit();
  m_header = BITMAPINFOHEADER{};
  m_width = m_height = m_bits = m_bytesPerLine = 0;
  m_paletteOffset = m_bitsOffset = 0;
}

DWORD CDIB::GetDIBSize() const {
  return DWORD(kHeaderSize + size_t(GetPaletteSize()) * 4 + size_t(m_bytesPerLine) * size_t(m_height));
}

HGLOBAL CDIB::DIBHandle() const {
  if (!IsValid()) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, m_block.size());
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), m_block.data(), m_block.size());
  GlobalUnlock(block);
  return block;
}

HGLOBAL CDIB::GetDIBits(int x, int, int, int) const {
  if (x != -1 || m_bits == 8) return DIBHandle();
  CDIB eight;
  if (!eight.Create(m_width, m_height, 8)) return nullptr;
  // The palette of an 8-bit copy of another depth: the 6 x 6 x 6 colour cube.
  RGBQUAD cube[256] = {};
  for (int i = 0; i < 216; ++i) cube[i] = RGBQUAD{BYTE(i % 6 * 51), BYTE(i / 6 % 6 * 51), BYTE(i / 36 * 51), 0};
  eight.SetPalette(cube);
  if (!eight.Make8Bit(*this)) return nullptr;
  return eight.DIBHandle();
}

BYTE* CDIB::GetLinePtr(int y) { return m_block.data() + m_bitsOffset + size_t(m_height - 1 - y) * size_t(m_bytesPerLine); }

const BYTE* CDIB::GetLinePtr(int y) const {
  return m_block.data() + m_bitsOffset + size_t(m_height - 1 - y) * size_t(m_bytesPerLine);
}

RGBQUAD* CDIB::Palette() { return reinterpret_cast<RGBQUAD*>(m_block.data() + m_paletteOffset); }

const RGBQUAD* CDIB::GetPalette() const {
  return GetPaletteSize() ? reinterpret_cast<const RGBQUAD*>(m_block.data() + m_paletteOffset) : nullptr;
}

void CDIB::SetPixel(int x, int y, COLORREF colour) {
  BYTE* p = GetLinePtr(y) + size_t(x) * 3;
  p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
}

COLORREF CDIB::GetPixel(int x, int y) const {
  const BYTE* p = GetLinePtr(y) + size_t(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

void CDIB::SetPixel8(int x, int y, BYTE index) { GetLinePtr(y)[x] = index; }

void CDIB::GetPixel(int x, int y, BYTE& index) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_bits != 8) return;
  index = GetLinePtr(y)[x];
}

COLORREF CDIB::PaletteColor(int index) const {
  const RGBQUAD* palette = GetPalette();
  if (!palette || index < 0 || index >= GetPaletteSize()) return 0;
  return RGB(palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue);
}

void CDIB::InitDIB(COLORREF colour) {
  if (!IsValid()) return;
  if (m_bits == 24) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) SetPixel(x, y, colour);
    return;
  }
  std::fill(m_block.begin() + ptrdiff_t(m_bitsOffset), m_block.end(), BYTE(colour));
}

void CDIB::CopyLine(int from, int to) {
  if (from == to || !IsValid()) return;
  std::memmove(GetLinePtr(to), GetLinePtr(from), size_t(m_bytesPerLine));
}

void CDIB::ReplaceColor(BYTE from, BYTE to) {
  if (m_bits != 8) return;
  for (int y = 0; y < m_height; ++y) {
    BYTE* row = GetLinePtr(y);
    for (int x = 0; x < m_width; ++x)
      if (row[x] == from) row[x] = to;
  }
}

int CDIB::EnumColors(BYTE* present) const {
  BYTE seen[256] = {};
  int count = 0;
  if (m_bits == 8)
    for (int y = 0; y < m_height; ++y) {
      const BYTE* row = GetLinePtr(y);
      for (int x = 0; x < m_width; ++x)
        if (!seen[row[x]]) seen[row[x]] = 1, ++count;
    }
  if (present) std::memcpy(present, seen, sizeof seen);
  return count;
}

int CDIB::CountColors() const { return EnumColors(nullptr); }

void CDIB::SetPalette(const RGBQUAD* entries) {
  if (!entries || !GetPaletteSize()) return;
  std::memcpy(Palette(), entries, size_t(GetPaletteSize()) * 4);
  ClearCache();
}

void CDIB::SetPalette(const BYTE* triples) {
  if (!triples || !GetPaletteSize()) return;
  RGBQUAD* palette = Palette();
  for (int i = 0; i < GetPaletteSize(); ++i) {
    BYTE r = triples[3 * i], g = triples[3 * i + 1], b = triples[3 * i + 2];
    if (m_useGamma) r = m_gammaTable[r], g = m_gammaTable[g], b = m_gammaTable[b];
    palette[i] = RGBQUAD{b, g, r, 0};
  }
  ClearCache();
}

void CDIB::UseGamma(float gamma, bool use) {
  m_oldGamma = m_gamma;
  m_useGamma = use;
  m_gamma = gamma;
  CreateGammaCurve();
}

void CDIB::CreateGammaCurve() {
  for (int i = 0; i < 256; ++i) m_gammaTable[i] = BYTE(std::min(255.0, std::pow(i / 255.0, double(m_gamma)) * 255 + 0.5));
}

unsigned CDIB::Distance(RGBQUAD a, RGBQUAD b) {
  const int r = int(a.rgbRed) - b.rgbRed, g = int(a.rgbGreen) - b.rgbGreen, bl = int(a.rgbBlue) - b.rgbBlue;
  return unsigned(3 * r * r + 4 * g * g + 2 * bl * bl);
}

void CDIB::ClearCache() {
  std::memset(m_cacheColors, 0, sizeof m_cacheColors);
  std::memset(m_cacheUsed, 0, sizeof m_cacheUsed);
}

int CDIB::ClosestColor(RGBQUAD colour) {
  const RGBQUAD* palette = GetPalette();
  const int count = GetPaletteSize();
  if (!palette) return 0;
  for (int i = 0; i < count; ++i) {
    const RGBQUAD& cached = m_cacheColors[i];
    if (m_cacheUsed[i] && cached.rgbRed == colour.rgbRed && cached.rgbGreen == colour.rgbGreen &&
        cached.rgbBlue == colour.rgbBlue)
      return i;
  }
  int best = 0;
  unsigned bestDistance = ~0u;
  for (int i = 0; i < count; ++i) {
    const unsigned d = Distance(colour, palette[i]);
    if (d < bestDistance) best = i, bestDistance = d;
    if (d == 0) break;
  }
  m_cacheColors[best] = colour;
  m_cacheUsed[best] = 1;
  return best;
}

bool CDIB::Make8Bit(const CDIB& source) {
  if (m_bits != 8 || !IsValid() || !source.IsValid() || m_width > source.m_width || m_height > source.m_height) return false;
  switch (source.m_bits) {
    case 1: return SwitchFromOne(source);
    case 4: return SwitchFromFour(source);
    case 8: return SwitchPalette(source);
    case 24: return SwitchFrom24(source);
    default: return false;
  }
}

bool CDIB::SwitchFromOne(const CDIB& source) {
  ClearCache();
  const RGBQUAD* from = source.GetPalette();
  const BYTE map[2] = {BYTE(ClosestColor(from[0])), BYTE(ClosestColor(from[1]))};
  for (int y = 0; y < m_height; ++y) {
    const BYTE* in = source.GetLinePtr(y);
    BYTE* out = GetLinePtr(y);
    for (int x = 0; x < m_width; ++x) out[x] = map[(in[x / 8] >> (7 - x % 8)) & 1];
  }
  return true;
}

bool CDIB::SwitchFromFour(const CDIB& source) {
  ClearCache();
  const RGBQUAD* from = source.GetPalette();
  BYTE map[16];
  for (int i = 0; i < 16; ++i) map[i] = BYTE(ClosestColor(from[i]));
  for (int y = 0; y < m_height; ++y) {
    const BYTE* in = source.GetLinePtr(y);
    BYTE* out = GetLinePtr(y);
    for (int x = 0; x < m_width; ++x) out[x] = map[x % 2 ? in[x / 2] & 0xF : in[x / 2] >> 4];
  }
  return true;
}

bool CDIB::SwitchPalette(const CDIB& source) {
  ClearCache();
  const RGBQUAD* from = source.GetPalette();
  BYTE map[256];
  for (int i = 0; i < 256; ++i) map[i] = BYTE(ClosestColor(from[i]));
  for (int y = 0; y < m_height; ++y) {
    const BYTE* in = source.GetLinePtr(y);
    BYTE* out = GetLinePtr(y);
    for (int x = 0; x < m_width; ++x) out[x] = map[in[x]];
  }
  return true;
}

bool CDIB::SwitchFrom24(const CDIB& source) {
  ClearCache();
  std::vector<BYTE> table;
  try {
    table.resize(32768);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < 32768; ++i) {
    const RGBQUAD widened{BYTE((i & 31) * 8 + 7), BYTE((i >> 5 & 31) * 8 + 7), BYTE((i >> 10) * 8 + 7), 0};
    table[size_t(i)] = BYTE(ClosestColor(widened));
  }
  for (int y = 0; y < m_height; ++y) {
    const BYTE* in = source.GetLinePtr(y);
    BYTE* out = GetLinePtr(y);
    for (int x = 0; x < m_width; ++x) {
      const BYTE* p = in + size_t(x) * 3;  // blue, green, red
      out[x] = table[size_t((p[2] >> 3) << 10 | (p[1] >> 3) << 5 | (p[0] >> 3))];
    }
  }
  return true;
}

void CDIB::BitBlt(int x, int y, int width, int height, const CDIB& source, int sx, int sy, const BYTE* mask) {
  if (m_bits != 8 || source.m_bits != 8 || !IsValid() || !source.IsValid()) return;
  SetPalette(source.GetPalette());
  if (x < 0) sx -= x, width += x, x = 0;
  if (y < 0) sy -= y, height += y, y = 0;
  if (sx < 0) x -= sx, width += sx, sx = 0;
  if (sy < 0) y -= sy, height += sy, sy = 0;
  width = std::min({width, m_width - x, source.m_width - sx});
  height = std::min({height, m_height - y, source.m_height - sy});
  if (width <= 0 || height <= 0) return;
  for (int row = 0; row < height; ++row) {
    const BYTE* in = source.GetLinePtr(sy + row) + sx;
    BYTE* out = GetLinePtr(y + row) + x;
    for (int i = 0; i < width; ++i)
      if (!mask || mask[in[i]]) out[i] = in[i];
  }
}

void CDIB::Expand(int x, int y, int xFactor, int yFactor, const CDIB& source, int sx, int sy, int sw, int sh) {
  if (xFactor <= 0 || yFactor <= 0 || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  sx = std::max(sx, 0), sy = std::max(sy, 0);
  sw = std::min(sw, source.m_width - sx), sh = std::min(sh, source.m_height - sy);
  if (sw <= 0 || sh <= 0) return;
  const int rowWidth = std::min<int>(int(std::min<int64_t>(int64_t(sw) * xFactor, m_width - x)), m_width - x);
  const int rows = int(std::min<int64_t>(int64_t(sh) * yFactor, m_height - y));
  std::vector<BYTE> buffer(static_cast<size_t>(rowWidth));
  int written = 0;
  for (int srcRow = 0; srcRow < sh && written < rows; ++srcRow) {
    const BYTE* in = source.GetLinePtr(sy + srcRow) + sx;
    for (int i = 0; i < rowWidth; ++i) buffer[size_t(i)] = in[i / xFactor];
    for (int k = 0; k < yFactor && written < rows; ++k, ++written) std::memcpy(GetLinePtr(y + written) + x, buffer.data(), buffer.size());
  }
  for (; written < rows; ++written) std::memcpy(GetLinePtr(y + written) + x, buffer.data(), buffer.size());
}

void CDIB::ExpandBlt(int x, int y, int xFactor, int yFactor, const CDIB& source, int sx, int sy, int sw, int sh) {
  if (m_bits != 8 || source.m_bits != 8 || !IsValid() || !source.IsValid()) return;
  SetPalette(source.GetPalette());
  Expand(x, y, xFactor, yFactor, source, sx, sy, sw, sh);
}

void CDIB::StretchBlt(int x, int y, int width, int height, const CDIB& source, int sx, int sy, int sw, int sh) {
  if (m_bits != 8 || source.m_bits != 8 || !IsValid() || !source.IsValid()) return;
  SetPalette(source.GetPalette());
  if (x < 0 || y < 0 || sx < 0 || sy < 0 || x >= m_width || y >= m_height) return;
  width = std::min(width, m_width - x), height = std::min(height, m_height - y);
  sw = std::min(sw, source.m_width - sx), sh = std::min(sh, source.m_height - sy);
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  const int xFactor = width / sw, rx = width % sw, yFactor = height / sh, ry = height % sh;
  if (rx == 0 && ry == 0 && xFactor >= 1 && yFactor >= 1) {
    Expand(x, y, xFactor, yFactor, source, sx, sy, sw, sh);
    return;
  }
  std::vector<BYTE> buffer(static_cast<size_t>(width));
  int rowError = 0, written = 0;
  for (int srcRow = 0; srcRow < sh && written < height; ++srcRow) {
    const BYTE* in = source.GetLinePtr(sy + srcRow) + sx;
    int error = 0, filled = 0;
    for (int i = 0; i < sw && filled < width; ++i) {
      int repeat = xFactor;
      error += rx;
      if (error >= sw) ++repeat, error -= sw;
      for (int k = 0; k < repeat && filled < width; ++k) buffer[size_t(filled++)] = in[i];
    }
    if (filled == 0) continue;
    std::fill(buffer.begin() + filled, buffer.end(), buffer[size_t(filled - 1)]);
    int rows = yFactor;
    rowError += ry;
    if (rowError >= sh) ++rows, rowError -= sh;
    for (int k = 0; k < rows && written < height; ++k, ++written)
      std::memcpy(GetLinePtr(y + written) + x, buffer.data(), buffer.size());
  }
  for (; written < height && written > 0; ++written) std::memcpy(GetLinePtr(y + written) + x, buffer.data(), buffer.size());
}

QImage CDIB::ToImage() const {
  if (!IsValid()) return QImage();
  QImage image(m_width, m_height, QImage::Format_RGB32);
  const RGBQUAD* palette = GetPalette();
  for (int y = 0; y < m_height; ++y) {
    const BYTE* row = GetLinePtr(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < m_width; ++x) {
      if (m_bits == 24) {
        const BYTE* p = row + size_t(x) * 3;
        out[x] = qRgb(p[2], p[1], p[0]);
        continue;
      }
      const int index = m_bits == 8 ? row[x] : m_bits == 4 ? (x % 2 ? row[x / 2] & 0xF : row[x / 2] >> 4)
                                                           : (row[x / 8] >> (7 - x % 8)) & 1;
      const RGBQUAD& q = palette[index];
      out[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
  }
  return image;
}

void CDIB::BitBlt(CDC* dc, int x, int y, int width, int height, int sx, int sy) const {
  if (!dc || !IsValid()) return;
  const QImage part = ToImage().copy(sx, sy, width, height);
  DrawPicturePixels(dc, x, y, part);
}

void CDIB::StretchBlt(CDC* dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh) const {
  if (!dc || !IsValid() || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  // Nearest pixels, as a copy raster operation stretches colour images.
  const QImage part = ToImage().copy(sx, sy, sw, sh).scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  DrawPicturePixels(dc, x, y, part);
}

CBitmap* CDIB::GetTempBitmap(CDC* dc) const {
  m_tempBitmap.reset(GetBitmap(dc));
  return m_tempBitmap.get();
}

CBitmap* CDIB::GetBitmap(CDC* dc) const {
  if (!dc || !IsValid()) return nullptr;
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateFromPixels(ToImage())) return nullptr;
  return bitmap.release();
}

bool CDIB::ReadBMP(const BYTE* bytes, size_t size) {
  DestroyDIB();
  if (!bytes || size < kFileHeaderSize + kHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const size_t pixelOffset = Dword(bytes + 10);
  const BYTE* info = bytes + kFileHeaderSize;
  const BITMAPINFOHEADER header = ReadHeader(info);
  const size_t rest = size - kFileHeaderSize;
  if (header.biSize < kHeaderSize || header.biSize > rest || !Accepted(header)) return false;
  const size_t palette = size_t(GetPaletteSize(header)) * 4;
  const size_t pixels = PixelBytes(header);
  if (!pixels || palette > rest - header.biSize) return false;
  if (pixelOffset > size || pixels > size - pixelOffset) return false;
  if (!Create(header)) return false;
  std::memcpy(m_block.data() + m_paletteOffset, info + header.biSize, palette);
  std::memcpy(m_block.data() + m_bitsOffset, bytes + pixelOffset, pixels);
  return true;
}

bool CDIB::OpenDIB(const CString& path) {
  DestroyDIB();
  std::vector<uint8_t> bytes;
  // A file the accepted pixels and the largest header and palette cannot fill is not read whole.
  if (!CAtomicFile::Read(ToUtf8(path.str()), bytes, kMaxPixelBytes + (size_t(1) << 20))) return false;
  return ReadBMP(bytes.data(), bytes.size());
}

bool CDIB::SaveDIB(const CString& path, BitmapType type) const {
  if (type != BMP || !IsValid()) return false;
  const size_t palette = size_t(GetPaletteSize()) * 4;
  std::vector<uint8_t> file(kFileHeaderSize + m_block.size());
  file[0] = 'B', file[1] = 'M';
  PutDword(file.data() + 2, uint32_t(file.size()));
  PutDword(file.data() + 10, uint32_t(kFileHeaderSize + kHeaderSize + palette));
  std::memcpy(file.data() + kFileHeaderSize, m_block.data(), m_block.size());
  return CAtomicFile::Write(ToUtf8(path.str()), file);
}
