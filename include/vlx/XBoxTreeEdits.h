#pragma once
// The edits of a chart's box tree that the project's commands hand to the hierarchy holding the
// boxes. A hierarchy that does not offer them leaves those commands unable to run.
#include "platform/Types.h"
#include "vlx/XObj.h"

class XChPosition;
class XIterator;

class XBoxTreeEdits : public virtual vlx::XObj {
public:
  // Placements 0 and 1 put the box beside the destination, one on each side; 2 under it.
  virtual void MoveBox(XChPosition* box, XChPosition* destination, LONG placement) = 0;
  virtual void MoveChildren(XChPosition* parent, XChPosition* destination, LONG placement) = 0;
  virtual void RemoveBox(XChPosition* box) = 0;
  // The box that stands for box in the tree that tree belongs to (the box itself when none).
  virtual bool FindCounterpart(XChPosition* box, XChPosition* tree, XChPosition** counterpart) = 0;
  // The box that heads the tree the box lies in.
  virtual bool GetOwnerBox(XChPosition* box, XChPosition** owner) = 0;
  // Gives the selected children of parent the arrangement (low five bits select it).
  virtual void ArrangeSiblings(XChPosition* parent, LONG arrangement, XIterator* selected) = 0;
};
