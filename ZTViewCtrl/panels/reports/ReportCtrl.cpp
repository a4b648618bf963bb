#include "panels/reports/ReportCtrl.h"

#include <algorithm>
#include <string>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/PositionPredInt.h"
#include "panels/reports/ReportStrings.h"
#include "platform/ResModule.h"
#include "view/PagesPreview.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

using namespace ReportControl;

namespace ReportControl {
CString ReportText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}
}  // namespace ReportControl

namespace {

constexpr LONG kReportsClassId = -11;

// A level bound of the report's style as a level number; other kinds keep the default.
int32_t LevelBound(const std::pair<DWORD, DWORD>& bound, int32_t fallback) {
  switch (bound.first) {
    case 1: return -2147483647;
    case 2: return 0;
    case 3: return -int32_t(bound.second >> 16);
    case 4: return int16_t(bound.second & 0xFFFF);
    case 5: return 2147483647;
    default: return fallback;
  }
}

template <class T>
std::vector<XPtr<T>> ItemsOf(XIterator* items) {
  std::vector<XPtr<T>> out;
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next);)
    if (auto* item = dynamic_cast<T*>(next.get())) out.emplace_back(item);
  return out;
}

LONG CountModeOf(XChRepGroupItem* item) {
  CRepGroupStyle style(CRepGroupStyle::M_INCLUDE_COUNT);
  if (!item || !item->GetGroupStyle(style) || !(style.members & CRepGroupStyle::M_INCLUDE_COUNT)) return 0;
  return LONG(style.includeCount);
}

// The report's boxes sorted from the top of the organisation down.
XPtr<CXARObjList> StartPositions(CXARObjList* start, bool limitToSubChart) {
  XPtr<CXARObjList> list(new CXARObjList);
  std::vector<std::pair<int, XPtr<XChPosition>>> boxes;
  if (start)
    for (const XPtr<vlx::XObj>& object : start->Objects()) {
      XPtr<XChPosition> box(dynamic_cast<XChPosition*>(object.get()));
      if (!box) continue;
      XPtr<XChPosition> link;
      if (!limitToSubChart && box->GetLink(nullptr, &link) && link) box = link;
      boxes.emplace_back(DepthOf(box.get()), box);
    }
  std::ranges::stable_sort(boxes, {}, &std::pair<int, XPtr<XChPosition>>::first);
  for (const auto& [depth, box] : boxes) list->Add(box.get());
  return list;
}

}  // namespace

// What one fill works with besides the grid's own state.
struct CReportCtrl::CFillState {
  XPtr<CXARObjList> relations;
  bool peers = false;
  bool showDetails = true;
  bool totalCount = false;
  ROWCOL countColumn = 0;
  mutable std::map<vlx::XObj*, CString> relationTexts;
};

BEGIN_MESSAGE_MAP(CReportCtrl, CGXGridWnd)
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_MESSAGE(CReportCtrl::UM_PREVIEW_CLOSED, OnPreviewClosed)
END_MESSAGE_MAP()

CReportCtrl::CReportCtrl(vlx::XObj* report, IXProject* owner)
    : m_report(dynamic_cast<XChReport*>(report)), m_owner(owner) {}

CReportCtrl::~CReportCtrl() = default;

void CReportCtrl::SetReport(XChReport* report) {
  m_report = XPtr<XChReport>(report);
  ResetLayout();
}

void CReportCtrl::ResetLayout() {
  m_rowStyles.clear();
  m_colStyles.clear();
  m_usedRows = 0;
  m_usedCols = 1;
}

bool CReportCtrl::IsUpdateDeferred(bool ignoreVisibility) {
  return m_lockCount > 0 || !GetSafeHwnd() || (!ignoreVisibility && !IsWindowVisible());
}

void CReportCtrl::EndUpdate() {
  if (m_lockCount > 0) --m_lockCount;
  if (m_pending && !IsUpdateDeferred(false)) RunFill(m_pendingChart.get(), m_pendingStart.get());
}

void CReportCtrl::RefillIfPending(bool ignoreVisibility) {
  if (m_pending && !IsUpdateDeferred(ignoreVisibility)) RunFill(m_pendingChart.get(), m_pendingStart.get());
}

