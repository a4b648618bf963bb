#include "files/earliest/CChartContents.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CNameStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "files/earliest/CPositionTree.h"
#include "files/earliest/CRecordShapes.h"
#include "files/earliest/PaperSizes.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

namespace ZTX {
namespace {

constexpr WORD kAttributesOpen = 0x4010, kAttributesClose = 0x6010;

template <class Style, EXProperty Kind>
void apply(const CReadState& state, const Style& style, vlx::XObj* target) {
  XPropAuto<CPropT<Style, Kind>> property(0);
  static_cast<Style&>(property) = style;
  state.Apply(&property, target);
}

CString ansi(const std::string& text) {
  CString wide;
  MultiByteToWide(text, CP_ACP, wide);
  return wide;
}

}  // namespace

void CChartContents::contentsFirstWalk(const CRecord& record) {
  if (record.tag == kAttributesOpen) m_state.ResetDefaultText();
  if (record.tag != 0x61) return;
  CTextAttributes single;
  single.Take(m_state, record);
  if (Word(record, 6) != 0) return;
  const CTextStyle& got = single.text;
  CTextStyle& text = m_state.defaultText;
  if (got.members & CTextStyle::M_WEIGHT) {
    text.font.lfWeight = got.font.lfWeight, text.font.lfItalic = got.font.lfItalic;
    text.font.lfUnderline = got.font.lfUnderline, text.font.lfStrikeOut = got.font.lfStrikeOut;
  }
  if (got.members & CTextStyle::M_FACE_NAME) text.SetFaceName(FixedTextView(got.font.lfFaceName));
  if (got.members & CTextStyle::M_CHAR_SET) text.font.lfCharSet = got.font.lfCharSet;
  if (got.members & CTextStyle::M_COLOR) text.color = got.color;
  if (got.members & CTextStyle::M_ALIGN) text.align = got.align;
  if (got.members & CTextStyle::M_HEIGHT) text.font.lfHeight = got.font.lfHeight;
}

void CChartContents::Contents(const CRecord& record) {
  if (m_state.walk == 0) return contentsFirstWalk(record);
  if (m_state.walk != 1) return;
  XChSubChart* own = m_state.subChart.get();
  switch (record.tag) {
    case kAttributesOpen: m_attributes.Clear(); break;
    case 0x61: takeAttribute(record); break;
    case kAttributesClose: applyTextDefaults(); break;
    case 0x20: chartRecord(record); break;
    case 0x21: {
      const double product = double(Word(record, 4)) * Word(record, 6);
      m_state.unit = 100.0 / (product == 0 || Word(record, 2) != 0 ? 14400.0 : product);
      break;
    }
    case 0x22: pageSetup(record); break;
    case 0x23: NeedsLength(record, 10); break;
    case 0x24: m_state.titleWord = Word(record, 0); break;
    case 0x52: NeedsLength(record, 2); break;
    case 0x53: boxDefault(record, nullptr); break;
    case 0x95: boxDefault(record, own); break;
    case 0x54: spacingDefault(record); break;
    case 0x56: {
      CLineStyle line = LineOf(record, m_state.unit);
      line.lineKind = line.style == LINE_NONE ? 1 : 2;
      if (line.style == LINE_NONE) line.style = LINE_SOLID;
      line.members |= CLineStyle::M_LINE_KIND;
      setDefault<CLineStyle, XP_LINE>(line, true, nullptr);
      break;
    }
    case 0x84: {
      NeedsFixedSize(record);
      fillDefault(FillOf(record, 4, 8), nullptr);
      break;
    }
    case 0x89: printerSettings(record); break;
    case 0x91: NeedsFixedSize(record); break;
    case 0x92: shadowDefault(record, false, nullptr); break;
    case 0x93: shadowDefault(record, true, nullptr); break;
    case 0x96: shadowDefault(record, false, own); break;
    case 0x94: {
      CLineStyle line(0);
      if (ArrowOf(record, m_state.unit, line)) setDefault<CLineStyle, XP_LINE>(line, true, nullptr);
      break;
    }
    case 0x98: {
      NeedsFixedSize(record);
      XPropAuto<CPropT<CProjectStyle, XP_PROJECT>> style(CProjectStyle::M_AUTO_RECALC_OFF);
      style.autoRecalcOff = Word(record, 2) != 0;
      m_state.Apply(&style, m_state.project);
      break;
    }
    case 0x9B: pageScale(record); break;
    case 0xA1:
    case 0xA2:
      if (const CBackground* fill = m_state.Background(Dword(record, 0)))
        fillDefault(*fill, record.tag == 0xA2 ? own : nullptr);
      break;
    case 0xA8:
      // A size record too short to hold its size starts no block.
      if (record.length < 4) m_reports.Drop();
      else m_reports.Start(Dword(record, 0), static_cast<size_t>(m_state.streamEnd - (record.body + record.length)));
      break;
    case 0xA7: m_reports.Append(record.body, record.length); break;
    case 0x6003: applyPageStyle(); break;
    default: break;
  }
}

// The name-format id counts at once; every other attribute waits for the group's close.
void CChartContents::takeAttribute(const CRecord& record) {
  m_attributes.Take(m_state, record);
  if (m_attributes.id != 8 || Word(record, 6) != 0) return;
  XPropAuto<CPropT<CNameStyle, XP_NAME>> name(CNameStyle::M_NAME_FORMAT);
  name.nameFormat = KeptRange(static_cast<int32_t>(m_attributes.value));
  vlxutils::SetProjectDefault(m_state.project, &name);
}

void CChartContents::applyTextDefaults() {
  XPropAuto<CPropT<CShadowStyle, XP_TEXT_SHADOW>> shadow(0);
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(0);
  static_cast<CShadowStyle&>(shadow) = m_attributes.shadow;
  static_cast<CTextStyle&>(text) = m_attributes.text;
  if (shadow.members) CTextAttributes::Direct(shadow);
  for (XProperty* property : {static_cast<XProperty*>(&text), static_cast<XProperty*>(&shadow)}) {
    if (!property->GetMembers()) continue;
    vlxutils::SetProjectDefault(m_state.project, property);
    m_state.ChartDefault(property, true);
  }
  m_attributes.Clear();
}

template <class Style, EXProperty Kind>
void CChartContents::setDefault(const Style& style, bool chartDesignToo, vlx::XObj* ownTarget) {
  XPropAuto<CPropT<Style, Kind>> property(0);
  static_cast<Style&>(property) = style;
  if (ownTarget) m_state.ApplyAsMaster(&property, ownTarget);
  else m_state.ChartDefault(&property, chartDesignToo);
}

void CChartContents::boxDefault(const CRecord& record, vlx::XObj* ownTarget) {
  setDefault<CBoxStyle, XP_BOX>(FrameOf(record), false, ownTarget);
}

void CChartContents::shadowDefault(const CRecord& record, bool line, vlx::XObj* ownTarget) {
  const CShadowStyle shadow = ShadowOf(record, m_state.unit);
  if (line) setDefault<CShadowStyle, XP_LINE_SHADOW>(shadow, true, ownTarget);
  else setDefault<CShadowStyle, XP_BOX_SHADOW>(shadow, false, ownTarget);
}

void CChartContents::fillDefault(const CBackground& fill, vlx::XObj* ownTarget) {
  CBoxStyle box(CBoxStyle::M_BACKGROUND);
  box.background = fill;
  setDefault<CBoxStyle, XP_BOX>(box, false, ownTarget);
}

// The chart record: header and footer heights, the project's number formats, the sub-chart's
// fill and group distance, all in master-page mode.
void CChartContents::chartRecord(const CRecord& record) {
  NeedsFixedSize(record);
  NeedsLength(record, 34);
  m_state.project->SetMode(2);
  bandHeights(Long(record, 24), {1, 3});
  bandHeights(Long(record, 28), {4, 6});
  numberDefaults(record);
  CBoxStyle box(CBoxStyle::M_BACKGROUND);
  box.background.SetStyle(CBackground::STYLE_SIMPLE);
  if (Word(record, 32) < 0x45) box.background.color = Colour(record, 16);
  apply<CBoxStyle, XP_BOX>(m_state, box, m_state.subChart.get());
  if (Long(record, 20) >= 0) {
    CSpacingStyle spacing(CSpacingStyle::M_GRP_DISTANCE);
    spacing.grpDistance = m_state.Length(Long(record, 20));
    apply<CSpacingStyle, XP_SPACING>(m_state, spacing, m_state.subChart.get());
  }
  m_state.project->SetMode(m_state.savedMode);
}

void CChartContents::bandHeights(int32_t height, std::initializer_list<LONG> titles) {
  if (height == 0 || !m_state.subChart) return;
  CSubTitleStyle style(CSubTitleStyle::M_WIDTH);
  style.width = m_state.Length(std::abs(height));
  for (LONG number : titles) {
    XPtr<XChSubTitle> title;
    if (m_state.subChart->GetSubTitle(number, &title)) apply<CSubTitleStyle, XP_SUBTITLE>(m_state, style, title.get());
  }
}

template <class Style>
void separators(const CRecord& record, Style& style) {
  auto one = [&](size_t at) { return ansi(std::string(1, static_cast<char>(record.body[at]))); };
  if (record.body[9] != 0) style.SetThousandSep(one(9).str()), style.members |= Style::M_THOUSAND_SEP;
  if (record.body[8] != 0) style.SetDecimalSep(one(8).str()), style.members |= Style::M_DECIMAL_SEP;
  if (Short(record, 12) > 0) style.numDigits = Short(record, 12), style.members |= Style::M_NUM_DIGITS;
}

void CChartContents::numberDefaults(const CRecord& record) {
  XPropAuto<CPropT<CAmountStyle, XP_AMOUNT>> amount(0);
  separators(record, amount);
  if (amount.members) vlxutils::SetProjectDefault(m_state.project, &amount);
  XPropAuto<CPropT<CMoneyStyle, XP_MONEY>> money(0);
  separators(record, money);
  if (record.body[4] != 0) {
    size_t length = 0;
    while (length < 4 && record.body[4 + length] != 0) ++length;
    money.SetCurrencySymbol(ansi(std::string(reinterpret_cast<const char*>(record.body + 4), length)).str());
    money.members |= CMoneyStyle::M_CURRENCY_SYMBOL;
  }
  const bool after = Word(record, 10) != 0;
  money.negativeOrder = after ? 2 : 5, money.positiveOrder = after ? 0 : 1;
  money.members |= CMoneyStyle::M_NEGATIVE_ORDER | CMoneyStyle::M_POSITIVE_ORDER;
  vlxutils::SetProjectDefault(m_state.project, &money);
}

void CChartContents::spacingDefault(const CRecord& record) {
  NeedsFixedSize(record);
  CSpacingStyle spacing(0x0F);
  spacing.topSpacing = m_state.Length(Word(record, 10));
  spacing.bottomSpacing = m_state.Length(Word(record, 12));
  spacing.horizSpacing = m_state.Length(Word(record, 14));
  spacing.vertSpacing = m_state.Length(Word(record, 16));
  setDefault<CSpacingStyle, XP_SPACING>(spacing, true, nullptr);
  CPosLayout size(CPosLayout::M_MIN_SIZE);
  size.minSize = {m_state.Length(Word(record, 6)), m_state.Length(Word(record, 8))};
  setDefault<CPosLayout, XP_POS_LAYOUT>(size, false, nullptr);
}

void CChartContents::pageSetup(const CRecord& record) {
  NeedsFixedSize(record);
  CPageSettings& page = m_state.page;
  for (const auto& [offset, bit] : {std::pair<size_t, DWORD>{10, 0x01}, {8, 0x02}, {6, 0x40}})
    page.flags = Word(record, offset) != 0 ? page.flags | bit : page.flags & ~bit;
  page.left = m_state.Length(Dword(record, 12));
  page.top = m_state.Length(Dword(record, 20));
  page.right = m_state.Length(Dword(record, 16));
  page.bottom = m_state.Length(Dword(record, 24));
  page.firstOffset = m_state.Length(std::abs(Long(record, 36)));
  page.secondOffset = m_state.Length(std::abs(Long(record, 40))) + 14.0 / 72;
  page.gap = m_state.Length(std::abs(Long(record, 28)));
  page.orientation = Word(record, 4) == 0 ? 1 : 2;
  page.paper = Word(record, 32);
}

// The printer's device mode: orientation and paper, when its declared sizes fit the record.
void CChartContents::printerSettings(const CRecord& record) {
  if (record.length < 48 || size_t(Word(record, 36)) + Word(record, 38) > record.length) return;
  const DWORD fields = Dword(record, 40);
  if (fields & 0x1) m_state.page.orientation = Short(record, 44);
  if (fields & 0x2) m_state.page.paper = Short(record, 46);
}

void CChartContents::pageScale(const CRecord& record) {
  NeedsFixedSize(record);
  CPageSettings& page = m_state.page;
  const WORD scale = Word(record, 4);
  page.flags = Word(record, 2) == 0 && scale != 0 ? page.flags | 0x80 : page.flags & ~DWORD(0x80);
  if (scale != 0) page.scale = scale / 1000.0;
  page.across = std::max<WORD>(Word(record, 6), 1);
  page.down = std::max<WORD>(Word(record, 8), 1);
}

void CChartContents::applyPageStyle() {
  if (!m_state.subChart) return;
  const CPageSettings& page = m_state.page;
  XPropAuto<CPropT<CSubChartStyle, XP_SUBCHART>> style(0x1FF73);
  m_state.subChart->GetSubChartStyle(style);
  style.members = 0x1FF73;
  const double s = page.scale;
  auto [width, height] = PaperSize(page.paper);
  if (page.orientation == 2) std::swap(width, height);
  style.pageFlags = page.flags;
  style.margins = {page.left * s, page.top * s, page.right * s, page.bottom * s};
  style.printableSize = {std::max(0.0, width - style.margins.left - style.margins.right),
                         std::max(0.0, height - style.margins.top - style.margins.bottom)};
  style.chartOffset = {page.firstOffset - style.margins.left, page.secondOffset - style.margins.top};
  style.orientation = page.orientation;
  style.paperSize = page.paper;
  style.printMargins = style.margins;
  style.pageOverlap = page.gap * s;
  style.pageAcross = page.across;
  style.pageDown = page.down;
  style.scale = std::clamp(static_cast<int32_t>(s * 100), 10, 400);
  m_state.Apply(&style, m_state.subChart.get());
}

void CChartContents::Titles(const CRecord& record) {
  if (m_state.walk != 1) return;
  switch (record.tag) {
    case 0x4009: m_state.project->SetMode(2); break;
    case 0x6009:
      finishTitle();
      m_state.project->SetMode(m_state.savedMode);
      break;
    case 0x26: {
      NeedsLength(record, 2);
      finishTitle();
      const WORD number = Word(record, 0);
      if (number <= 5 && m_state.subChart) m_state.subChart->GetSubTitle(number + 1, &m_title);
      break;
    }
    case 0x60:
      if (m_title) m_titleText = Text(record);
      break;
    case kAttributesOpen: m_attributes.Clear(); break;
    case 0x61:
      if (m_title) m_attributes.Take(m_state, record);
      break;
    case kAttributesClose:
      if (m_title) applyTitleText();
      break;
    default: break;
  }
}

void CChartContents::applyTitleText() {
  XPropAuto<CPropT<CShadowStyle, XP_TEXT_SHADOW>> shadow(0);
  static_cast<CShadowStyle&>(shadow) = m_attributes.shadow;
  if (shadow.members) {
    CTextAttributes::Direct(shadow);
    m_state.Apply(&shadow, m_title.get());
  }
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(0);
  static_cast<CTextStyle&>(text) = m_attributes.text;
  if (text.members) m_state.Apply(&text, m_title.get());
}

// The title takes its text once it is read, with the runs of its attributes merged in.
void CChartContents::finishTitle() {
  if (m_title && m_titleText) {
    CTextStyle style(CTextStyle::kAllMembers);
    m_title->GetTextStyle(style);
    std::u16string text;
    const bool rich = m_attributes.HasRunsIn(*m_titleText) && m_attributes.MergeRuns(m_state, *m_titleText, style, text);
    if (!rich) text = ansi(*m_titleText).str();
    m_state.Assign(text.c_str(), m_title.get());
  }
  m_title = nullptr;
  m_titleText.reset();
  m_attributes.Clear();
}

void CChartContents::AuxLines(const CRecord& record, const CPositionTree& tree) {
  if (m_state.walk != 1) return;
  switch (record.tag) {
    case 0x55: auxLine(record, tree); break;
    case 0x56:
      if (m_line) {
        CLineStyle line = LineOf(record, m_state.unit);
        if (line.style == LINE_NONE) line.style = LINE_SOLID;
        apply<CLineStyle, XP_LINE>(m_state, line, m_line.get());
      }
      break;
    case 0x93:
      if (m_line) apply<CShadowStyle, XP_LINE_SHADOW>(m_state, ShadowOf(record, m_state.unit), m_line.get());
      break;
    case 0x94:
      if (m_line) {
        CLineStyle line(0);
        if (ArrowOf(record, m_state.unit, line)) apply<CLineStyle, XP_LINE>(m_state, line, m_line.get());
      }
      break;
    case 0x6012: m_line = nullptr; break;
    default: break;
  }
}

void CChartContents::auxLine(const CRecord& record, const CPositionTree& tree) {
  m_line = nullptr;
  if (!m_state.subChart) return;
  NeedsFixedSize(record);
  NeedsLength(record, 26);
  XChPosition* from = tree.Object(Word(record, 2));
  XChPosition* to = tree.Object(Word(record, 8));
  if (!from || !to || !m_state.chart || !m_state.chart->CreateAuxLine(&m_line) || !m_line) return;
  XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> style(0);
  m_line->GetAuxLineStyle(style);
  style.members = CAuxLineStyle::M_DISPLACEMENT | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_ONE |
                  CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_POSITION_TWO;
  // A line's ends name the boxes' records.
  XPtr<XChRecord> one, two;
  from->GetRecord(&one), to->GetRecord(&two);
  style.positionOne = XPtr<vlx::XObj>(one.get()), style.positionTwo = XPtr<vlx::XObj>(two.get());
  style.edgeOne = static_cast<EBoxEdge>(FiveLevels(Word(record, 6)));
  style.edgeTwo = static_cast<EBoxEdge>(FiveLevels(Word(record, 12)));
  const double route[3] = {m_state.Length(Long(record, 14)), m_state.Length(Long(record, 18)), m_state.Length(Long(record, 22))};
  style.displacement.SetArray(3, route);
  m_state.Apply(&style, m_line.get());
}

void CChartContents::Fonts(const CRecord& record) {
  if (m_state.walk != 0) return;
  if (record.tag == 0x25) {
    NeedsLength(record, 2);
    CRecord face = record;
    face.body += 2, face.length = static_cast<WORD>(record.length - 2);
    m_state.fonts[Word(record, 0)].face = ansi(Text(face)).str();
  } else if (record.tag == 0x9C) {
    NeedsLength(record, 4);
    m_state.fonts[Word(record, 0)].charSet = static_cast<BYTE>(Word(record, 2));
  }
}

// Backgrounds arrive in sub-groups 0x20: a size record 0xA4, then 0xA3 pieces, the first of
// which carries the entry's number.
void CChartContents::Backgrounds(const CRecord& record) {
  if (m_state.walk != 0) return;
  if (record.tag == 0x4016 || record.tag == 0x6016) {
    if (m_entry && !m_entryNumbered) m_pending.reset();
    m_entry = nullptr, m_entryNumbered = false;
    return;
  }
  if (m_state.Innermost() != 0x4020) return;
  if (record.tag == 0xA4) {
    NeedsLength(record, 4);
    m_pending.emplace(Dword(record, 0) - 4);
    m_entry = &*m_pending, m_entryNumbered = false;
  } else if (record.tag == 0xA3 && m_entry) {
    if (!m_entryNumbered) {
      NeedsLength(record, 4);
      auto [at, added] = m_state.backgrounds.insert_or_assign(Dword(record, 0), std::move(*m_pending));
      m_pending.reset();
      m_entry = &at->second, m_entryNumbered = true;
      m_entry->Append(record.body + 4, record.length - 4u);
    } else {
      if (record.length == 0) Damaged();
      m_entry->Append(record.body, record.length);
    }
  }
}

}  // namespace ZTX
