#include "document/ZTSrvrItem.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ChartOleDropSource.h"
#include "document/ScratchDocuments.h"
#include "document/SrvrItemChart.h"
#include "document/ZentaraDoc.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

namespace {

// Boxes by their highlight, inner boxes of multi-record boxes left out; free objects by their
// drawing rectangle, lines from their start to their end.
CSelTrace SrvrItemOutlineOf(const CZTElementList& elements, bool boxes) {
  CSelTrace outline;
  outline.m_bBoxes = boxes;
  for (CZTElement* element : elements) {
    if (auto* box = dynamic_cast<CZTBox*>(element); boxes && box && !box->IsMRBInnerBox()) {
      outline.Add({CObjTrace::kRectangle, box->GetHighlightRect()});
    } else if (auto* line = dynamic_cast<CZTFreeObjLine*>(element); !boxes && line) {
      const CDPoint from = line->GetStartPoint(), to = line->GetEndPoint();
      outline.Add({CObjTrace::kLine, CDRect(from.x, from.y, to.x, to.y)});
    } else if (auto* object = dynamic_cast<CZTFreeObj*>(element); !boxes && object && object->GetXObj()) {
      outline.Add({CObjTrace::kRectangle, object->GetDrawRect()});
    }
  }
  return outline;
}

// 0.01 mm as pixels at the resolution, one at least.
int SrvrItemPixels(LONG himetric, int dpi) { return std::max(1, int(std::lround(himetric * double(dpi) / 2540.0))); }

// The chart's background is drawn unless the project leaves it out.
bool SrvrItemBackground(CZTChart* chart, XProject* project) {
  CProjectStyle style(CProjectStyle::M_PROJECT_FLAG12);
  const bool leftOut = project->GetProjectStyle(style) && style.projectFlag12;
  return chart->IsChartBkgr() && !leftOut;
}

// A bitmap as the clipboard holds it: the bitmap file without its file header.
std::vector<BYTE> SrvrItemDibOf(const QImage& image) {
  constexpr qsizetype kFileHeader = 14;
  QByteArray file;
  QBuffer buffer(&file);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP") || file.size() <= kFileHeader) return {};
  return std::vector<BYTE>(file.begin() + kFileHeader, file.end());
}

}  // namespace

CZTSrvrItem::CZTSrvrItem(CZentaraDoc* document, bool outline, bool fromSelection, bool fromList, CLIPFORMAT format,
                         const CZTElementList* elements)
    : m_document(document) {
  m_bOutline = outline;
  m_bFromSelection = fromSelection;
  m_bFromList = fromList;
  m_cfFormat = format;
  BuildOutline(elements);
}

void CZTSrvrItem::BuildOutline(const CZTElementList* elements) {
  ClearOutline();
  XProject* project = m_document ? m_document->GetXProject() : nullptr;
  XPtr<XChSubChart> shown;
  if (!m_bOutline || !elements || !project || !project->GetFirstSubChart(&shown) ||
      !m_document->GetModel().FindEditChart(shown.get()))
    return;
  if (m_bFromList || m_bFromSelection) m_outline = SrvrItemOutlineOf(*elements, m_bFromList);
  if (m_outline) m_outline->m_grabPoint = CDPoint(m_dragX, m_dragY);
}

bool CZTSrvrItem::Serialize(std::vector<BYTE>& out) {
  if (!m_document || !m_document->GetXProject()) return false;
  const size_t before = out.size();
  ChartPayload::CVectorSaveBytes sink(out);
  m_document->SetServerSerializeProcess(true);
  m_document->GetModel().Store(&sink);
  m_document->SetServerSerializeProcess(false);
  return out.size() > before;
}

bool CZTSrvrItem::SerializeWithDescription(std::vector<BYTE>& out) {
  CByteWriter description;
  CSrvItemSpecInfo::Serialize(description);
  out = description.Data();
  return Serialize(out);
}

bool CZTSrvrItem::OnDraw(CDC* dc, CSize& size) {
  CSrvrItemChart picked(m_document, true, m_bDragging);
  CZTChart* chart = picked.GetChart();
  if (!dc || !chart) return false;
  size = picked.GetItemSize();
  HENHMETAFILE recorded = chart->RenderToMetaFile(SrvrItemBackground(chart, m_document->GetXProject()), false);
  if (!recorded) return false;
  Gdiplus::Metafile picture(recorded, TRUE);
  const CSize background = chart->GetHiMetricSize();
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(background.cx, background.cy);
  dc->SetViewportExt(SrvrItemPixels(size.cx, dc->GetDeviceCaps(LOGPIXELSX)),
                     SrvrItemPixels(size.cy, dc->GetDeviceCaps(LOGPIXELSY)));
  CRect frame(0, 0, background.cx, background.cy);
  dc->LPtoDP(&frame);
  Gdiplus::Graphics g(dc);
  const Gdiplus::RectF to(Gdiplus::REAL(frame.left), Gdiplus::REAL(frame.top), Gdiplus::REAL(frame.Width()),
                          Gdiplus::REAL(frame.Height()));
  return g.DrawImage(&picture, to) == Gdiplus::Ok;
}

