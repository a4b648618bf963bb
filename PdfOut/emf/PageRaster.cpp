#include "emf/PageRaster.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "emf/Img.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHandles.h"
#include "platform/gdi/PainterDevice.h"

namespace {

size_t Stride24(int64_t width) { return static_cast<size_t>((width * 24 + 31) / 8) & ~size_t{3}; }

// The header of a bottom-up 24-bit bitmap.
std::vector<uint8_t> Header24(int32_t width, int32_t height) {
  std::vector<uint8_t> h(CImg::kHeader, 0);
  const auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<uint8_t>(v >> 8 * i);
  };
  put(0, CImg::kHeader);
  put(4, static_cast<uint32_t>(width));
  put(8, static_cast<uint32_t>(height));
  h[12] = 1;
  h[14] = 24;
  return h;
}

}  // namespace

CHImg::CHImg(double width, double height, double resolution, const std::string& folder) {
  const double w = std::abs(std::trunc(width + 0.5)), h = std::abs(std::trunc(height + 0.5));
  m_scale = resolution / 72;
  const double row = static_cast<double>((static_cast<int64_t>(3 * w) + 3) & ~int64_t{3});
  if (row * h * m_scale * m_scale > kMaxBytes && row * h > 0) m_scale = std::sqrt(kMaxBytes / (row * h));
  m_width = static_cast<int32_t>(w * m_scale);
  m_height = static_cast<int32_t>(h * m_scale);
  m_stride = Stride24(m_width);
  m_size = m_stride * static_cast<size_t>(m_height);
  if (m_size == 0) return;
  if (!MakeBacking(folder)) {
    m_bitmap.reset();
    if (m_pixels) munmap(m_pixels, m_size);
    if (m_file >= 0) close(m_file);
    m_pixels = nullptr, m_file = -1;
  }
}

CHImg::~CHImg() {
  m_bitmap.reset();
  if (m_pixels) munmap(m_pixels, m_size);
  if (m_file >= 0) close(m_file);
}

// A file only this process can open: created exclusively, then unlinked at once.
bool CHImg::MakeBacking(const std::string& folder) {
  if (folder.empty()) return m_error = NoFileName, false;
  std::string name = folder + "/~MCXXXXXX";
  m_file = mkostemp(name.data(), O_CLOEXEC);
  if (m_file < 0) return m_error = NoFile, false;
  unlink(name.c_str());
  if (ftruncate(m_file, static_cast<off_t>(m_size)) != 0) return m_error = NoLength, false;
  void* view = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_file, 0);
  if (view == MAP_FAILED) return m_error = NoMapping, false;
  m_pixels = static_cast<uint8_t*>(view);
  m_bitmap = std::make_unique<QImage>(m_pixels, m_width, m_height, static_cast<qsizetype>(m_stride), QImage::Format_BGR888);
  if (m_bitmap->isNull()) return m_error = NoBitmap, false;
  m_error = Made;
  return true;
}

void CHImg::RequestCapture(size_t fileIndex) {
  if (!m_rendered) m_requests.insert(std::upper_bound(m_requests.begin(), m_requests.end(), fileIndex), fileIndex);
}

void CHImg::Render(const std::vector<uint8_t>& emf, int rasterMode, const CCapture& capture) {
  if (m_rendered || !IsMade()) return;
  m_rendered = true;
  if (rasterMode != 3 && m_requests.empty()) return;
  HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
  if (!handle) return;
  Gdiplus::MetafileHeader header;
  Gdiplus::Metafile::GetMetafileHeader(handle, &header);
  DeleteEnhMetaFile(handle);
  if (header.Width <= 0 || header.Height <= 0) return;
  m_bitmap->fill(Qt::white);
  const double sx = double(m_width) / header.Width, sy = double(m_height) / header.Height;
  const Gdiplus::Matrix toRaster(Gdiplus::REAL(sx), 0, 0, Gdiplus::REAL(sy), Gdiplus::REAL(-header.X * sx),
                                 Gdiplus::REAL(-header.Y * sy));
  CPainterDevice device(m_bitmap.get(), header.DpiX * sx, header.DpiY * sy);
  if (rasterMode == 3) {
    CEmfPlayer::Play(emf, device, toRaster, header);
    return;
  }
  size_t next = 0;
  CEmfPlayer::Play(emf, device, toRaster, header, [&](size_t index, const Gdiplus::Matrix& logicalToRaster) {
    while (next < m_requests.size() && m_requests[next] < index) ++next;
    for (; next < m_requests.size() && m_requests[next] == index; ++next) capture(index, logicalToRaster);
    return next < m_requests.size();
  });
  m_requests.clear();
}

CImg* CHImg::GetPixels(const Gdiplus::Matrix& logicalToRaster, double l, double t, double r, double b,
                       std::array<int32_t, 4>* copied) const {
  Gdiplus::PointF corners[2] = {{Gdiplus::REAL(l), Gdiplus::REAL(t)}, {Gdiplus::REAL(r), Gdiplus::REAL(b)}};
  logicalToRaster.TransformPoints(corners, 2);
  const auto clampX = [&](double v) { return static_cast<int32_t>(std::clamp(std::round(v), 0.0, double(m_width))); };
  const auto clampY = [&](double v) { return static_cast<int32_t>(std::clamp(std::round(v), 0.0, double(m_height))); };
  const std::array<int32_t, 4> area = {clampX(std::min(corners[0].X, corners[1].X)), clampY(std::min(corners[0].Y, corners[1].Y)),
                                       clampX(std::max(corners[0].X, corners[1].X)), clampY(std::max(corners[0].Y, corners[1].Y))};
  if (copied) *copied = area;
  return Copy(area[0], area[1], area[2], area[3]);
}

CImg* CHImg::GetPixels() const { return Copy(0, 0, m_width, m_height); }

CImg* CHImg::Copy(int32_t l, int32_t t, int32_t r, int32_t b) const {
  if (!IsMade() || r <= l || b <= t) return nullptr;
  const int32_t w = r - l, h = b - t;
  const size_t stride = Stride24(w);
  std::vector<uint8_t> bits(stride * static_cast<size_t>(h), 0);
  // The raster runs top-down; the copy is bottom-up as bitmaps of records are.
  for (int32_t row = 0; row < h; ++row)
    std::memcpy(bits.data() + static_cast<size_t>(row) * stride, m_pixels + static_cast<size_t>(b - 1 - row) * m_stride + 3 * size_t(l),
                3 * size_t(w));
  const std::vector<uint8_t> header = Header24(w, h);
  return CImg::Create(header.data(), header.size(), bits.data(), bits.size());
}
