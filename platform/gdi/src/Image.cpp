#include "platform/gdi/Image.h"

#include <QPainter>

#include <cmath>

#include "platform/AtomicFile.h"
#include "ImageCodec.h"
#include "platform/CString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfPlayer.h"

namespace Gdiplus {

namespace {
// Files and streams larger than this are not read.
constexpr size_t kMaxFileBytes = size_t(512) << 20;

bool readStream(IStream* stream, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint8_t chunk[65536];
  for (;;) {
    ULONG read = 0;
    if (FAILED(stream->Read(chunk, sizeof chunk, &read))) return false;
    if (read == 0) return true;
    if (bytes.size() + read > kMaxFileBytes) return false;
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
}
}  // namespace

Image::Image(const WCHAR* filename, BOOL) {
  std::vector<uint8_t> bytes;
  if (!filename || !CAtomicFile::Read(ToUtf8(filename), bytes, kMaxFileBytes)) {
    m_status = FileNotFound;
    return;
  }
  load(std::move(bytes));
}

Image::Image(IStream* stream, BOOL) {
  std::vector<uint8_t> bytes;
  if (!stream || !readStream(stream, bytes)) {
    m_status = stream ? OutOfMemory : InvalidParameter;
    return;
  }
  load(std::move(bytes));
}

Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new Image(filename, icm); }
Image* Image::FromStream(IStream* stream, BOOL icm) { return new Image(stream, icm); }
Image::~Image() = default;
Image* Image::Clone() const { return new Image(*this); }

void Image::load(std::vector<uint8_t> bytes) {
  if (CMetafileInfo::IsEmf(bytes.data(), bytes.size()) || CMetafileInfo::IsWmf(bytes.data(), bytes.size())) {
    if (!setMetafile(std::move(bytes))) m_status = UnknownImageFormat;
    return;
  }
  QImage pixels;
  m_status = CImageCodec::Decode(bytes, pixels);
  if (m_status == Ok) setPixels(std::move(pixels));
}

void Image::setPixels(QImage pixels) {
  m_kind = Kind::Bitmap;
  m_pixels = std::move(pixels);
  m_metafile.reset();
  m_metafileFile.clear();
}

bool Image::setMetafile(std::vector<uint8_t> bytes) {
  MetafileHeader header;
  if (!CMetafileInfo::Read(bytes.data(), bytes.size(), header)) return false;
  m_kind = Kind::Metafile;
  m_header = header;
  m_metafile = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  m_metafileFile.clear();
  m_pixels = QImage();
  return true;
}

bool Image::setMetafileInFile(const std::vector<uint8_t>& header, std::u16string file) {
  MetafileHeader read;
  if (!CMetafileInfo::Read(header.data(), header.size(), read)) return false;
  m_kind = Kind::Metafile;
  m_header = read;
  m_metafile.reset();
  m_metafileFile = std::move(file);
  m_pixels = QImage();
  return true;
}

const std::vector<uint8_t>& Image::MetafileBytes() const {
  static const std::vector<uint8_t> none;
  std::vector<uint8_t> bytes;
  if (!m_metafile && !m_metafileFile.empty() && CAtomicFile::Read(ToUtf8(m_metafileFile), bytes, kMaxFileBytes) &&
      CMetafileInfo::IsEmf(bytes.data(), bytes.size()))
    m_metafile = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return m_metafile ? *m_metafile : none;
}

Status Image::GetLastStatus() const {
  const Status s = m_status;
  m_status = Ok;
  return s;
}

ImageType Image::GetType() const {
  return m_kind == Kind::Bitmap ? ImageTypeBitmap : m_kind == Kind::Metafile ? ImageTypeMetafile : ImageTypeUnknown;
}

UINT Image::GetWidth() const { return m_kind == Kind::Metafile ? UINT(std::max(0, m_header.Width)) : UINT(m_pixels.width()); }
UINT Image::GetHeight() const { return m_kind == Kind::Metafile ? UINT(std::max(0, m_header.Height)) : UINT(m_pixels.height()); }

REAL Image::GetHorizontalResolution() const {
  if (m_kind == Kind::Metafile) return m_header.DpiX;
  if (m_dpiX > 0) return m_dpiX;
  const int dpm = m_pixels.dotsPerMeterX();
  return dpm > 0 ? REAL(std::round(dpm * 0.0254 * 100) / 100) : 96.0f;
}

REAL Image::GetVerticalResolution() const {
  if (m_kind == Kind::Metafile) return m_header.DpiY;
  if (m_dpiY > 0) return m_dpiY;
  const int dpm = m_pixels.dotsPerMeterY();
  return dpm > 0 ? REAL(std::round(dpm * 0.0254 * 100) / 100) : 96.0f;
}

PixelFormat Image::GetPixelFormat() const {
  if (m_kind == Kind::Metafile) return PixelFormat32bppRGB;
  switch (m_pixels.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8: return m_pixels.colorCount() <= 16 ? PixelFormat4bppIndexed : PixelFormat8bppIndexed;
    case QImage::Format_RGB16: return PixelFormat16bppRGB565;
    case QImage::Format_RGB555: return PixelFormat16bppRGB555;
    case QImage::Format_Grayscale16: return PixelFormat16bppGrayScale;
    case QImage::Format_RGB888:
    case QImage::Format_RGB32: return PixelFormat24bppRGB;
    case QImage::Format_ARGB32_Premultiplied: return PixelFormat32bppPARGB;
    case QImage::Format_RGBX64: return PixelFormat48bppRGB;
    case QImage::Format_RGBA64: return PixelFormat64bppARGB;
    case QImage::Format_RGBA64_Premultiplied: return PixelFormat64bppPARGB;
    default: return PixelFormat32bppARGB;
  }
}

// As GDI+: pixels for bitmaps, 0.01 mm for metafiles.
Status Image::GetPhysicalDimension(SizeF* size) const {
  if (!size) return setStatus(InvalidParameter);
  if (m_kind == Kind::Metafile) {
    const RECTL& f = m_header.FrameHiMetric;
    *size = SizeF(REAL(double(f.right) - f.left), REAL(double(f.bottom) - f.top));
  } else {
    *size = SizeF(REAL(m_pixels.width()), REAL(m_pixels.height()));
  }
  return Ok;
}

QImage Image::Render(int width, int height) const {
  if (m_kind == Kind::Bitmap) {
    if (width <= 0 || height <= 0) return m_pixels;
    return m_pixels.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (width <= 0 || height <= 0) width = m_header.Width, height = m_header.Height;
  if (m_kind != Kind::Metafile || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t(width) * height > kMaxPixels)
    return QImage();
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  CPainterDevice device(&out, m_header.DpiX, m_header.DpiY);
  device.SetAntiAlias(true);
  return PlayMetafile(device, RectF(0, 0, REAL(width), REAL(height)), Matrix()) == Ok ? out : QImage();
}

Status Image::PlayMetafile(IDrawDevice& device, const RectF& dest, const Matrix& toDevice) const {
  const MetafileHeader& h = m_header;
  if (m_kind != Kind::Metafile || h.Width <= 0 || h.Height <= 0) return InvalidParameter;
  const double sx = dest.Width / double(h.Width), sy = dest.Height / double(h.Height);
  const Matrix boundsToDevice = Matrix::Then(Matrix(sx, 0, 0, sy, dest.X - h.X * sx, dest.Y - h.Y * sy), toDevice);
  const std::vector<uint8_t>& bytes = MetafileBytes();
  const bool played = h.IsWmf() ? CWmfPlayer::Play(bytes, device, boundsToDevice, h)
                                : CEmfPlayer::Play(bytes, device, boundsToDevice, h);
  return played ? Ok : GenericError;
}

Image* Image::GetThumbnailImage(UINT width, UINT height, void*, void*) {
  if (width == 0 || height == 0 || width > UINT(kMaxSide) || height > UINT(kMaxSide) ||
      int64_t(width) * height > kMaxPixels) {
    setStatus(InvalidParameter);
    return nullptr;
  }
  QImage pixels = Render(int(width), int(height));
  if (pixels.isNull()) {
    setStatus(GenericError);
    return nullptr;
  }
  return new Bitmap(pixels);
}

Status Image::Save(const WCHAR* filename, const CLSID* clsid, const EncoderParameters*) {
  if (!filename || !*filename || !clsid) return setStatus(InvalidParameter);
  std::vector<uint8_t> bytes;
  const Status s = CImageCodec::Encode(Render(0, 0), *clsid, bytes);
  if (s != Ok) return setStatus(s);
  return setStatus(CAtomicFile::Write(ToUtf8(filename), bytes) ? Ok : Win32Error);
}

Status Image::Save(IStream* stream, const CLSID* clsid, const EncoderParameters*) {
  if (!stream || !clsid) return setStatus(InvalidParameter);
  std::vector<uint8_t> bytes;
  const Status s = CImageCodec::Encode(Render(0, 0), *clsid, bytes);
  if (s != Ok) return setStatus(s);
  ULONG written = 0;
  if (FAILED(stream->Write(bytes.data(), ULONG(bytes.size()), &written)) || written != bytes.size())
    return setStatus(Win32Error);
  return Ok;
}

}  // namespace Gdiplus
