#include "ZT5Wizard/CSpecialColumnApplier.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "FieldFormatText.h"
#include "import/fields/ProjectFields.h"
#include "import/hierarchy/ChartWalk.h"
#include "import/hierarchy/RecordValues.h"
#include "import/output/ChartBuildingSteps.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/ILSBoxLayout.h"
#include "platform/ResModule.h"
#include "vlx/XCast.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kPlainAssistant = 21;
constexpr LONG kDeepBranchStyle = 11;
constexpr LONG kDeepLevels = 2;
constexpr LONG kAssistantStyleApplied = 0x80;
constexpr UINT kSubChartName = 4154;
constexpr LONG kSubChartMembers = 0x03;
constexpr uint8_t kCentred = 30;
constexpr LONG kStyleKind = 0x1F, kAssistantKind = 21, kColumnsKind = 22;
constexpr LONG kBandedLine = 0x216, kBandedTree = 0x316, kCarriedBits = 0x60;
constexpr int kFirstColumns = 4, kMostColumns = 16;
constexpr DWORD kReordered = 0x100;
constexpr DWORD kDottedLineFlag = 0x10;

struct TStyleKeyword {
  const char16_t* keyword;
  LONG code;
};

// Longer keywords come before the ones they contain.
constexpr TStyleKeyword kBranchStyles[] = {
    {u"treestaggerstyle", 3},        {u"treestaggercenterstyle", 3},     {u"treestaggerrightstyle", 4},
    {u"treestaggerleftstyle", 5},    {u"twocolumnstyle", 6},             {u"twocolumnlinestyle", 6},
    {u"twocolumntreestyle", 7},      {u"fourcolumnstyle", 8},            {u"fourcolumnlinestyle", 8},
    {u"fourcolumntreestyle", 9},     {u"multicolumnlinestyle", 0x30016}, {u"multicolumntreestyle", 0x30116},
    {u"bandinglinestyle", 0x30216},  {u"bandingtreestyle", 0x30316},     {u"treestyle", 0},
    {u"treecenterstyle", 0},         {u"treerightstyle", 1},             {u"treeleftstyle", 2},
    {u"onecolumnstyle", 10},         {u"onecolumnrightstyle", 10},       {u"onecolumnleftstyle", 11},
    {u"onecolumncenterstyle", 12},   {u"onecolumnrightcenterstyle", 12}, {u"onecolumnleftcenterstyle", 13},
    {u"boxlistrightstyle", 17},      {u"boxlistcenterstyle", 16},        {u"boxlistleftstyle", 18},
    {u"superiorboxliststyle", 19},   {u"boxliststyle", 16},              {u"leftliststyle", 15},
    {u"liststyle", 14},              {u"comanagerstyle", 20},            {u"onecolumnedgestyle", 23},
    {u"onecolumnedgeleftstyle", 24},
};

// The placements of "assistant 1 style" to "assistant 8 style".
constexpr LONG kAssistantStyles[] = {0x35, 0x15, 0x55, 0x75, 0x95, 0xB5, 0xD5, 0xF5};

// Lower case without spaces.
std::u16string Squeezed(const CString& text) {
  std::u16string squeezed;
  for (const char16_t ch : text.str())
    if (!std::iswspace(ch)) squeezed += static_cast<char16_t>(std::towlower(ch));
  return squeezed;
}

template <class Style>
XPtr<XProperty> NewProperty(EXProperty kind, Style*& style) {
  XPtr<XProperty> property;
  style = XCreateProp(&property, kind) ? dynamic_cast<Style*>(property.get()) : nullptr;
  return style ? property : nullptr;
}

LONG ParameterBits(XProject* project) {
  XVariant bits;
  return project->GetParameterValue(CSpecialColumnApplier::kColumnsPid, -1, bits) && bits.Tag() == XVariant::kLong
             ? bits.GetLong()
             : 0;
}

