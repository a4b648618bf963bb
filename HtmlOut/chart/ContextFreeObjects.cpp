// Free objects, auxiliary lines and connectors, box groups and outlines, embedded pictures and
// the page background.
#include <cmath>
#include <memory>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "ImgKit/CXImgConverter.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/StringFormat.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"

namespace {

bool IsUsable(IZtImage* image) {
  const int state = image ? image->getState() : IMG_STATE_FAILED;
  return state != IMG_STATE_PENDING && state != IMG_STATE_DOWNLOADING && state != IMG_STATE_FAILED;
}

bool IsMetafile(EImgType type) { return type == IMG_EMF || type == IMG_WMF; }

Gdiplus::RectF ToRectF(const CDRect& r) {
  return {Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.Width()), Gdiplus::REAL(r.Height())};
}

}  // namespace

int32_t GetDrawingKind(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  if (!drawing || !drawing->GetDrawingStyle(style)) return 0;
  return style.drawingType;
}

bool IsBoxDrawing(XChDrawing* drawing) {
  const int32_t kind = GetDrawingKind(drawing);
  return kind != 0 && kind != 1;
}

CString FitTextWithEllipsis(const CString& text, const CTextStyle& style, const CDRect& rect) {
  CReferenceDevice screen;
  Gdiplus::Graphics g(&screen);
  g.SetPageUnit(Gdiplus::UnitInch);
  const Gdiplus::Font font(style.font.lfFaceName, Gdiplus::REAL(std::abs(style.font.lfHeight)),
                           CChartDrawing::GetFontStyle(style.font), Gdiplus::UnitPoint);
  const std::unique_ptr<Gdiplus::StringFormat> format(CChartDrawing::GetStringFormat(style, nullptr, true, -1, false));
  const double available = Gdiplus::REAL(rect.Width()) - 2 * Gdiplus::REAL(0.02);
  const auto fits = [&](const CString& candidate) {
    Gdiplus::RectF bounds;
    g.MeasureString(candidate.GetString(), candidate.GetLength(), &font, Gdiplus::PointF(0, 0), format.get(), &bounds);
    return bounds.Width <= available;
  };
  if (fits(text)) return text;
  // The longest prefix that fits with the ellipsis after it.
  int lo = 0, hi = text.GetLength() - 1, previous = -1;
  for (;;) {
    int mid = (lo + hi) / 2;
    if (mid == previous) ++mid;
    previous = mid;
    const CString candidate = text.Left(mid) + u"...";
    if (fits(candidate)) {
      if (hi - lo < 2) return candidate;
      lo = mid;
    } else {
      if (hi - lo < 2) return text.Left(lo) + u"...";
      hi = mid;
    }
  }
}

void CHtmlChartContext::OpenBoxGroup(CString& out, const CDRect& rect, CZTBox& box) {
  const CVmlPoint at = ToVmlPoint(rect.TopLeft());
  out = u"\n<g";
  // An intermediate box stands for no one position; an empty id is not allowed.
  if (!box.IsIntermediate()) out += u" id='" + FormatGroupId(box.GetXPosition()) + u"'";
  out += FormatText(" transform='translate(%d %d)'", at.x, at.y);
  if (IsInteractive()) out += u"\n\tonmousemove='onBoxMouseMove()' onmouseout='onBoxMouseOut()'";
  out += u">\n";
  // What the group holds is placed from the box's corner; the translation puts it back.
  SetOriginShift(true, rect.TopLeft());
}

void CHtmlChartContext::WriteBoxStyleOutline(CString& out, const CZTBoxStyle& style, const CDRect& rect, bool groupMode) {
  out.Empty();
  if (style.GetBorderStyle() == BORDER_NONE || (!(style.IsDecorated() || style.IsOutlineOnly()) && !groupMode)) return;
  if (!groupMode) NoteShapeUse(style.GetBoxShape());
  const EBoxShape shape = groupMode ? SHAPE_RECTANGLE : style.GetBoxShape();
  if (style.IsInnerShadow()) WriteBoxShadow(out, style, rect, true);
  if (style.lineStyle == LINE_NONE) return;
  const CString dash = BorderLineStyle(style, rect);
  const double weight = style.GetBorderWidth();
  CDRect inside = rect;
  inside.DeflateRect(weight / 2, weight / 2);
  CString indent, attributes, piece;
  GetElementPrefix(indent, attributes, false, false);
  WriteOutline(piece, shape, inside, indent, style.GetBorderColor(), weight, attributes, dash, 0, 0);
  out += piece;
  if (IsFramedShape(shape)) {
    WriteInnerFigure(piece, shape, inside, indent, style.GetBorderColor(), weight, dash, 0, 0);
    out += piece;
  }
}

