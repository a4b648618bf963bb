#include "ZTChart/text/ReportWrap.h"

#include <set>
#include <string>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/CodePage.h"
#include "platform/ResModule.h"
#include "VLZtsm/CExpression.h"
#include "vlx/XAction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kDetailKey = -1;
constexpr LONG kRelationKey = -2;
constexpr LONG kAllTextMembers = 0x3FF;
// The engine's summaries take a field in with command 14 and let it go with command 15.
constexpr LONG kIncludeInSummary = 14;
constexpr LONG kExcludeFromSummary = 15;

CString ReportString(UINT id, const WCHAR* builtIn) {
  CString text;
  if (!AfxLoadString(id, text)) text = builtIn;
  return text;
}

LONG KeyOf(XChFieldDef* field) { return field ? field->GetId() : kRelationKey; }

// The objects an iterator hands out, each with its reference.
template <class T>
std::vector<XPtr<T>> Items(XIterator* items) {
  std::vector<XPtr<T>> out;
  if (!items || !items->Restart()) return out;
  for (XPtr<vlx::XObj> item; items->GetNext(&item) && item;)
    if (XPtr<T> typed(item.get()); typed) out.push_back(typed);
  return out;
}

CTextStyle ReportDefault(EXProperty kind, LONG classId) {
  CTextStyle style(kAllTextMembers);
  if (!XGetReportDefaultStyle(&style, kind, classId)) style.members = 0;
  return style;
}

// Runs one command that applies a style record, wrapped as a property of its kind, to the target.
template <class Style>
void ApplyStyle(XProject* project, vlx::XObj* target, EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return;
  auto* record = dynamic_cast<Style*>(property.get());
  if (!record) return;
  *record = style;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
}

// Arial in the system's character set, true-type only, the size held negated.
CTextStyle DefaultFont(int points, LONG weight) {
  CTextStyle font(kAllTextMembers);
  font.SetFaceName(u"Arial");
  font.font.lfCharSet = nsAW::GetCharSet(GetAnsiCodePage());
  font.font.lfOutPrecision = 7;
  font.font.lfHeight = -points;
  font.font.lfWeight = weight;
  font.color = 0;
  return font;
}

}  // namespace

// ---- CRepSummarySlot

bool CRepSummarySlot::Holds(XChFieldDef* field) const {
  for (const auto& held : fields)
    if (static_cast<vlx::XObj*>(held.get()) == static_cast<vlx::XObj*>(field)) return true;
  return false;
}

void CRepSummarySlot::Add(XChFieldDef* field) {
  if (field && !Holds(field)) fields.push_back(field);
}

// ---- CRepGroupWrap

CRepGroupWrap::CRepGroupWrap(XProject*, EReportFieldsType kind) : m_kind(kind) {
  XPtr<XProperty> made;
  if (XCreateProp(&made, XP_REP_GROUP))
    if (auto* defaults = dynamic_cast<CRepGroupStyle*>(made.get())) style = *defaults;
  if (style.members == 0) {
    style.members = 0xF;
    style.groupParam = style.includeCount = style.groupParam4 = 0;
  }
  headerFont = ReportDefault(XP_TEXT, vlx::kReportGroupItemClass);
  for (CRepSummarySlot& slot : summaries) slot.font = ReportDefault(XP_TEXT, vlx::kReportSummaryClass);
}

CRepGroupWrap::CRepGroupWrap(XChRepGroupItem* item) {
  item->GetGroupStyle(style);
  const LONG key = item->GetFieldDef(&field);
  m_kind = !field && key == kRelationKey ? erftRelation : erftField;
  headerFont.members = kAllTextMembers;
  item->GetTextStyle(headerFont);
  XPtr<XIterator> list;
  item->EnumSummaries(&list);
  for (const XPtr<XChRepSummary>& summary : Items<XChRepSummary>(list.get())) {
    const LONG type = summary->GetFunction();
    if (type < 0 || type >= kSummaryTypeCount) continue;
    CRepSummarySlot& slot = summaries[type];
    slot.font.members = kAllTextMembers;
    summary->GetTextStyle(slot.font);
    XPtr<XIterator> fields;
    summary->EnumFieldDefs(&fields);
    for (const XPtr<XChFieldDef>& one : Items<XChFieldDef>(fields.get())) slot.Add(one.get());
  }
}

