#include "platform/gdi/MetafileInfo.h"

#include <cmath>
#include <cstdint>

#include "platform/ByteIO.h"

using namespace Gdiplus;

namespace {
constexpr size_t kEmfBaseHeader = 88;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kWmfHeaderBytes = 18;

uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool readRect(CByteReader& in, RECTL& r) { return in.I32(r.left) && in.I32(r.top) && in.I32(r.right) && in.I32(r.bottom); }
bool readSize(CByteReader& in, SIZEL& s) { return in.I32(s.cx) && in.I32(s.cy); }

// Rounds to 32 bits; false when the value does not fit, so that a damaged size is refused rather
// than wrapped.
bool toInt32(double value, int32_t& out) {
  const double rounded = std::round(value);
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return false;
  out = int32_t(rounded);
  return true;
}

// The frame in 0.01 mm and the bounds in pixels at the header's resolution.
bool placeFrame(double left, double top, double right, double bottom, MetafileHeader& out) {
  RECTL& f = out.FrameHiMetric;
  int32_t width = 0, height = 0;
  return toInt32(left, f.left) && toInt32(top, f.top) && toInt32(right, f.right) && toInt32(bottom, f.bottom) &&
         toInt32(double(f.right) - f.left, width) && toInt32(double(f.bottom) - f.top, height) &&
         toInt32(f.left * out.DpiX / 2540.0, out.X) && toInt32(f.top * out.DpiY / 2540.0, out.Y) &&
         toInt32(width * out.DpiX / 2540.0, out.Width) && toInt32(height * out.DpiY / 2540.0, out.Height);
}
}  // namespace

bool CMetafileInfo::IsEmf(const uint8_t* data, size_t size) {
  return data && size >= kEmfBaseHeader && u32(data) == 1 && u32(data + 40) == ENHMETA_SIGNATURE;
}

bool CMetafileInfo::IsWmf(const uint8_t* data, size_t size) {
  if (!data || size < kWmfHeaderBytes) return false;
  if (u32(data) == PLACEABLE_KEY) return size >= kPlaceableBytes + kWmfHeaderBytes;
  return (u16(data) == 1 || u16(data) == 2) && u16(data + 2) == 9 && (u16(data + 4) == 0x300 || u16(data + 4) == 0x100);
}

bool CMetafileInfo::Read(const uint8_t* data, size_t size, MetafileHeader& out, std::string* error) {
  std::string local;
  std::string& message = error ? *error : local;
  out = MetafileHeader();
  if (IsEmf(data, size)) return readEmf(data, size, out, message);
  if (IsWmf(data, size)) return readWmf(data, size, out, message);
  message = "not a metafile";
  return false;
}

bool CMetafileInfo::readEmf(const uint8_t* data, size_t size, MetafileHeader& out, std::string& error) {
  ENHMETAHEADER& h = out.EmfHeader;
  CByteReader in(data, size);
  bool ok = in.U32(h.iType) && in.U32(h.nSize) && readRect(in, h.rclBounds) && readRect(in, h.rclFrame) &&
            in.U32(h.dSignature) && in.U32(h.nVersion) && in.U32(h.nBytes) && in.U32(h.nRecords) && in.U16(h.nHandles) &&
            in.U16(h.sReserved) && in.U32(h.nDescription) && in.U32(h.offDescription) && in.U32(h.nPalEntries) &&
            readSize(in, h.szlDevice) && readSize(in, h.szlMillimeters);
  if (!ok || h.nSize < kEmfBaseHeader || h.nSize > size || h.nSize % 4) {
    error = "damaged enhanced-metafile header";
    return false;
  }
  if (h.nSize >= 100) ok = in.U32(h.cbPixelFormat) && in.U32(h.offPixelFormat) && in.U32(h.bOpenGL);
  if (ok && h.nSize >= 108) ok = readSize(in, h.szlMicrometers);
  if (h.nDescription && (uint64_t(h.offDescription) + uint64_t(h.nDescription) * 2 > h.nSize || h.offDescription < kEmfBaseHeader)) {
    error = "the description lies outside the header";
    return false;
  }
  auto dpi = [](int32_t pixels, int32_t micrometers, int32_t millimeters) {
    if (pixels > 0 && micrometers > 0) return pixels * 25400.0 / micrometers;
    if (pixels > 0 && millimeters > 0) return pixels * 25.4 / millimeters;
    return 96.0;
  };
  out.Type = MetafileTypeEmf;
  out.Size = h.nBytes;
  out.Version = h.nVersion;
  out.DpiX = REAL(dpi(h.szlDevice.cx, h.szlMicrometers.cx, h.szlMillimeters.cx));
  out.DpiY = REAL(dpi(h.szlDevice.cy, h.szlMicrometers.cy, h.szlMillimeters.cy));
  const RECTL& f = h.rclFrame;
  const RECTL& b = h.rclBounds;
  const bool placed = f.right > f.left && f.bottom > f.top
                          ? placeFrame(f.left, f.top, f.right, f.bottom, out)
                          : placeFrame(b.left * 2540.0 / out.DpiX, b.top * 2540.0 / out.DpiY,
                                       (b.right + 1.0) * 2540.0 / out.DpiX, (b.bottom + 1.0) * 2540.0 / out.DpiY, out);
  if (!placed) error = "the frame is too large";
  return placed;
}

