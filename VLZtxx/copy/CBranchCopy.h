#pragma once
// Copies a box with its branch: the box's own data without its sub-boxes, then each sub-box made
// anew (with its record) under the target and copied the same way; on request also the drawings
// and auxiliary lines of the box's chart.
#include "copy/CFullCopy.h"

class XChPosition;

namespace vlx {

class CBranchCopy : public CFullCopy {
public:
  using CFullCopy::CFullCopy;
  // With intoTarget the source box itself is made below the target; else the source is copied
  // onto the target and its sub-boxes are made below it.
  void CopyBranch(XChPosition* source, bool intoTarget, bool withExtras);

  void VisitChild(XObj* child) override;

private:
  void copyBox(CDataUnknown* box, CDataUnknown* hierarchy);
  void copyExtras(XChPosition* source);
};

}  // namespace vlx
