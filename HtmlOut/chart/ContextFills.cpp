// The fills of boxes and objects as SVG paint, and the picture files fills and boxes need.
#include <algorithm>
#include <cmath>

#include "ImgKit/IZtImage.h"
#include "HtmlOut/HtmlText.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"
#include "platform/File.h"
#include "vlx/IPUPicture.h"

namespace {

constexpr uint8_t kFitPlacement = 30;
constexpr DWORD kStretch = 0x100;

bool IsUsable(IZtImage* image) {
  if (!image) return false;
  const int state = image->getState();
  return state != IMG_STATE_PENDING && state != IMG_STATE_DOWNLOADING && state != IMG_STATE_FAILED;
}

IZtImage* ImageOf(const CBackground& fill) { return fill.picture ? fill.picture->GetImage() : nullptr; }

bool IsWebType(EImgType type) { return type == IMG_GIF || type == IMG_PNG || type == IMG_JPEG; }

bool IsFitted(const CBackground& fill) { return (fill.imageFlags & 0xFF) == kFitPlacement && !(fill.imageFlags & kStretch); }

// The stops of a gradient from a to b, or a to b and back for the banded variants.
CString GradientStops(COLORREF a, COLORREF b, bool bands) {
  const auto stop = [](const char* offset, COLORREF colour) {
    return FormatText("<stop offset='%s' stop-color='", offset) + ColorToHtml(colour) + u"'/>";
  };
  return bands ? stop("0", a) + stop("0.5", b) + stop("1", a) : stop("0", a) + stop("1", b);
}

bool IsBanded(const CBackground& fill) {
  const int s = fill.gradStyle & 0x7F00;
  const int v = fill.gradVar;
  if (s == 0x000 || s == 0x100) return v == 2 || v == 3;
  if (s == 0x200 || s == 0x300) return v == 1 || v == 3;
  return false;
}

}  // namespace

CString FileTitle(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(u'.');
  return dot > 0 ? name.Left(dot) : name;
}

CString CHtmlChartContext::NewDefinitionId(const char* kind) { return FormatText("%s%d", kind, ++m_definitions); }

std::pair<COLORREF, COLORREF> CHtmlChartContext::GradientColours(const CBackground& fill) {
  const int s = fill.gradStyle & 0x7F00;
  const int v = fill.gradVar;
  bool swap = false;
  if (s == 0x000 || s == 0x100) swap = v == 1 || v == 3;
  if (s == 0x200 || s == 0x300) swap = v == 2 || v == 3;
  if (s == 0x500) swap = v != 0;
  const COLORREF first = fill.color & 0xFFFFFF, second = fill.gradColor2 & 0xFFFFFF;
  return swap ? std::pair{second, first} : std::pair{first, second};
}

CString CHtmlChartContext::GradientAttributes(const CBackground& fill, const CDRect& e) const {
  const CVmlPoint tl = ToVmlPoint(e.TopLeft()), br = ToVmlPoint(e.BottomRight());
  const auto line = [](CVmlPoint a, CVmlPoint b) { return FormatText("x1='%d' y1='%d' x2='%d' y2='%d'", a.x, a.y, b.x, b.y); };
  switch (fill.gradStyle & 0x7F00) {
    case 0x000: return line(tl, {tl.x, br.y});
    case 0x100: return line(tl, {br.x, tl.y});
    case 0x200: return line(tl, br);
    case 0x300: return line({br.x, tl.y}, {tl.x, br.y});
    case 0x400: {
      const CVmlPoint corners[] = {tl, {tl.x, br.y}, {br.x, tl.y}, br};
      const CVmlPoint c = corners[fill.gradVar & 3];
      const int32_t r = int32_t(std::hypot(double(br.x - tl.x), double(br.y - tl.y)) + 0.5);
      return FormatText("cx='%d' cy='%d' r='%d'", c.x, c.y, r);
    }
    default: {
      const int32_t r = std::max(br.x - tl.x, br.y - tl.y) / 2;
      return FormatText("cx='%d' cy='%d' r='%d'", (tl.x + br.x) / 2, (tl.y + br.y) / 2, r);
    }
  }
}

CDRect CHtmlChartContext::FillExtent(const CZTBoxStyle& style, const CDRect& rect) const {
  const DWORD scope = style.background.fillFlags & (CBackground::kAlignToField | CBackground::kAlignToBox);
  if (scope == 0 && m_chart) {
    CDRect chart = m_chart->GetBackgroundRect();
    ToPageRect(chart);
    return chart;
  }
  if (scope == CBackground::kAlignToBox && style.GetBox()) {
    CDRect box = style.GetBox()->GetRect(false);
    ToPageRect(box);
    return box;
  }
  return rect;
}

