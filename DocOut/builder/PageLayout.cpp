// The page of the document: orientation, margins, header and footer distances, the height left
// for a chart below its title, the heading styles and the page background.
#include <algorithm>
#include <cmath>
#include <optional>

#include "CDocOut.h"
#include "DocStrings.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Font.h"
#include "platform/ooxml/Gradient.h"
#include "vlx/IPublishTargetInterfaces.h"

namespace {

constexpr int kPointsPerInch = 72;

// A measuring context in which one logical unit is one point.
void MakePointDC(CDC& dc) {
  dc.CreateCompatibleDC(nullptr);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(kPointsPerInch, kPointsPerInch);
  dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

LOGFONT PointFont(const CTextStyle& style) {
  LOGFONT font = style.font;
  if (std::u16string_view(font.lfFaceName).empty()) SetFixedText(font.lfFaceName, u"Arial");
  font.lfHeight = -std::abs(font.lfHeight);
  return font;
}

}  // namespace

void CDocOut::SetupPage() {
  if (!m_holder) return;
  docx::CPageSetup& page = m_document.page;
  const bool landscape = m_holder->IsLandscape();
  if (landscape != page.landscape) std::swap(page.pageWidth, page.pageHeight);
  page.landscape = landscape;
  m_pictureMode = m_holder->IsEmbeddedTypeZero();
  m_pageMode = !m_holder->IsWallPublishMode();
}

void CDocOut::LayoutPage() {
  if (!IsReady()) return;
  docx::CPageSetup& page = m_document.page;
  CPubMargins margins;
  if (m_holder->GetMargins(margins)) {
    page.leftMargin = margins.left * kPointsPerInch;
    page.rightMargin = margins.right * kPointsPerInch;
    page.footerDistance = margins.bottom * kPointsPerInch;
    page.headerDistance = margins.top * kPointsPerInch;
  }
  m_bodyLeft = page.leftMargin;
  m_bodyTop = page.topMargin;
  m_bodyWidth = page.pageWidth - page.leftMargin - page.rightMargin;
  m_bodyHeight = page.pageHeight - page.topMargin - page.bottomMargin;
  m_headerReserve = page.headerDistance;
  m_footerReserve = page.footerDistance;
  computeTitleReserve();
  m_bodyHeight -= 50;
  // A page too low for any chart grows until an inch (or half of one) is left.
  if (m_bodyHeight <= 0) {
    page.pageHeight += 72 - m_bodyHeight;
    m_bodyHeight = 36;
  } else if (m_bodyHeight < 72) {
    page.pageHeight += 71;
  }
}

void CDocOut::computeTitleReserve() {
  CDC dc;
  MakePointDC(dc);
  // The tallest title, header and footer of the recorded pages, in inches.
  double recordedTitle = 0, recordedHeader = 0, recordedFooter = 0;
  IWordPublishInterface* word = m_holder->GetWordPublishInterface();
  if (word) word->GetMaxHeightInfo(nullptr, recordedTitle, recordedHeader, recordedFooter);
  CTextStyle titleFont;
  m_holder->GetTitleFont(titleFont);
  m_titleHeight = GetTextLineHeight(titleFont, &dc);
  int lines = 1;
  if (m_titleHeight != 0 && word) {
    CFont font;
    const LOGFONT logFont = PointFont(titleFont);
    font.CreateFontIndirect(&logFont);
    dc.SelectObject(&font);
    for (const SSubchartPage& page : m_pages) {
      CString name;
      m_holder->GetSubchartDisplayName(page.subChart, name);
      lines = std::max(lines, word->GetCountString(&dc, name.GetString(), int(std::lround(m_bodyWidth))));
    }
  }
  m_titleHeight = std::max(m_titleHeight, recordedTitle * kPointsPerInch);
  if (lines > 1) m_titleHeight *= lines;
  m_bodyHeight -= m_titleHeight;
  m_headerReserve = std::max(m_headerReserve, recordedHeader * kPointsPerInch);
  m_footerReserve = std::max(m_footerReserve, recordedFooter * kPointsPerInch);
  m_bodyHeight -= m_headerReserve + m_footerReserve;
}

int CDocOut::GetTextLineHeight(const CTextStyle& style, CDC* dc) {
  const int height = style.font.lfHeight;
  if (height >= 0 || !dc) return height;
  CFont font;
  const LOGFONT logFont = PointFont(style);
  font.CreateFontIndirect(&logFont);
  CFont* was = dc->SelectObject(&font);
  const CSize extent = dc->GetTextExtent(u"Ag", 2);
  dc->SelectObject(was);
  if (extent.cy <= 0) return std::abs(height) * 3 / 2;
  return std::max(std::abs(height), int(extent.cy));
}

double CDocOut::MeasureLineHeight(CTextStyle style) {
  // A style without a size is written in the document's default of 10 points.
  if (!(style.members & CTextStyle::M_HEIGHT) || style.font.lfHeight == 0) style.font.lfHeight = 10;
  style.font.lfHeight = -std::abs(style.font.lfHeight);
  CDC dc;
  MakePointDC(dc);
  return GetTextLineHeight(style, &dc);
}

void CDocOut::SetupHeadingStyles() {
  if (!IsReady()) return;
  auto heading = [this](int level, const CTextStyle& style) {
    docx::CHeadingStyle& made = m_document.headings[level];
    made.font = TextFormat(style);
    made.centred = true;
    return &made;
  };
  CTextStyle style;
  m_holder->GetTitleFont(style);
  docx::CHeadingStyle* first = heading(1, style);
  first->noSpaceBefore = true;
  first->pageBreakBefore = true;
  const int levels = std::min(m_holder->GetMaxContentsLevel(), 2);
  if (levels >= 1) {
    CTextStyle contents;
    m_holder->GetContents1Font(contents);
    heading(3, contents);
  }
  if (levels >= 2) {
    CTextStyle contents;
    m_holder->GetContents2Font(contents);
    heading(4, contents);
  }
}

void CDocOut::SetBackground() {
  if (!IsReady()) return;
  CProgressStep step(*this, DocString(IDS_WORD_SET_BACKGROUND), false);
  CBackground record;
  CString picture;
  m_holder->GetTemplateBackground(record, picture);
  m_document.background = pageFill(record, picture);
}

std::optional<docx::CPageFill> CDocOut::pageFill(const CBackground& record, const CString& picture) {
  docx::CPageFill fill;
  const bool coloured = record.style != CBackground::STYLE_NONE && record.color != CBackground::kNoColor;
  if (coloured) fill.color = record.color & 0xFFFFFF;
  switch (record.style) {
    case CBackground::STYLE_GRADIENT:
      if (record.gradType != 0 && record.gradType != 0x8000) return std::nullopt;
      fill.kind = docx::CPageFill::kGradient;
      fill.gradientStyle = ooxml::GradientStyleFromCode(record.gradStyle);
      fill.variant = ooxml::GradientVariant(fill.gradientStyle, record.gradVar) + 1;
      fill.twoColours = record.gradType == 0x8000;
      fill.color2 = record.gradColor2 & 0xFFFFFF;
      fill.degree = ((record.gradColor2 >> 16) & 0xFF) / 255.0;
      break;
    case CBackground::STYLE_TEXTURE:
    case CBackground::STYLE_PICTURE:
      // Without a readable picture the page takes the record's colour.
      if (picture.IsEmpty()) break;
      fill.media = addMedia(picture);
      if (fill.media >= 0)
        fill.kind = record.style == CBackground::STYLE_TEXTURE ? docx::CPageFill::kTexture : docx::CPageFill::kPicture;
      break;
    case CBackground::STYLE_NONE:
    case CBackground::STYLE_SIMPLE: break;
    default: return std::nullopt;
  }
  return fill;
}