void SetParameterBits(XProject* project, LONG value) {
  XVariant bits;
  bits.SetTag5(value);
  project->SetParameterValue(CSpecialColumnApplier::kColumnsPid, -1, bits);
}

// Whether the box's record stands more than so many records deep. The climb stops there: counting
// the whole depth for every box costs the square of a long chain's length.
bool RecordDeeperThan(XChPosition* box, LONG levels) {
  XPtr<XChRecord> node;
  if (!box->GetRecord(&node)) return false;
  for (LONG depth = 1; node; ++depth) {
    if (depth > levels) return true;
    XPtr<XChBackBone> parent;
    node->GetParent(&parent);
    node = XPtr<XChRecord>(vlx::XCast<XChRecord>(static_cast<vlx::XObj*>(parent.get())));
  }
  return false;
}

// The sub-chart the box opens; null when it opens none.
XPtr<XChSubChart> OpenedSubChart(XChPosition* box) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (!box->GetOpenedSubChart(&subChart, &top)) return nullptr;
  return subChart;
}

XPtr<XChPosition> SuperiorOf(XChPosition* box) {
  XPtr<XChPosition> superior;
  if (box) box->GetSuperior(&superior);
  return superior;
}

// The box of the chart's top record: the one with the top mark, else the first.
XPtr<XChPosition> TopBox(XChart* chart) {
  XChPosition* root = chart ? hierarchy::RootOf(chart) : nullptr;
  if (!root) return nullptr;
  const std::vector<XPtr<XChPosition>> tops = hierarchy::Children(root);
  for (const XPtr<XChPosition>& top : tops)
    if (hierarchy::HasTopMark(top.get())) return top;
  return tops.empty() ? nullptr : tops.front();
}

}  // namespace

CSpecialColumnApplier::CSpecialColumnApplier(XProject* project, const CImportFieldTable& fields, bool refresh)
    : m_project(project), m_fields(fields), m_refresh(refresh) {
  for (int column = 0; column < kColumns; ++column) m_columns[column] = fields.FindFieldWithRole(column);
  const struct {
    EColumn column;
    LONG bit;
  } marks[] = {{kBranchStyle, 0x01}, {kBreakAt, 0x02}, {kSubChart, 0x02}, {kCollapseAt, 0x04}, {kIsAssistant, 0x08},
               {kSequence, 0x10},    {kFormat, 0x20},  {kAuxReportsTo, 0x40}};
  LONG bits = 0;
  for (const auto& mark : marks)
    if (m_columns[mark.column] != -1) bits |= mark.bit;
  SetParameterBits(project, bits);
  m_chart = hierarchy::FirstChart(hierarchy::FirstScenario(project).get());
  m_top = TopBox(m_chart.get());
  for (const XPtr<XChFieldDef>& field : ProjectFields(project)) {
    CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
    if (field->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED)) m_linkFields.push_back(field->GetId());
  }
  CTextStyle* text = nullptr;
  if ((m_fieldText = NewProperty(XP_TEXT, text))) {
    text->wordWrap = 0;
    text->align = kCentred;
    m_fieldText->SetMembers(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);
  }
  for (const bool collapsed : {false, true}) {
    CPosLayout* layout = nullptr;
    if (!(m_collapse[collapsed] = NewProperty(XP_POS_LAYOUT, layout))) continue;
    if (collapsed) layout->flags |= CPosLayout::F_COLLAPSED;
    m_collapse[collapsed]->SetMembers(CPosLayout::M_COLLAPSED);
  }
}

