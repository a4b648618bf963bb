#include "files/earliest/CPositionTree.h"

#include <set>
#include <utility>
#include <vector>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "files/earliest/CBoxRecords.h"
#include "files/earliest/ReaderTables.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/HostAbort.h"
#include "vlx/XCommand.h"

namespace ZTX {
namespace {

constexpr LONG kSubordinate = 2, kAssistant = 3;
constexpr WORD kAssistantEntry = 2, kGroupEntry = 4, kOpen = 0x4006, kClose = 0x6006;

}  // namespace

void CPositionTree::Handle(const CRecord& record, CBoxRecords& boxes) {
  if (m_state.walk == 0) return index(record);
  if (m_state.walk != 1) return;
  if (record.tag == kOpen) return build();
  if (record.tag == 0x41) {
    m_current = Word(record, 8);
    return;
  }
  if (record.tag != 0x42) boxes.Handle(record);
}

void CPositionTree::index(const CRecord& record) {
  switch (record.tag) {
    case kOpen:
    case kClose: m_indexing = nullptr; break;
    case 0x41: {
      NeedsFixedSize(record);
      NeedsLength(record, 0x11);
      const WORD key = Word(record, 8);
      if (m_nodes.count(key)) Damaged();
      m_indexing = &m_nodes[key];
      m_indexing->node = record;
      break;
    }
    case 0x42:
      NeedsFixedSize(record);
      if (!m_indexing) Damaged();
      NeedsLength(record, 0x12);
      m_indexing->layout = record;
      break;
    case 0x50:
      if (!m_indexing) Damaged();
      m_indexing->children.push_back({Word(record, 0), 3});
      break;
    case 0x51:
      NeedsFixedSize(record);
      if (!m_indexing || m_indexing->children.empty() || m_indexing->children.back().kind != 3) Damaged();
      m_indexing->children.back().kind = Word(record, 2);
      break;
    default: checkLength(record); break;
  }
}

// The records the second walk reads are checked for their length before anything is built.
void CPositionTree::checkLength(const CRecord& record) const {
  const WORD list = m_state.Innermost();
  const bool inList = list == 0x4008 || list == 0x4017;
  switch (record.tag) {
    case 0x53: case 0x54: case 0x56: case 0x92: case 0x93: case 0x94: case 0x9A: NeedsFixedSize(record); break;
    case 0x61: NeedsLength(record, 8); break;
    case 0x87: case 0xA6: NeedsLength(record, 2); break;
    case 0xA1: NeedsLength(record, 4); break;
    default: break;
  }
  if (!inList) return;
  switch (record.tag) {
    case 0x11: NeedsLength(record, list == 0x4008 ? 2 : 4); break;
    case 0x70: NeedsLength(record, 8); break;
    case 0x9E: NeedsLength(record, 4); break;
    case 0x71: case 0x80: case 0x99: NeedsFixedSize(record); break;
    default: break;
  }
}

XChPosition* CPositionTree::Object(WORD key) const {
  const auto found = m_objects.find(key);
  return found == m_objects.end() ? nullptr : found->second.get();
}

const CPositionTree::CNode* CPositionTree::Node(WORD key) const {
  const auto found = m_nodes.find(key);
  return found == m_nodes.end() ? nullptr : &found->second;
}

void CPositionTree::build() {
  m_root = m_nodes.count(0) ? 0 : m_state.titleWord;
  XChPosition* top = m_state.subChart ? m_state.subChart->GetTopPosition() : nullptr;
  if (!top) return;
  checkDepth();
  enter(m_root, top);
  readNode(top, m_root);
}

void CPositionTree::enter(WORD key, XChPosition* object) {
  if (m_objects.count(key)) Damaged();
  m_objects[key] = object;
}

// Nodes are read depth first; a tree deeper than any chart is damage, found before anything is
// built, so that the reading stays within the stack.
void CPositionTree::checkDepth() const {
  std::set<WORD> seen;
  std::vector<std::pair<WORD, int>> pending = {{m_root, 1}};
  while (!pending.empty()) {
    const auto [key, depth] = pending.back();
    pending.pop_back();
    const CNode* node = Node(key);
    if (!node || !seen.insert(key).second) continue;
    if (depth > kDeepest) Damaged();
    for (const CChild& child : node->children) pending.emplace_back(child.key, depth + 1);
  }
}

void CPositionTree::readNode(XChPosition* position, WORD key) {
  const CNode* node = Node(key);
  if (!node) {
    XPtr<XChPosition> child;
    if (key == m_root) position->Insert(kSubordinate, &child);
    return;
  }
  for (const CChild& child : node->children)
    if (m_objects.count(child.key)) Damaged();
  if (Word(node->node, 0x0C) != 0) return readAssistants(position, *node);
  if (node->node.body[0x0E] != 0) return readGroupMembers(position, *node);
  readOrdinary(position, *node);
}

// Assistants first, then the node of the assistants group's own entry, which comes last.
void CPositionTree::readAssistants(XChPosition* position, const CNode& node) {
  if (node.node.body[0x0E] != 0 || node.node.body[0x10] != 0) Damaged();
  for (size_t i = 0; i < node.children.size(); ++i) {
    const CChild& child = node.children[i];
    if (i + 1 < node.children.size()) {
      if (child.kind != kAssistantEntry) Damaged();
      XPtr<XChPosition> assistant;
      if (position->Insert(kAssistant, &assistant) && assistant) {
        enter(child.key, assistant.get());
        readNode(assistant.get(), child.key);
      }
    } else {
      if (child.kind != kGroupEntry) Damaged();
      XPtr<XChPosition> group;
      position->GetAssistantsGroup(&group);
      if (group && group->GetChildCount(nullptr) == 0) {
        m_state.project->ExecuteCommand(XCommand(group.get()));
        group = nullptr;
      }
      m_objects[child.key] = group;
      readNode(position, child.key);
    }
    setBranch(position, node, CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_DISPLACEMENT, -1);
  }
}

void CPositionTree::readGroupMembers(XChPosition* position, const CNode& node) {
  for (const CChild& child : node.children) {
    if (child.kind != kGroupEntry) Damaged();
    XPtr<XChPosition> member;
    if (!position->CreateGroup(&member, false) || !member) continue;
    enter(child.key, member.get());
    readNode(position, child.key);
  }
  setBranch(position, node, CBranchLayout::M_BRANCH_OPTION | CBranchLayout::M_DISPLACEMENT, -1);
}

void CPositionTree::readOrdinary(XChPosition* position, const CNode& node) {
  const WORD kind = node.node.body[0x10] != 0 ? 1 : 0;
  XPtr<XChPosition> group;
  for (const CChild& child : node.children) {
    if (child.kind != kind) {
      if (Node(child.key)) Damaged();
      continue;
    }
    XPtr<XChPosition> made;
    if (!position->Insert(kSubordinate, &made) || !made) continue;
    if (!group) made->GetGroup(&group);
    enter(child.key, made.get());
    if (kind == 0) readNode(made.get(), child.key);
  }
  if (node.children.empty()) return;
  const bool withLayout = node.layout.length != 0;
  const int style = kind == 1 ? 20 : withLayout ? LayoutByPair(Word(node.layout, 0x0C), Word(node.layout, 0x10)) : 0;
  setBranch(group.get(), node, CBranchLayout::M_STYLE | CBranchLayout::M_DISPLACEMENT, style);
  if (kind == 1) readNode(Object(node.children.front().key), node.children.front().key);
}

// The node's layout record gives the branch its alignment or style and its two distances.
void CPositionTree::setBranch(XChPosition* target, const CNode& node, LONG members, int style) {
  if (!target) return;
  XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> branch(members);
  const CRecord& layout = node.layout;
  const bool has = layout.length != 0;
  if (members & CBranchLayout::M_BRANCH_OPTION) branch.branchOption = Alignment(has ? Word(layout, 0x0E) : 0);
  if (members & CBranchLayout::M_STYLE) branch.style = style;
  const bool firstMeant = !(members & CBranchLayout::M_STYLE) || (has && Word(layout, 0x10) == 0xFFFF);
  branch.displacement = {has && firstMeant ? m_state.Length(Long(layout, 2)) : 0.0, has ? m_state.Length(Long(layout, 6)) : 0.0};
  m_state.Apply(&branch, target);
}

}  // namespace ZTX
