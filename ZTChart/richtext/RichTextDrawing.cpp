// Measuring and drawing rich text. The thread's document lays out at the screen's 96 pixels per
// inch; drawing scales that layout to the target's resolution and writes each piece of a line as
// device-context text in its run's font, so that pictures and metafiles hold real text records.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "richtext/RichFormats.h"
#include "ZTChart/richtext/RichHelper.h"
#include "richtext/RtfFormats.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/ReferenceDevice.h"
#include "vlx/XChDrawing.h"

namespace {

constexpr double kLayoutDpi = 96;
constexpr double kInsetTwips = 4;
// The largest device coordinate drawing goes to, as GDI bounds its own: a position or size
// beyond it is kept at it, so that no rectangle or text, however large, leaves the integers.
constexpr double kMaxCoordinate = 1 << 27;

int ToCoordinate(double v) { return static_cast<int>(std::lround(std::clamp(v, -kMaxCoordinate, kMaxCoordinate))); }

void PrepareForStyle(CAuxRichEdit& edit, const CTextStyle& style, const CString& rtf) {
  const CRichFormats formats = GetRichFormats(style);
  if (formats.HasCharacter()) edit.SetDefaultCharFormat(formats.character);
  edit.SetRTFText(rtf.GetString());
  if (formats.align) {
    edit.SetSel(0, -1);
    QTextBlockFormat block;
    block.setAlignment(*formats.align);
    edit.Selection().mergeBlockFormat(block);
  }
}

int LineCount(const QTextDocument& document) {
  int lines = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines += block.layout()->lineCount();
  return lines;
}

LOGFONT LogFontOf(const QTextCharFormat& format, double dpiY) {
  CTextStyle style;
  SetFromRichFormats(style, format, std::nullopt);
  LOGFONT font = style.font;
  if (!(style.members & CTextStyle::M_FACE_NAME)) SetFixedText(font.lfFaceName, u"Arial");
  const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 12;
  font.lfHeight = -static_cast<LONG>(std::lround(points * dpiY / 72));
  if (!font.lfWeight) font.lfWeight = 400;
  return font;
}

COLORREF ColourOf(const QTextCharFormat& format) {
  if (!format.hasProperty(QTextFormat::ForegroundBrush)) return 0;
  const QColor c = format.foreground().color();
  return COLORREF(c.red()) | (COLORREF(c.green()) << 8) | (COLORREF(c.blue()) << 16);
}

// Places layout pixels of the document onto the device.
struct CPlacement {
  double left, top, scaleX, scaleY;
  int X(double x) const { return ToCoordinate(left + x * scaleX); }
  int Y(double y) const { return ToCoordinate(top + y * scaleY); }
};

// One piece of a line in one format, cut at tabs and line breaks, which draw nothing themselves.
void DrawPiece(CDC& dc, const CPlacement& at, const QTextLine& line, double baseline, const QTextBlock& block,
               int from, int to, const QTextCharFormat& format, double dpiY) {
  CFont font;
  const LOGFONT logFont = LogFontOf(format, dpiY);
  font.CreateFontIndirect(&logFont);
  CFont* old = dc.SelectObject(&font);
  dc.SetTextColor(ColourOf(format));
  const QString text = block.text();
  int start = from;
  for (int i = from; i <= to; ++i) {
    if (i < to && text[i] != QChar('\t') && text[i] != QChar::LineSeparator) continue;
    if (i > start) {
      const std::u16string piece = text.mid(start, i - start).toStdU16String();
      const double x = line.cursorToX(start) + block.layout()->position().x();
      dc.ExtTextOut(at.X(x), at.Y(baseline), 0, nullptr, piece.c_str(), static_cast<UINT>(piece.size()));
    }
    start = i + 1;
  }
  dc.SelectObject(old);
}

void DrawDocument(const QTextDocument& document, CDC& dc, const CPlacement& at, double dpiY) {
  const UINT align = dc.SetTextAlign(TA_BASELINE);
  const int mode = dc.SetBkMode(TRANSPARENT);
  const COLORREF colour = dc.GetTextColor();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const double blockTop = document.documentLayout()->blockBoundingRect(block).top();
    QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int lineFrom = line.textStart(), lineTo = lineFrom + line.textLength();
      const double baseline = blockTop + layout->position().y() + line.y() + line.ascent();
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int from = std::max(fragment.position() - block.position(), lineFrom);
        const int to = std::min(fragment.position() + fragment.length() - block.position(), lineTo);
        if (from < to) DrawPiece(dc, at, line, baseline, block, from, to, fragment.charFormat(), dpiY);
      }
    }
  }
  dc.SetTextColor(colour);
  dc.SetBkMode(mode);
  dc.SetTextAlign(align);
}

}  // namespace

