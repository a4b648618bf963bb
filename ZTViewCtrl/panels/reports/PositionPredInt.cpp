#include "panels/reports/PositionPredInt.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

#include "VLZtxx/XChartTree.h"
#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/ReportStrings.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace ReportControl {

using EChoices = vlxutils::PosListOptions::EChoices;

namespace {

// The box a sub-chart's top box stands for in the sub-chart above it; the box itself otherwise.
XPtr<XChPosition> Linked(XChPosition* position) {
  XPtr<XChPosition> link;
  if (position && position->GetLink(nullptr, &link) && link && link.get() != position) return link;
  return XPtr<XChPosition>(position);
}

XPtr<XChPosition> ManagerOf(XChPosition* position) {
  XPtr<XChPosition> manager;
  if (position) position->GetParent(&manager);
  return manager;
}

// The positions under which a sub-chart's boxes hang, root and group nodes replaced by theirs.
void AddTopPositions(XChPosition* box, std::vector<XPtr<XChPosition>>& out) {
  const LONG kind = box->GetKind();
  if (kind != 5 && kind != 6) {
    out.emplace_back(box);
    return;
  }
  XPtr<XIterator> children;
  box->EnumChildren(&children);
  for (XPtr<vlx::XObj> next; children && children->GetNext(&next);)
    if (auto* child = dynamic_cast<XChPosition*>(next.get())) AddTopPositions(child, out);
}

std::vector<XPtr<XChPosition>> TopPositionsOf(XChPosition* row) {
  std::vector<XPtr<XChPosition>> tops;
  XPtr<XChSubChart> subChart;
  if (!row->GetSubChart(&subChart) || !subChart) return tops;
  // A split-off sub-chart hangs under its root box, the main one under the chart's root.
  XPtr<XChPosition> root;
  if (!subChart->GetRootBox(&root) || !root) {
    XPtr<XChart> chart;
    row->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    root = XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
  }
  if (root) AddTopPositions(root.get(), tops);
  return tops;
}

bool IsMemberOf(XChPosition* group, XChPosition* position) {
  XPtr<XIterator> members;
  group->EnumCoBoxes(&members);
  for (XPtr<vlx::XObj> next; members && members->GetNext(&next);)
    if (next.get() == static_cast<vlx::XObj*>(position)) return true;
  return false;
}

CString LevelText(int levels, UINT kind) {
  CString text = ReportText(IDS_LEVEL);
  const CString number = FromUtf8(std::to_string(std::abs(levels)));
  const int at = text.Find(u"%d");
  if (at >= 0) text = text.Left(at) + number + text.Mid(at + 2);
  return text + u" " + ReportText(kind);
}

// How the row's box relates to the reference box; no text for no relation.
CRelation RelationTo(XChPosition* reference, XChPosition* row, bool peers) {
  const XPtr<XChPosition> a = Linked(reference), b = Linked(row);
  if (a.get() == b.get()) return {ReportText(IDS_SELF), 0};
  const int depthA = DepthOf(a.get()), depthB = DepthOf(b.get());
  if (depthA == depthB) {
    if (ManagerOf(a.get()).get() != ManagerOf(b.get()).get() || !peers) return {};
    return {ReportText(IDS_PEERS), 0};
  }
  const int d = depthA - depthB;
  const XPtr<XChPosition> other = d > 0 ? b : a;
  XPtr<XChPosition> walk = d > 0 ? a : b;
  for (int step = 1; step < std::abs(d) && walk.get() != other.get(); ++step) {
    walk = Linked(walk.get());
    if (XPtr<XChPosition> up = ManagerOf(walk.get())) walk = up;
  }
  const XPtr<XChPosition> manager = Linked(ManagerOf(Linked(walk.get()).get()).get());
  if (!manager) return {};
  if (manager.get() != other.get() && !(manager->GetKind() == 1 && IsMemberOf(manager.get(), other.get()))) return {};
  return {LevelText(d, d > 0 ? IDS_MANAGER : IDS_SUBORDINATE), d};
}

// The rank of a relationship text in the order; a manager's or subordinate's level orders within.
int RankOf(const CString& text) {
  auto has = [&](UINT id) { return text.Find(ReportText(id).GetString()) >= 0; };
  if (has(IDS_TOP)) return 0;
  if (has(IDS_SELF)) return 2;
  if (has(IDS_PEERS)) return 3;
  if (has(IDS_MANAGER)) return 1;
  if (has(IDS_SUBORDINATE)) return 4;
  if (has(IDS_NO_MANAGER)) return 5;
  return 6;
}

int LevelIn(const CString& text) {
  const std::u16string chars(text.GetString(), size_t(text.GetLength()));
  const size_t at = chars.find_first_of(u"0123456789-+");
  if (at == std::u16string::npos) return 0;
  std::string digits;
  for (size_t i = at; i < chars.size() && (i == at || (chars[i] >= u'0' && chars[i] <= u'9')); ++i)
    digits += char(chars[i]);
  return std::atoi(digits.c_str());
}

}  // namespace