CString CHtmlChartContext::FillPaint(CString& defs, const CBackground& fill, const CDRect& extent) {
  switch (fill.style & 0x3F) {
    case CBackground::STYLE_SIMPLE: return ColorToHtml(ResolveAutoColour(fill.color));
    case CBackground::STYLE_GRADIENT: {
      const CString type = GradientTypeName(fill.gradStyle & 0x7F00);
      if (type.IsEmpty()) return {};
      const auto [a, b] = GradientColours(fill);
      const CString id = NewDefinitionId("fill");
      defs += u"<" + type + u" id='" + id + u"' gradientUnits='userSpaceOnUse' " + GradientAttributes(fill, extent) +
              u">" + GradientStops(a, b, IsBanded(fill)) + u"</" + type + u">\n";
      return u"url(#" + id + u")";
    }
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE: {
      CString name;
      if (!FillImageFile(fill, name)) return {};
      EscapeHtml(name, false);
      CDRect tile = extent;
      const char* aspect = IsFitted(fill) ? "xMidYMid meet" : "none";
      double width = 0.0, height = 0.0;
      if ((fill.style & 0x3F) == CBackground::STYLE_TEXTURE && ImageOf(fill)->getSize(width, height) && width > 0 &&
          height > 0) {
        tile = CDRect(extent.TopLeft(), CDSize{width, height});
        aspect = "none";
      }
      const CString id = NewDefinitionId("fill");
      const CString size = FormatText("width='%d' height='%d'", ToVmlUnits(tile.Width()), ToVmlUnits(tile.Height()));
      defs += u"<pattern id='" + id + u"' patternUnits='userSpaceOnUse' " + RectAttributes(tile) + u"><image href='" +
              name + u"' " + size + FormatText(" preserveAspectRatio='%s'/></pattern>\n", aspect);
      return u"url(#" + id + u")";
    }
    default: return {};
  }
}

bool CHtmlChartContext::WriteFill(CString& out, const CZTBoxStyle* style, const CDRect& rect, const WCHAR* extra) {
  out.Empty();
  if (!style) return false;
  const EBoxShape shape = style->IsDecorated() ? style->GetBoxShape() : SHAPE_RECTANGLE;
  NoteShapeUse(shape);
  CString indent, attributes;
  ShapeAttributes(indent, attributes, shape, rect, false);
  if (extra) attributes += CString(u" ") + extra;
  const CBackground& fill = style->background;
  const int kind = fill.style & 0x3F;
  if (!style->IsBackgroundEnabled() || kind < CBackground::STYLE_SIMPLE || kind > CBackground::STYLE_PICTURE) {
    // Nothing to paint; an interactive page still needs something to click.
    if (m_originShift && IsInteractive())
      out = indent + u"<path" + attributes + u" fill='#7f7fff' fill-opacity='0' name='SelectTranspRect'/>\n";
    return true;
  }
  CString defs;
  const CString paint = FillPaint(defs, fill, FillExtent(*style, rect));
  if (kind == CBackground::STYLE_PICTURE && IsFitted(fill))
    out = indent + u"<path" + attributes + u" fill='" + ColorToHtml(ResolveAutoColour(fill.color)) + u"'/>\n";
  out = defs + out + indent + u"<path" + attributes + u" fill='" + (paint.IsEmpty() ? CString(u"none") : paint) +
        u"'/>\n";
  return true;
}

bool CHtmlChartContext::FillImageFile(const CBackground& fill, CString& name) {
  IZtImage* image = ImageOf(fill);
  if (!IsUsable(image) || !m_chart) return false;
  if (const CString* known = m_photoKeeper.GetImageFile(image)) {
    name = *known;
    return true;
  }
  const EImgType own = image->getImgType();
  const CString file = ImageFileName(IsWebType(own) ? own : IMG_JPEG, FileTitle(image->getPath()));
  if (!WritePictureFile(image, file) || !m_photoKeeper.AddImageFile(image, file)) return false;
  name = file;
  return true;
}

bool CHtmlChartContext::WritePictureFile(const CString& folder, IZtImage* image, const CString& name) {
  if (!IsUsable(image) || name.IsEmpty()) return false;
  EImgType type = IsWebType(image->getImgType()) ? IMG_UNKNOWN : IMG_JPEG;
  IStream* stream = image->getStream(type, type == IMG_UNKNOWN);
  if (!stream) return false;
  bool written = false;
  CFile file;
  try {
    if (file.Open(folder + name, CFile::modeCreate | CFile::modeWrite)) {
      BYTE buffer[4096];
      ULONG read = 0;
      while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) file.Write(buffer, read);
      file.Close();
      written = true;
    }
  } catch (const CFileException&) {
    file.Abort();
  }
  stream->Release();
  return written;
}

void CHtmlChartContext::WriteIntermediateMark(CString& out, EBoxShape shape, const CDRect& rect) const {
  CString indent, attributes;
  ShapeAttributes(indent, attributes, shape, rect, true);
  out = indent + u"<path" + attributes + u" fill='#909090' fill-opacity='.7'/>\n";
}

COLORREF CHtmlChartContext::ResolveAutoColour(COLORREF colour) const {
  if (colour != CBackground::kNoColor) return colour & 0xFFFFFF;
  if (m_chart) {
    const CZTBoxStyle chartStyle(m_chart);
    if ((chartStyle.background.style & 0x3F) == CBackground::STYLE_SIMPLE &&
        chartStyle.background.color != CBackground::kNoColor)
      return chartStyle.background.color & 0xFFFFFF;
  }
  return CBackground::kWhite;
}

bool CHtmlChartContext::IsChartDefaultFill(COLORREF colour) const {
  if (!m_chart) return false;
  const CZTBoxStyle chartStyle(m_chart);
  const int kind = chartStyle.background.style & 0x3F;
  return chartStyle.IsBackgroundEnabled() && (kind == CBackground::STYLE_NONE || kind == CBackground::STYLE_SIMPLE) &&
         chartStyle.background.color == colour;
}
