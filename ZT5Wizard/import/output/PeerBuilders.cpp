#include "ZT5Wizard/PeerBuilders.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CCopyPropSelector.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "import/hierarchy/ChartWalk.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kJoinAsGroup = 0;
constexpr LONG kJoinMultiRecord = 20;
constexpr LONG kMultiRecordsFieldFlag = 32;  // the field-definition flag a multi-record field carries

XPtr<CStdListIterator> ListOf(const CPeerList& positions) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XChPosition>& position : positions) list->emplace_back(position.get());
  return list;
}

bool IsContainer(XChPosition* box) {
  const LONG kind = box->GetKind();
  return kind == 5 || kind == 6;
}

// The position's subordinates, those inside a container in its place.
CPeerList Subordinates(XChPosition* position) {
  CPeerList collected;
  std::vector<XPtr<XChPosition>> pending = hierarchy::Children(position);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    XPtr<XChPosition> next = std::move(pending.back());
    pending.pop_back();
    if (IsContainer(next.get())) {
      std::vector<XPtr<XChPosition>> inside = hierarchy::Children(next.get());
      pending.insert(pending.end(), std::make_move_iterator(inside.rbegin()), std::make_move_iterator(inside.rend()));
    } else if (hierarchy::IsRealBox(next.get())) {
      collected.push_back(std::move(next));
    }
  }
  return collected;
}

std::u16string ShownText(XChPosition* position, LONG fieldId) {
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (!position->GetField(fieldId, &field) || !field || !field->GetFieldVal(&value) || !value) return {};
  return GetFieldValText(value.get()).str();
}

void SendProperty(XProject* project, XProperty* property, const CPeerList& targets) {
  XPtr<CStdListIterator> list = ListOf(targets);
  project->ExecuteCommand(XCommand(property, static_cast<XIterator*>(list.get())));
}

void SetMultiRecordFlag(XProject* project, const CPeerList& positions) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_POS_LAYOUT)) return;
  if (auto* layout = dynamic_cast<CPosLayout*>(property.get())) layout->flags = CPosLayout::F_MULTI_RECORD;
  property->SetMembers(CPosLayout::M_MULTI_RECORD);
  SendProperty(project, property.get(), positions);
}

bool HasMultiRecordFlag(XChPosition* position) {
  CPosLayout layout(CPosLayout::M_MULTI_RECORD);
  return position && position->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_MULTI_RECORD);
}

// A box of a multi-record box near the first of the set: before it, after it, then among its
// parent's boxes when the parent is in one itself.
XPtr<XChPosition> ModelBox(const CPeerList& peers) {
  for (const XPtr<XChPosition>& peer : peers)
    if (HasMultiRecordFlag(peer.get())) return peer;
  XChPosition* first = peers.front().get();
  XPtr<XChPosition> parent = hierarchy::Superior(first);
  if (!parent) return {};
  const CPeerList siblings = Subordinates(parent.get());
  const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& box) { return box.get() == first; });
  if (at != siblings.end()) {
    for (auto before = std::make_reverse_iterator(at); before != siblings.rend(); ++before)
      if (HasMultiRecordFlag(before->get())) return *before;
    for (auto after = std::next(at); after != siblings.end(); ++after)
      if (HasMultiRecordFlag(after->get())) return *after;
  }
  if (HasMultiRecordFlag(parent.get()))
    for (const XPtr<XChPosition>& sibling : siblings)
      if (HasMultiRecordFlag(sibling.get())) return sibling;
  return {};
}

void CopyLook(XChPosition* model, const CPeerList& peers) {
  if (!model) return;
  CCopyPropSelector selector;
  for (const XPtr<XChPosition>& peer : peers)
    if (peer.get() != model) vlxutils::CopyPositionProperties(peer.get(), model, nullptr, &selector);
}

// One position of the walk: its peers, gathered once, and how many were walked below.
struct CWalkFrame {
  CPeerList peers;
  size_t next = 0;
};

void JoinLevel(XProject* project, const CPeerList& peers, CPeerBuilder& builder) {
  std::map<std::u16string, CPeerList> byValue;
  for (const XPtr<XChPosition>& peer : peers) {
    if (!builder.IsSelect(peer.get())) continue;
    const std::u16string text = ShownText(peer.get(), builder.GetFieldId());
    if (!text.empty()) byValue[text].push_back(peer);
  }
  for (const auto& [text, list] : byValue) builder.Change(list, project);
}

// The main sub-chart's top box is the chart's root.
XChPosition* TopBox(XProject* project) {
  return hierarchy::RootOf(hierarchy::FirstChart(hierarchy::FirstScenario(project).get()).get());
}

}  // namespace

