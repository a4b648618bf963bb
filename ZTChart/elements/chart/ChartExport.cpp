// A whole chart exported as an enhanced metafile, a Windows metafile or a raster picture. Each
// export draws at zoom 1, with the view margins and the symbols off, and puts both back however it
// ends: metafiles are recorded on the screen's reference device, raster pictures are drawn straight
// into their pixels at that device's resolution.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "ImgKit/CXImgConverter.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHeader.h"
#include "platform/gdi/Pen.h"

namespace {

// Raster pictures: their larger side in pixels at most, at a resolution of at least 10 dpi that
// defaults to the screen's.
constexpr double kRasterSide = 2048.0;
constexpr UINT kMinRasterLimit = 10;
constexpr double kRasterDpi = 96.0;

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

Gdiplus::RectF ToRectF(const CDRect& r) {
  return Gdiplus::RectF(Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.right - r.left),
                        Gdiplus::REAL(r.bottom - r.top));
}

// Draws the whole chart, clipped to its export frame, scaled by sx and sy from the device's own
// resolution.
bool DrawChart(CZTChart& chart, Gdiplus::Graphics& g, CViewInfo& vi, double sx = 1.0, double sy = 1.0) {
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  chart.InitGraphics(g, nullptr, &vi);
  const double page = std::min(sx, sy);
  if (page != 1.0) g.SetPageScale(Gdiplus::REAL(page));
  if (sx != sy) g.ScaleTransform(Gdiplus::REAL(sx / page), Gdiplus::REAL(sy / page), Gdiplus::MatrixOrderAppend);
  g.SetClip(ToRectF(chart.GetExportFrame()), Gdiplus::CombineModeIntersect);
  chart.Render(&g, &vi);
  return !vi.IsDrawFailed();
}

// Draws the chart into the metafile being recorded.
bool RecordChart(CZTChart& chart, Gdiplus::Metafile& metafile, bool background, bool wmf, double markSide) {
  CViewInfo vi = ExportContext(chart, background, wmf);
  Gdiplus::Graphics g(&metafile);
  const bool drawn = DrawChart(chart, g, vi);
  CZTPrintElem::DrawCornerMarks(g, chart.GetExportFrame(), markSide);
  return drawn;
}

// The export frame at the reference device's resolution, in pixels.
CDSize FramePixels(const CZTChart& chart) {
  const CDeviceCaps reference = CEmfRecorder::ScreenReference();
  const CDRect frame = chart.GetExportFrame();
  return CDSize(frame.Width() * reference.dpiX, frame.Height() * reference.dpiY);
}