int DepthOf(XChPosition* position) {
  int depth = 0;
  for (XPtr<XChPosition> at(position); at; at = ManagerOf(Linked(at.get()).get())) ++depth;
  return depth;
}

CRowFields::CRowFields(vlx::XObj* row)
    : m_position(dynamic_cast<XChPosition*>(row)), m_person(m_position ? nullptr : dynamic_cast<XChPerson*>(row)) {}

XPtr<XChFieldVal> CRowFields::Get(LONG fieldId) const {
  XPtr<XChFieldVal> value;
  if (m_position) {
    XPtr<XChField> field;
    if (m_position->GetField(fieldId, &field) && field) field->GetFieldVal(&value);
  } else if (m_person) {
    m_person->GetFieldVal(fieldId, &value);
  }
  return value;
}

XPtr<XChFieldVal> RowFieldVal(vlx::XObj* row, LONG fieldId) { return CRowFields(row).Get(fieldId); }

CRelation RelationOf(CXARObjList* list, EChoices choice, vlx::XObj* row, bool peers) {
  auto* position = dynamic_cast<XChPosition*>(row);
  if (!position) {
    XPtr<XChPerson> person(dynamic_cast<XChPerson*>(row));
    XPtr<XChPerson> manager;
    if (person && !person->GetReference(&manager)) return {ReportText(IDS_NO_MANAGER), 0};
    return {};
  }
  switch (choice) {
    case EChoices::Dynamic: {
      std::vector<XPtr<XChPosition>> references;
      if (list)
        for (const XPtr<vlx::XObj>& object : list->Objects())
          if (auto* box = dynamic_cast<XChPosition*>(object.get())) references.emplace_back(box);
      if (references.empty()) references = TopPositionsOf(position);
      CRelation found;
      for (const XPtr<XChPosition>& reference : references) {
        CRelation relation = RelationTo(reference.get(), position, peers);
        if (relation.text.IsEmpty()) continue;
        if (relation.levels == 0 && relation.text == ReportText(IDS_SELF)) return relation;
        if (found.text.IsEmpty()) found = relation;
      }
      return found;
    }
    case EChoices::SelectionOnly:
      return list && list->Contains(row) ? CRelation{ReportText(IDS_SELECTION), 0} : CRelation{};
    case EChoices::EntireChart:
    case EChoices::AllRecords: {
      const std::vector<XPtr<XChPosition>> tops = TopPositionsOf(position);
      if (std::ranges::any_of(tops, [&](const XPtr<XChPosition>& top) { return top.get() == position; })) return {ReportText(IDS_TOP), 0};
      CRelation best;
      for (const XPtr<XChPosition>& top : tops) {
        CRelation relation = RelationTo(top.get(), position, peers);
        if (relation.text.IsEmpty()) continue;
        if (best.text.IsEmpty() || std::abs(relation.levels) < std::abs(best.levels)) best = relation;
        if (relation.levels == 0) break;
      }
      return best;
    }
    default: return {};
  }
}

int CompareRelations(const CString& first, const CString& second) {
  const int a = RankOf(first), b = RankOf(second);
  if (a != b) return a < b ? -1 : 1;
  const int levelA = LevelIn(first), levelB = LevelIn(second);
  if (a == 1 && levelA != levelB) return levelA > levelB ? -1 : 1;  // the highest manager first
  if (a == 4 && levelA != levelB) return levelA < levelB ? -1 : 1;  // the nearest subordinate first
  return 0;
}

CPositionPredInt::CPositionPredInt(XChReport* report, CXARObjList* list, EChoices choice, bool peers)
    : m_list(list), m_choice(choice), m_peers(peers) {
  if (!report) return;
  auto keyable = [](LONG id) { return id >= 0 || id == kRelationshipId; };
  XPtr<XIterator> groups;
  report->EnumGroupItems(&groups);
  for (XPtr<vlx::XObj> next; groups && groups->GetNext(&next);)
    if (auto* item = dynamic_cast<XChRepGroupItem*>(next.get())) {
      const LONG id = item->GetFieldDef(nullptr);
      if (keyable(id)) m_keys.push_back({id, false});
    }
  XPtr<XIterator> sorts;
  report->EnumSortItems(&sorts);
  for (XPtr<vlx::XObj> next; sorts && sorts->GetNext(&next);)
    if (auto* item = dynamic_cast<XChRepSortItem*>(next.get())) {
      const LONG id = item->GetFieldDef(nullptr);
      if (keyable(id)) m_keys.push_back({id, item->IsDescending()});
    }
}

const CString& CPositionPredInt::RelationText(vlx::XObj* row) {
  auto found = m_relations.find(row);
  if (found == m_relations.end())
    found = m_relations.emplace(row, RelationOf(m_list.get(), m_choice, row, m_peers).text).first;
  return found->second;
}