bool CMetafileInfo::readWmf(const uint8_t* data, size_t size, MetafileHeader& out, std::string& error) {
  CByteReader in(data, size);
  PLACEABLEMETAHEADER& p = out.WmfPlaceable;
  const bool placeable = u32(data) == PLACEABLE_KEY;
  if (placeable && !(in.U32(p.key) && in.U16(p.hmf) && in.I16(p.left) && in.I16(p.top) && in.I16(p.right) &&
                     in.I16(p.bottom) && in.U16(p.inch) && in.U32(p.reserved) && in.U16(p.checksum))) {
    error = "damaged placeable header";
    return false;
  }
  METAHEADER& h = out.WmfHeader;
  if (!(in.U16(h.mtType) && in.U16(h.mtHeaderSize) && in.U16(h.mtVersion) && in.U32(h.mtSize) && in.U16(h.mtNoObjects) &&
        in.U32(h.mtMaxRecord) && in.U16(h.mtNoParameters)) ||
      h.mtHeaderSize != 9 || (h.mtType != 1 && h.mtType != 2)) {
    error = "damaged Windows-metafile header";
    return false;
  }
  out.Type = placeable ? MetafileTypeWmfPlaceable : MetafileTypeWmf;
  out.Version = h.mtVersion;
  out.Size = UINT(std::min<uint64_t>(uint64_t(h.mtSize) * 2, UINT32_MAX));
  double left = p.left, top = p.top, width = double(p.right) - p.left, height = double(p.bottom) - p.top;
  double dpi = p.inch;
  if (!placeable) {
    dpi = kWmfDefaultDpi;
    if (!windowOf(data, size, left, top, width, height)) {
      error = "the Windows metafile sets no window extent";
      return false;
    }
  }
  if (!(dpi > 0) || width == 0 || height == 0) {
    error = "the Windows metafile has no size";
    return false;
  }
  if (width < 0) left += width, width = -width;
  if (height < 0) top += height, height = -height;
  out.DpiX = out.DpiY = REAL(dpi);
  out.X = int32_t(left), out.Y = int32_t(top), out.Width = int32_t(width), out.Height = int32_t(height);
  out.FrameHiMetric = RECTL{int32_t(std::lround(left * 2540 / dpi)), int32_t(std::lround(top * 2540 / dpi)),
                            int32_t(std::lround((left + width) * 2540 / dpi)), int32_t(std::lround((top + height) * 2540 / dpi))};
  return true;
}

// The window origin and extent the records set (the last of each before the first drawing).
bool CMetafileInfo::windowOf(const uint8_t* data, size_t size, double& left, double& top, double& width, double& height) {
  size_t at = kWmfHeaderBytes;
  bool extent = false;
  while (at + 6 <= size) {
    const uint64_t words = u32(data + at);
    const uint16_t function = u16(data + at + 4);
    if (words < 3 || words * 2 > size - at || function == 0) break;
    if ((function == 0x020B || function == 0x020C) && words >= 5) {
      const double y = int16_t(u16(data + at + 6)), x = int16_t(u16(data + at + 8));
      if (function == 0x020B) left = x, top = y;
      else width = x, height = y, extent = true;
    }
    at += size_t(words * 2);
  }
  return extent;
}
