// A whole chart exported as an enhanced metafile, a Windows metafile or a raster picture. Each
// export draws at zoom 1 into a metafile recorded on the screen's reference device, with the
// view margins and the symbols off, and puts both back however it ends.
#include <algorithm>
#include <memory>

#include "ImgKit/CXImgConverter.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHeader.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"

namespace {

// What an export changes on the chart, undone on every path.
class CExportScope {
public:
  explicit CExportScope(CZTChart& chart) : m_chart(chart), m_symbols(chart.IsEnableShowSymbols()) {
    m_chart.RemoveViewMargins();
    m_chart.EnableShowSymbols(false);
  }
  ~CExportScope() {
    m_chart.EnableShowSymbols(m_symbols);
    m_chart.RestoreViewMargins();
  }
  CExportScope(const CExportScope&) = delete;
  CExportScope& operator=(const CExportScope&) = delete;

private:
  CZTChart& m_chart;
  bool m_symbols;
};

CViewInfo ExportContext(const CZTChart& chart, bool background, bool wmf) {
  CViewInfo vi(1.0, nullptr);
  vi.SetDCMetafile(true, wmf);
  vi.EnableBkGrd(background);
  vi.SetFixedLineWidths(chart.IsFixedLineWidths());
  return vi;
}

// A metafile takes its bounds from what is drawn: two white marks of side `side` at the frame's
// corners make them span the whole frame.
void DrawCornerMarks(Gdiplus::Graphics& g, const CDRect& frame, double side) {
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0xFF));
  const auto s = Gdiplus::REAL(side);
  g.FillRectangle(&white, Gdiplus::REAL(frame.left), Gdiplus::REAL(frame.top), s, s);
  g.FillRectangle(&white, Gdiplus::REAL(frame.right - side), Gdiplus::REAL(frame.bottom - side), s, s);
}

Gdiplus::RectF ToRectF(const CDRect& r) {
  return Gdiplus::RectF(Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.right - r.left),
                        Gdiplus::REAL(r.bottom - r.top));
}

// Draws the chart into the metafile being recorded; the page scale shrinks the picture.
bool RecordChart(CZTChart& chart, Gdiplus::Metafile& metafile, bool background, bool wmf, double markSide,
                 double pageScale = 1.0) {
  const CDRect frame = chart.GetExportFrame();
  CViewInfo vi = ExportContext(chart, background, wmf);
  Gdiplus::Graphics g(&metafile);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  chart.InitGraphics(g, nullptr, nullptr);
  if (pageScale != 1.0) g.SetPageScale(Gdiplus::REAL(pageScale));
  g.SetClip(ToRectF(frame), Gdiplus::CombineModeIntersect);
  chart.Render(&g, &vi);
  DrawCornerMarks(g, frame, markSide);
  return !vi.IsDrawFailed();
}

std::unique_ptr<CZTChart> MakeChart(XChSubChart* subChart, const CZTChartAttr* attributes) {
  auto chart = std::make_unique<CZTChart>(subChart, attributes);
  chart->Init(nullptr, nullptr);
  return chart;
}

}  // namespace

CDRect CZTChart::GetExportFrame() const { return CDRect(GetOrigin(), GetSizeWithMargins()); }

HENHMETAFILE CZTChart::RenderToMetaFile(bool background, bool wmf) {
  CExportScope scope(*this);
  Gdiplus::Metafile metafile(nullptr, Gdiplus::EmfTypeEmfOnly);
  const bool drawn = RecordChart(*this, metafile, background, wmf, 0.001);
  HENHMETAFILE emf = metafile.GetHENHMETAFILE();
  if (drawn) return emf;
  DeleteEnhMetaFile(emf);
  return nullptr;
}

bool CZTChart::SaveAsMetafile(const WCHAR* path, bool background, CDSize* size) {
  if (!path || !*path) return false;
  bool drawn = false;
  Gdiplus::MetafileHeader header;
  {
    CExportScope scope(*this);
    Gdiplus::Metafile metafile(path, nullptr, Gdiplus::EmfTypeEmfOnly);
    drawn = RecordChart(*this, metafile, background, false, 0.001 * GetExportFrame().Width());
    metafile.EndRecording();
    if (metafile.GetLastStatus() != Gdiplus::Ok) return false;
    if (metafile.GetMetafileHeader(&header) != Gdiplus::Ok) return false;
  }
  if (size) {
    const RECTL& b = header.EmfHeader.rclBounds;
    *size = CDSize((b.right - b.left + 1) / double(header.DpiX), (b.bottom - b.top + 1) / double(header.DpiY));
  }
  return drawn;
}