int CRichHelper::GetMaxWordLength() {
  CAuxRichEdit& edit = GetCurrentAuxiliaryRichWnd();
  QTextDocument& document = edit.Document();
  const QString text = document.toRawText();
  // Every run of spaces before another character becomes a line break, last first.
  std::vector<std::pair<int, int>> runs;
  int open = -1;
  for (int i = 0; i < static_cast<int>(text.size()) - 1; ++i) {
    if (text[i] == QChar(' ')) {
      if (open < 0) open = i;
    } else if (open >= 0) {
      runs.emplace_back(open, i);
      open = -1;
    }
  }
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    QTextCursor cursor(&document);
    cursor.setPosition(run->first);
    cursor.setPosition(run->second, QTextCursor::KeepAnchor);
    cursor.insertText(QString(QChar::LineSeparator));
  }
  document.setTextWidth(-1);
  return ToCoordinate(std::ceil(document.idealWidth()));
}

bool CRichHelper::GetRTFSize(const CTextStyle& style, const CString& rtf, CSize maximum, CSize& size, int* lines) {
  if (rtf.IsEmpty()) return false;
  int width = maximum.cx;
  const bool wraps = style.wordWrap != 0;
  if (wraps) {
    PrepareForStyle(GetAuxiliaryRichWnd(false), style, rtf);
    width = std::max(width, GetMaxWordLength());
  }
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(wraps);
  PrepareForStyle(edit, style, rtf);
  edit.SetWidth(width);
  const QTextDocument& document = edit.Document();
  const int natural = wraps ? width : ToCoordinate(std::ceil(document.idealWidth()));
  size = CSize(natural, ToCoordinate(std::ceil(document.size().height())));
  if (lines) *lines = LineCount(document);
  return true;
}

namespace {

// Draws into a rectangle of device pixels where an inch of the text takes the given pixels: the
// device's resolution, times the zoom when the text is shown larger or smaller. A layout width
// given in the screen's pixels takes the place of the rectangle's own.
void DrawAtResolution(CAuxRichEdit& edit, CDC& dc, double dpiX, double dpiY, const CRect& rect,
                      std::optional<double> layoutWidth = std::nullopt) {
  // Whole twips, as the control lays out in.
  const auto twips = [](LONG v, double dpi) { return std::floor(v * 1440.0 / dpi + 0.5); };
  const double left = twips(rect.left, dpiX) + kInsetTwips, right = twips(rect.right, dpiX) - kInsetTwips;
  const double top = twips(rect.top, dpiY);
  const double width = layoutWidth ? *layoutWidth : (right - left) * kLayoutDpi / 1440;
  edit.SetWidth(width);
  // Text that does not wrap keeps its lines, but its paragraphs are aligned within the rectangle,
  // as a formatted range is: a centred title stands in the middle of its band.
  QTextDocument& document = edit.Document();
  const bool widened = !edit.GetWordWrap() && width > std::ceil(document.idealWidth()) + 1;
  if (widened) document.setTextWidth(width);
  DrawDocument(document, dc, {left * dpiX / 1440, top * dpiY / 1440, dpiX / kLayoutDpi, dpiY / kLayoutDpi}, dpiY);
  if (widened) edit.SetWidth(width);
}

}  // namespace

void CRichHelper::DrawRTFText(CAuxRichEdit& edit, CDC* dc, CDC* target, const CRect& rect) {
  if (!dc) return;
  if (!target) target = dc;
  DrawAtResolution(edit, *dc, target->GetDeviceCaps(LOGPIXELSX), target->GetDeviceCaps(LOGPIXELSY), rect);
}

void CRichHelper::DrawRTFText(CDC* dc, bool wordWrap, const CString& rtf, const CRect& rect) {
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(wordWrap);
  if (rtf.IsEmpty()) edit.SetText(u"");
  else edit.SetRTFText(rtf.GetString());
  DrawRTFText(edit, dc, dc, rect);
}

