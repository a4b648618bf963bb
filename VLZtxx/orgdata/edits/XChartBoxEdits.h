#pragma once
// What a chart does with its own boxes when the hierarchy edits the tree: every chart of the
// hierarchy runs the edit on its counterparts, so each chart keeps its twins, styles and sub-charts.
#include "platform/Types.h"
#include "vlx/XObj.h"

namespace vlx {

class CPosition;

class XChartBoxEdits : public virtual XObj {
public:
  // The new box, or null when the chart refuses.
  virtual CPosition* CreateBox(CPosition* parent, LONG id) = 0;
  virtual CPosition* CreateSiblingBox(CPosition* neighbour, bool before, LONG id) = 0;
  virtual CPosition* InsertBoxAbove(CPosition* box, LONG id) = 0;
  virtual void DeleteBox(CPosition* box) = 0;
  virtual void MoveBox(CPosition* box, CPosition* parent, bool dropEmptiedGroup) = 0;
  virtual void SetSharedSubordinates(CPosition* box, LONG id, LONG branchStyle) = 0;
  virtual void SetGroupingLevel(CPosition* box, LONG id, bool insert) = 0;
};

}  // namespace vlx
