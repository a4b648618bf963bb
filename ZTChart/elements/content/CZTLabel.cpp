// Measuring and placing a label in its cell.
#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <vector>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "vlx/IPUPicture.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/gdi/StringFormat.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

using namespace Gdiplus;

namespace {

constexpr REAL kWrapLayoutHeight = 10000.0f;
constexpr double kExtraWidthFactor = 0.4;
constexpr double kExtTextFactor = 1.03;
// Bisection of the line-limit search stops at this width difference, in inches.
constexpr double kWidthPrecision = 0.001;
constexpr int kNarrowingTrials = 5;
constexpr float kNarrowing = 0.9f;
// A picture that cannot tell its size: 20 x 25 points.
constexpr double kDefaultPictureWidth = 20.0 / 72;
constexpr double kDefaultPictureHeight = 25.0 / 72;
constexpr double kTiny = 1e-6;

// What a text meter hangs on: the font and the format that the text style gives, and the
// reference screen's resolution.
struct CMeterKey {
  std::array<WCHAR, LF_FACESIZE> face{};
  LONG height = 0;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  uint8_t align = 0;
  bool wraps = false;
  double dpi = 0.0;

  explicit CMeterKey(const CTextStyle& style)
      : height(std::abs(style.font.lfHeight)), bold(style.font.lfWeight >= 700),
        italic(style.font.lfItalic), underline(style.font.lfUnderline), strikeOut(style.font.lfStrikeOut),
        align(style.align & 30), wraps(style.wordWrap != 0), dpi(CReferenceDevice::Dpi()) {
    std::copy(std::begin(style.font.lfFaceName), std::end(style.font.lfFaceName), face.begin());
  }
  bool operator==(const CMeterKey&) const = default;
};

// Measures texts in inches on the reference screen with one font and format.
class CTextMeter {
public:
  explicit CTextMeter(const CTextStyle& style)
      : m_key(style),
        m_graphics(&m_screen),
        m_font(style.font.lfFaceName, static_cast<REAL>(std::abs(style.font.lfHeight)), CChartDrawing::GetFontStyle(style.font),
               UnitPoint),
        m_format(CChartDrawing::GetStringFormat(style, nullptr, true, -1, false)) {
    m_graphics.SetPageUnit(UnitInch);
    m_zero = Unbounded(u"0");
  }
  CTextMeter(const CTextMeter&) = delete;
  CTextMeter& operator=(const CTextMeter&) = delete;

  // The meter of the style. A chart's labels share few styles, so the meters of the latest
  // styles are kept rather than made for every text.
  static CTextMeter& For(const CTextStyle& style) {
    constexpr size_t kKept = 16;
    // The most recent last.
    thread_local std::vector<std::unique_ptr<CTextMeter>> kept;
    const CMeterKey key(style);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      if (!((*it)->m_key == key)) continue;
      if (it != kept.rbegin()) std::rotate(std::prev(it.base()), it.base(), kept.end());
      return *kept.back();
    }
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back(std::make_unique<CTextMeter>(style));
    return *kept.back();
  }

  // The bounds of "0", which pad a line and floor its height.
  const RectF& Zero() const { return m_zero; }
  RectF Unbounded(std::u16string_view text) const {
    RectF bounds;
    m_graphics.MeasureString(text.data(), static_cast<int>(text.size()), &m_font, PointF(0, 0), m_format.get(), &bounds);
    return bounds;
  }
  struct Trial {
    double width = 0;
    RectF bounds;
    int lines = 1;
  };
  Trial At(std::u16string_view text, double width) const {
    Trial trial{width, {}, 0};
    m_graphics.MeasureString(text.data(), static_cast<int>(text.size()), &m_font, RectF(0, 0, static_cast<REAL>(width), kWrapLayoutHeight),
                             m_format.get(), &trial.bounds, nullptr, &trial.lines);
    return trial;
  }
  double WordWidth(std::u16string_view text) {
    return CChartDrawing::GetWordWidth(&m_graphics, &m_font, CString(text), m_format.get());
  }

private:
  CMeterKey m_key;
  CReferenceDevice m_screen;
  Graphics m_graphics;
  Font m_font;
  std::unique_ptr<StringFormat> m_format;
  RectF m_zero;
};

// Widens the layout until the text takes no more than `limit` lines, then narrows it again as far
// as the limit allows.
CTextMeter::Trial fitLines(const CTextMeter& meter, std::u16string_view text, CTextMeter::Trial first, int limit) {
  double lo = first.width;
  int loLines = first.lines;
  CTextMeter::Trial kept = meter.At(text, (first.lines / limit + 1) * first.width);
  while (kept.lines < limit && loLines > limit && kept.width - lo > kWidthPrecision) {
    const CTextMeter::Trial mid = meter.At(text, (lo + kept.width) / 2);
    if (mid.lines > limit) {
      lo = mid.width;
      loLines = mid.lines;
    } else {
      kept = mid;
    }
  }
  for (int i = 0; i < kNarrowingTrials; ++i) {
    const CTextMeter::Trial narrower = meter.At(text, kept.width * kNarrowing);
    if (narrower.lines > limit) break;
    kept = narrower;
  }
  return kept;
}

