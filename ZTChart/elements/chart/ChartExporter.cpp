// The chart's exports: what each draws, how it is scaled and clipped, and what it puts back.
#include "ZTChart/elements/chart/ChartExporter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "ImgKit/CXImgConverter.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHeader.h"

namespace {

// Raster pictures: their larger side in pixels at most, at a resolution of at least 10 dpi that
// defaults to the screen's.
constexpr double kRasterSide = 2048.0;
constexpr UINT kMinRasterLimit = 10;
constexpr double kRasterDpi = 96.0;

// Exports draw at zoom 1 without the view margins and the symbols.
CViewInfo ExportOptions() {
  CViewInfo vi(1.0, nullptr);
  vi.SetWithoutViewMargins(true);
  vi.SetWithoutSymbols(true);
  return vi;
}

CViewInfo ExportContext(const CZTChart& chart, bool background, bool wmf) {
  CViewInfo vi = ExportOptions();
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
bool DrawChart(const CZTChart& chart, Gdiplus::Graphics& g, CViewInfo& vi, double sx = 1.0, double sy = 1.0) {
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  chart.InitGraphics(g, nullptr, &vi);
  const double page = std::min(sx, sy);
  if (page != 1.0) g.SetPageScale(Gdiplus::REAL(page));
  if (sx != sy) g.ScaleTransform(Gdiplus::REAL(sx / page), Gdiplus::REAL(sy / page), Gdiplus::MatrixOrderAppend);
  g.SetClip(ToRectF(CChartExporter::Frame(chart)), Gdiplus::CombineModeIntersect);
  chart.Render(&g, &vi);
  return !vi.IsDrawFailed();
}

// The published page under the chart being recorded: its background, bands and, for a PDF, the
// page scale that fits the chart; false when the chart has no such page. Only book pages record
// links, so the scale lives on the graphics alone.
bool RecordPublishedPage(const CZTChart& chart, Gdiplus::Graphics& g, CViewInfo& vi) {
  IZTPubAdvancedDataInterface* job = chart.GetZTPubAdvancedDataInterface();
  // Targets without book pages keep the chart's own background and bounds.
  if (!job || job->IsWallPublishMode() || !chart.IsBookModeLayout()) return false;
  chart.CZTPrintElem::InitGraphics(g, nullptr, &vi);
  const CDRect page = chart.GetPublishRect();
  if (job->GetPublishTargetType() == CZTPrintElem::kPublishPdf) {
    // A chart larger than the page enlarges the page rather than shrinking itself.
    const CDRect frame = CChartExporter::Frame(chart);
    const double s = std::max({1.0, frame.Width() / (page.Width() + 0.000001), frame.Height() / (page.Height() + 0.000001)});
    g.SetPageScale(Gdiplus::REAL(s));
  }
  g.SetClip(ToRectF(page), Gdiplus::CombineModeIntersect);
  chart.DrawPage(&g, &vi);
  vi.EnableBkGrd(false);
  return true;
}

// The export frame at the reference device's resolution, in pixels.
CDSize FramePixels(const CZTChart& chart) {
  const CDeviceCaps reference = CEmfRecorder::ScreenReference();
  const CDRect frame = CChartExporter::Frame(chart);
  return CDSize(frame.Width() * reference.dpiX, frame.Height() * reference.dpiY);
}

// A picture of width x height pixels with the chart drawn straight into it, its frame's corner at
// the picture's; null when the picture cannot be made or the drawing failed.
std::unique_ptr<Gdiplus::Bitmap> DrawPicture(const CZTChart& chart, bool background, double width, double height, double sx,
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

}  // namespace

CDRect CChartExporter::Frame(const CZTChart& chart) {
  const CViewInfo options = ExportOptions();
  const CChartGeometry drawn = chart.GetDrawnGeometry(&options);
  return CDRect(drawn.Origin(), drawn.SizeWithMargins());
}

HENHMETAFILE CChartExporter::RecordMetafile(bool background, bool wmf) {
  Gdiplus::Metafile metafile(nullptr, Gdiplus::EmfTypeEmfOnly);
  bool drawn = false;
  {
    CViewInfo vi = ExportContext(m_chart, background, wmf);
    Gdiplus::Graphics g(&metafile);
    drawn = DrawChart(m_chart, g, vi);
    CZTPrintElem::DrawCornerMarks(g, Frame(m_chart), 0.001);
  }
  HENHMETAFILE emf = metafile.GetHENHMETAFILE();
  if (drawn) return emf;
  DeleteEnhMetaFile(emf);
  return nullptr;
}

bool CChartExporter::SaveMetafile(const WCHAR* path, bool background, IElementView* view, CDSize* size, bool scratch) {
  if (!path || !*path) return false;
  bool drawn = false;
  Gdiplus::MetafileHeader header;
  {
    Gdiplus::Metafile metafile(Gdiplus::Metafile::FileTarget{path, scratch}, nullptr, Gdiplus::EmfTypeEmfOnly);
    {
      Gdiplus::Graphics g(&metafile);
      CViewInfo vi = ExportContext(m_chart, background, false);
      vi.SetView(view);
      const bool onPage = RecordPublishedPage(m_chart, g, vi);
      drawn = DrawChart(m_chart, g, vi);
      if (!onPage) CZTPrintElem::DrawCornerMarks(g, Frame(m_chart), 0.001 * Frame(m_chart).Width());
    }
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

bool CChartExporter::SavePicture(const WCHAR* path, UINT width, UINT height, EImgType type) {
  Gdiplus::CLSID encoder;
  if (!path || !*path || !CXImgConverter::getEncoderCLSID(type, encoder)) return false;
  // The aspect is not kept.
  const CDSize frame = FramePixels(m_chart);
  const double sx = width / std::max(1.0, std::round(frame.cx)), sy = height / std::max(1.0, std::round(frame.cy));
  return SaveAs(DrawPicture(m_chart, true, width, height, sx, sy).get(), path, encoder);
}

bool CChartExporter::SaveRasterPicture(const WCHAR* path, bool background, UINT rasterLimit, EImgType type) {
  Gdiplus::CLSID encoder;
  if (!path || !*path || !CXImgConverter::getEncoderCLSID(type, encoder)) return false;
  const CDRect frame = Frame(m_chart);
  // The resolution the larger side is held to; one a metafile would refuse keeps its default.
  const double limit = rasterLimit >= kMinRasterLimit ? rasterLimit : kRasterDpi;
  const double m = limit * std::max(frame.Width(), frame.Height());
  const double scale = m > kRasterSide ? kRasterSide / m : 1.0;
  // A side shrunk below half a pixel keeps one: a very long chart is still a picture.
  const CDSize pixels = FramePixels(m_chart);
  const double width = std::max(1.0, std::round(pixels.cx * scale)), height = std::max(1.0, std::round(pixels.cy * scale));
  return SaveAs(DrawPicture(m_chart, background, width, height, scale, scale).get(), path, encoder);
}

bool CChartExporter::SaveMPMetafile(const WCHAR* path, const CDRect& page, bool background) {
  Gdiplus::Metafile metafile(path, nullptr, Gdiplus::EmfTypeEmfOnly);
  {
    Gdiplus::Graphics g(&metafile);
    g.SetPageUnit(Gdiplus::UnitInch);
    g.SetSmoothingMode(CZTChart::m_defaultSmoothingMode);
    CViewInfo vi = ExportContext(m_chart, background, false);
    m_chart.DrawMPO(&g, &vi, page);
    CZTPrintElem::DrawCornerMarks(g, page, 0.001 * page.Width());
  }
  metafile.EndRecording();
  return metafile.GetLastStatus() == Gdiplus::Ok;
}