LONG CRepGroupWrap::GetKey() const { return m_kind == erftField ? KeyOf(field.get()) : m_kind; }

void CRepGroupWrap::Save(XProject* project, XChRepGroupItem* item) const {
  ApplyStyle(project, item, XP_REP_GROUP, style);
  ApplyStyle(project, item, XP_TEXT, headerFont);
  XPtr<XIterator> all;
  project->EnumFieldDefs(&all);
  const std::vector<XPtr<XChFieldDef>> fields = Items<XChFieldDef>(all.get());
  for (int type = 0; type < kSummaryTypeCount; ++type) {
    XPtr<XChRepSummary> summary;
    item->GetOrCreateSummary(type, &summary);
    if (!summary) continue;
    for (const XPtr<XChFieldDef>& one : fields)
      project->ExecuteCommand(XCommand(summaries[type].Holds(one.get()) ? kIncludeInSummary : kExcludeFromSummary, one.get(), summary.get()));
    ApplyStyle(project, summary.get(), XP_TEXT, summaries[type].font);
  }
}

bool CRepGroupWrap::ConvertToProject(XProject*, XProject* target, IXFieldAssigner* assigner) {
  auto mapped = [&](XChFieldDef* from) {
    XPtr<XChFieldDef> to;
    const LONG id = assigner ? assigner->AssignField(from->GetId()) : from->GetId();
    if (!target || !target->GetFieldDef(id, &to)) to.Release();
    return to;
  };
  if (field) {
    field = mapped(field.get());
    if (!field) return false;
  }
  for (CRepSummarySlot& slot : summaries) {
    std::vector<XPtr<XChFieldDef>> kept;
    for (const auto& one : slot.fields)
      if (XPtr<XChFieldDef> to = mapped(one.get())) kept.push_back(to);
    slot.fields = std::move(kept);
  }
  return true;
}

// ---- CReportWrap

CReportWrap::CReportWrap(XProject* project, const WCHAR* reportName)
    : name(reportName), detail(new CRepGroupWrap(project, erftField)) {
  if (name.IsEmpty() && project) {
    XPtr<XIterator> reports;
    project->EnumReports(&reports);
    std::set<std::u16string> taken;
    for (const XPtr<XObject>& report : Items<XObject>(reports.get())) taken.insert(report->GetName().str());
    // The string's "%d" stands for the number; the text itself is never a format.
    const CString pattern = ReportString(3305, u"Report%d");
    for (int n = 1;; ++n) {
      CString candidate = pattern;
      const std::string digits = std::to_string(n);
      candidate.Replace(u"%d", std::u16string(digits.begin(), digits.end()).c_str());
      if (!taken.count(candidate.str())) {
        name = candidate;
        break;
      }
    }
  }
  StartStyle();
  FillProjectFonts();
}

