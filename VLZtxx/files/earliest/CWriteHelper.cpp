#include "files/earliest/CWriteHelper.h"

#include <algorithm>
#include <cstdlib>

#include "VLZtxx/ShownTitle.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CLayoutCode.h"
#include "files/earliest/CRecordConversions.h"
#include "files/earliest/CUocfBackground.h"
#include "files/earliest/PictureRecords.h"
#include "files/earliest/ReaderTables.h"
#include "files/earliest/Version4Records.h"
#include "orgdata/boxes/CPosition.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"
#include "vlx/IPUPicture.h"
#include "vlx/XBacking.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace ZTX {
namespace {

constexpr size_t kListLength = 30;  // entries of group 8 and fonts of group 11; the rest follow in 23 and 25
constexpr LONG kMoneyCategory = 10;
constexpr DWORD kLinkFlag = CFieldDefStyle::F_HYPERLINKED;
constexpr int kLineDrawing = 1, kShapeDrawing = 2, kPictureDrawing = 6;

int32_t units(double inches) { return CRecordConversions::ToStreamUnits(inches); }

std::string ansi(const std::u16string& text) {
  CStringA out;
  WideToMultiByte(text.c_str(), CP_ACP, out);
  return out.str();
}

std::vector<XPtr<vlx::XObj>> listOf(XPtr<XIterator> iterator) {
  std::vector<XPtr<vlx::XObj>> items;
  for (XPtr<vlx::XObj> item; iterator && iterator->GetNext(&item) && item;) items.push_back(item);
  return items;
}

bool isText(const XVariant& value) { return value.Tag() == XVariant::kText && value.GetText()[0] != 0; }

bool takesText(int drawingType) { return drawingType == 3 || drawingType == 4 || drawingType == 5 || drawingType == 7; }
bool isRich(int drawingType) { return drawingType == 4 || drawingType == 7; }

std::u16string fieldName(XChFieldDef* def) {
  auto* object = dynamic_cast<XObject*>(def);
  return object && object->HasName() ? object->GetName().str() : u"--invalid name--";
}

bool plainFill(const CBoxStyle& style) { return style.background.style == CBackground::STYLE_SIMPLE; }

// The chart's or a drawing's frame: its plain colour, or none.
CFixedRecord plainColour(const CBoxStyle& style) {
  CFixedRecord record(10);
  if (plainFill(style)) return record.Colour(4, style.background.color);
  return record.Byte(4, 0xFF).Byte(5, 0xFF).Byte(6, 0xFF).Byte(7, 0xFF).Word(8, 0x00FF);
}

}  // namespace

CWriteHelper::CWriteHelper(CWriter& writer, XProject* project) : m_writer(writer), m_project(project) {
  m_project->GetFirstSubChart(&m_subChart);
}

bool CWriteHelper::WriteVersion4() {
  if (!m_subChart) return false;
  collectTables();
  m_writer.WriteWord(0x4005);
  writeFieldList();
  writeProjectSettings();
  m_writer.WriteWord(0x6005);
  m_writer.WriteWord(0x4003);
  writeChartSettings();
  writePageSetup();
  writeLayouts();
  writeFonts();
  CAttributeList defaults;
  for (const auto& [id, value] : std::initializer_list<std::pair<WORD, DWORD>>{
           {8, 0}, {5, 0}, {6, 0}, {7, 1}, {2, 0}, {9, 10}, {1, 0}, {3, 0}, {14, 0}})
    defaults.Add(id, value);
  defaults.Write(m_writer);
  writeTitles();
  writeChartStyle();
  m_writer.WriteWord(0x4006);
  writePosition(nullptr, 0xFFFF, 0);
  m_writer.WriteWord(0x6006);
  writeAuxLines();
  writeDrawings();
  writeBackgrounds();
  writeReports();
  return m_writer.WriteWord(0x6003);
}

// --- Tables ---

