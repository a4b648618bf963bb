// Multi-record boxes and groups that the import built from a combine or a group field, rebuilt
// on the refreshed chart by the import's own builders and logged once per rebuilt combination.
#include <map>
#include <utility>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/PeerBuilders.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshTexts.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

// The chart field the mapping refreshes from the source field; -1 when none does.
LONG RefreshedTargetField(const IDMAP* mapping, LONG sourceFieldId) {
  if (!mapping) return -1;
  for (const auto& [target, entry] : mapping->entries)
    if (entry.first == sourceFieldId && entry.second) return target;
  return -1;
}

std::vector<XPtr<XChBackBone>> NodesBelow(XChBackBone* node) {
  std::vector<XPtr<XChBackBone>> nodes;
  XPtr<XIterator> down;
  node->EnumDown(&down);
  for (XPtr<vlx::XObj> item; down && down->GetNext(&item);)
    if (XPtr<XChBackBone> child(item.get()); child) nodes.push_back(child);
  return nodes;
}

CString FieldName(XProject* project, LONG fieldId) {
  XPtr<XChFieldDef> definition;
  auto* named = project->GetFieldDef(fieldId, &definition) && definition ? dynamic_cast<XObject*>(definition.get()) : nullptr;
  return named && named->HasName() ? named->GetName() : CString();
}

// The boxes of one value of one level, and whether the builder must join them afresh.
struct TValueBoxes {
  CPeerList boxes;
  bool hierarchyChanged = false;
};
using TValueLists = std::map<CString, TValueBoxes>;

// The boxes of a list that stand in different member lists, or in one another list claims too,
// are joined afresh.
void MarkChangedHierarchies(TValueLists& lists) {
  std::map<vlx::XObj*, TValueBoxes*> claimed;
  for (auto& [text, list] : lists) {
    if (list.boxes.size() < 2) continue;
    for (size_t i = 0; i < list.boxes.size(); ++i) {
      XPtr<XChPosition> members;
      list.boxes[i]->GetGroup(&members);
      if (!members) continue;
      const auto [owner, added] = claimed.try_emplace(members.get(), &list);
      if ((added && i != 0) || owner->second != &list) list.hierarchyChanged = true;
    }
  }
}

// One level of the walk: the records below a record, how many are done, and their lists.
struct TSetterLevel {
  std::vector<XPtr<XChBackBone>> nodes;
  size_t next = 0;
  TValueLists lists;
};

// The record's box in the target joins the list of its value: the value the source's box has
// when a source is given.
void AddToValueLists(XChBackBone* node, CRefreshChart& target, CRefreshChart* source, CPeerBuilder& setter,
                     TValueLists& lists) {
  XPtr<XChRecord> record(static_cast<vlx::XObj*>(node));
  XPtr<XChPosition> box;
  if (!record || !record->GetBox(target.GetChart(), &box) || !box) return;
  XChPosition* valued = box.get();
  if (source && !(valued = source->FindPosition(box.get(), target.GetPositionOccurrence(box.get()), target.GetKeyFieldId())))
    return;
  if (!setter.IsSelect(valued)) return;
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (!valued->GetField(setter.GetFieldId(), &field) || !field || !field->GetFieldVal(&value) || !value) return;
  CString text;
  FieldValueText((source ? source : &target)->GetProject(), value.get(), text);
  if (!text.IsEmpty()) lists[text].boxes.push_back(box);
}

void RefreshValueLists(TValueLists& lists, CPeerBuilder& setter, CRefreshChart& target, const CString& fieldName) {
  if (setter.IsNeedChangeHierarchy()) MarkChangedHierarchies(lists);
  for (auto& [text, list] : lists)
    if (setter.Refresh(list.boxes, target.GetProject(), list.hierarchyChanged) && target.GetOwner())
      target.GetOwner()->Log(setter.GetRefreshInfo(), {fieldName, text});
  lists.clear();
}

}  // namespace