void CSpecialColumnApplier::ApplyBoxFields() {
  std::vector<XPtr<XChFieldDef>> kept;
  XPtr<XChFieldDef> name, title;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_project)) {
    if (m_fields.IsKindOpen(field->GetId())) continue;
    kept.push_back(field);
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_FLAG0);
    if (!field->GetFieldDefStyle(style)) continue;
    if (style.schema == efsName && (!name || (style.flags & 1))) name = field;
    if (style.schema == efsTitle) title = field;
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
  if (!m_project->CreateL6Layout(&layout) || !layout) return;
  if (!name && !title)
    for (const XPtr<XChFieldDef>& field : kept) layout->AddField(field.get(), 0);
  for (const XPtr<XChFieldDef>& field : {name, title})
    if (field) layout->AddField(field.get(), 0);
  CL6PosStyle* style = nullptr;
  m_boxContent = NewProperty(XP_L6_POS, style);
  if (!style) return;
  style->layout = XPtr<vlx::XObj>(layout.get());
  m_boxContent->SetMembers(CL6PosStyle::M_LAYOUT);
  if (m_chart) vlxutils::SetChartDefault(m_chart.get(), m_boxContent.get(), false);
}

void CSpecialColumnApplier::ApplyToPositionCallback(XChPosition* box, void* applier) {
  static_cast<CSpecialColumnApplier*>(applier)->ApplyToPosition(box);
}

void CSpecialColumnApplier::ApplyToPosition(XChPosition* box) {
  if (!hierarchy::IsRealBox(box)) return;
  LONG placement = 0;
  bool plain = false;
  if (ParseAssistantValue(ColumnText(box, kIsAssistant), placement, plain)) {
    LONG refined = 0;
    bool unused = false;
    // An assistant style in the branch-style column refines a plain "1".
    if (plain && ParseAssistantValue(ColumnText(box, kBranchStyle), refined, unused)) placement = refined;
    m_assistants.emplace_back(box, placement);
  }
  const CString exclude = ColumnText(box, kExclude);
  if (exclude == u"1" || exclude == u"2" || exclude == u"3") m_exclusions.emplace_back(box, exclude.str()[0] - u'0');
  CollectBreak(box, kBreakAt);
  CollectBreak(box, kSubChart);

  // One command for all the box's fields: the engine walks the iterator as its targets.
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  if (m_fieldText && fields) Send(m_fieldText.get(), fields.get());
  SendBranchStyle(box, m_columns[kBranchStyle] != -1 ? GetBranchStyle(ColumnText(box, kBranchStyle))
                       : RecordDeeperThan(box, kDeepLevels) ? kDeepBranchStyle
                                                        : 0);
  if (XProperty* collapse = m_collapse[ColumnText(box, kCollapseAt) == u"1"].get()) Send(collapse, box);
  if (m_boxContent) Send(m_boxContent.get(), box);
}

void CSpecialColumnApplier::ApplyRecordLinks() {
  if (m_linkFields.empty()) return;
  XPtr<XIterator> persons;
  if (XPtr<XChScenario> scenario = hierarchy::FirstScenario(m_project)) scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    XPtr<XChPerson> person(item.get());
    if (importsteps::IsUnplacedPerson(person.get())) continue;  // handed on below
    for (const LONG id : m_linkFields) {
      XPtr<XChFieldVal> value;
      if (!person || !person->GetFieldVal(id, &value) || !value) continue;
      CString text = GetFieldValText(value.get());
      if (text.IsEmpty()) continue;
      CTypeRecognizer::IsLink3(text);
      ApplyLink(text, value.get());
    }
  }
  importsteps::StripSpecialColumnLinks(m_project, m_linkFields,
                                       [this](const CString& text, XChFieldVal* value) { ApplyLink(text, value); });
}

void CSpecialColumnApplier::ApplyLink(const CString& text, XChFieldVal* value) {
  CString shown, link;
  SplitLink(text, shown, link);
  CFieldValStyle* style = nullptr;
  if (XPtr<XProperty> property = NewProperty(XP_FIELD_VAL, style)) {
    style->value.SetString(link.GetString());
    property->SetMembers(CFieldValStyle::M_VALUE);
    Send(property.get(), value);
  }
  m_project->ExecuteCommand(XCommand(shown.GetString(), static_cast<vlx::XObj*>(value)));
}