void CWriteHelper::collectTables() {
  m_counter = 0;
  collectPosition(m_subChart->GetTopPosition());
  for (LONG id = 1; id <= 6; ++id) {
    XPtr<XChSubTitle> title;
    if (!m_subChart->GetSubTitle(id, &title) || !title) continue;
    CTextStyle style(0x7FF);
    CShadowStyle shadow(0x3F);
    XVariant text;
    vlxutils::GetShownTitle(m_project, title, style, shadow, text);
    isText(text) ? collectRichText(text, style) : collectText(style);
  }
  for (const XPtr<XChDrawing>& drawing : drawings()) collectDrawing(drawing.get());
}

// A text drawing adds the fonts of its text: each run's of a rich text, else its own.
void CWriteHelper::collectDrawing(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  drawing->GetDrawingStyle(style);
  XVariant text;
  if (!takesText(style.drawingType) || (drawing->GetRichText(text, nullptr), !isText(text))) return;
  CTextStyle textStyle(0x7FF);
  drawing->GetTextStyle(textStyle);
  isRich(style.drawingType) ? collectRichText(text, textStyle) : collectText(textStyle);
}

void CWriteHelper::collectPosition(XChPosition* position) {
  if (!position) return;
  const LONG kind = position->GetKind();
  if (kind >= 2 && kind <= 4) {
    layoutNumber(position, true);
    for (const XPtr<vlx::XObj>& item : listOf([&] {
           XPtr<XIterator> fields;
           position->EnumFields(&fields);
           return fields;
         }())) {
      auto* field = dynamic_cast<XChField*>(item.get());
      CTextStyle style(0x7FF);
      if (field && field->GetType() != eftPicture && field->GetTextStyle(style, 0)) collectText(style);
    }
  }
  LONG assistants = 0;
  const LONG children = position->GetChildCount(&assistants);
  XPtr<XChPosition> child;
  if (assistants > 0) {
    m_counter += assistants + 1;
    for (LONG i = 0; i < assistants; ++i)
      if (position->GetAssistant(i, &child) >= 0) collectPosition(child.get());
  }
  if (children <= 0) return;
  position->GetChild(0, &child);
  m_counter += children - (child && child->GetKind() == 1 ? 1 : 0);
  for (LONG i = 0; i < children; ++i)
    if (position->GetChild(i, &child) >= 0) collectPosition(child.get());
}

// A style without a face name names no font: its texts take the chart's.
void CWriteHelper::collectText(const CTextStyle& style) {
  const std::u16string face = std::u16string(FixedTextView(style.font.lfFaceName));
  if (!face.empty() && fontNumber(style) < 0) m_fonts.push_back({face, style.font.lfCharSet});
}

void CWriteHelper::collectRichText(const XVariant& text, const CTextStyle& style) {
  XIFHolder* host = m_project->GetIFHolder();
  XRichText* service = host ? host->getRichText() : nullptr;
  if (!service) return collectText(style);
  service->SetRichText(style, text.GetText(), m_subChart.get());
  CTextStyle run(0x7FF);
  for (int at = 0;; ++at) {
    std::string character;
    if (!service->GetCharOrRelease(at, run, character)) break;
    collectText(run);
  }
}

LONG CWriteHelper::fontNumber(const CTextStyle& style) const {
  const std::u16string face = std::u16string(FixedTextView(style.font.lfFaceName));
  if (face.empty()) return -1;
  for (size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].face == face && m_fonts[i].charSet == style.font.lfCharSet) return static_cast<LONG>(i);
  return -1;
}

// Each box hands out a new copy of its layout: equal layouts share one number.
LONG CWriteHelper::layoutNumber(XChPosition* position, bool add) {
  XPtr<vlxls::ILSBoxLayout> layout;
  if (!position->GetBoxLayout(&layout, 0) || !layout) return -1;
  for (size_t i = 0; i < m_layouts.size(); ++i)
    if (m_layouts[i]->IsEqual(layout.get())) return static_cast<LONG>(i);
  if (!add) return -1;
  m_layouts.push_back(layout);
  return static_cast<LONG>(m_layouts.size() - 1);
}

LONG CWriteHelper::backgroundNumber(const CBackground& fill) {
  const auto found = std::find(m_backgrounds.begin(), m_backgrounds.end(), fill);
  if (found != m_backgrounds.end()) return static_cast<LONG>(found - m_backgrounds.begin());
  m_backgrounds.push_back(fill);
  return static_cast<LONG>(m_backgrounds.size() - 1);
}

