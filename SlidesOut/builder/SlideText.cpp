// Styled text on slides, the template's body font, and text measured before it is placed, on a
// 96-dpi measuring context in place of PowerPoint's window.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CBackground.h"
#include "builder/CSlideBuilder.h"
#include "platform/FixedText.h"

using namespace slides;

namespace {

constexpr int kMeasureDpi = 96;
constexpr double kDefaultSize = 18, kDefaultTitleSize = 44;

int Alignment(const CTextStyle& style) {
  const int bits = style.align & 0x06;
  return bits == 0 ? kAlignLeft : bits == 2 ? kAlignRight : kAlignCentre;
}

void ApplyFont(CFontFormat& font, const CTextStyle& style) {
  const std::u16string_view face(style.font.lfFaceName);
  font.face = face.empty() ? CString(u"Arial") : CString(std::u16string(face).c_str());
  font.bold = style.font.lfWeight >= 600;
  font.italic = style.font.lfItalic != 0;
  font.underline = style.font.lfUnderline != 0;
  if ((style.members & CTextStyle::M_HEIGHT) && style.font.lfHeight != 0) font.size = std::abs(style.font.lfHeight);
  if (style.members & CTextStyle::M_COLOR) font.color = style.color & 0xFFFFFF;
}

std::vector<CString> SplitLines(const CString& text) {
  std::vector<CString> lines(1);
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.GetLength() && text[i + 1] == u'\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace

void CSlideBuilder::selectFont(const LOGFONT& font) {
  LOGFONT scaled = font;
  const int dpi = m_measure.GetDeviceCaps(LOGPIXELSY);
  scaled.lfHeight = -std::abs(font.lfHeight) * (dpi > 0 ? dpi : kMeasureDpi) / 72;
  if (std::u16string_view(scaled.lfFaceName).empty()) SetFixedText(scaled.lfFaceName, u"Arial");
  auto made = std::make_unique<CFont>();
  made->CreateFontIndirect(&scaled);
  m_measure.SelectObject(made.get());
  m_font = std::move(made);
}

CSize CSlideBuilder::extent(const CString& text) const { return m_measure.GetTextExtent(text.GetString(), text.GetLength()); }

bool CSlideBuilder::ApplyTextStyle(CShape* shape, const CString& text, const CTextStyle* style, bool setAlign, int align,
                                   bool setText) {
  CTextFrame& frame = shape->text;
  if (setText) frame.SetText(text);
  if (setAlign) frame.align = align;
  if (style) {
    if (frame.runs.empty()) frame.runs.emplace_back();
    for (auto& run : frame.runs) ApplyFont(run.font, *style);
  }
  return true;
}

bool CSlideBuilder::FillShapeText(const CString& text, CShape* shape, const CTextStyle* style, bool setAlign, int align,
                                  const std::vector<STextPart>* parts) {
  if (!parts) {
    ApplyTextStyle(shape, text, style, setAlign, align, true);
    // A title keeps the template's look: set as the master sets it, so every reader shows it.
    const bool title = shape->placeholder == CShape::kTitle || shape->placeholder == CShape::kCentreTitle;
    if (!style && title && m_bTemplate && m_design) {
      for (auto& run : shape->text.runs) {
        if (!m_design->TitleFace().IsEmpty()) run.font.face = m_design->TitleFace();
        if (m_design->TitleSize() > 0) run.font.size = m_design->TitleSize();
        if (m_design->HasTitleColour()) run.font.color = m_design->TitleColour();
      }
    }
  } else {
    // The pieces follow each other in the frame, each in its own style.
    shape->text.runs.clear();
    for (const auto& part : *parts) {
      CTextSpan run;
      if (part.tag == 0) run.kind = CTextSpan::kSlideNumber;
      else if (part.tag != 1 && !((part.tag >= 11 && part.tag <= 14) && !m_bInSubchart)) run.text = part.text;
      const int own = Alignment(part.style);
      const int h = m_nHeaderParts, f = m_nFooterParts;
      if (h == -1 && f >= 1) {
        if (f != 1 || align == kAlignCentre) align = own;
      } else if (f == -1 && h >= 1) {
        if (h != 1 || align == kAlignCentre) align = own;
      } else if (m_bBandAlign && ((h != 1 && f != 1) || align == kAlignCentre)) {
        align = own;
      }
      CTextStyle runStyle = part.style;
      if (m_bTemplate) {
        runStyle = m_templateStyle;
        if (m_bClampTemplateFont && std::abs(runStyle.font.lfHeight) > 12) runStyle.font.lfHeight = -12;
      }
      ApplyFont(run.font, runStyle);
      if (setAlign) shape->text.align = align;
      shape->text.runs.push_back(run);
      if (part.tag == 1) m_pageCountFields.push_back({shape, shape->text.runs.size() - 1, align, runStyle, setAlign});
    }
  }
  shape->height = BoundHeight(shape);
  return true;
}

void CSlideBuilder::ReadTemplateBodyFont(CSlide*, CTextStyle* style) {
  CTextStyle read(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT | CTextStyle::M_ITALIC |
                  CTextStyle::M_COLOR);
  read.font = LOGFONT{};
  const CString face = m_design && !m_design->BodyFace().IsEmpty() ? m_design->BodyFace() : CString(u"Arial");
  read.SetFaceName(face.GetString());
  const int size = m_design ? m_design->BodySize() : 0;
  read.font.lfHeight = -(size > 0 ? size : 12);
  read.font.lfWeight = 400;
  read.color = m_design ? m_design->BodyColour() : 0;
  if (style) *style = read;
  m_templateStyle = read;
}

bool CSlideBuilder::FitTextInBox(LOGFONT font, CString& text, int width, int& height) {
  selectFont(font);
  const int lineHeight = std::max(1, int(std::abs(font.lfHeight)));
  CString work = text;
  int lines = 0, consumed = 0, i = 0;
  bool cut = false;
  for (;;) {
    if (!(lines * lineHeight < height - lineHeight)) {
      cut = consumed < text.GetLength();
      if (cut) text = text.Left(consumed);
      break;
    }
    if (i >= work.GetLength()) {
      if (i > 0) ++lines;
      break;
    }
    ++i;
    if (extent(work.Left(i)).cx > width) {
      consumed += i;
      work = work.Mid(i);
      i = 0;
      ++lines;
    }
  }
  height = lines * lineHeight;
  return cut;
}

CSlideBuilder::CExtent CSlideBuilder::MeasureLines(const LOGFONT& font, const CString& text) {
  selectFont(font);
  CExtent size;
  for (const auto& line : SplitLines(text)) {
    const CSize line_ = extent(line);
    size.cx = std::max(size.cx, int(line_.cx));
    size.cy += int(line_.cy);
  }
  return size;
}

CSlideBuilder::CExtent CSlideBuilder::FitEntryText(const LOGFONT& font, CString& text, int width, const CString& suffix) {
  const int dpi = m_measure.GetDeviceCaps(LOGPIXELSY);
  const int pixels = width * (dpi > 0 ? dpi : kMeasureDpi) / 72;
  selectFont(font);
  // Ten dots measure one without the rounding of a single one.
  const double dot = std::max(1.0, extent(u"..........").cx / 10.0);
  CExtent last;
  for (int i = 1; i <= text.GetLength(); ++i) {
    const CSize piece = extent(text.Left(i));
    last = {int(piece.cx), int(piece.cy)};
    if (piece.cx <= pixels) continue;
    text = text.Left(i);
    if (suffix.IsEmpty()) return last;
    CString tail = u"..." + suffix;
    tail.Replace(u" ", u"");
    if (text.GetLength() > tail.GetLength()) {
      text = text.Left(text.GetLength() - tail.GetLength()) + tail;
    } else {
      tail = tail.Mid(3);
      if (text.GetLength() > tail.GetLength()) text = text.Left(text.GetLength() - tail.GetLength()) + tail;
      else text += tail;
    }
    return last;
  }
  const CSize whole = extent(text);
  last = {int(whole.cx), int(whole.cy)};
  const int gap = pixels - int(whole.cx);
  int dots = int(gap / dot);
  if ((gap - dots * dot) * 2 >= dot) ++dots;
  for (int n = 0; n < dots; ++n) text += u".";
  return last;
}

void CSlideBuilder::FormatShapeBatch(CSlide* slide, const CTextStyle* style) {
  for (int number = m_nBatchFirst + 1; number <= m_nBatchLast; ++number) {
    CShape* shape = slide->Item(number);
    if (!shape) continue;
    ApplyTextStyle(shape, CString(), style, false, 0, false);
    shape->text.wordWrap = false;
    shape->height = BoundHeight(shape);
  }
}

void CSlideBuilder::FormatEntryShapes(CSlide* slide, const CTextStyle* style, const int* count) {
  const int last = (count ? *count : m_nEntryShapes) + 2;
  for (int number = 3; number <= last; ++number) {
    CShape* shape = slide->Item(number);
    if (!shape) continue;
    ApplyTextStyle(shape, CString(), style, false, 0, false);
    shape->height = BoundHeight(shape);
    shape->text.wordWrap = false;
  }
}

void CSlideBuilder::ColourLinkShapes(CSlide* slide, const std::vector<int>* list) {
  CBackground background;
  CString picture;
  const bool read = m_data->GetTemplateBackground(background, picture);
  const COLORREF colour = read && background.color == 0xFF0000 ? 0x00FFFF : 0xFF0000;
  for (int number : list ? *list : m_linkShapes)
    if (CShape* shape = slide->Item(number + 2))
      for (auto& run : shape->text.runs) run.font.color = colour;
}

LOGFONT CSlideBuilder::frameFont(const CShape* shape) const {
  const bool title = shape->placeholder == CShape::kTitle || shape->placeholder == CShape::kCentreTitle;
  const CFontFormat font = shape->text.runs.empty() ? CFontFormat() : shape->text.runs.front().font;
  CString face = u"Arial";
  if (font.face) face = *font.face;
  else if (m_bTemplate && m_design && !m_design->BodyFace().IsEmpty()) face = m_design->BodyFace();
  LOGFONT log{};
  SetFixedText(log.lfFaceName, face.GetString());
  log.lfHeight = -int(std::lround(font.size > 0 ? font.size : title ? kDefaultTitleSize : kDefaultSize));
  log.lfWeight = font.bold.value_or(false) ? 700 : 400;
  log.lfItalic = font.italic.value_or(false);
  return log;
}

namespace {

// The frame's text with its paragraphs split, a slide number counted as two digits.
std::vector<CString> FrameLines(const CTextFrame& frame) {
  CString text;
  for (const auto& run : frame.runs) text += run.kind == CTextSpan::kSlideNumber ? CString(u"99") : run.text;
  text.Replace(u"\r\n", u"\n");
  text.Replace(u"\r", u"\n");
  text.Replace(u"\n", u"\r\n");
  return SplitLines(text);
}

}  // namespace

double CSlideBuilder::BoundHeight(const CShape* shape) {
  selectFont(frameFont(shape));
  const double width = (shape->width - 2 * CTextFrame::kInsetX) * kMeasureDpi / 72;
  double pixels = 0;
  for (const auto& line : FrameLines(shape->text)) {
    const CSize size = extent(line);
    const int lines = shape->text.wordWrap && width > 0 ? std::max(1, int(std::ceil(size.cx / width))) : 1;
    pixels += lines * double(size.cy);
  }
  return pixels * 72 / kMeasureDpi + 2 * CTextFrame::kInsetY;
}

double CSlideBuilder::BoundWidth(const CShape* shape) {
  selectFont(frameFont(shape));
  int widest = 0;
  for (const auto& line : FrameLines(shape->text)) widest = std::max(widest, int(extent(line).cx));
  return widest * 72.0 / kMeasureDpi;
}
