#pragma once
// The box operations of one chart: making, placing, moving, grouping and deleting one box in that
// chart only. The cross-chart edits run them once per chart of a hierarchy. They keep the tree's
// rules: a group node that loses its last child goes with it.
#include <vector>

#include "orgdata/boxes/CPosition.h"

namespace vlx {

class CChartBoxOps {
public:
  // The box made under the parent with the id (a record's id, or a group node's), or null.
  static CPosition* MakeChild(CPosition* parent, LONG id);
  // A group node whose both styles are the given one; an assistants style files it first.
  static CPosition* MakeGroupNode(CPosition* parent, LONG id, LONG style);
  static CPosition* MakePeer(CPosition* anchor, bool before, LONG id);
  // The new box takes the box's place and the box becomes its child.
  static CPosition* InsertAbove(CPosition* box, LONG id);
  // False when the move would put the box below itself or it has no parent to leave.
  static bool MoveUnder(CPosition* box, CPosition* parent);
  static void Place(CPosition* box, LONG structuralId, CPosition* anchor);
  static void Delete(CPosition* box);
  // What the edits read of a box's children.
  static CPosition* AssistantsGroup(CPosition* box);
  static CPosition* CoManagerGroup(CPosition* box);
  // The children besides the assistants group and the co-manager group, in order.
  static std::vector<CPosition*> Others(CPosition* box);
  static std::vector<CPosition*> Departments(CPosition* box);
  static bool HasDepartments(CPosition* box);  // Departments(box) is not empty
  static bool IsWithin(CPosition* box, CPosition* top);  // box is top or lies below it

private:
  static bool IsDepartment(CPosition* child);
  template <class Test>
  static CPosition* findOther(CPosition* box, Test test);  // the first of Others that passes
  static void dropIfEmptyGroup(CPosition* box);
};

}  // namespace vlx