// --- Fields and settings ---

void CWriteHelper::writeFieldList() {
  for (const XPtr<vlx::XObj>& item : listOf([&] {
         XPtr<XIterator> defs;
         m_project->EnumFieldDefs(&defs);
         return defs;
       }())) {
    auto* def = dynamic_cast<XChFieldDef*>(item.get());
    if (!def) continue;
    CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
    def->GetFieldDefStyle(style);
    const bool linked = (style.flags & kLinkFlag) != 0;
    m_fieldMap[def->GetId()] = static_cast<LONG>(m_fields.size());
    m_fields.push_back({def, def->GetType(), linked});
    if (linked && def->GetType() == eftPicture) m_fields.push_back({nullptr, eftText, true});
  }
  const WORD count = static_cast<WORD>(std::min(m_fields.size(), kListLength));
  m_writer.WriteRecord(0x10, &count, 2);
  m_writer.WriteWord(0x4008);
  for (size_t i = 0; i < m_fields.size(); ++i) {
    openList(i, 0x4008, 0x4017);
    writeFieldEntry(i);
  }
  m_writer.WriteWord(m_fields.size() > kListLength ? 0x6017 : 0x6008);
}

void CWriteHelper::openList(size_t index, WORD first, WORD further) {
  if (index != kListLength) return;
  m_writer.WriteWord(static_cast<WORD>(first + 0x2000));
  m_writer.WriteWord(further);
}

void CWriteHelper::writeFieldEntry(size_t index) {
  const CEntry& entry = m_fields[index];
  if (index < kListLength) {
    const WORD number = static_cast<WORD>(index);
    m_writer.WriteRecord(0x11, &number, 2);
  } else {
    const DWORD number = static_cast<DWORD>(index);
    m_writer.WriteRecord(0x11, &number, 4);
  }
  XChFieldDef* def = entry.def ? entry.def : m_fields[index - 1].def;
  const LONG type = entry.valueType;
  const WORD code = !entry.def || (entry.linked && type != eftPicture) ? 6
                    : type == eftName                                 ? 1
                    : type == eftMoney || type == eftAmount           ? 3
                    : type == eftPicture                              ? 4
                                                                      : 2;
  m_writer.WriteRecord(0x12, &code, 2);
  writeText(fieldName(def) + (entry.def ? u"" : u".lnk"));
  if (code != 3) return;
  if (type == eftMoney) {
    CMoneyStyle money(0x1FF);
    def->GetMoneyStyle(money);
    const CCurrencyFmtA format = CRecordConversions::MoneyToAnsi(money, CP_ACP);
    const bool currency = ((def->GetSchema() >> 8) & 0xFF) == kMoneyCategory;
    NumberFormat(format, currency ? &format.currencySymbol : nullptr, format.positiveOrder).WriteAs(m_writer, 0x71);
  } else {
    CAmountStyle amount(0x1FF);
    def->GetAmountStyle(amount);
    NumberFormat(CRecordConversions::AmountToAnsi(amount, CP_ACP), nullptr, 0).WriteAs(m_writer, 0x71);
  }
}

void CWriteHelper::writeProjectSettings() {
  CProjectStyle style(CProjectStyle::M_SHOW_SYMBOLS | CProjectStyle::M_SHOW_PAGE_LINES | CProjectStyle::M_SHOW_HIDDEN_FIELDS);
  m_project->GetProjectStyle(style);
  CFixedRecord(34)
      .Word(2, style.showSymbols ? 1 : 0)
      .Word(4, style.showPageLines ? 1 : 0)
      .Word(6, style.showHiddenFields ? 1 : 0)
      .Word(8, 1)
      .Word(10, 1)
      .Word(12, 0xFFFF)
      .Word(18, 29)
      .Word(20, 0xFFFF)
      .Word(22, 0xFFFF)
      .WriteAs(m_writer, 0xFFD);
}