MakeGroupsParams MakeGroupsParams::From(CImportManager& manager) {
  return {manager.GetGroupsFieldID(), manager.IsEnableGroupLeafs(), manager.IsGroupWithoutPeers(),
          XPtr<CExpression>(manager.GetGroupExpression())};
}

MakeMrbParams MakeMrbParams::From(CImportManager& manager) {
  return {manager.GetMultiRecordsFieldID(), manager.IsEnableMRBLeafsOnly(), manager.IsEnableMRBWithoutPeers(),
          manager.IsEnableFlatten(), manager.GetMultiRecordStyle(), XPtr<CExpression>(manager.GetExpression())};
}

bool CPeerBuilder::Selects(XChPosition* position, bool leavesOnly, CExpression* condition) {
  if (!position) return false;
  if (leavesOnly && !hierarchy::Children(position).empty()) return false;
  return !condition || condition->IsEmpty() || vlxutils::TestPosition(position, condition, nullptr);
}

bool CPeerBuilder::Joins(const CPeerList& peers, XProject* project, bool withoutPeers) {
  return project && !peers.empty() && (peers.size() >= 2 || withoutPeers);
}

void CPeerBuilder::Join(const CPeerList& peers, XProject* project, LONG arrangement) {
  XPtr<CStdListIterator> list = ListOf(peers);
  XCommand join(kArrangeCode, nullptr, static_cast<XIterator*>(list.get()));
  join.value.SetTag5(arrangement);
  project->ExecuteCommand(join);
}

bool CSetGroup::IsSelect(XChPosition* position) const {
  return m_params && Selects(position, m_params->leavesOnly, m_params->condition.get());
}

void CSetGroup::Change(const CPeerList& peers, XProject* project) { Refresh(peers, project, false); }

bool CSetGroup::Refresh(const CPeerList& peers, XProject* project, bool) {
  if (!m_params || !Joins(peers, project, m_params->withoutPeers)) return false;
  Join(peers, project, kJoinAsGroup);
  return true;
}

bool CSetMrb::IsSelect(XChPosition* position) const {
  return m_params && Selects(position, m_params->leavesOnly, m_params->condition.get());
}

void CSetMrb::Change(const CPeerList& peers, XProject* project) {
  if (!m_params || !Joins(peers, project, m_params->withoutPeers)) return;
  Join(peers, project, kJoinAsGroup);
  if (m_params->style == 1) Join(peers, project, kJoinMultiRecord);
  else SetMultiRecordFlag(project, peers);
}

bool CSetMrb::Refresh(const CPeerList& peers, XProject* project, bool force) {
  if (!m_params || !Joins(peers, project, m_params->withoutPeers)) return false;
  const XPtr<XChPosition> model = ModelBox(peers);
  if (force) {
    Join(peers, project, kJoinAsGroup);
  } else if (std::all_of(peers.begin(), peers.end(), [](const auto& peer) { return HasMultiRecordFlag(peer.get()); })) {
    return false;
  }
  SetMultiRecordFlag(project, peers);
  CopyLook(model.get(), peers);
  return true;
}

void JoinPeers(XProject* project, XChPosition* top, CPeerBuilder& builder) {
  if (!project || !top) return;
  std::vector<CWalkFrame> frames;
  frames.push_back({Subordinates(top)});
  while (!frames.empty()) {
    CWalkFrame& frame = frames.back();
    if (frame.next < frame.peers.size()) {
      XChPosition* below = frame.peers[frame.next++].get();
      frames.push_back({Subordinates(below)});
      continue;
    }
    const CPeerList peers = std::move(frame.peers);
    frames.pop_back();
    JoinLevel(project, peers, builder);
  }
}

void RunGroupPass(XProject* project, MakeGroupsParams& params) {
  if (params.fieldId < 0) return;
  CSetGroup builder(&params);
  JoinPeers(project, TopBox(project), builder);
}

void RunMrbPass(XProject* project, MakeMrbParams& params) {
  if (params.fieldId < 0) return;
  XPtr<XChFieldDef> field;
  XPtr<XProperty> property;
  if (project->GetFieldDef(params.fieldId, &field) && field && XCreateProp(&property, XP_FIELD_DEF)) {
    if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) style->flags = kMultiRecordsFieldFlag;
    property->SetMembers(CFieldDefStyle::M_MULTI_RECORDS_FIELD);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
  }
  CSetMrb builder(&params);
  JoinPeers(project, TopBox(project), builder);
}