CPositionPredInt::CKeyValues CPositionPredInt::KeyValues(vlx::XObj* row) const {
  CKeyValues values;
  values.reserve(m_keys.size());
  for (const XCmp& key : m_keys)
    values.emplace_back(key.fieldId == kRelationshipId ? nullptr : RowFieldVal(row, key.fieldId).get());
  return values;
}

// The relationship orders the rows even without a list: the texts fall back on the top boxes, and
// the groups of the relationship break on them in every display mode.
int CPositionPredInt::CompareKeyed(vlx::XObj* a, const CKeyValues& aValues, vlx::XObj* b, const CKeyValues& bValues) {
  for (size_t i = 0; i < m_keys.size(); ++i) {
    const int result = m_keys[i].fieldId == kRelationshipId
                           ? CompareRelations(RelationText(a), RelationText(b))
                           : CComparer::Compare(aValues[i], bValues[i]);
    if (result != 0) return m_keys[i].descending ? -result : result;
  }
  return 0;
}

int CPositionPredInt::Compare(vlx::XObj* a, vlx::XObj* b) { return CompareKeyed(a, KeyValues(a), b, KeyValues(b)); }

namespace {

// Each value numbered by its place among the distinct values, equal ones alike.
template <class Value, class Less>
std::vector<int> RanksOf(const std::vector<Value>& values, Less less) {
  const auto byValue = [&](const Value* a, const Value* b) { return less(*a, *b); };
  std::map<const Value*, int, decltype(byValue)> distinct(byValue);
  std::vector<typename decltype(distinct)::iterator> places;
  places.reserve(values.size());
  for (const Value& value : values) places.push_back(distinct.emplace(&value, 0).first);
  int next = 0;
  for (auto& entry : distinct) entry.second = next++;
  std::vector<int> ranks;
  ranks.reserve(values.size());
  for (const auto& place : places) ranks.push_back(place->second);
  return ranks;
}

// The rows' ranks by the field's values. Rows whose values hold the same text rank alike: only the
// first of them goes through the comparer.
std::vector<int> FieldRanks(CReportRows& rows, LONG fieldId) {
  std::vector<CComparer::CSortValue> values;
  std::vector<size_t> valueOf(rows.Size());  // by row, its value's place in `values`
  std::unordered_map<std::u16string_view, size_t> byText;
  for (size_t row = 0; row < rows.Size(); ++row) {
    const XVariant& read = rows.Value(row, fieldId);
    if (read.Tag() == XVariant::kText) {
      const auto [known, added] = byText.emplace(std::u16string_view(read.GetText()), values.size());
      if (!added) {
        valueOf[row] = known->second;
        continue;
      }
    }
    valueOf[row] = values.size();
    values.emplace_back(rows.FieldVal(row, fieldId));
  }
  const std::vector<int> valueRanks = RanksOf(values, [](const CComparer::CSortValue& a, const CComparer::CSortValue& b) {
    return CComparer::Compare(a, b) < 0;
  });
  std::vector<int> ranks;
  ranks.reserve(rows.Size());
  for (size_t place : valueOf) ranks.push_back(valueRanks[place]);
  return ranks;
}

}  // namespace

void CPositionPredInt::Sort(CReportRows& rows) {
  // Each key's values are read and ranked once: the rows are then placed by their ranks.
  std::vector<std::vector<int>> ranks;  // by key, by row
  for (const XCmp& key : m_keys) {
    if (key.fieldId == kRelationshipId) {
      std::vector<CString> texts;
      texts.reserve(rows.Size());
      for (const XPtr<vlx::XObj>& row : rows.Rows()) texts.push_back(RelationText(row.get()));
      ranks.push_back(RanksOf(texts, [](const CString& a, const CString& b) { return CompareRelations(a, b) < 0; }));
    } else {
      ranks.push_back(FieldRanks(rows, key.fieldId));
    }
  }
  // Ordered by the last key first, each pass stable: the rows end in the keys' order, those equal
  // in every key as they came.
  std::vector<size_t> order(rows.Size()), next(rows.Size());
  std::iota(order.begin(), order.end(), size_t(0));
  for (size_t key = m_keys.size(); key-- > 0;) {
    const std::vector<int>& rank = ranks[key];
    const int distinct = rank.empty() ? 0 : *std::ranges::max_element(rank) + 1;
    const auto place = [&](size_t row) { return size_t(m_keys[key].descending ? distinct - 1 - rank[row] : rank[row]); };
    std::vector<size_t> starts(size_t(distinct) + 1, 0);
    for (size_t row : order) ++starts[place(row) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (size_t row : order) next[starts[place(row)]++] = row;
    order.swap(next);
  }
  rows.Reorder(order);
}

}  // namespace ReportControl