HMETAFILE CZTChart::RenderToWMF(bool background) {
  HENHMETAFILE emf = RenderToMetaFile(background, true);
  if (!emf) return nullptr;
  // Each text's charset comment gives the next font its character set, so the script survives.
  CMetafileCharsetFix::Apply(emf->bytes);
  constexpr int32_t kFlags = Gdiplus::EmfToWmfBitsFlagsEmbedEmf | Gdiplus::EmfToWmfBitsFlagsNoXORClip;
  const UINT bytes = Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, 8, kFlags);
  std::vector<BYTE> bits(bytes);
  HMETAFILE wmf = nullptr;
  if (bytes && Gdiplus::Metafile::EmfToWmfBits(emf, bytes, bits.data(), 8, kFlags) == bytes)
    wmf = SetMetaFileBitsEx(bytes, bits.data());
  DeleteEnhMetaFile(emf);
  return wmf;
}

bool CZTChart::SaveAsWMF(const WCHAR* path, bool background) {
  if (!path || !*path) return false;
  HMETAFILE wmf = RenderToWMF(background);
  if (!wmf) return false;
  HMETAFILE copy = CopyMetaFileW(wmf, path);
  DeleteMetaFile(wmf);
  if (!copy) return false;
  DeleteMetaFile(copy);
  return true;
}

bool CZTChart::SavePicture(const WCHAR* path, UINT width, UINT height, EImgType type) {
  if (!path || !*path) return false;
  HENHMETAFILE emf = RenderToMetaFile(true, false);
  if (!emf) return false;
  Gdiplus::Metafile metafile(emf, TRUE);
  std::unique_ptr<Gdiplus::Image> thumbnail(metafile.GetThumbnailImage(width, height));
  Gdiplus::CLSID encoder;
  if (!thumbnail || !CXImgConverter::getEncoderCLSID(type, encoder)) return false;
  return thumbnail->Save(path, &encoder) == Gdiplus::Ok;
}

EImgType CZTChart::GetPictureImageType(EFileType type) {
  switch (type) {
    case eflJpeg: return IMG_JPEG;
    case eflBmp: return IMG_BMP;
    case eflGif: return IMG_GIF;
    case eflTiff: return IMG_TIFF;
    case eflPng: return IMG_PNG;
    default: return IMG_UNKNOWN;
  }
}

bool CZTChart::CreatePicture(const WCHAR* path, XChSubChart* subChart, EFileType type, bool background,
                             const CZTChartAttr* attributes, CDSize* size, double* ratio, UINT rasterLimit) {
  Gdiplus::CLSID encoder;
  const EImgType image = GetPictureImageType(type);
  if (!path || !*path || !subChart || image == IMG_UNKNOWN || !CXImgConverter::getEncoderCLSID(image, encoder))
    return false;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, attributes);
  bool drawn = false;
  Gdiplus::Metafile metafile(nullptr, Gdiplus::EmfTypeEmfOnly);
  if (rasterLimit) metafile.SetDownLevelRasterizationLimit(rasterLimit);
  {
    CExportScope scope(*chart);
    const CDRect frame = chart->GetExportFrame();
    const double m = double(metafile.GetDownLevelRasterizationLimit()) * std::max(frame.Width(), frame.Height());
    drawn = RecordChart(*chart, metafile, background, false, 0.001, m > 2048.0 ? 2048.0 / m : 1.0);
  }
  metafile.EndRecording();
  const bool saved = drawn && metafile.Save(path, &encoder) == Gdiplus::Ok;
  if (size) *size = chart->GetSizeWithMargins();
  if (ratio) *ratio = chart->GetBoxRatio(false);
  return saved;
}

bool CZTChart::CreateMetafile(const WCHAR* path, XChSubChart* subChart, bool background,
                              const CZTChartAttr* attributes, CDSize* size, double* ratio) {
  if (!subChart) return false;
  CZTChartAttr own = attributes ? *attributes : CZTChartAttr();
  own.waitLinkImages = true;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, &own);
  CDSize written;
  const bool saved = chart->SaveAsMetafile(path, background, &written);
  if (size) *size = written;
  if (ratio) *ratio = chart->GetBoxRatio(false);
  return saved;
}
