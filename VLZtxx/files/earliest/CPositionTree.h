#pragma once
// The position tree of group 6: the first walk indexes its nodes and their child lists, the
// second builds the positions below the sub-chart's top position from that index when the
// group opens, and hands the group's other records to the box records.
#include <map>
#include <vector>

#include "files/earliest/CReadState.h"
#include "vlx/XChPosition.h"

namespace ZTX {

class CBoxRecords;

class CPositionTree {
public:
  struct CChild {
    WORD key;
    WORD kind;
  };
  struct CNode {
    CRecord node;    // 0x41
    CRecord layout;  // 0x42; length 0 when the node has none
    std::vector<CChild> children;
  };

  explicit CPositionTree(CReadState& state) : m_state(state) {}

  void Handle(const CRecord& record, CBoxRecords& boxes);
  // The object built for a key: a position, a group, or none.
  XChPosition* Object(WORD key) const;
  const CNode* Node(WORD key) const;
  // The node the records of the second walk belong to.
  const CNode* CurrentNode() const { return Node(m_current); }
  WORD CurrentKey() const { return m_current; }

private:
  void index(const CRecord& record);
  void checkLength(const CRecord& record) const;
  void build();
  void checkDepth() const;
  void readNode(XChPosition* position, WORD key);
  void readAssistants(XChPosition* position, const CNode& node);
  void readGroupMembers(XChPosition* position, const CNode& node);
  void readOrdinary(XChPosition* position, const CNode& node);
  void enter(WORD key, XChPosition* object);
  void setBranch(XChPosition* target, const CNode& node, LONG members, int style);

  CReadState& m_state;
  std::map<WORD, CNode> m_nodes;
  CNode* m_indexing = nullptr;
  std::map<WORD, XPtr<XChPosition>> m_objects;
  static constexpr int kDeepest = 1000;
  WORD m_root = 0;
  WORD m_current = 0;
};

}  // namespace ZTX
