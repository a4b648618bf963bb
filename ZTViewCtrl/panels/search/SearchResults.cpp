// The Search panel's rows: what the list builder finds in the chosen scope, the orphans'
// headcounts, and the rows' order.
#include <algorithm>
#include <array>
#include <numeric>
#include <set>

#include "VLZtxx/PositionsList.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "panels/search/SearchGrid.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace {

bool PersonHasManager(XChPerson* person) {
  XPtr<XChPerson> manager;
  return person && person->GetReference(&manager) && manager;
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
  vlxutils::PosListOptions options(&m_foundPositions, chart, m_expression.get(), nullptr);
  options.objects = &m_rows;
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
  doDeleteEmptyPosition();
  doUpdateOrphanMap();
  if (m_searchScope == kOrphansWithManager || m_searchScope == kOrphansWithoutManager) {
    const bool withManager = m_searchScope == kOrphansWithManager;
    std::erase_if(m_rows, [withManager](const XPtr<vlx::XObj>& row) {
      auto* person = dynamic_cast<XChPerson*>(row.get());
      return !person || PersonHasManager(person) != withManager;
    });
  }
  if (m_rows.empty()) m_sortColumn = -1;
}

void CSearchPanel::doDeleteEmptyPosition() {
  std::erase_if(m_rows, [](const XPtr<vlx::XObj>& row) { return !personOf(row.get()); });
}

void CSearchPanel::doUpdateOrphanMap() {
  m_orphans.clear();
  auto entry = [this](XChPerson* person) -> COrphanStruct& {
    auto& slot = m_orphans[person];
    if (!slot) slot = std::make_unique<COrphanStruct>();
    return *slot;
  };
  for (const XPtr<vlx::XObj>& row : m_rows) {
    auto* person = dynamic_cast<XChPerson*>(row.get());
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

int CSearchPanel::dosort(vlx::XObj* a, vlx::XObj* b) const { return a == b ? 0 : compareKeys(sortKeyOf(a), sortKeyOf(b)); }

int CSearchPanel::rankOf(vlx::XObj* object) {
  auto* person = dynamic_cast<XChPerson*>(object);
  return dynamic_cast<XChPosition*>(object) ? 2 : person && !person->IsUnassigned(nullptr) ? 1 : 0;
}

CSearchPanel::CSortKey CSearchPanel::sortKeyOf(vlx::XObj* object) const {
  CSortKey key;
  if (!m_sortField) {
    // Positions first, then placed persons, then orphans.
    key.rank = rankOf(object);
    return key;
  }
  key.has = fieldValueKind(object, m_sortField.get(), key.raw, key.text) != 0;
  return key;
}

int CSearchPanel::compareKeys(const CSortKey& ka, const CSortKey& kb) const {
  if (!m_sortField) return ka.rank > kb.rank ? -1 : 0;
  if (!ka.has && !kb.has) return 0;
  if (!ka.has) return 1;
  if (!kb.has) return -1;
  // Values of different kinds: an empty one last, else by kind, so that the order stays strict.
  const bool emptyA = ka.text.IsEmpty(), emptyB = kb.text.IsEmpty();
  const EFieldType type = m_sortField->GetType();
  if (type == eftText || ka.raw.Tag() != kb.raw.Tag()) {
    if (emptyA != emptyB) return emptyA ? 1 : -1;
    if (emptyA) return 0;
  }
  int result = 0;
  if (ka.raw.Tag() != kb.raw.Tag()) {
    result = ka.raw.Tag() < kb.raw.Tag() ? -1 : 1;
  } else if (type == eftName) {
    XLocaleInfo* locale = m_app ? m_app->getLocaleInfo() : nullptr;
    result = locale ? locale->CompareNames(ka.text.GetString(), kb.text.GetString()) : ka.text.CompareNoCase(kb.text);
  } else if (type == eftText) {
    result = ka.text.CompareNoCase(kb.text);
  } else {
    result = CompareRaw(ka.raw, kb.raw);
  }
  return m_ascending ? result : -result;
}

LONG CSearchPanel::fieldValueKind(vlx::XObj* object, XChFieldDef* field, XVariant& value, CString& text) const {
  const LONG id = field->GetId();
  if (auto* position = dynamic_cast<XChPosition*>(object)) {
    XPtr<XChField> own;
    if (position->GetField(id, &own) && own) {
      text = GetFieldDisplayText(own.get());
      if (auto* data = dynamic_cast<XObject*>(own.get())) data->GetValue(&value);
      return 1;
    }
  }
  XChPerson* person = dynamic_cast<XChPerson*>(object);
  if (!person) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> holder;
    auto* position = dynamic_cast<XChPosition*>(object);
    if (position && position->GetOffice(&office) && office && office->GetPerson(&holder)) person = holder.get();
  }
  XPtr<XChFieldVal> held;
  if (!person || !person->GetFieldVal(id, &held) || !held) return 0;
  text = GetFieldValText(held.get());
  if (auto* data = dynamic_cast<XObject*>(held.get())) data->GetValue(&value);
  return 1;
}

void CSearchPanel::sortRows() {
  if (!m_sortField) {
    // The kinds in their order, each in its found order: counted, then placed.
    std::vector<int> ranks;
    ranks.reserve(m_rows.size());
    std::array<size_t, 3> counts{};
    for (const XPtr<vlx::XObj>& row : m_rows) ++counts[size_t(ranks.emplace_back(rankOf(row.get())))];
    std::array<size_t, 3> next{counts[2] + counts[1], counts[2], 0};
    std::vector<XPtr<vlx::XObj>> placed(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) placed[next[size_t(ranks[i])]++] = std::move(m_rows[i]);
    m_rows = std::move(placed);
    return;
  }
  // Each row's key is read once; the rows are then put in the keys' stable order.
  std::vector<CSortKey> keys;
  keys.reserve(m_rows.size());
  for (const XPtr<vlx::XObj>& row : m_rows) keys.push_back(sortKeyOf(row.get()));
  std::vector<size_t> order(m_rows.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compareKeys(keys[a], keys[b]) < 0; });
  std::vector<XPtr<vlx::XObj>> sorted;
  sorted.reserve(m_rows.size());
  for (size_t at : order) sorted.push_back(m_rows[at]);
  m_rows = std::move(sorted);
}

void CSearchPanel::FillGrid(bool sort) {
  if (sort) sortRows();
  if (m_grid) m_grid->rowsChanged();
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
  FillGrid(false);
  if (m_grid && m_grid->GetSafeHwnd()) m_grid->Redraw();
  m_nextDescending[column] = m_ascending;
  Invalidate();
}