// Whether Trim would take something off either end.
bool hasOuterSpace(std::u16string_view text) {
  constexpr std::u16string_view kSpaces = u" \t\r\n\v\f";
  return !text.empty() && (kSpaces.find(text.front()) != kSpaces.npos || kSpaces.find(text.back()) != kSpaces.npos);
}

bool readItemValue(vlxl6::ILSItem* item, XVariant& value) {
  auto* data = vlx::XCast<XObject>(item);
  return data && data->GetValue(&value);
}

}  // namespace

short CZTLabel::m_iStLabelOrderOrigin = 0;

namespace {
XPtr<vlxl6::ILSItem>& SharedEditItem() {
  static XPtr<vlxl6::ILSItem> item;
  return item;
}
}  // namespace

void CZTLabel::SetEditItem(vlxl6::ILSItem* item) { SharedEditItem() = XPtr<vlxl6::ILSItem>(item); }

vlxl6::ILSItem* CZTLabel::GetEditElemLSItem() const { return GetEditMode() ? SharedEditItem().get() : nullptr; }

CDSize CZTLabel::GetTextSize(double width, std::u16string_view text, const CString& caption, const CTextStyle& style, int& lines) {
  lines = 1;
  CTextMeter& meter = CTextMeter::For(style);
  const RectF zero = meter.Zero();
  const double pad = kExtraWidthFactor * zero.Width;
  if (!caption.IsEmpty()) {
    const RectF bounds = meter.Unbounded((caption + u" ").str());
    extras().labelSize = CDSize(bounds.Width, bounds.Height);
  }
  const double captionWidth = GetLabelSize().cx;
  // Most texts have nothing to trim, and need no copy.
  CString copy;
  std::u16string_view trimmed = text;
  if (hasOuterSpace(text)) {
    copy = CString(text);
    trimmed = copy.Trim().str();
  }
  CDSize size;
  if (style.wordWrap == 0) {
    const RectF bounds = meter.Unbounded(trimmed);
    size = CDSize(pad + bounds.Width, bounds.Height);
  } else {
    const double widest = meter.WordWidth(trimmed) + pad;
    const double available = width - captionWidth;
    CTextMeter::Trial trial = meter.At(trimmed, available > 0 && available >= widest ? available : widest);
    if (style.wordWrap >= 2 && trial.lines > style.wordWrap) trial = fitLines(meter, trimmed, trial, style.wordWrap);
    lines = trial.lines;
    size = CDSize(trial.bounds.Width, trial.bounds.Height);
  }
  size.cx += captionWidth;
  if (GetZTChart() && GetZTChart()->IsExtTextMode()) size = CDSize(size.cx * kExtTextFactor, size.cy * kExtTextFactor);
  size.cy = std::max(size.cy, static_cast<double>(zero.Height));
  return size;
}

void CZTLabel::GetTextStyle(CTextStyle& style) const {
  if (GetLSItem()) GetLSItem()->GetStyle(&style);
}

void CZTLabel::GetTextShadow(CShadowStyle& style) const {
  if (GetLSItem()) GetLSItem()->GetStyle(&style);
}

CDSize CZTLabel::GetItemSize(bool& multiLine, double width, ILayoutInfo* /*info*/) {
  CTextStyle style;
  GetTextStyle(style);
  if (style.wordWrap && GetZTBox()) GetZTBox()->SetWrappedFields(true);
  XVariant value;
  const bool isText = readItemValue(GetLSItem(), value) && value.Tag() == XVariant::kText && *value.GetText();
  int lines = 1;
  m_textSize = GetTextSize(width, isText ? value.GetText() : u"|", CString(), style, lines);
  CShadowStyle shadow;
  GetTextShadow(shadow);
  addShadowAndBorders(shadow, true);
  stretchTo(width);
  multiLine = lines > 1;
  return m_size;
}