void CHtmlChartContext::WriteBoxConnectors(CString& out, const CZTGroupBox* box) {
  out.Empty();
  if (!m_chart || !box) return;
  const bool showHidden = m_chart->GetXProject() && m_chart->IsShowHiddenLines();
  CString piece;
  for (int i = 0; i < box->SegmentCount(); ++i) {
    auto* segment = dynamic_cast<CZTConnectorSegment*>(box->SegmentAt(i));
    auto* connector = segment ? dynamic_cast<XChConnector*>(segment->GetXObj()) : nullptr;
    if (!connector || (connector->IsHidden() && !showHidden)) continue;
    CLineStyle line;
    CShadowStyle shadow;
    segment->GetLineStyle(line);
    segment->GetLineShadow(shadow);
    CDPoint from, to;
    segment->Start(from.x, from.y);
    segment->End(to.x, to.y);
    ToPagePoint(from);
    ToPagePoint(to);
    WriteConnectorSegment(piece, from, to, &line, &shadow);
    out += piece;
  }
}

bool CHtmlChartContext::WriteAuxLines(CString& out) {
  out.Empty();
  if (!m_chart) return false;
  CString piece;
  for (CZTAuxLine* aux : m_chart->GetAuxLineList()) {
    auto* model = aux ? dynamic_cast<XChAuxLine*>(aux->GetXObj()) : nullptr;
    if (!model || !aux->IsVisible()) continue;
    CLineStyle line;
    CShadowStyle shadow;
    model->GetLineStyle(line);
    model->GetShadowStyle(shadow);
    std::vector<CDPoint> points;
    aux->GetPointsForDrawing(points);
    const int n = int(points.size());
    for (int i = 0; i + 1 < n; ++i) {
      // The line's arrows stand only at its two ends.
      CLineStyle segment = line;
      if (i != 0) segment.startArrow.arrowKind = 0;
      if (i != n - 2) segment.endArrow.arrowKind = 0;
      CDPoint from = points[size_t(i)], to = points[size_t(i) + 1];
      ToPagePoint(from);
      ToPagePoint(to);
      WriteConnectorSegment(piece, from, to, &segment, &shadow);
      out += piece;
    }
  }
  return true;
}

bool CHtmlChartContext::WritePictureDrawing(CString& out, CZTFreeObj* object) {
  out.Empty();
  auto* frame = dynamic_cast<CZTFreeObjBox*>(object);
  XChDrawing* drawing = frame ? frame->GetXDrawing() : nullptr;
  if (!drawing || !m_chart) return false;
  const CZTBoxStyle style(drawing, m_chart);
  NoteShapeUse(style.GetBoxShape());
  CDRect outer = frame->GetExtRect(), inner = frame->GetInnerRect();
  ToPageRect(outer);
  ToPageRect(inner);
  CZTBoxStyle shadowed = style;
  shadowed.SetSolidShadow(true);  // the chart casts a picture's shadow whatever its fill
  WriteBoxShadow(out, shadowed, outer, false);
  XPtr<vlxpu::IPUPicture> picture;
  CZtImageStyle imageStyle(CZtImageStyle::kAllMembers);
  if (!drawing->GetPicture(&picture) || !picture || !drawing->GetImageStyle(imageStyle)) return false;
  CString piece;
  if (WriteFill(piece, &style, outer, nullptr)) out += piece;
  IZtImage* image = picture->GetImage();
  if (image) {
    CDSize natural;
    if (imageStyle.keepAspectRatio && !IsMetafile(image->getImgType()) &&
        picture->GetNaturalSize(natural.cx, natural.cy)) {
      // Where the chart draws it: fitted into the inner rectangle with its proportions.
      const Gdiplus::RectF fitted = CZTBoxStyle::GetAspectRatioRect(inner, natural, &imageStyle);
      const CDRect place(fitted.X, fitted.Y, fitted.X + fitted.Width, fitted.Y + fitted.Height);
      if (WriteEmbeddedPicture(piece, picture.get(), place, inner, nullptr, -1, CString())) out += piece;
    } else if (RenderDrawingPicture(piece, object)) {
      out += piece;
    }
  }
  WriteBoxStyleOutline(piece, style, outer, false);
  out += piece;
  return true;
}

