#pragma once

#include "layout/OneColumnMaker.h"

namespace nsLayout {

// A one-column list: the entries are drawn as a plain list, without border or fill, and are
// attached at a field line of their boxes.
class COneColumnListMaker : public COneColumnMaker {
public:
  COneColumnListMaker(IContour* box, int style) : COneColumnMaker(box, style) {}

  bool SetupBox() override;
  void PrepareBox() override;
  void ArrangeChildren() override;
  bool ChildBoxBorder() override { return false; }
  bool ChildBoxFilled() override { return false; }
};

}  // namespace nsLayout