CReportWrap::CReportWrap(XChReport* report, XProject* project) : m_original(report) {
  style.members = 0x3FF;
  report->GetReportStyle(style);
  if (XPtr<XObject> named(report); named) name = named->GetName();
  for (CTextStyle* font : {&headerFont, &printFooterFont, &printHeaderFont, &columnsFont, &countColumnFont, &totalCountRowFont})
    font->members = kAllTextMembers;
  report->GetHeaderStyle(headerFont);
  report->GetPrintFooterStyle(printFooterFont);
  report->GetPrintHeaderStyle(printHeaderFont);
  report->GetColumnsStyle(columnsFont);
  report->GetCountColumnStyle(countColumnFont);
  report->GetTotalCountRowStyle(totalCountRowFont);
  XPtr<XIterator> list;
  report->EnumGroupItems(&list);
  for (const XPtr<XChRepGroupItem>& item : Items<XChRepGroupItem>(list.get())) {
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(item.get()));
    XPtr<XChFieldDef> field;
    const LONG key = item->GetFieldDef(&field);
    if (!group->field && key != kRelationKey) detail = group;
    else groups.push_back(group);
  }
  if (!detail) detail = new CRepGroupWrap(project, erftField);
  report->EnumSortItems(&list);
  for (const XPtr<XChRepSortItem>& item : Items<XChRepSortItem>(list.get())) {
    CRepSortWrap sort;
    item->GetFieldDef(&sort.field);
    sort.flag = item->IsDescending() ? 1 : 0;
    sorts.push_back(sort);
  }
  report->EnumSelItems(&list);
  for (const XPtr<XChRepSelItem>& item : Items<XChRepSelItem>(list.get())) {
    CRepSelWrap column;
    item->GetFieldDef(&column.field);
    column.font.members = kAllTextMembers;
    item->GetTextStyle(column.font);
    XVariant title;
    if (XPtr<XObject> named(item.get()); named && named->GetValue(&title)) column.title = title.GetText();
    if (column.title.IsEmpty() && column.field)
      if (XPtr<XObject> fieldName(column.field.get()); fieldName) column.title = fieldName->GetName();
    columns.push_back(column);
  }
}

CReportWrap::CReportWrap(const CReportWrap& other)
    : vlx::CObj(other), style(other.style), name(other.name), detail(new CRepGroupWrap(*other.detail)),
      sorts(other.sorts), columns(other.columns), headerFont(other.headerFont),
      printHeaderFont(other.printHeaderFont), printFooterFont(other.printFooterFont), columnsFont(other.columnsFont),
      countColumnFont(other.countColumnFont), totalCountRowFont(other.totalCountRowFont), m_original(other.m_original) {
  for (const auto& group : other.groups) groups.push_back(XPtr<CRepGroupWrap>(new CRepGroupWrap(*group)));
}

// The factory's report defaults; when it sets nothing, the built-in ones.
void CReportWrap::StartStyle() {
  XPtr<XProperty> made;
  if (XCreateProp(&made, XP_REPORT))
    if (auto* defaults = dynamic_cast<CReportStyle*>(made.get())) style = *defaults;
  if (style.members != 0) return;
  style.members = 0x3FF;
  style.showDetail = 1;
  style.reportOption = 1;
  style.landscape = 0;
  style.showGrid = 1;
  style.selection = CExpressionPtr();
  style.auxFlag = 0;
  style.params1 = {5, 1 | (1 << 16)};
  style.params2 = {2, 1 | (1 << 16)};
}

void CReportWrap::FillProjectFonts() {
  headerFont = ReportDefault(XP_REPORT_TEXT1, vlx::kReportClass);
  printFooterFont = ReportDefault(XP_REPORT_TEXT2, vlx::kReportClass);
  printHeaderFont = ReportDefault(XP_TEXT, vlx::kReportClass);
  columnsFont = ReportDefault(XP_REPORT_TEXT3, vlx::kReportClass);
  countColumnFont = ReportDefault(XP_REPORT_TEXT4, vlx::kReportClass);
  totalCountRowFont = ReportDefault(XP_TEXT, vlx::kReportClass);
}

bool CReportWrap::getOriginal(XChReport** report) const {
  if (!report) return false;
  *report = m_original.get();
  if (*report) static_cast<vlx::XObj*>(*report)->AddRef();
  return *report != nullptr;
}

COLORREF CReportWrap::FillColour(const CBackground& fill) {
  return fill.style == CBackground::STYLE_SIMPLE ? fill.color : CBackground::kNoColor;
}

void CReportWrap::SetFillColour(CBackground& fill, COLORREF colour) {
  if (colour == CBackground::kNoColor) {
    fill.SetStyle(CBackground::STYLE_NONE);
    return;
  }
  fill.SetStyle(CBackground::STYLE_SIMPLE);
  fill.color = colour;
}

bool CReportWrap::IsSelected(XChFieldDef* field) const {
  for (const CRepSelWrap& column : columns)
    if (static_cast<vlx::XObj*>(column.field.get()) == static_cast<vlx::XObj*>(field)) return true;
  return false;
}