// A picture of width x height pixels with the chart drawn straight into it, its frame's corner at
// the picture's; null when the picture cannot be made or the drawing failed.
std::unique_ptr<Gdiplus::Bitmap> DrawPicture(CZTChart& chart, bool background, double width, double height, double sx,
                                             double sy) {
  if (!(width >= 1 && height >= 1 && width <= INT32_MAX && height <= INT32_MAX)) return nullptr;
  auto picture = std::make_unique<Gdiplus::Bitmap>(int32_t(width), int32_t(height));
  if (picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const CDeviceCaps reference = CEmfRecorder::ScreenReference();
  picture->SetResolution(Gdiplus::REAL(reference.dpiX), Gdiplus::REAL(reference.dpiY));
  Gdiplus::Graphics g(picture.get());
  CViewInfo vi = ExportContext(chart, background, false);
  if (g.GetLastStatus() != Gdiplus::Ok || !DrawChart(chart, g, vi, sx, sy)) return nullptr;
  return picture;
}

bool SaveAs(Gdiplus::Image* picture, const WCHAR* path, const Gdiplus::CLSID& encoder) {
  return picture && picture->Save(path, &encoder) == Gdiplus::Ok;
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

bool CZTChart::SaveAsMetafile(const WCHAR* path, bool background, CZTView* view, CDSize* size) {
  if (!path || !*path) return false;
  bool drawn = false;
  Gdiplus::MetafileHeader header;
  {
    CExportScope scope(*this);
    Gdiplus::Metafile metafile(path, nullptr, Gdiplus::EmfTypeEmfOnly);
    {
      Gdiplus::Graphics g(&metafile);
      CViewInfo vi = ExportContext(*this, background, false);
      vi.SetView(view);
      const bool onPage = recordPublishedPage(g, vi);
      drawn = DrawChart(*this, g, vi);
      if (!onPage) DrawCornerMarks(g, GetExportFrame(), 0.001 * GetExportFrame().Width());
    }
    metafile.EndRecording();
    pageBands().scale = 1.0;
    if (metafile.GetLastStatus() != Gdiplus::Ok) return false;
    if (metafile.GetMetafileHeader(&header) != Gdiplus::Ok) return false;
  }
  if (size) {
    const RECTL& b = header.EmfHeader.rclBounds;
    *size = CDSize((b.right - b.left + 1) / double(header.DpiX), (b.bottom - b.top + 1) / double(header.DpiY));
  }
  return drawn;
}

bool CZTChart::recordPublishedPage(Gdiplus::Graphics& g, CViewInfo& vi) {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  // Targets without book pages keep the chart's own background and bounds.
  if (!job || job->IsWallPublishMode() || !IsBookModeLayout()) return false;
  CZTPrintElem::InitGraphics(g, nullptr, &vi);
  const CDRect page = GetPublishRect();
  if (job->GetPublishTargetType() == kPublishPdf) {
    // A chart larger than the page enlarges the page rather than shrinking itself.
    const CDRect frame = GetExportFrame();
    const double s = std::max({1.0, frame.Width() / (page.Width() + 0.000001), frame.Height() / (page.Height() + 0.000001)});
    pageBands().scale = s;
    g.SetPageScale(Gdiplus::REAL(s));
  }
  g.SetClip(ToRectF(page), Gdiplus::CombineModeIntersect);
  DrawPage(&g, &vi);
  vi.EnableBkGrd(false);
  return true;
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
  Gdiplus::CLSID encoder;
  if (!path || !*path || !CXImgConverter::getEncoderCLSID(type, encoder)) return false;
  CExportScope scope(*this);
  // The whole frame stretched to the size asked, its aspect not kept.
  const CDSize frame = FramePixels(*this);
  const double sx = width / std::max(1.0, std::round(frame.cx)), sy = height / std::max(1.0, std::round(frame.cy));
  return SaveAs(DrawPicture(*this, true, width, height, sx, sy).get(), path, encoder);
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
  bool saved = false;
  {
    CExportScope scope(*chart);
    const CDRect frame = chart->GetExportFrame();
    // The resolution the larger side is held to; one a metafile would refuse keeps its default.
    const double limit = rasterLimit >= kMinRasterLimit ? rasterLimit : kRasterDpi;
    const double m = limit * std::max(frame.Width(), frame.Height());
    const double scale = m > kRasterSide ? kRasterSide / m : 1.0;
    // A side shrunk below half a pixel keeps one: a very long chart is still a picture.
    const CDSize pixels = FramePixels(*chart);
    const double width = std::max(1.0, std::round(pixels.cx * scale)), height = std::max(1.0, std::round(pixels.cy * scale));
    saved = SaveAs(DrawPicture(*chart, background, width, height, scale, scale).get(), path, encoder);
  }
  if (size) *size = chart->GetSizeWithMargins();
  if (ratio) *ratio = chart->GetBoxRatio(false);
  return saved;
}

bool CZTChart::CreateMetafile(const WCHAR* path, XChSubChart* subChart, bool background,
                              const CZTChartAttr* attributes, CDSize* size, double* ratio,
                              const CDataInterfaceHolder& holder) {
  if (!subChart) return false;
  CZTChartAttr own = attributes ? *attributes : CZTChartAttr();
  own.waitLinkImages = true;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, &own);
  CDSize written;
  const bool saved = chart->SaveAsMetafile(path, background, nullptr, &written);
  if (size) *size = written;
  if (ratio) *ratio = chart->GetBoxRatio(false);
  if (holder) chart->TellHeaderBands(holder);
  return saved;
}

bool CZTChart::CreateMPMetafile(const WCHAR* path, XChSubChart* subChart, const CDRect& page, bool background) {
  if (!path || !*path || !subChart) return false;
  CZTChartAttr attributes;
  attributes.waitLinkImages = true;
  attributes.enableViewMargins = false;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, &attributes);
  chart->MPOLayout(&page);
  if (chart->m_mpFreeObjects.IsEmpty()) return false;
  Gdiplus::Metafile metafile(path, nullptr, Gdiplus::EmfTypeEmfOnly);
  {
    Gdiplus::Graphics g(&metafile);
    g.SetPageUnit(Gdiplus::UnitInch);
    g.SetSmoothingMode(m_defaultSmoothingMode);
    CViewInfo vi = ExportContext(*chart, background, false);
    chart->DrawMPO(&g, &vi, page);
    DrawCornerMarks(g, page, 0.001 * page.Width());
  }
  metafile.EndRecording();
  return metafile.GetLastStatus() == Gdiplus::Ok;
}

void CZTChart::TellHeaderBands(const CDataInterfaceHolder& holder) {
  SetPubAdvancedDataInterface(holder);
  HeaderFooterLayout();
  holder->AddHeightInfo(GetPbTitleHeight(), GetPbHeaderHeight(), GetPbFooterHeight());
  holder->StoreRect(m_pSubChart ? m_pSubChart->GetKey64() : 0, GetHeaderHeightAbove(), GetFooterHeightBelow(),
                    GetLeftHFMargin(), GetRightHFMargin());
}