bool CReportCtrl::IsSameSelection(CXARObjList* list, XIterator* selection) {
  std::vector<vlx::XObj*> selected;
  if (selection) {
    selection->Restart();
    for (XPtr<vlx::XObj> next; selection->GetNext(&next);) selected.push_back(next.get());
  }
  const size_t count = list ? list->Objects().size() : 0;
  if (count != selected.size()) return false;
  return !list || std::ranges::all_of(list->Objects(), [&](const XPtr<vlx::XObj>& object) {
    return std::ranges::find(selected, object.get()) != selected.end();
  });
}

void CReportCtrl::FillReport(XChart* chart, CXARObjList* start) {
  if (IsUpdateDeferred(false)) {
    m_pendingChart = XPtr<XChart>(chart);
    m_pendingStart = XPtr<CXARObjList>(start);
    m_pending = true;
    return;
  }
  RunFill(chart, start);
}

void CReportCtrl::RunFill(XChart* chart, CXARObjList* start) {
  // The request is held while it runs: the pending references may be its arguments.
  const XPtr<XChart> keptChart(chart);
  const XPtr<CXARObjList> keptStart(start);
  m_pending = false;
  m_pendingChart.Release();
  m_pendingStart.Release();
  BeginUpdate();
  if (!m_report) {
    ClearReport(true);
  } else {
    m_columns.ForgetObjects();
    GetParam()->SetLockUpdate(true);
    CReportStyle fills(CReportStyle::M_ODD_FILL | CReportStyle::M_EVEN_FILL);
    m_report->GetReportStyle(fills);
    m_oddFill = (fills.members & CReportStyle::M_ODD_FILL) ? fills.oddFill : CBackground();
    m_evenFill = (fills.members & CReportStyle::M_EVEN_FILL) ? fills.evenFill : CBackground();
    ResetLayout();
    ApplyPrintHeader();
    CollectGroupItems();
    XPtr<XIterator> selItems;
    m_report->EnumSelItems(&selItems);
    if (XIterCount(selItems) == 0 && m_groupItems.empty()) {
      SetCellText(kHeaderRow, kFirstColumn, ReportText(IDS_REPORT_EMPTY));
    } else {
      CFillState fill;
      XPtr<CExpression> criterion;
      m_report->GetExpression(&criterion);
      CReportStyle bounds(CReportStyle::M_AUX_VALUE | CReportStyle::M_PARAMS1 | CReportStyle::M_PARAMS2);
      m_report->GetReportStyle(bounds);
      fill.peers = (bounds.members & CReportStyle::M_AUX_VALUE) && bounds.auxFlag;
      std::vector<XPtr<XChPosition>> positions;
      vlxutils::PosListOptions options(&positions, chart, criterion.get(), nullptr);
      if (bounds.members & CReportStyle::M_PARAMS2) options.fromLevel = LevelBound(bounds.params2, options.fromLevel);
      if (bounds.members & CReportStyle::M_PARAMS1) options.toLevel = LevelBound(bounds.params1, options.toLevel);
      options.followLinks = !(m_choice == EChoices::Dynamic && m_limitToSubChart);
      options.includePeers = fill.peers;
      options.choice = m_choice;
      std::vector<XPtr<vlx::XObj>> rows;
      options.objects = &rows;
      fill.relations = XPtr<CXARObjList>(start);
      if (m_choice == EChoices::Dynamic || m_choice == EChoices::SelectionOnly) {
        fill.relations = StartPositions(start, m_limitToSubChart);
        options.source = XPtr<vlx::XObj>(static_cast<XIterator*>(fill.relations.get()));
      }
      vlxutils::CreatePositionsList(options);
      std::erase_if(rows, [](const XPtr<vlx::XObj>& row) {
        auto* box = dynamic_cast<XChPosition*>(row.get());
        return box && box->GetKind() == 1;
      });
      m_rows.Assign(std::move(rows));
      ReadReportFields();
      CPositionPredInt order(m_report.get(), fill.relations.get(), m_choice, fill.peers);
      if (order.HasKeys()) order.Sort(m_rows);
      WriteLayoutAndRows(fill);
    }
    FinishFill();
  }
  EndUpdate();
}