void CReportWrap::FillDefaultFonts() {
  const CTextStyle large = DefaultFont(10, 700), bold = DefaultFont(8, 700), plain = DefaultFont(8, 400);
  headerFont = large;
  std::vector<CRepGroupWrap*> all;
  for (auto& group : groups) all.push_back(group.get());
  all.push_back(detail.get());
  for (CRepGroupWrap* group : all) {
    group->headerFont = bold;
    for (CRepSummarySlot& slot : group->summaries) slot.font = large;
  }
  const LONG columnsMembers = columnsFont.members;
  columnsFont = plain;
  columnsFont.members = columnsMembers;
  for (CRepSelWrap& column : columns) column.font = plain;
  printFooterFont = large;
  printHeaderFont = large;
  countColumnFont = bold;
  totalCountRowFont = ReportDefault(XP_TEXT, vlx::kReportClass);
}

CString CReportWrap::GetSumNameStr(ESummaryType type) {
  switch (type) {
    case estTotals: return ReportString(3301, u"Totals");
    case estAverage: return ReportString(3302, u"Average");
    case estMinimum: return ReportString(3303, u"Minimum");
    case estMaximum: return ReportString(3304, u"Maximum");
  }
  return u"Error!";
}

void CReportWrap::Save(XProject* project) {
  if (!project) return;
  if (!m_original) project->CreateReport(&m_original);
  XChReport* report = m_original.get();
  if (!report) return;
  project->ExecuteCommand(XCommand(name, report));
  ApplyStyle(project, report, XP_REPORT, style);
  ApplyStyle(project, report, XP_REPORT_TEXT1, headerFont);
  ApplyStyle(project, report, XP_REPORT_TEXT2, printFooterFont);
  ApplyStyle(project, report, XP_TEXT, printHeaderFont);
  ApplyStyle(project, report, XP_REPORT_TEXT3, columnsFont);
  ApplyStyle(project, report, XP_REPORT_TEXT4, countColumnFont);
  ApplyStyle(project, report, XP_LABEL_TEXT, totalCountRowFont);

  XPtr<XIterator> items;
  for (const auto& group : groups) {
    XPtr<XChRepGroupItem> item;
    if (report->AddGroupItem(group->GetKey(), &item, nullptr) && item) group->Save(project, item.get());
  }
  XPtr<XChRepGroupItem> detailItem;
  if (report->AddGroupItem(kDetailKey, &detailItem, nullptr) && detailItem) detail->Save(project, detailItem.get());
  report->EnumGroupItems(&items);
  ClearNValues(report, items.get(), project, -static_cast<int>(groups.size() + 1));

  for (const CRepSortWrap& sort : sorts) {
    XPtr<XChRepSortItem> item;
    if (!report->AddSortItem(KeyOf(sort.field.get()), &item, nullptr) || !item) continue;
    XCommand command(kAssignCode, nullptr, item.get());
    command.value.SetTag4(sort.flag);
    project->ExecuteCommand(command);
  }
  report->EnumSortItems(&items);
  ClearNValues(report, items.get(), project, -static_cast<int>(sorts.size()));

  for (const CRepSelWrap& column : columns) {
    XPtr<XChRepSelItem> item;
    if (!report->AddSelItem(KeyOf(column.field.get()), &item, nullptr) || !item) continue;
    ApplyStyle(project, item.get(), XP_TEXT, column.font);
    project->ExecuteCommand(XCommand(column.title, item.get()));
  }
  report->EnumSelItems(&items);
  ClearNValues(report, items.get(), project, -static_cast<int>(columns.size()));
}

void ClearNValues(vlx::XObj*, XIterator* items, XProject* project, int n) {
  if (!items || !project) return;
  const std::vector<XPtr<vlx::XObj>> all = Items<vlx::XObj>(items);
  if (n <= 0) n += static_cast<int>(all.size());
  if (n <= 0) return;
  CXObjList list;
  for (int i = 0; i < n && i < static_cast<int>(all.size()); ++i) list.AddTail(all[i].get());
  if (list.GetCount() > 0) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&list)));
}