CDSize CZTLabel::measurePicture(const CZtImageStyle* style, vlxpu::IPUPicture* picture, const CShadowStyle& shadow,
                                CDSize* textSize, CDSize* size, bool keepShadowMargins) {
  const CDSize fallback(kDefaultPictureWidth, kDefaultPictureHeight);
  if (!style) {
    if (textSize) *textSize = fallback;
    if (size) *size = fallback;
    return fallback;
  }
  const CDSize rect(style->rect.right - style->rect.left, style->rect.bottom - style->rect.top);
  CDSize result = style->sizeMode == 1 ? fallback : rect;
  double width = 0.0, height = 0.0;
  if (picture && picture->GetImage() && style->sizeMode == 1 && picture->GetNaturalSize(width, height))
    result = CDSize(width * style->scale.first / 100, height * style->scale.second / 100);
  if (!textSize && !size) return result;
  CBoxStyle frame;
  frame.style = style->style;
  const double border = CZTShape::GetBorderWidth(frame);
  const CDSize framed(result.cx + 2 * border, result.cy + 2 * border);
  if (textSize) *textSize = framed;
  if (size) {
    const CDRect picturedArea(0, 0, framed.cx, framed.cy);
    CDRect shadowed = picturedArea;
    *size = framed;
    if (CChartDrawing::GetShadowRect(shadowed, shadow)) {
      if (keepShadowMargins)
        setShadowMargins(CDRect(std::min(0.0, shadowed.left), std::min(0.0, shadowed.top),
                                std::max(0.0, shadowed.right - framed.cx), std::max(0.0, shadowed.bottom - framed.cy)));
      CDRect both;
      both.UnionRect(picturedArea, shadowed);
      *size = both.Size();
    }
  }
  return result;
}

void CZTLabel::alignPicture(const CZtImageStyle& style, const CDSize& measured) {
  // Bits 1 and 2: 2 right, 6 centre, else left; bits 3 and 4: 8 bottom, 24 centre, else top.
  auto shift = [](int bits, int far, int centre, double excess) {
    return bits == far ? excess : bits == centre ? excess / 2 : 0.0;
  };
  const double wider = m_textSize.cx - measured.cx;
  if (wider > kTiny) {
    m_textOrigin.x += shift(style.align & 6, 2, 6, wider);
    m_textSize.cx = measured.cx;
  }
  const double taller = m_textSize.cy - measured.cy;
  if (taller > kTiny) {
    m_textOrigin.y += shift(style.align & 24, 8, 24, taller);
    m_textSize.cy = measured.cy;
  }
}

CDSize CZTLabel::addShadowAndBorders(const CShadowStyle& shadow, bool borders) {
  m_size = m_textSize;
  CDRect shadowed(0, 0, m_textSize.cx, m_textSize.cy);
  if (CChartDrawing::GetShadowRect(shadowed, shadow)) {
    setShadowMargins(CDRect(std::min(0.0, shadowed.left), std::min(0.0, shadowed.top),
                            std::max(0.0, shadowed.right - m_textSize.cx), std::max(0.0, shadowed.bottom - m_textSize.cy)));
    CDRect both;
    both.UnionRect(CDRect(0, 0, m_textSize.cx, m_textSize.cy), shadowed);
    m_size = both.Size();
  }
  if (borders && HasRightBorder()) m_size.cx += 0.5 * GetRightBorderWidth();
  if (borders && HasLeftBorder()) m_size.cx += 0.5 * GetLeftBorderWidth();
  return m_size;
}

void CZTLabel::stretchTo(double width) {
  if (width <= m_size.cx) return;
  m_textSize.cx += width - m_size.cx;
  m_size.cx = width;
}

void CZTLabel::SetItemRect(const CDRect& rect) {
  const CDRect margins = shadowMargins();
  m_size = rect.Size();
  m_textSize = CDSize(m_size.cx - (margins.right - margins.left), m_size.cy - (margins.bottom - margins.top));
  m_origin = rect.TopLeft();
  m_textOrigin = CDPoint(rect.left - margins.left, rect.top - margins.top);
}

void CZTLabel::SetItemHeight(double height) {
  m_size.cy = height;
  const CDRect margins = shadowMargins();
  m_textSize.cy = height - (margins.bottom - margins.top);
}

void CZTLabel::ExtendHorSize(double by) {
  m_size.cx += by;
  m_textSize.cx += by;
}

CDRect CZTLabel::GetDrawRect() const {
  CZTBox* box = GetZTBox();
  return box ? box->GetFieldRect(this) : CDRect(m_origin, m_size);
}

bool CZTLabel::PtIn(const CDPoint& point, CViewInfo* /*vi*/) { return GetDrawRect().PtInRect(point); }

bool CZTLabel::InRect(const CDRect& rect, CViewInfo* /*vi*/) {
  CDRect drawn;
  GetEditRect(drawn);
  return rect.PtInRect(drawn.TopLeft()) && rect.PtInRect(drawn.BottomRight());
}

CZTLabel* CZTLabel::GetNext() {
  CZTBox* box = GetZTBox();
  return box ? box->GetNextLabelOrField(this, true, nullptr, nullptr, 0, true) : nullptr;
}

CZTLabel* CZTLabel::GetPrev() {
  CZTBox* box = GetZTBox();
  return box ? box->GetPrevLabelOrField(this, true, nullptr, nullptr, 0, true) : nullptr;
}

CZTEditor* CZTLabel::CreateEditor(IElementView* view) { return view ? view->CreateEditor(this, eekField) : nullptr; }