void CSpecialColumnApplier::SplitLink(const CString& text, CString& shown, CString& link) {
  const std::u16string& given = text.str();
  const std::u16string_view blanks = u" \t\r\n";
  const auto trimmed = [&](std::u16string_view span, bool left, bool right) {
    const size_t first = left ? span.find_first_not_of(blanks) : 0;
    if (first == span.npos) return std::u16string();
    const size_t last = right ? span.find_last_not_of(blanks) : span.size() - 1;
    return std::u16string(span.substr(first, last - first + 1));
  };
  const std::u16string t = trimmed(given, true, true);
  const auto startsWith = [&](std::u16string_view prefix, bool anyCase) {
    if (t.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (anyCase ? std::towlower(t[i]) != std::towlower(prefix[i]) : t[i] != prefix[i]) return false;
    return true;
  };
  // Label before the first ':' and address after it.
  const auto labelled = [&] {
    const size_t colon = t.find(u':');
    shown = CString(trimmed(std::u16string_view(t).substr(0, colon), false, true).c_str());
    link = CString(trimmed(std::u16string_view(t).substr(colon + 1), true, false).c_str());
  };
  shown = text;
  link = CString();
  static constexpr std::u16string_view kSchemes[] = {u"www.",    u"ftp:",   u"msn:",    u"http:",
                                                     u"file:",   u"gopher:", u"mailto:", u"zentara:"};
  static constexpr std::u16string_view kMailTo = u"mailto:", kInstantMessage = u"ymsgr:sendim?";
  if (t.find(u'@', 1) != t.npos && !t.empty()) {
    if (startsWith(kMailTo, true)) shown = link = CString(t.substr(kMailTo.size()).c_str());
    else if (t.find(u':', 1) != t.npos) labelled();
    else link = text;
  } else if (t.size() > 2 && t.find(u':', 2) != t.npos) {
    if (std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::u16string_view scheme) { return startsWith(scheme, true); })) {
      link = CString(t.c_str());
    } else if (startsWith(kInstantMessage, false)) {
      shown = CString(t.substr(kInstantMessage.size()).c_str());
      link = CString(t.c_str());
    } else {
      labelled();
    }
  } else if (startsWith(u"www.", true)) {
    link = CString(t.c_str());
  }
}

void CSpecialColumnApplier::CollectBreak(XChPosition* box, EColumn column) {
  const CString text = ColumnText(box, column);
  bool value = true;
  const bool isBool = m_recognizer.IsBool(text, value);
  if (!text.IsEmpty() && value) m_breaks.emplace_back(box, isBool ? CString() : text);
}

XPtr<XChSubChart> CSpecialColumnApplier::SubChartOfBreak(XChPosition* box) {
  XPtr<XChSubChart> subChart = OpenedSubChart(box);
  if (subChart) return subChart;
  const XPtr<XChPosition> superior = SuperiorOf(box);
  if (superior && !OpenedSubChart(superior.get())) {
    const XPtr<XChPosition> second = SuperiorOf(superior.get());
    if (second && !OpenedSubChart(second.get())) box->CreateSubChart(&subChart, false);
  }
  if (superior && superior == m_top && m_chart) {
    subChart.Release();
    m_chart->GetMainSubChart(&subChart);
  }
  return subChart;
}

void CSpecialColumnApplier::CreateSubCharts() {
  for (const auto& [box, name] : m_breaks) {
    const XPtr<XChSubChart> subChart = SubChartOfBreak(box.get());
    if (name.IsEmpty() || !subChart) continue;
    m_project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(subChart.get())));
    m_namedSubCharts.insert(subChart->GetKey64());
  }
}

void CSpecialColumnApplier::ListBreaks(std::map<LONG, CString>& breaks) const {
  for (const auto& [box, name] : m_breaks) breaks[box->GetId()] = name;
}

