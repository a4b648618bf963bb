// The Search panel's rows: what the list builder finds in the chosen scope, the orphans'
// headcounts, and the rows' order.
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <set>
#include <string>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "VLZtxx/PositionsList.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "panels/search/SearchGrid.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace {

bool PersonHasManager(XChPerson* person) {
  XPtr<XChPerson> manager;
  return person && person->GetReference(&manager) && manager;
}

// One read of the stored value gives its kind, the value and, formatted, its text.
void ReadShownValue(XChFieldVal* held, CSearchPanel::CCellValue& into) {
  XVariant value;
  const bool read = held && ReadFieldValValue(held, value);
  into.tag = value.Tag();
  if (into.tag != XVariant::kText) into.raw = value;
  if (read && FormatReadFieldVal(held, value, false)) into.text = value.GetText();
}

// The text with its case folded as a case-blind comparison folds it: folded texts compare as
// their originals compare without regard to case.
std::u16string FoldedText(const CString& text) {
  std::u16string folded(size_t(text.GetLength()), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(folded.data(), int32_t(folded.size()), text.GetString(), -1, U_FOLD_CASE_DEFAULT, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    folded.resize(size_t(length));
    status = U_ZERO_ERROR;
    length = u_strFoldCase(folded.data(), length, text.GetString(), -1, U_FOLD_CASE_DEFAULT, &status);
  }
  folded.resize(U_SUCCESS(status) ? size_t(length) : 0);
  return folded;
}

int Sign(double difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

int CompareRaw(const XVariant& a, const XVariant& b) {
  switch (a.Tag()) {
    case XVariant::kByte: return Sign(double(a.GetByte()) - double(b.GetByte()));
    case XVariant::kLong: return Sign(double(a.GetLong()) - double(b.GetLong()));
    case XVariant::kMoney:
    case XVariant::kNumber:
    case XVariant::kDate: return Sign(a.GetDouble() - b.GetDouble());
    default: return 0;
  }
}

}  // namespace

void CSearchPanel::FillFindResults() {
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  XChart* chart = view ? view->GetXChart() : nullptr;
  if (!chart) return;
  // The rows hold the boxes found: the builder's own list of them is let go while it is still warm.
  std::vector<XPtr<XChPosition>> boxes;
  std::vector<XPtr<vlx::XObj>> found;
  vlxutils::PosListOptions options(&boxes, chart, m_expression.get(), nullptr);
  options.objects = &found;
  options.fromLevel = 0;
  options.toLevel = 0x7FFFFFFF;
  options.followLinks = true;
  switch (m_searchScope) {
    case kActiveSubChart: {
      options.choice = vlxutils::PosListOptions::Dynamic;
      options.followLinks = false;
      XChSubChart* subChart = view->GetXSubChart();
      XPtr<XChPosition> top;
      if (subChart) subChart->GetRootBox(&top);
      if (!top) return;
      options.source = XPtr<vlx::XObj>(static_cast<XIterator*>(new CFakeIterator(top.get())));
      break;
    }
    case kOrphansWithManager:
    case kOrphansWithoutManager: options.choice = vlxutils::PosListOptions::Orphans; break;
    default: options.choice = vlxutils::PosListOptions::EChoices(m_searchScope); break;
  }
  vlxutils::CreatePositionsList(options);
  m_rows.reserve(found.size());
  for (XPtr<vlx::XObj>& object : found) m_rows.emplace_back(std::move(object));
  doDeleteEmptyPosition();
  doUpdateOrphanMap();
  if (m_searchScope == kOrphansWithManager || m_searchScope == kOrphansWithoutManager) {
    const bool withManager = m_searchScope == kOrphansWithManager;
    std::erase_if(m_rows, [withManager](const CSearchRow& row) {
      auto* person = vlx::XCast<XChPerson>(row.object.get());
      return !person || PersonHasManager(person) != withManager;
    });
  }
  if (m_rows.empty()) m_sortColumn = -1;
}

void CSearchPanel::doDeleteEmptyPosition() {
  std::erase_if(m_rows, [this](CSearchRow& row) { return !personAt(row); });
}

void CSearchPanel::doUpdateOrphanMap() {
  m_orphans.clear();
  auto entry = [this](XChPerson* person) -> COrphanStruct& {
    auto& slot = m_orphans[person];
    if (!slot) slot = std::make_unique<COrphanStruct>();
    return *slot;
  };
  for (const CSearchRow& row : m_rows) {
    auto* person = vlx::XCast<XChPerson>(row.object.get());
    if (!person || !person->IsUnassigned(nullptr)) continue;
    entry(person);
    XPtr<XChPerson> manager;
    if (!person->GetReference(&manager) || !manager) continue;
    COrphanStruct& boss = entry(manager.get());
    if (std::find(boss.subordinates.begin(), boss.subordinates.end(), person) == boss.subordinates.end())
      boss.subordinates.push_back(person);
  }
  for (auto& [person, record] : m_orphans) CalculateBranch(*record, person);
}

// Walks the branch without recursion and visits each orphan once, even when imported records name
// each other as managers.
void CSearchPanel::CalculateBranch(COrphanStruct& record, XChPerson* top) {
  std::set<XChPerson*> seen{top};
  std::vector<XChPerson*> pending(record.subordinates.begin(), record.subordinates.end());
  while (!pending.empty()) {
    XChPerson* next = pending.back();
    pending.pop_back();
    if (!seen.insert(next).second) continue;
    ++record.headCount;
    if (const auto found = m_orphans.find(next); found != m_orphans.end())
      pending.insert(pending.end(), found->second->subordinates.begin(), found->second->subordinates.end());
  }
}

int CSearchPanel::dosort(vlx::XObj* a, vlx::XObj* b) const {
  if (a == b) return 0;
  if (!m_sortField) return rankOf(a) > rankOf(b) ? -1 : 0;
  CSearchRow rowA{XPtr<vlx::XObj>(a)}, rowB{XPtr<vlx::XObj>(b)};
  CCellValue valueA, valueB;
  readValue(rowA, m_sortField->GetId(), valueA);
  readValue(rowB, m_sortField->GetId(), valueB);
  return compareValues(valueA, valueB);
}

int CSearchPanel::rankOf(vlx::XObj* object) {
  auto* person = vlx::XCast<XChPerson>(object);
  return vlx::XCast<XChPosition>(object) ? 2 : person && !person->IsUnassigned(nullptr) ? 1 : 0;
}

int CSearchPanel::compareValues(const CCellValue& ka, const CCellValue& kb, const std::u16string* foldedA,
                                const std::u16string* foldedB) const {
  if (!ka.has && !kb.has) return 0;
  if (!ka.has) return 1;
  if (!kb.has) return -1;
  // Values of different kinds: an empty one last, else by kind, so that the order stays strict.
  const bool emptyA = ka.text.IsEmpty(), emptyB = kb.text.IsEmpty();
  const EFieldType type = m_sortField->GetType();
  if (type == eftText || ka.tag != kb.tag) {
    if (emptyA != emptyB) return emptyA ? 1 : -1;
    if (emptyA) return 0;
  }
  int result = 0;
  if (ka.tag != kb.tag) {
    result = ka.tag < kb.tag ? -1 : 1;
  } else if (type == eftName) {
    XLocaleInfo* locale = m_app ? m_app->getLocaleInfo() : nullptr;
    result = locale ? locale->CompareNames(ka.text.GetString(), kb.text.GetString()) : ka.text.CompareNoCase(kb.text);
  } else if (type == eftText) {
    result = foldedA && foldedB ? Sign(foldedA->compare(*foldedB)) : ka.text.CompareNoCase(kb.text);
  } else {
    result = CompareRaw(ka.raw, kb.raw);
  }
  return m_ascending ? result : -result;
}

void CSearchPanel::readValue(CSearchRow& row, LONG fieldId, CCellValue& read) const {
  XPtr<XChFieldVal> held;
  if (auto* position = vlx::XCast<XChPosition>(row.object.get())) {
    XPtr<XChField> own;
    read.has = position->GetField(fieldId, &own) && own;
    if (read.has) own->GetFieldVal(&held);
  }
  if (!read.has) {
    XChPerson* person = personAt(row);
    read.has = person && person->GetFieldVal(fieldId, &held) && held;
  }
  if (read.has) ReadShownValue(held.get(), read);
}

void CSearchPanel::sortRows() {
  if (!m_sortField) {
    // The kinds in their order, each in its found order: counted, then placed.
    std::vector<int> ranks;
    ranks.reserve(m_rows.size());
    std::array<size_t, 3> counts{};
    for (const CSearchRow& row : m_rows) ++counts[size_t(ranks.emplace_back(rankOf(row.object.get())))];
    // Rows already in the kinds' order stay as they are.
    if (std::is_sorted(ranks.begin(), ranks.end(), std::greater<int>())) return;
    std::array<size_t, 3> next{counts[2] + counts[1], counts[2], 0};
    std::vector<CSearchRow> placed(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) placed[next[size_t(ranks[i])]++] = std::move(m_rows[i]);
    m_rows = std::move(placed);
    return;
  }
  // Each row's value is read once, or taken from what its column read; the rows are then put in
  // the values' stable order.
  const LONG id = m_sortField->GetId();
  const int column = m_grid ? m_grid->valueIndexOfField(id) : -1;
  std::vector<CCellValue> read;
  std::vector<const CCellValue*> values;
  values.reserve(m_rows.size());
  if (column < 0) {
    read.reserve(m_rows.size());
    for (CSearchRow& row : m_rows) {
      readValue(row, id, read.emplace_back());
      values.push_back(&read.back());
    }
  } else {
    // Every row is read before any value is taken: reading moves the kept cells.
    for (CSearchRow& row : m_rows) m_grid->rowValues(row);
    for (const CSearchRow& row : m_rows) values.push_back(&m_cells[row.firstCell + size_t(column)]);
  }
  // A text field's texts are folded once, not at every comparison.
  std::vector<std::u16string> folded;
  if (m_sortField->GetType() == eftText) {
    folded.reserve(values.size());
    for (const CCellValue* value : values) folded.push_back(FoldedText(value->text));
  }
  const auto foldedOf = [&folded](size_t at) { return folded.empty() ? nullptr : &folded[at]; };
  std::vector<size_t> order(m_rows.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return compareValues(*values[a], *values[b], foldedOf(a), foldedOf(b)) < 0; });
  std::vector<CSearchRow> sorted;
  sorted.reserve(m_rows.size());
  for (size_t at : order) sorted.push_back(std::move(m_rows[at]));
  m_rows = std::move(sorted);
}

void CSearchPanel::FillGrid(bool sort) {
  if (sort) sortRows();
  if (!m_grid) return;
  m_grid->rowsChanged();
  m_grid->widenColumns();
}

void CSearchPanel::doSortByColumn(long column) {
  if (!m_project) return;
  const ROWCOL rows = m_rowCount;
  m_rowCount = 0;
  m_sortField = XPtr<XChFieldDef>();
  m_project->GetFieldDef(column, &m_sortField);
  m_ascending = column != m_sortColumn || isAscendingSort(column);
  m_sortColumn = column;
  sortRows();
  m_rowCount = rows;
  // The same rows in another order: the columns keep their widths.
  if (m_grid) m_grid->rowsChanged();
  if (m_grid && m_grid->GetSafeHwnd()) m_grid->Redraw();
  m_nextDescending[column] = m_ascending;
  Invalidate();
}