void CReportCtrl::CollectGroupItems() {
  m_groupItems.clear();
  m_groupFieldIds.clear();
  m_reportItem.Release();
  XPtr<XIterator> items;
  m_report->EnumGroupItems(&items);
  for (const XPtr<XChRepGroupItem>& item : ItemsOf<XChRepGroupItem>(items.get())) {
    const LONG id = item->GetFieldDef(nullptr);
    if (id >= 0 || id == kRelationshipId) {
      m_groupItems.push_back(item);
      m_groupFieldIds.push_back(id);
    } else {
      m_reportItem = item;
    }
  }
}

void CReportCtrl::WriteLayoutAndRows(CFillState& fill) {
  ClearRowTexts(1);
  ClearRowTexts(2);
  const int levels = int(m_groupItems.size());
  int next = levels + 2;
  fill.showDetails = m_report->ShowsDetail() != 0;
  fill.totalCount = CountModeOf(m_reportItem.get()) != 0;
  XPtr<XIterator> selList;
  m_report->EnumSelItems(&selList);
  const std::vector<XPtr<XChRepSelItem>> selItems = ItemsOf<XChRepSelItem>(selList.get());
  // A "Total" column carries the report-level labels when no group column does.
  if (levels == 0) {
    XPtr<XChFieldDef> firstDef;
    const LONG firstId = selItems.empty() ? -1 : selItems.front()->GetFieldDef(&firstDef);
    bool summarised = false;
    for (LONG kind = 0; kind < 4 && m_reportItem && firstDef && !summarised; ++kind) {
      XPtr<XChRepSummary> summary;
      XPtr<XIterator> defs;
      if (m_reportItem->GetSummary(kind, &summary) && summary && summary->EnumFieldDefs(&defs))
        summarised = std::ranges::any_of(ItemsOf<XChFieldDef>(defs.get()),
                                         [&](const XPtr<XChFieldDef>& def) { return def.get() == firstDef.get(); });
    }
    if (!fill.showDetails || selItems.empty() || (!firstDef && firstId != kRelationshipId) || summarised ||
        fill.totalCount) {
      SetCellText(kHeaderRow, ROWCOL(next++), ReportText(IDS_TOTAL));
    }
  }
  const bool countColumn =
      fill.totalCount || std::ranges::any_of(m_groupItems, [](const XPtr<XChRepGroupItem>& item) { return CountModeOf(item.get()) == 2; });
  if (countColumn) {
    fill.countColumn = ROWCOL(next);
    SetCellText(kHeaderRow, ROWCOL(next++), ReportText(IDS_COUNT));
  }
  for (int i = 0; i < levels; ++i) m_columns.SetObject(i + 2, m_groupItems[size_t(i)].get());
  m_columns.Reset(next);

  m_openGroups.clear();
  // The detail columns, given out as the first detail row meets them.
  struct CDetail {
    LONG fieldId;
    bool relationship;
    ROWCOL column;
  };
  std::vector<CDetail> details;
  ROWCOL gridRow = 2;
  for (int r = 0; r < int(m_rows.Size()); ++r) {
    HandleGroupBreak(fill, gridRow, r);
    if (!fill.showDetails) continue;
    if (details.size() != selItems.size())
      for (const XPtr<XChRepSelItem>& item : selItems) {
        XPtr<XChFieldDef> def;
        const LONG id = item->GetFieldDef(&def);
        details.push_back({def ? def->GetId() : -1, !def && id == kRelationshipId, ROWCOL(m_columns.GetColumn(def.get(), item.get()))});
      }
    bool written = false;
    for (const CDetail& detail : details) {
      static const CString none;
      const CString& text = detail.relationship ? RelationshipText(fill, m_rows.Row(size_t(r)))
                            : detail.fieldId >= 0 ? m_rows.Text(size_t(r), detail.fieldId)
                                                  : none;
      SetCellText(gridRow, detail.column, text);
      written = written || !text.IsEmpty();
    }
    if (written) ClearRowTexts(++gridRow);
  }
  HandleGroupBreak(fill, gridRow, int(m_rows.Size()));
  if (!m_rows.Empty()) {
    ClearRowTexts(gridRow++);
    WriteSummaries(gridRow, -1, int(m_rows.Size()));
  }
  if (fill.totalCount) {
    ClearRowTexts(gridRow);
    SetCellText(gridRow, kFirstColumn, ReportText(IDS_TOTAL_COUNT));
    SetCellText(gridRow, levels == 0 ? 3 : ROWCOL(levels + 2), FromUtf8(std::to_string(m_rows.Size())));
    ClearRowTexts(gridRow + 1);
    auto style = std::make_shared<CTextStyle>(CTextStyle::kAllMembers);
    if (!m_report->GetTotalCountRowStyle(*style)) style->members = 0;
    SetRowStyle(gridRow, style);
  } else if (m_rows.Empty()) {
    SetCellText(gridRow, kFirstColumn, ReportText(IDS_REPORT_EMPTY));
  }
  WriteHeaderRow();
  ApplyColumnStyles(fill);
  if (m_usedRows == 0) SetCellText(kHeaderRow, kFirstColumn, ReportText(IDS_REPORT_EMPTY));
}