void CSpecialColumnApplier::NameSubCharts() {
  if (!m_chart) return;
  CString pattern;
  AfxLoadString(kSubChartName, pattern);
  XPtr<XIterator> subCharts;
  m_chart->EnumSubCharts(&subCharts);
  std::vector<XPtr<XChSubChart>> unnamed;
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);)
    if (XPtr<XChSubChart> subChart(item.get()); subChart && !m_namedSubCharts.count(subChart->GetKey64()))
      unnamed.push_back(subChart);
  int number = 1;
  for (const XPtr<XChSubChart>& subChart : unnamed) {
    CString name = pattern;
    name.Replace(u"%d", FromUtf8(std::to_string(number++)).GetString());
    m_project->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(subChart.get())));
    CSubChartStyle* style = nullptr;
    if (XPtr<XProperty> property = NewProperty(XP_SUBCHART, style)) {
      property->SetMembers(kSubChartMembers);
      Send(property.get(), subChart.get());
    }
  }
}

void CSpecialColumnApplier::ApplyAssistants() {
  for (const auto& [box, placement] : m_assistants) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    list->emplace_back(box.get());
    XCommand place(kArrangeCode, nullptr, static_cast<XIterator*>(list.get()));
    place.value.SetTag5(placement);
    m_project->ExecuteCommand(place);
  }
}

void CSpecialColumnApplier::ApplyExclusions() {
  for (const auto& [box, mode] : m_exclusions) {
    if (mode == 1 || mode == 2) {
      CPosLayout* layout = nullptr;
      if (XPtr<XProperty> property = NewProperty(XP_POS_LAYOUT, layout); property && box->GetPosLayout(*layout, 0)) {
        layout->flags |= CPosLayout::F_LAYOUT_FLAG;
        property->SetMembers(CPosLayout::M_LAYOUT_FLAG);
        Send(property.get(), box.get());
      }
    }
    if (mode == 1 || mode == 3) {
      XPtr<XIterator> values;
      box->EnumFields(&values);
      for (XPtr<vlx::XObj> item; values && values->GetNext(&item);) {
        XPtr<XChField> field(item.get());
        XPtr<XChFieldVal> value;
        CFieldValStyle* style = nullptr;
        XPtr<XProperty> property = NewProperty(XP_FIELD_VAL, style);
        auto* proped = field && field->GetFieldVal(&value) && value ? dynamic_cast<XProped*>(value.get()) : nullptr;
        if (!proped || !property || !proped->GetProp(0, property.get())) continue;
        style->excludeFromCalculations = 1;
        property->SetMembers(CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS);
        Send(property.get(), value.get());
      }
    }
  }
  m_exclusions.clear();
}

// The engine copies what a property holds, so each style's property is made once and sent to
// every box that takes it.
void CSpecialColumnApplier::SendBranchStyle(XChPosition* box, LONG style) {
  XPtr<XProperty>& property = m_branchStyles[style];
  CBranchLayout* branch = nullptr;
  if (!property && (property = NewProperty(XP_BRANCH_LAYOUT, branch))) {
    branch->style = style;
    property->SetMembers(CBranchLayout::M_STYLE);
  }
  if (property) Send(property.get(), box);
}

bool CSpecialColumnApplier::ParseSequenceKey(const CString& text, int32_t& first, int32_t& second, bool& pair) {
  const std::u16string& value = text.str();
  if (value.empty() || value.find_first_not_of(u"0123456789:") != std::u16string::npos) return false;
  const size_t colon = value.find(u':');
  if (colon != std::u16string::npos && value.find(u':', colon + 1) != std::u16string::npos) return false;
  const auto number = [](std::u16string_view digits, int32_t& out) {
    int64_t result = 0;
    for (const char16_t digit : digits)
      if ((result = result * 10 + (digit - u'0')) > INT32_MAX) return false;
    out = static_cast<int32_t>(result);
    return true;
  };
  pair = colon != std::u16string::npos;
  const std::u16string_view all(value);
  second = 0;
  return pair ? number(all.substr(0, colon), first) && number(all.substr(colon + 1), second) : number(all, first);
}