void CWriteHelper::writeChartSettings() {
  CFixedRecord(8).Word(4, 144).Word(6, 100).WriteAs(m_writer, 0x21);
  XPropAuto<CPropT<CMoneyStyle, XP_MONEY>> money(0x1FF);
  m_project->GetCategoryDefault(0x0A03, &money);
  const CCurrencyFmtA format = CRecordConversions::MoneyToAnsi(money, CP_ACP);
  CBoxStyle box(CBoxStyle::M_BACKGROUND);
  m_subChart->GetBoxStyle(box);
  CSpacingStyle spacing(CSpacingStyle::M_GRP_DISTANCE);
  if (XChPosition* top = m_subChart->GetTopPosition()) top->GetSpacingStyle(spacing, 0);
  const auto band = [&](LONG first, LONG second) {
    int32_t height = 144;
    for (LONG id : {first, second}) {
      XPtr<XChSubTitle> title;
      if (m_subChart->GetSubTitle(id, &title) && title)
        height = std::max(height, std::abs(units(vlxutils::GetShownTitleWidth(m_project, title))));
    }
    return height;
  };
  CFixedRecord record(34);
  record.Word(2, static_cast<WORD>(m_counter));
  for (size_t i = 0; i < 3 && i < format.currencySymbol.size(); ++i) record.Byte(4 + i, static_cast<BYTE>(format.currencySymbol[i]));
  if (!format.decimalSep.empty()) record.Byte(8, static_cast<BYTE>(format.decimalSep[0]));
  if (!format.thousandSep.empty()) record.Byte(9, static_cast<BYTE>(format.thousandSep[0]));
  record.Word(10, format.positiveOrder % 2 == 0 ? 1 : 0).Word(12, static_cast<WORD>(format.digits)).Word(14, 1);
  if (plainFill(box)) record.Colour(16, box.background.color);
  else record.Byte(16, 0xFF).Byte(17, 0xFF).Byte(18, 0xFF).Byte(19, 0xFF).Word(32, 0xFF);
  record.Long(20, units(spacing.grpDistance)).Long(24, band(1, 3)).Long(28, band(4, 6)).WriteAs(m_writer, 0x20);
  CProjectStyle project(CProjectStyle::M_AUTO_RECALC_OFF);
  m_project->GetProjectStyle(project);
  CFixedRecord(4).Word(2, project.autoRecalcOff).WriteAs(m_writer, 0x98);
}

void CWriteHelper::writePageSetup() {
  CSubChartStyle style(0x1FF73);
  m_subChart->GetSubChartStyle(style);
  CFixedRecord(10)
      .Word(2, (style.pageFlags & CSubChartStyle::F_ADJUST_TO_SCALE) ? 0 : 1)
      .Word(6, static_cast<WORD>(style.pageAcross))
      .Word(8, static_cast<WORD>(style.pageDown))
      .WriteAs(m_writer, 0x9B);
  const CDoubleRect& r = style.margins;
  // The gap between pages is the page overlap; the reader takes this word as that gap.
  CFixedRecord(45, 44)
      .Word(4, style.orientation != 1 ? 1 : 0)
      .Word(6, (style.pageFlags >> 6) & 1)
      .Word(8, (style.pageFlags >> 1) & 1)
      .Word(10, style.pageFlags & 1)
      .Long(12, units(r.left))
      .Long(16, units(r.right))
      .Long(20, units(r.top))
      .Long(24, units(r.bottom))
      .Long(28, units(style.pageOverlap))
      .Word(32, static_cast<WORD>(style.paperSize))
      .WriteAs(m_writer, 0x22);
}

void CWriteHelper::writeLayouts() {
  m_writer.WriteWord(0x400A);
  const auto numbering = [this](LONG fieldId) {
    const auto found = m_fieldMap.find(fieldId);
    return found == m_fieldMap.end() ? -1 : found->second;
  };
  for (size_t i = 0; i < m_layouts.size(); ++i) {
    CLSBoxLayoutStyle style(0xF);
    m_layouts[i]->GetStyle(style);
    const CDoubleRect& insets = style.margins;
    std::vector<BYTE> record = CFixedRecord(10)
                                   .Word(0, static_cast<WORD>(i))
                                   .Word(2, static_cast<WORD>(units(insets.top)))
                                   .Word(4, static_cast<WORD>(units(insets.left)))
                                   .Word(6, static_cast<WORD>(units(insets.bottom)))
                                   .Word(8, static_cast<WORD>(units(insets.right)))
                                   .Bytes();
    const std::vector<BYTE> code = CLayoutCode::Of(*m_layouts[i], numbering);
    record.insert(record.end(), code.begin(), code.end());
    m_writer.WriteRecord(0x23, record.data(), record.size());
  }
  m_writer.WriteWord(0x600A);
}