bool CZTSrvrItem::OnGetExtent(DVASPECT aspect, CSize& size) {
  if (aspect != DVASPECT_CONTENT) return false;
  const CSrvrItemChart picked(m_document, false, m_bDragging);
  if (!picked.GetChart()) return false;
  size = picked.GetItemSize();
  return true;
}

bool CZTSrvrItem::RenderPicture(CLIPFORMAT format, std::vector<BYTE>& data) {
  if (format != CF_ENHMETAFILE && format != CF_DIB && format != CF_METAFILEPICT) return false;
  CSize size;
  if (!OnGetExtent(DVASPECT_CONTENT, size)) return false;
  CMetaFileDC recorder;
  const RECT frame{0, 0, size.cx, size.cy};
  if (!recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr)) return false;
  const bool drawn = OnDraw(&recorder, size);
  HENHMETAFILE emf = recorder.CloseEnhanced();
  if (!drawn || !emf) {
    DeleteEnhMetaFile(emf);
    return false;
  }
  if (format == CF_ENHMETAFILE) {
    data = emf->bytes;
  } else if (format == CF_METAFILEPICT) {
    HMETAFILE wmf = CZTChart::ConvertToWMF(emf);
    emf = nullptr;
    if (wmf) data = wmf->bytes;
    DeleteMetaFile(wmf);
  } else {
    Gdiplus::Bitmap bitmap(SrvrItemPixels(size.cx, 96), SrvrItemPixels(size.cy, 96));
    bitmap.PixelsForDrawing().fill(Qt::white);
    Gdiplus::Metafile picture(emf, TRUE);
    emf = nullptr;
    Gdiplus::Graphics g(&bitmap);
    const Gdiplus::RectF to(0, 0, Gdiplus::REAL(bitmap.GetWidth()), Gdiplus::REAL(bitmap.GetHeight()));
    if (g.DrawImage(&picture, to) == Gdiplus::Ok) data = SrvrItemDibOf(bitmap.Pixels());
  }
  DeleteEnhMetaFile(emf);
  return !data.empty();
}

bool CZTSrvrItem::OnGetClipboardData(COleDataSource& source) {
  std::vector<BYTE> data;
  const CLIPFORMAT format = GetClipboardFormat();
  if (!format || !SerializeWithDescription(data)) return false;
  source.CacheGlobalData(format, std::move(data));
  if (m_bOutline && m_outline) source.CacheGlobalData(CZentaraDocBase::m_cfSel, m_outline->Write());
  // A free object copied by itself also reaches other programs as its picture or text.
  if (!m_bFromList && m_bFromSelection && !m_bOutline) m_document->CopyFreeObjectValue(&source);
  // A chart without a size has no picture to offer.
  CSize extent;
  if (!OnGetExtent(DVASPECT_CONTENT, extent) || extent.cx <= 0 || extent.cy <= 0) return true;
  for (const CLIPFORMAT picture : {CF_ENHMETAFILE, CF_DIB, CF_METAFILEPICT}) source.DelayRenderData(picture);
  return true;
}

DROPEFFECT CZTSrvrItem::Drag(DROPEFFECT allowed) {
  COleDataSource source;
  m_bDragging = true;
  const bool made = OnGetClipboardData(source);
  m_bDragging = false;
  if (!made) return DROPEFFECT_NONE;
  CChartOleDropSource feedback(m_bFromList);
  const DROPEFFECT effect = source.DoDragDrop(allowed, &feedback);
  if (CZentaraView* under = CChartOleDropSource::ChartViewUnderCursor()) under->SetHighlightRect(CDRect());
  return effect;
}

bool CSrvrItemDataSource::Fill(CZentaraDoc* document) {
  return CZTSrvrItem(document, false, m_bFromSelection, m_bFromList, 0, nullptr).OnGetClipboardData(*this);
}

bool CSrvrItemDataSource::OnRenderGlobalData(CLIPFORMAT format, std::vector<BYTE>& data) {
  const std::vector<BYTE>* chart = GetCachedData(CZentaraDocBase::m_cfChart);
  CSrvItemSpecInfo info;
  XPtr<XProject> project;
  if (!chart || !ChartPayload::Read(*chart, AfxGetChartApp(), info, &project) || !project) return false;
  project->AddRef();
  const CScratchDocPtr document = CreateScratchDocForProject(project.get(), true);
  return document && CZTSrvrItem(document.get(), false, m_bFromSelection, m_bFromList, 0, nullptr).RenderPicture(format, data);
}