namespace {

CRect Rounded(const CDRect& r) {
  const auto round = [](double v) { return static_cast<int>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate) + 0.5); };
  return CRect(round(r.left), round(r.top), round(r.right), round(r.bottom));
}

// The text as a metafile image at (0, 0) of the pixel rectangle's size.
std::unique_ptr<Gdiplus::Metafile> RecordText(CAuxRichEdit& edit, CDC& screen, const CRect& pixels) {
  const int w = pixels.right - pixels.left, h = pixels.bottom - pixels.top;
  const Gdiplus::RectF bounds(0, 0, Gdiplus::REAL(w * 100.0 * screen.GetDeviceCaps(HORZSIZE) / screen.GetDeviceCaps(HORZRES)),
                              Gdiplus::REAL(h * 100.0 * screen.GetDeviceCaps(VERTSIZE) / screen.GetDeviceCaps(VERTRES)));
  auto metafile = std::make_unique<Gdiplus::Metafile>(&screen, bounds, Gdiplus::MetafileFrameUnitGdi);
  {
    Gdiplus::Graphics recording(metafile.get());
    HDC dc = recording.GetHDC();
    CRichHelper::DrawRTFText(edit, dc, &screen, CRect(0, 0, w, h));
    recording.ReleaseHDC(dc);
  }
  return metafile;
}

constexpr int kMaxShadowCopies = 4096;

// A shadow offset that is not zero is at least one point.
double AtLeastAPoint(double v) {
  if (v == 0) return 0;
  return std::copysign(std::max(std::abs(v), 1.0 / 72), v);
}

Gdiplus::RectF Moved(const CDRect& r, double dx, double dy) {
  return Gdiplus::RectF(Gdiplus::REAL(r.left + dx), Gdiplus::REAL(r.top + dy), Gdiplus::REAL(r.right - r.left),
                        Gdiplus::REAL(r.bottom - r.top));
}

}  // namespace

CDRect CRichHelper::ABStoLP(Gdiplus::Graphics* g, const CDRect& rect, bool useDc, CDC* dc) {
  Gdiplus::Matrix world;
  g->GetTransform(&world);
  const double dpiX = useDc && dc ? dc->GetDeviceCaps(LOGPIXELSX) : g->GetDpiX();
  const double dpiY = useDc && dc ? dc->GetDeviceCaps(LOGPIXELSY) : g->GetDpiY();
  return {(rect.left + world.OffsetX()) * dpiX, (rect.top + world.OffsetY()) * dpiY, (rect.right + world.OffsetX()) * dpiX,
          (rect.bottom + world.OffsetY()) * dpiY};
}

void CRichHelper::DrawRTFShadow(CAuxRichEdit& edit, Gdiplus::Graphics* g, CDC& reference, const CDRect& rect,
                                const CShadowStyle& shadow, double scale, bool useDc) {
  const CRect pixels = Rounded(ABStoLP(g, rect, useDc, &reference));
  edit.SetFullTextColor(shadow.shadowColor);
  const std::unique_ptr<Gdiplus::Metafile> first = RecordText(edit, reference, pixels);
  edit.SetFullTextColor(shadow.hiliteColor);
  const std::unique_ptr<Gdiplus::Metafile> second = RecordText(edit, reference, pixels);
  const auto [rawX, rawY] = shadow.GetDisplacement();
  // The offsets come from files: one that is not a number draws no shadow.
  if (!std::isfinite(rawX) || !std::isfinite(rawY)) return;
  const double ox = AtLeastAPoint(rawX), oy = AtLeastAPoint(rawY);
  const int kind = shadow.style;
  int steps = 1;
  double stepX = ox, stepY = oy;
  if (kind != SHADOW_DROP) {
    // A copy per device pixel, but a long shadow spreads a bounded number of copies over its length.
    const double m = std::min(std::max(std::abs(ox) * g->GetDpiX(), std::abs(oy) * g->GetDpiY()) * scale,
                              double(kMaxShadowCopies));
    steps = m >= 1 ? static_cast<int>(m) : 0;
    if (steps > 0) stepX = ox / m, stepY = oy / m;
  }
  const int passes = kind == SHADOW_RAISED || kind == SHADOW_SUNKEN ? 2 : 1;
  for (int pass = 1; pass <= passes; ++pass) {
    const bool firstImage = kind == SHADOW_DROP || kind == SHADOW_CONTINUOUS_DROP || (kind == SHADOW_RAISED && pass == 1) ||
                            (kind == SHADOW_SUNKEN && pass == 2);
    const double sign = pass == 2 ? -1 : 1;
    for (int i = 1; i <= steps; ++i)
      g->DrawImage(firstImage ? first.get() : second.get(), Moved(rect, sign * i * stepX, sign * i * stepY));
  }
}