void CWriteHelper::writeFonts() {
  m_writer.WriteWord(0x400B);
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    openList(i, 0x400B, 0x4019);
    const WORD charSet[2] = {static_cast<WORD>(i), m_fonts[i].charSet};
    m_writer.WriteRecord(0x9C, charSet, sizeof charSet);
    const std::string face = ansi(m_fonts[i].face);
    std::vector<BYTE> body{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8)};
    body.insert(body.end(), face.begin(), face.end());
    body.push_back(0);
    m_writer.WriteRecord(0x25, body.data(), body.size());
  }
  m_writer.WriteWord(m_fonts.size() > kListLength ? 0x6019 : 0x600B);
}

void CWriteHelper::writeTitles() {
  m_writer.WriteWord(0x4009);
  for (WORD index = 0; index < 6; ++index) {
    XPtr<XChSubTitle> title;
    m_subChart->GetSubTitle(index + 1, &title);
    CTextStyle style(0x7FF);
    CShadowStyle shadow(0x3F);
    XVariant text;
    if (title) vlxutils::GetShownTitle(m_project, title, style, shadow, text);
    m_writer.WriteRecord(0x26, &index, 2);
    if (isText(text)) writeRichText(text, style, shadow);
    else writePlainText(u"", style, shadow);
  }
  m_writer.WriteWord(0x6009);
}

void CWriteHelper::writeChartStyle() {
  CBoxStyle box(0x1D | CBoxStyle::M_BACKGROUND);
  m_subChart->GetBoxStyle(box);
  BoxFrame(box, true).WriteAs(m_writer, 0x95);
  CShadowStyle shadow(0x3F);
  m_subChart->GetShadowStyle(shadow);
  Shadow(shadow, m_palette).WriteAs(m_writer, 0x96);
  if (!plainFill(box)) {
    const DWORD number = static_cast<DWORD>(backgroundNumber(box.background));
    m_writer.WriteRecord(0xA2, &number, 4);
  }
  const WORD root = 0;
  m_writer.WriteRecord(0x24, &root, 2);
}

// --- Lines, drawings and backgrounds ---

void CWriteHelper::writeAuxLines() {
  m_writer.WriteWord(0x4012);
  XPtr<XIterator> lines;
  m_subChart->EnumAuxLines(&lines);
  for (const XPtr<vlx::XObj>& item : listOf(lines)) {
    auto* line = dynamic_cast<XChAuxLine*>(item.get());
    CAuxLineStyle style(0xF81);
    if (!line || !line->GetAuxLineStyle(style)) continue;
    const auto endOf = [&](const XPtr<vlx::XObj>& end) -> XChPosition* {
      auto* box = dynamic_cast<XChAuxBox*>(end.get());
      XChPosition* position = box ? box->GetBoxIn(m_subChart.get()) : dynamic_cast<XChPosition*>(end.get());
      return position && m_numbers.count(position) ? position : nullptr;
    };
    XChPosition* one = endOf(style.positionOne);
    XChPosition* two = endOf(style.positionTwo);
    if (!one || !two) continue;
    const int first = style.edgeOne, second = style.edgeTwo;
    CFixedRecord record(26);
    record.Word(2, m_numbers[one]).Word(4, m_parents[one]).Word(6, first == 1 || first == 2 || first == 3 || first == 5 ? first : 4);
    record.Word(8, m_numbers[two]).Word(10, m_parents[two]).Word(12, second >= 2 && second <= 5 ? second : 1);
    const XVariant& course = style.displacement;
    for (DWORD i = 0; i < 3 && i < course.GetLength(); ++i) record.Long(14 + 4 * i, units(course.GetArray()[i]));
    record.WriteAs(m_writer, 0x55);
    CLineStyle pen(0x7F);
    line->GetLineStyle(pen);
    Line(pen).WriteAs(m_writer, 0x56);
    if (pen.startArrow.arrowKind) Arrow(true, pen.direction).WriteAs(m_writer, 0x94);
    if (pen.endArrow.arrowKind) Arrow(false, pen.direction).WriteAs(m_writer, 0x94);
    CShadowStyle shadow(0x3F);
    line->GetShadowStyle(shadow);
    Shadow(shadow, m_palette).WriteAs(m_writer, 0x93);
  }
  m_writer.WriteWord(0x6012);
}