void CReportCtrl::WriteHeaderRow() {
  for (size_t i = 0; i < m_groupItems.size(); ++i) {
    XPtr<XChFieldDef> def;
    const LONG id = m_groupItems[i]->GetFieldDef(&def);
    auto* named = dynamic_cast<XObject*>(def.get());
    SetCellText(kHeaderRow, ROWCOL(i + 2), id == kRelationshipId ? ReportText(IDS_RELATIONSHIP) : named ? named->GetName() : CString());
  }
  auto* reportObject = dynamic_cast<XObject*>(m_report.get());
  XProject* project = reportObject ? reportObject->GetProject() : nullptr;
  for (const auto& [key, entry] : m_columns.Entries()) {
    CString title = entry.title;
    XPtr<XChFieldDef> def;
    if (title.IsEmpty() && project && project->GetFieldDef(key, &def))
      if (auto* named = dynamic_cast<XObject*>(def.get())) title = named->GetName();
    if (title.IsEmpty() && key == -1) title = ReportText(IDS_RELATIONSHIP);
    SetCellText(kHeaderRow, ROWCOL(entry.column), title);
  }
  auto style = std::make_shared<CTextStyle>(CTextStyle::kAllMembers);
  if (!m_report->GetHeaderStyle(*style)) style->members = 0;
  SetRowStyle(kHeaderRow, style);
}

void CReportCtrl::ApplyColumnStyles(const CFillState& fill) {
  m_colStyles.assign(m_usedCols, CTextStyle(0));
  auto styleAt = [this](ROWCOL col) -> CTextStyle* { return col >= 1 && col <= m_colStyles.size() ? &m_colStyles[col - 1] : nullptr; };
  for (size_t i = 0; i < m_groupItems.size(); ++i)
    if (CTextStyle* style = styleAt(ROWCOL(i + 2))) {
      style->members = CTextStyle::kAllMembers;
      if (!m_groupItems[i]->GetTextStyle(*style)) style->members = 0;
    }
  if (fill.showDetails) {
    XPtr<XIterator> selList;
    m_report->EnumSelItems(&selList);
    for (const XPtr<XChRepSelItem>& item : ItemsOf<XChRepSelItem>(selList.get())) {
      XPtr<XChFieldDef> def;
      item->GetFieldDef(&def);
      const auto found = m_columns.Entries().find(def ? def->GetId() : -1);
      if (found == m_columns.Entries().end()) continue;
      if (CTextStyle* style = styleAt(ROWCOL(found->second.column))) {
        style->members = CTextStyle::kAllMembers;
        if (!item->GetTextStyle(*style)) style->members = 0;
      }
    }
  }
  if (CTextStyle* style = fill.countColumn ? styleAt(fill.countColumn) : nullptr) {
    style->members = CTextStyle::kAllMembers;
    if (!m_report->GetCountColumnStyle(*style)) style->members = 0;
  }
  CTextStyle standard(CTextStyle::kAllMembers);
  if (!XGetReportDefaultStyle(&standard, XP_REPORT_TEXT3, kReportsClassId)) return;
  CTextStyle body(CTextStyle::kAllMembers);
  if (!m_report->GetColumnsStyle(body)) return;
  for (CTextStyle& style : m_colStyles)
    if (style.IsEqual(standard)) style = body;
}

