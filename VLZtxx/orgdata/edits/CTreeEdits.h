#pragma once
// The edits of one hierarchy's tree of boxes, made chart by chart in every chart of the
// hierarchy (ascending chart id) so that all charts keep showing the same records. Each runs
// inside the update its caller opened; the checked entry points are CBoxTreeEditor's.
// The out slot, when given, receives the box made in the chart of the box the edit was given.
#include <cstddef>
#include <vector>

#include "orgdata/boxes/CPosition.h"
#include "vlx/XChart.h"

namespace vlx {

class CHierarchy;

class CTreeEdits {
public:
  static constexpr LONG kNoStyleChange = 256;
  // Placements of a move.
  static constexpr LONG kAfter = 0;
  static constexpr LONG kBefore = 1;
  static constexpr LONG kUnder = 2;

  explicit CTreeEdits(CHierarchy& hierarchy);
  // The hierarchy of the box's chart, or null.
  static XPtr<CHierarchy> HierarchyOf(CPosition* box);

  // Record id -1 makes a new office and takes its id. Each answers the record or group id, -1
  // when nothing was made.
  LONG InsertPeer(CPosition** out, CPosition* anchor, bool before, LONG recordId);
  LONG InsertSubordinate(CPosition** out, CPosition* box, LONG recordId);
  LONG InsertAssistant(CPosition** out, CPosition* box, LONG recordId);
  LONG InsertManager(CPosition** out, CPosition* box, LONG recordId);
  LONG CreateAssistantsGroup(CPosition** out, CPosition* box, LONG groupId);
  LONG CreateDepartmentGroup(CPosition** out, CPosition* box, LONG groupId);
  void Reorder(CPosition* box, LONG structuralId, CPosition* anchor);
  void SetBranchStyle(CPosition* box, LONG style, LONG recordId);
  // The style of the box's assistants, through the box's own setter (its group follows).
  void SetAssistantsStyle(CPosition* box, LONG style);
  void GroupDepartments(CPosition* box, bool gather, LONG style, LONG groupId);
  void SetCoBox(CPosition* box, bool on);
  void DeleteBox(CPosition* box);
  // The moves answer false when they refuse: a box never goes into its own subtree.
  bool MoveUnder(CPosition* box, CPosition* parent);
  bool MoveBox(CPosition* box, CPosition* target, LONG placement);
  bool MoveChildren(CPosition* box, CPosition* target, LONG placement);

private:
  // A box's counterparts, held: inline for the usual one or two charts, without a heap list.
  class Counterparts {
  public:
    void Add(CPosition* box);
    const XPtr<CPosition>* begin() const { return m_more.empty() ? m_inline : m_more.data(); }
    const XPtr<CPosition>* end() const { return begin() + m_count; }

  private:
    static constexpr size_t kInline = 2;
    XPtr<CPosition> m_inline[kInline];
    std::vector<XPtr<CPosition>> m_more;  // all of them once they outgrow the inline ones
    size_t m_count = 0;
  };

  Counterparts counterparts(CPosition* box) const;
  template <class Fn>
  void inEveryChart(CPosition* box, CPosition** out, Fn make);
  LONG newRecord(LONG recordId);
  LONG newGroupId(LONG groupId);
  void ensureCoManagerGroup(CPosition* target);
  void managerAboveCoManagers(CPosition** out, CPosition* coManager, LONG id);
  CPosition* departmentHolder(CPosition* box) const;
  void dissolveIfLone(CPosition* holder);
  void enterCoManagerLayout(CPosition* box, LONG style, LONG recordId);
  void leaveCoManagerLayout(CPosition* box, LONG style, LONG recordId);

  CHierarchy& m_hierarchy;
  XDataFactory* m_factory;
};

}  // namespace vlx