bool CHtmlChartContext::RenderDrawingPicture(CString& out, CZTFreeObj* object) {
  out.Empty();
  auto* frame = dynamic_cast<CZTFreeObjBox*>(object);
  XChDrawing* drawing = frame ? frame->GetXDrawing() : nullptr;
  if (!drawing || !m_chart) return false;
  CDRect inner = frame->GetInnerRect();
  ToPageRect(inner);
  const CZTBoxStyle style(drawing, m_chart);
  XPtr<vlxpu::IPUPicture> picture;
  if (!drawing->GetPicture(&picture) || !picture) return false;
  const double dpi = CReferenceDevice::Dpi();
  const auto pixel = [dpi](double inches) { return int32_t(std::trunc(inches * dpi + 0.5)); };
  const int32_t w = pixel(inner.right) - pixel(inner.left), h = pixel(inner.bottom) - pixel(inner.top);
  Gdiplus::CLSID encoder;
  if (w <= 0 || h <= 0 || !CXImgConverter::getEncoderCLSID(IMG_JPEG, encoder)) return false;
  Gdiplus::Bitmap bitmap(w, h);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  bitmap.SetResolution(Gdiplus::REAL(dpi), Gdiplus::REAL(dpi));
  const CString name = ImageFileName(IMG_JPEG, u"");
  {
    Gdiplus::Graphics g(&bitmap);
    const Gdiplus::SolidBrush ground{Gdiplus::Color(ResolveAutoColour(style.background.color))};
    g.FillRectangle(&ground, Gdiplus::RectF(0, 0, Gdiplus::REAL(w), Gdiplus::REAL(h)));
    g.SetPageUnit(Gdiplus::UnitInch);
    const CDRect area(0, 0, inner.Width(), inner.Height());
    CZTBoxStyle::DrawBackground(&g, style.background, area, area, nullptr);
    if (IZtImage* image = picture->GetImage(); IsUsable(image)) image->drawF(&g, ToRectF(area), 0.0f);
  }
  if (bitmap.Save((m_outputFolder + name).GetString(), &encoder) != Gdiplus::Ok) return false;
  WriteImage(out, name, inner, inner, -1, CString());
  return true;
}

bool CHtmlChartContext::WriteFreeBox(CString& out, CZTFreeObj* object) {
  out.Empty();
  auto* frame = dynamic_cast<CZTFreeObjBox*>(object);
  XChDrawing* drawing = frame ? frame->GetXDrawing() : nullptr;
  if (!drawing || !m_chart) return false;
  CDRect outer = frame->GetExtRect();
  ToPageRect(outer);
  const CZTBoxStyle style(drawing, m_chart);
  WriteBoxShadow(out, style, outer, false);
  CString piece;
  if (!WriteFill(piece, &style, outer, nullptr)) return false;
  out += piece;
  WriteBoxStyleOutline(piece, style, outer, false);
  out += piece;
  return true;
}

bool CHtmlChartContext::WriteFreeLine(CString& out, CZTFreeObj* object) {
  out.Empty();
  auto* line = dynamic_cast<CZTFreeObjLine*>(object);
  XChDrawing* drawing = line ? line->GetXDrawing() : nullptr;
  if (!drawing) return false;
  CLineStyle look;
  CShadowStyle shadow;
  drawing->GetLineStyle(look);
  drawing->GetLineShadow(shadow);
  CDPoint from = line->GetStartPoint(), to = line->GetEndPoint();
  ToPagePoint(from);
  ToPagePoint(to);
  WriteConnectorSegment(out, from, to, &look, &shadow);
  return true;
}

bool CHtmlChartContext::WriteEmbeddedPicture(CString& out, vlxpu::IPUPicture* picture, const CDRect& rect,
                                             const CDRect& visible, XChRecord* record, int32_t profile,
                                             const CString& elementId) {
  out.Empty();
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  if (!m_chart || rect.Width() <= 0 || rect.Height() <= 0 || !IsUsable(image)) return false;
  CString name = ImageFileName(image->getImgType(), IsPictureSource(image) ? FileTitle(image->getPath()) : CString());
  bool write = true;
  const LONG key = record ? record->GetId() : -1;
  if (record) {
    if (const CString* known = m_photoKeeper.GetPhotoFile(key, image)) {
      name = *known;
      write = !m_photoKeeper.IsPhotoWritten(key, image);
    } else {
      m_photoKeeper.AddPhoto(key, image, name, false);
    }
  }
  if (write) {
    if (!WritePictureFile(image, name)) return false;
    if (record) m_photoKeeper.MarkPhotoWritten(key, image);
  }
  WriteImage(out, name, rect, visible, profile, elementId);
  return true;
}

bool CHtmlChartContext::WritePageBackground(CString& out) {
  out.Empty();
  if (!m_chart || !m_chart->GetXProject()) return false;
  CDRect rect;
  GetChartRect(rect, false);
  CZTBoxStyle style(m_chart);
  if ((style.background.style & 0x3F) == CBackground::STYLE_NONE) style.background = MasterPageChartFill();
  // Laid out over the page itself.
  style.background.fillFlags =
      (style.background.fillFlags & ~CBackground::kAlignToBox) | CBackground::kAlignToField;
  if ((style.background.style & 0x3F) == CBackground::STYLE_SIMPLE) rect.DeflateRect(0.005, 0.005);
  return WriteFill(out, &style, rect, nullptr);
}