void CReportCtrl::ReadReportFields() {
  std::vector<CReportRows::CFieldRead> fields;
  auto summarised = [&fields](XChRepGroupItem* item) {
    XPtr<XIterator> summaries;
    if (item) item->EnumSummaries(&summaries);
    for (const XPtr<XChRepSummary>& summary : ItemsOf<XChRepSummary>(summaries.get())) {
      XPtr<XIterator> defs;
      summary->EnumFieldDefs(&defs);
      for (const XPtr<XChFieldDef>& def : ItemsOf<XChFieldDef>(defs.get())) fields.push_back({def->GetId(), CReportRows::kValue});
    }
  };
  for (size_t level = 0; level < m_groupItems.size(); ++level) {
    if (m_groupFieldIds[level] >= 0) fields.push_back({m_groupFieldIds[level], CReportRows::kText | CReportRows::kValue});
    summarised(m_groupItems[level].get());
  }
  summarised(m_reportItem.get());
  XPtr<XIterator> selItems;
  m_report->EnumSelItems(&selItems);
  for (const XPtr<XChRepSelItem>& item : ItemsOf<XChRepSelItem>(selItems.get())) {
    XPtr<XChFieldDef> def;
    item->GetFieldDef(&def);
    if (def) fields.push_back({def->GetId(), CReportRows::kText});
  }
  XPtr<XIterator> sortItems;
  m_report->EnumSortItems(&sortItems);
  for (const XPtr<XChRepSortItem>& item : ItemsOf<XChRepSortItem>(sortItems.get()))
    if (const LONG id = item->GetFieldDef(nullptr); id >= 0) fields.push_back({id, CReportRows::kValue});
  m_rows.Read(fields);
}

const CString& CReportCtrl::RelationshipText(const CFillState& fill, vlx::XObj* row) const {
  auto found = fill.relationTexts.find(row);
  if (found == fill.relationTexts.end())
    found = fill.relationTexts.emplace(row, RelationOf(fill.relations.get(), m_choice, row, fill.peers).text).first;
  return found->second;
}

void CReportCtrl::ClearReport(bool removeAll) {
  m_columns.ForgetObjects();
  if (removeAll) {
    if (GetColCount() >= 2) RemoveCols(2, GetColCount());
    if (GetRowCount() >= 1) RemoveRows(1, GetRowCount());
  } else {
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
      for (ROWCOL col = 1; col <= GetColCount(); ++col) StoreValueRowCol(row, col, CString());
  }
  m_report.Release();
  m_pendingChart.Release();
  m_pendingStart.Release();
  ResetLayout();
  if (GetSafeHwnd()) Invalidate();
}

void CReportCtrl::ClearRowTexts(ROWCOL row) {
  const ROWCOL cols = GetColCount();
  if (GetRowCount() < row || cols <= 1) return;
  for (ROWCOL col = 2; col <= cols; ++col) StoreValueRowCol(row, col, CString());
}

void CReportCtrl::SetCellText(ROWCOL row, ROWCOL col, const CString& text) {
  if (row == 0 || col == 0) return;
  const ROWCOL oldRows = GetRowCount(), oldCols = GetColCount();
  const ROWCOL cols = std::max<ROWCOL>(col, 2);
  if (oldCols < cols) InsertCols(oldCols + 1, cols - oldCols);
  if (oldRows < row) InsertRows(oldRows + 1, row - oldRows);
  if (GetRowCount() != oldRows || GetColCount() != oldCols) ApplyCellControls(oldRows, oldCols);
  m_usedRows = std::max(m_usedRows, row);
  m_usedCols = std::max(m_usedCols, col);
  StoreValueRowCol(row, col, text);
}

void CReportCtrl::SetRowStyle(ROWCOL row, std::shared_ptr<CTextStyle> style) {
  if (m_rowStyles.size() < row) m_rowStyles.resize(row);
  m_rowStyles[row - 1] = std::move(style);
}
