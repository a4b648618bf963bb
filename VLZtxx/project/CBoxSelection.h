#pragma once
// The boxes a move command takes: which of them head complete branches, and in which form the
// hierarchy is to move them.
#include <map>
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"

class XBoxTreeEdits;

namespace vlx {

class CBoxSelection {
public:
  enum EClass { kNothing = 0, kOneBranch = 1, kAllChildren = 2, kEach = 3 };

  CBoxSelection(XBoxTreeEdits& edits, XChPosition* root, bool eachBox);

  // With check: refuses boxes that cannot move or lie in another tree.
  void Add(XChPosition* box, bool check);
  // Classifies; for kEach the move list is ready, for the others the box to move.
  EClass Classify();
  XChPosition* Top() const { return m_tops.empty() ? nullptr : m_tops.begin()->first; }
  const std::vector<XPtr<XChPosition>>& MoveList() const { return m_added; }

private:
  void enterDescendants(XChPosition* box);
  bool anyDescendantOnly() const;
  bool wholeBranch(XChPosition* box);
  void prepareMoveList();

  XBoxTreeEdits& m_edits;
  XPtr<XChPosition> m_root;
  bool m_eachBox;
  LONG m_status = 0;
  std::map<XChPosition*, int> m_seen;   // 1 added, 0 reached as a descendant
  std::map<XChPosition*, int> m_tops;   // the tops of the selected branches
  std::vector<XPtr<XChPosition>> m_added;
};

}  // namespace vlx