void CRichHelper::DrawRTFText(Gdiplus::Graphics* g, const CTextStyle& style, const CString& rtf, const CDRect& rect,
                              double scale, bool viaMetafile, const CShadowStyle* shadow) {
  if (!g) return;
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(style.wordWrap != 0);
  const auto load = [&] {
    if (!rtf.IsEmpty()) return PrepareForStyle(edit, style, rtf);
    edit.SetText(u"");
    edit.SetTextStyle(style);
  };
  load();
  CReferenceDevice screenDevice;
  CDC screen(&screenDevice);
  if (shadow && shadow->style != SHADOW_NONE) {
    DrawRTFShadow(edit, g, screen, rect, *shadow, scale, viaMetafile);
    load();  // the shadow recoloured the text
  }
  if (viaMetafile) {
    const std::unique_ptr<Gdiplus::Metafile> image = RecordText(edit, screen, Rounded(ABStoLP(g, rect, true, &screen)));
    g->DrawImage(image.get(), Moved(rect, 0, 0));
    return;
  }
  // The device context draws in device pixels: the rectangle goes through the graphics' whole
  // transform, and the text grows with it as the view's zoom does.
  Gdiplus::PointF corners[] = {{Gdiplus::REAL(rect.left), Gdiplus::REAL(rect.top)},
                               {Gdiplus::REAL(rect.right), Gdiplus::REAL(rect.bottom)},
                               {0, 0}, {1, 1}};
  if (g->TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, corners, 4) != Gdiplus::Ok) return;
  const double perInchX = corners[3].X - corners[2].X, perInchY = corners[3].Y - corners[2].Y;
  if (!(perInchX > 0) || !(perInchY > 0)) return;
  CRect pixels = Rounded(CDRect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y));
  ++pixels.right;
  // The lines are those of the rectangle at the screen's resolution, its last pixel included, as
  // the text was measured: the zoomed rectangle's rounding to device pixels must not break them
  // elsewhere.
  const double width = (double(corners[1].X) - corners[0].X) * kLayoutDpi / perInchX + 1 - 2 * kInsetTwips * kLayoutDpi / 1440;
  HDC dc = g->GetHDC();
  if (!dc) return;
  DrawAtResolution(edit, *dc, perInchX, perInchY, pixels, std::max(width, 0.0));
  g->ReleaseHDC(dc);
}

bool CRichHelper::PrepareRTFTextForPublish(const CTextStyle& style, CString& rtf, CSize size) {
  if (!style.wordWrap || rtf.IsEmpty()) return false;
  CAuxRichEdit& edit = GetAuxiliaryRichWnd(true);
  PrepareForStyle(edit, style, rtf);
  edit.SetWidth(size.cx);
  QTextDocument& document = edit.Document();
  document.documentLayout();  // lays the text out
  // The visual line of a character: its block and the line within the block's layout.
  const auto lineOf = [&](int position) {
    const QTextBlock block = document.findBlock(position);
    return std::make_pair(block.blockNumber(), block.layout()->lineForTextPosition(position - block.position()).lineNumber());
  };
  struct CChange {
    int from, to;
    bool breakLine;
  };
  std::vector<CChange> changes;
  const QString text = document.toRawText();
  const int length = edit.GetTextLength();
  int spaces = -1;
  for (int i = 0; i < length; ++i) {
    const QChar ch = text[i];
    if (ch == QChar(' ')) {
      if (spaces < 0) spaces = i;
      continue;
    }
    if (spaces >= 0) {
      if (ch == QChar::ParagraphSeparator) changes.push_back({spaces, i, false});
      else if (i > 0 && lineOf(i) != lineOf(i - 1)) changes.push_back({spaces, i, true});
      spaces = -1;
    }
  }
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    QTextCursor cursor(&document);
    cursor.setPosition(change->from);
    cursor.setPosition(change->to, QTextCursor::KeepAnchor);
    if (change->breakLine) cursor.insertBlock();
    else cursor.removeSelectedText();
  }
  edit.GetRTFText(rtf);
  return true;
}