// The page's drawings first, then those bound to the sub-chart or its boxes.
std::vector<XPtr<XChDrawing>> CWriteHelper::drawings() const {
  XPtr<XIterator> lists[2];
  XPtr<XChart> chart;
  if (m_subChart->GetChart(&chart) >= 0 && chart) chart->EnumDrawings(&lists[0]);
  m_subChart->EnumDrawings(&lists[1]);
  std::vector<XPtr<XChDrawing>> out;
  for (XPtr<XIterator>& list : lists)
    for (const XPtr<vlx::XObj>& item : listOf(list)) {
      XPtr<XChDrawing> drawing(dynamic_cast<XChDrawing*>(item.get()));
      // Both lists may name one drawing.
      if (drawing && std::find(out.begin(), out.end(), drawing.get()) == out.end()) out.push_back(drawing);
    }
  return out;
}

void CWriteHelper::writeDrawings() {
  m_writer.WriteWord(0x400E);
  for (const XPtr<XChDrawing>& drawing : drawings()) writeDrawing(drawing.get());
  m_writer.WriteWord(0x600E);
}

void CWriteHelper::writeDrawing(XChDrawing* drawing) {
  CDrawingStyle style(0xFFF);
  drawing->GetDrawingStyle(style);
  const int type = style.drawingType;
  XVariant text;
  const bool hasText = takesText(type);
  if (hasText) drawing->GetRichText(text, nullptr);
  CLineStyle line(0x7F);
  WORD code = 0, lineFlag = 0;
  if (type == kLineDrawing) {
    drawing->GetLineStyle(line);
    const int d = line.direction;
    code = d == 3 || d == 4 ? 3 : d == 5 || d == 6 ? 4 : 5;
    lineFlag = d % 2 == 0 ? 1 : 0;
  } else if (type == kShapeDrawing || hasText) {
    code = hasText && isText(text) ? 2 : 1;
  } else if (type == kPictureDrawing) {
    code = 8;
  }
  CBoxStyle box(0x1D | CBoxStyle::M_BACKGROUND);
  drawing->GetBoxStyle(box);
  CDoubleRect r = style.rect;
  if (code == 1) InnerRect(box, r);
  CSubChartStyle page(CSubChartStyle::M_CHART_OFFSET);
  m_subChart->GetSubChartStyle(page);
  const int32_t top = units(page.chartOffset.second) + units(r.top);
  const int32_t left = units(page.chartOffset.first) + units(r.left);
  CFixedRecord(22)
      .Word(2, code)
      .Long(4, top)
      .Long(8, left)
      .Long(12, left + units(r.right - r.left))
      .Long(16, top + units(r.bottom - r.top))
      .Word(20, lineFlag)
      .WriteAs(m_writer, 0x83);
  if (type == kLineDrawing) {
    Line(line).WriteAs(m_writer, 0x56);
    if (line.startArrow.arrowKind) Arrow(true, line.direction).WriteAs(m_writer, 0x94);
    if (line.endArrow.arrowKind) Arrow(false, line.direction).WriteAs(m_writer, 0x94);
    CShadowStyle shadow(0x3F);
    if (drawing->GetLineShadow(shadow)) Shadow(shadow, m_palette).WriteAs(m_writer, 0x93);
    return;
  }
  BoxFrame(box, false).WriteAs(m_writer, 0x53);
  CShadowStyle shadow(0x3F);
  drawing->GetBoxShadow(shadow);
  Shadow(shadow, m_palette).WriteAs(m_writer, 0x92);
  plainColour(box).WriteAs(m_writer, 0x84);
  if (!plainFill(box)) {
    const DWORD number = static_cast<DWORD>(backgroundNumber(box.background));
    m_writer.WriteRecord(0xA1, &number, 4);
  }
  if (type == kPictureDrawing) {
    CZtImageStyle image(0xE);
    drawing->GetImageStyle(image);
    XPtr<vlxpu::IPUPicture> picture;
    drawing->GetPicture(&picture);
    return WritePictureRecords(m_writer, picture.get(), CRecordConversions::PictureFormat(image));
  }
  if (code != 2) return;
  CTextStyle textStyle(0x7FF);
  CShadowStyle textShadow(0x3F);
  drawing->GetTextStyle(textStyle);
  drawing->GetTextShadow(textShadow);
  if (isRich(type)) return writeRichText(text, textStyle, textShadow);
  XVariant plain;
  drawing->GetPlainText(plain, nullptr);
  writePlainText(plain.GetText(), textStyle, textShadow);
}