LONG CSpecialColumnApplier::BandedStyle(LONG before, int columns) {
  LONG base = kBandedLine;
  const LONG kind = before & kStyleKind;
  if (kind == kColumnsKind) {
    const LONG form = before & 0xFF16;
    if (form == 0x16 || form == kBandedLine || form == 0x116 || form == kBandedTree) {
      base = (form == 0x116 || form == kBandedTree ? kBandedTree : kBandedLine) | (before & kCarriedBits);
      columns = std::max(columns, static_cast<int>((before >> 16) * 2));
    }
  } else if (kind == 7 || kind == 9) {
    base = kBandedTree;
  }
  const int even = std::min(columns, kMostColumns) & ~1;
  return base | (static_cast<LONG>(even) << 15);
}

void CSpecialColumnApplier::ApplySequences() {
  if (m_columns[kSequence] == -1) return;
  m_project->ForEachPosition(
      [](XChPosition* box, void* applier) { static_cast<CSpecialColumnApplier*>(applier)->ApplySequence(box); }, this);
}

void CSpecialColumnApplier::ApplySequence(XChPosition* parent) {
  std::map<int32_t, XPtr<XChPosition>> singles;
  std::map<std::pair<int32_t, int32_t>, XPtr<XChPosition>> pairs;
  for (const XPtr<XChPosition>& child : hierarchy::Children(parent)) {
    int32_t first = 0, second = 0;
    bool pair = false;
    if (!ParseSequenceKey(ColumnText(child.get(), kSequence), first, second, pair)) continue;
    if (pair) pairs.emplace(std::make_pair(first, second), child);
    else singles.emplace(first, child);
  }
  if (singles.empty() && pairs.empty()) return;
  std::vector<XPtr<XChPosition>> order;
  for (const auto& [key, box] : singles) order.push_back(box);
  LONG style = 0;
  bool inRows = false;
  int columns = kFirstColumns;
  if (!pairs.empty()) {
    CBranchLayout branch(CBranchLayout::M_STYLE);
    if (parent->GetBranchLayout(branch)) style = branch.style;
    inRows = (style & kStyleKind) != kAssistantKind;
    const LONG form = style & 0xFF16;
    if (inRows && (style & kStyleKind) == kColumnsKind && (form == kBandedLine || form == kBandedTree))
      SendBranchStyle(parent, 0);
    int rowLength = 0;
    const auto finishRow = [&] { columns = std::max(columns, (rowLength + 1) & ~1); };
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
      if (it == pairs.begin() || it->first.first != std::prev(it)->first.first) {
        finishRow();
        rowLength = 1;
      } else {
        ++rowLength;
      }
      CPosLayout* layout = nullptr;
      if (inRows)
        if (XPtr<XProperty> property = NewProperty(XP_POS_LAYOUT, layout)) {
          layout->posCode2 = it->first.first;
          property->SetMembers(CPosLayout::M_POS_CODE2);
          Send(property.get(), it->second.get());
        }
      order.push_back(it->second);
    }
    finishRow();
  }
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XChPosition>& box : order) {
    if (m_refresh) SetObjectFlag(box.get(), kReordered, true);
    list->emplace_back(box.get());
  }
  m_project->ExecuteCommand(XCommand(kMoveAfterCode, nullptr, static_cast<XIterator*>(list.get())));
  if (inRows) SendBranchStyle(parent, BandedStyle(style, columns));
}