void CRefreshChart::UpdateCombinedBoxes(CRefreshChart& source) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  IRfImportData* data = m_owner ? m_owner->GetImportData() : nullptr;
  if (!import || !(import->GetOptionFlags() & CImportRefreshImpl::kCombined) || !data) return;
  CRefreshChart* from = nullptr;
  const LONG field = SetterField(data->GetCombineFieldId(), source, from, true);
  if (field == -1) return;
  MakeMrbParams params{field, data->IsCombineLeafsOnly(), data->IsCombineWithoutPeers(), data->IsFlatten(),
                       data->GetMultiRecordStyle(), XPtr<CExpression>(data->GetCombineExpression())};
  CSetMrb setter(&params);
  ApplyBoxSetter(from, setter);
}

void CRefreshChart::UpdateGroups(CRefreshChart& source) {
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  IRfImportData* data = m_owner ? m_owner->GetImportData() : nullptr;
  if (!import || !(import->GetOptionFlags() & CImportRefreshImpl::kGroups) || !data) return;
  CRefreshChart* from = nullptr;
  const LONG field = SetterField(data->GetGroupFieldId(), source, from, false);
  if (field == -1) return;
  MakeGroupsParams params{field, data->IsGroupLeafsOnly(), data->IsGroupWithoutPeers(),
                          XPtr<CExpression>(data->GetGroupExpression())};
  CSetGroup setter(&params);
  ApplyBoxSetter(from, setter);
}

LONG CRefreshChart::SetterField(LONG sourceField, CRefreshChart& source, CRefreshChart*& from, bool markCombined) {
  if (sourceField == -1) return -1;
  const LONG target = RefreshedTargetField(m_owner->GetFieldMapping(), sourceField);
  if (target != -1) {
    if (markCombined) MarkCombineField(target);
    return target;
  }
  XPtr<XChFieldDef> definition;
  if (!source.GetProject()->GetFieldDef(sourceField, &definition) || !definition) return -1;
  source.BuildPositionKeys();
  from = &source;
  return sourceField;
}

void CRefreshChart::MarkCombineField(LONG fieldId) {
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> cleared(CFieldDefStyle::M_MULTI_RECORDS_FIELD);
  cleared.flags = 0;
  XPtr<XIterator> all;
  m_project->EnumFieldDefs(&all);
  if (all) Execute(XCommand(&cleared, static_cast<vlx::XObj*>(all.get())));
  XPtr<XChFieldDef> definition;
  if (!m_project->GetFieldDef(fieldId, &definition) || !definition) return;
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> marked(CFieldDefStyle::M_MULTI_RECORDS_FIELD);
  marked.flags = CFieldDefStyle::F_MULTI_RECORDS_FIELD;
  Execute(XCommand(&marked, static_cast<vlx::XObj*>(definition.get())));
}

// Depth first over the hierarchy's records, without recursion: the records below a record are
// done before it joins the lists of its own level.
void CRefreshChart::ApplyBoxSetter(CRefreshChart* source, CPeerBuilder& setter) {
  XPtr<XChHierarchy> hierarchy;
  m_chart->GetHierarchy(&hierarchy);
  if (!hierarchy) return;
  const CString fieldName = FieldName((source ? source : this)->GetProject(), setter.GetFieldId());
  std::vector<TSetterLevel> levels(1);
  levels.back().nodes = NodesBelow(hierarchy.get());
  while (!levels.empty()) {
    TSetterLevel& level = levels.back();
    if (level.next < level.nodes.size()) {
      XPtr<XChBackBone> node = level.nodes[level.next];
      levels.push_back({NodesBelow(node.get()), 0, {}});
      continue;
    }
    RefreshValueLists(level.lists, setter, *this, fieldName);
    levels.pop_back();
    if (levels.empty()) break;
    TSetterLevel& above = levels.back();
    AddToValueLists(above.nodes[above.next++].get(), *this, source, setter, above.lists);
  }
}

}  // namespace Refresh