void CWriteHelper::writeBackgrounds() {
  m_writer.WriteWord(0x4016);
  for (size_t i = 0; i < m_backgrounds.size(); ++i) {
    const CUocfBackground blob(m_project.get(), m_backgrounds[i]);
    if (blob.BufLen() <= 0) continue;
    m_writer.WriteWord(0x4020);
    const DWORD size = static_cast<DWORD>(blob.BufLen()) + 4, number = static_cast<DWORD>(i);
    m_writer.WriteRecord(0xA4, &size, 4);
    m_writer.WriteRecord(0xA3, &number, 4);
    for (size_t at = 0; at < static_cast<size_t>(blob.BufLen()); at += CWriter::kChunk)
      m_writer.WriteRecord(0xA3, blob.BufPtr() + at, std::min(CWriter::kChunk, blob.BufLen() - at));
    m_writer.WriteWord(0x6020);
  }
  m_writer.WriteWord(0x6016);
}

// The host converts the reports into one block; a host without the conversion leaves the group
// empty.
void CWriteHelper::writeReports() {
  m_writer.WriteWord(0x4022);
  XPtr<XIterator> reports;
  m_project->EnumReports(&reports);
  XPtr<vlx::XObj> first;
  XIFHolder* host = m_project->GetIFHolder();
  XBacking* backing = host ? host->getBacking() : nullptr;
  XVariant block;
  if (backing && reports && reports->GetNext(&first) && first && backing->ConvertReports(m_project.get(), block, this) &&
      block.GetBytes() && block.GetLength() > 0) {
    const DWORD size = block.GetLength();
    m_writer.WriteRecord(0xA8, &size, 4);
    for (size_t at = 0; at < size; at += CWriter::kChunk)
      m_writer.WriteRecord(0xA7, block.GetBytes() + at, std::min<size_t>(CWriter::kChunk, size - at));
  }
  m_writer.WriteWord(0x6022);
}

LONG CWriteHelper::FieldToIndex(XChFieldDef* field) {
  const auto found = m_fieldMap.find(field ? field->GetId() : -1);
  return found == m_fieldMap.end() ? -1 : found->second;
}

bool CWriteHelper::FindFieldType(vlx::XObj* field, EFieldType& type) {
  type = eftNone;
  const LONG index = FieldToIndex(dynamic_cast<XChFieldDef*>(field));
  if (index < 0 || !m_fields[index].def) return true;
  const CEntry& entry = m_fields[index];
  if (entry.linked) type = eftText;
  else if (entry.valueType == eftName) type = eftName;
  else if (entry.valueType == eftMoney || entry.valueType == eftAmount) type = eftAmount;
  else type = entry.valueType == eftPicture ? eftNone : eftText;
  return true;
}

bool CWriteHelper::writeText(const std::u16string& text) {
  const std::string bytes = ansi(text);
  return m_writer.WriteRecord(0x60, bytes.c_str(), bytes.size() + 1);
}

void CWriteHelper::writePlainText(const std::u16string& text, const CTextStyle& style, const CShadowStyle& shadow) {
  writeText(text);
  CAttributeList list;
  list.Layout(style);
  list.Font(style, fontNumber(style));
  list.TextShadow(shadow, m_palette);
  list.Write(m_writer);
}

}  // namespace ZTX