void CSpecialColumnApplier::ApplyAuxReportsTo(LONG positionField) {
  XPtr<XChFieldDef> key;
  if (m_columns[kAuxReportsTo] == -1 || !m_project->GetFieldDef(positionField, &key) || !key) return;
  struct TWalk {
    CSpecialColumnApplier* applier;
    XChFieldDef* key;
    // Every box by its Position key, with its place in the walk, so that lines keep that order.
    std::multimap<std::u16string, std::pair<size_t, XPtr<XChPosition>>> byKey;
    std::vector<std::pair<XPtr<XChPosition>, CString>> sources;
  } walk{this, key.get(), {}, {}};
  m_project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto& w = *static_cast<TWalk*>(context);
        XPtr<XChOffice> office;
        if (!box->GetOffice(&office) || !office) return;
        w.byKey.emplace(OfficeFieldText(office.get(), w.key).str(), std::make_pair(w.byKey.size(), XPtr<XChPosition>(box)));
        const CString targets = w.applier->ColumnText(box, kAuxReportsTo);
        if (!targets.IsEmpty()) w.sources.emplace_back(box, targets);
      },
      &walk);
  for (const auto& [from, targets] : walk.sources) {
    std::set<std::u16string> keys;
    std::u16string_view rest(targets.str());
    for (size_t cut; !rest.empty(); rest = cut == rest.npos ? std::u16string_view() : rest.substr(cut + 1)) {
      cut = rest.find(u';');
      if (cut != 0) keys.emplace(rest.substr(0, cut));
    }
    std::vector<std::pair<size_t, XPtr<XChPosition>>> matches;
    for (const std::u16string& key : keys)
      for (auto [it, end] = walk.byKey.equal_range(key); it != end; ++it) matches.push_back(it->second);
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, to] : matches) AddAuxLine(from.get(), to.get());
  }
}

void CSpecialColumnApplier::AddAuxLine(XChPosition* from, XChPosition* to) {
  XPtr<XChart> chart;
  XPtr<XChAuxLine> line;
  XPtr<XChRecord> one, two;
  CAuxLineStyle* ends = nullptr;
  XPtr<XProperty> property = NewProperty(XP_AUX_LINE, ends);
  if (!property || !from->GetChart(&chart) || !chart || !from->GetRecord(&one) || !one || !to->GetRecord(&two) || !two ||
      !chart->CreateAuxLine(&line) || !line)
    return;
  ends->positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
  ends->edgeOne = EDGE_BOTTOM;
  ends->positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
  ends->edgeTwo = EDGE_BOTTOM;
  property->SetMembers(CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_TWO |
                       CAuxLineStyle::M_POSITION_TWO);
  Send(property.get(), line.get());
}

void CSpecialColumnApplier::MakeReportsToFormula(LONG reportsToId, LONG positionId) {
  XPtr<XChFieldDef> reportsTo, position;
  if (reportsToId == positionId || !IsImported(reportsToId) || !IsImported(positionId) ||
      !m_project->GetFieldDef(reportsToId, &reportsTo) || !reportsTo || !m_project->GetFieldDef(positionId, &position) ||
      !position)
    return;
  CFieldDefStyle* owner = nullptr;
  if (XPtr<XProperty> property = NewProperty(XP_FIELD_DEF, owner)) {
    owner->owner = efoComputed;
    property->SetMembers(CFieldDefStyle::M_OWNER);
    Send(property.get(), reportsTo.get());
  }
  CFormulaStyle* formula = nullptr;
  if (XPtr<XProperty> property = NewProperty(XP_FORMULA, formula)) {
    formula->function = ef6Ref;
    formula->range = ef6RangeMgr;
    formula->fieldRef = position;
    property->SetMembers(CFormulaStyle::M_FUNCTION);
    Send(property.get(), reportsTo.get());
  }
}

bool CSpecialColumnApplier::ParseAssistantValue(const CString& text, LONG& placement, bool& plain) {
  const std::u16string squeezed = Squeezed(text);
  if (squeezed == u"1") {
    placement = kPlainAssistant;
    plain = true;
    return true;
  }
  const std::u16string head = u"assistant", tail = u"style";
  if (squeezed.size() != head.size() + 1 + tail.size() || squeezed.compare(0, head.size(), head) != 0 ||
      squeezed.compare(head.size() + 1, tail.size(), tail) != 0)
    return false;
  const char16_t digit = squeezed[head.size()];
  if (digit < u'1' || digit > u'8') return false;
  placement = kAssistantStyles[digit - u'1'];
  plain = false;
  const LONG bits = ParameterBits(m_project);
  if (!(bits & kAssistantStyleApplied)) SetParameterBits(m_project, bits | kAssistantStyleApplied);
  return true;
}

LONG CSpecialColumnApplier::GetBranchStyle(const CString& text) {
  const std::u16string squeezed = Squeezed(text);
  for (const TStyleKeyword& entry : kBranchStyles)
    if (squeezed.find(entry.keyword) != std::u16string::npos) return entry.code;
  return 0;
}

void CSpecialColumnApplier::ApplyFormats(CMapFormat* formats, const std::map<CString, LONG>& fieldNames) {
  XChPosition* root = m_chart ? hierarchy::RootOf(m_chart.get()) : nullptr;
  if (m_columns[kFormat] == -1 || !root) return;
  for (const XPtr<XChPosition>& box : hierarchy::Branch(root)) {
    const CString text = ColumnText(box.get(), kFormat);
    if (text.IsEmpty()) continue;
    if (m_refresh) {
      if (formats) formats->Values().emplace(box->GetId(), text);
    } else {
      ApplyFormatText(box.get(), text, &fieldNames);
    }
  }
}

CString CSpecialColumnApplier::ColumnText(XChPosition* box, EColumn column) const {
  XPtr<XChFieldDef> field;
  XPtr<XChOffice> office;
  if (m_columns[column] == -1 || !m_project->GetFieldDef(m_columns[column], &field) || !field) return CString();
  return box->GetOffice(&office) && office ? OfficeFieldText(office.get(), field.get()) : CString();
}

void CSpecialColumnApplier::Send(XProperty* property, vlx::XObj* target) {
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), target));
}

void SetupDottedLineField(XProject* project, XChart* chart, LONG lineFieldId, bool autoUpdate, bool lineFieldNotImported) {
  XPtr<XChFieldDef> field;
  if (!project || lineFieldId < 0 || !project->GetFieldDef(lineFieldId, &field) || !field) return;
  CFieldDefStyle* marked = nullptr;
  XPtr<XProperty> fieldProperty = NewProperty(XP_FIELD_DEF, marked);
  CProjectStyle* options = nullptr;
  XPtr<XProperty> projectProperty = NewProperty(XP_PROJECT, options);
  if (!fieldProperty || !projectProperty) return;
  marked->members = CFieldDefStyle::M_FLAG4;
  field->GetFieldDefStyle(*marked);
  marked->flags |= kDottedLineFlag;
  fieldProperty->SetMembers(CFieldDefStyle::M_FLAG4);
  options->members = CProjectStyle::M_PROJECT_FLAG14;
  project->GetProjectStyle(*options);
  options->projectFlag14 = autoUpdate && !lineFieldNotImported ? 1 : 0;
  projectProperty->SetMembers(CProjectStyle::M_PROJECT_FLAG14);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(projectProperty.get()), static_cast<vlx::XObj*>(project)));
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(fieldProperty.get()), static_cast<vlx::XObj*>(field.get())));
  if (chart) chart->RegroupBoxes();
}

XPtr<XChPosition> FindLargestBranch(XIterator* positions, LONG& count) {
  count = 0;
  XPtr<XChPosition> largest;
  for (XPtr<vlx::XObj> item; positions && positions->GetNext(&item);) {
    XPtr<XChPosition> box(item.get());
    if (!box) continue;
    const LONG size = importsteps::CountSubtreeBoxes(box.get());
    if (!largest || size > count) {
      largest = box;
      count = size;
    }
  }
  return largest;
}

void SetObjectFlag(vlx::XObj* object, DWORD bits, bool on) {
  if (auto* flagged = dynamic_cast<XObject*>(object)) flagged->SetMarks(bits, on);
}
