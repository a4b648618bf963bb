#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/layout/IContour.h"
#include "layout/TestSegment.h"

class CSegmentStore;

// A box of the in-memory contour tree. It answers sizes, styles, spacings, flags and connect
// points from its table fields and records everything the makers set.
class CTestContour : public nsLayout::IContour {
public:
  struct Rect {
    double l = 0, t = 0, r = 0, b = 0;
  };

  // ---- the table the box answers from ----
  int id = 0;
  double width = 1.0;
  double height = 0.5;
  int style = nsLayout::ebsDefault;
  bool group = false;
  bool hidden = false;
  bool collapsed = false;
  bool downDrill = false;
  bool upDrill = false;
  bool demote = false;
  long demoteLevelIn = 0;
  bool freeForm = false;
  int freeFormFlags = 0;
  double space[9] = {};
  int row = 0;
  bool drillLabel = false;
  double drillLabelHeight = 0.0;
  int drillLabelPlace = 2;
  double borderWidth[2] = {0.0, 0.0};  // box border, group border
  int borderStyle[2] = {1, 1};
  double connectorWidth = 1.0 / 72.0;
  double topField = 0.0;
  double btmField = 0.0;
  bool belowField = false;
  bool aboveField = false;
  double fieldOffset = 0.0;
  CTestContour* parent = nullptr;
  std::vector<CTestContour*> children;

  // ---- what the makers set ----
  Rect extents;
  Rect childExtents;
  Rect groupRect;
  bool placed = false;
  int layoutStyle = -1;
  bool fieldsRight = false;
  bool fieldsLeft = false;
  int boxBorder = -1;
  bool boxFilled = false;
  int groupBorder = -1;
  double displacementX = 0, displacementY = 0;
  bool displaced = false;
  long demoteLevelOut = -1;
  int resets = 0;
  bool autoWidthCleared = false;
  bool autoHeightCleared = false;
  std::map<int, bool> startArrows, endArrows;
  std::vector<CTestSegment*> segments;  // from the store, handed back on reset
  CSegmentStore* store = nullptr;

  CTestContour() = default;
  CTestContour(const CTestContour&) = delete;
  CTestContour& operator=(const CTestContour&) = delete;
  ~CTestContour() override;

  void AddChild(CTestContour* child);
  CTestSegment* Segment(int i) const { return segments[static_cast<size_t>(i)]; }

  void AdjustedSize(double& w, double& h) const override;
  bool IsDrillLabel(double& h, int& placement) const override;
  void HConnectPoints(double, double, double&, double&) const override {}
  void VConnectPoints(double, double, double&, double&) const override {}
  void Extents(double l, double t, double r, double b) override;
  void Extents(double& l, double& t, double& r, double& b, bool child) const override;
  void GroupRect(double l, double t, double r, double b) override { groupRect = {l, t, r, b}; }
  void ChildExtents(double l, double t, double r, double b) override { childExtents = {l, t, r, b}; }
  void Border(double& l, double& t, double& r, double& b) const override;
  void TopFieldYPos(double& y) const override { y = group ? 0.0 : topField; }
  void BtmFieldYPos(double& y) const override { y = group ? 0.0 : btmField; }
  void GrowWidth(double w) override;
  void GrowHeight(double h) override;
  bool IsGroup() const override { return group; }
  bool IsDemoteGroup() const override { return demote; }
  bool IsCollapsed() const override { return !group && collapsed; }
  bool IsDownDrill() const override { return !group && downDrill; }
  bool IsUpDrill() const override { return !group && upDrill; }
  bool IsHiddenBox() const override { return !group && hidden; }
  bool IsFreeForm(int& flags) const override;
  bool IsBelowField(bool second, double& offset) const override;
  bool IsAboveField(bool second, double& offset) const override;
  void DemoteLevel(long level) override { demoteLevelOut = level; }
  long DemoteLevel() const override { return demoteLevelIn; }
  void EmployeeCount(int& regular, int& assistants) const override;
  void EmployeeStyle(int& s) const override { s = style; }
  void EmployeeSpace(double* s) const override;
  void EmployeeRowIn(int& r) const override { r = row; }
  int ContourCount() const override { return static_cast<int>(children.size()); }
  IContour* ContourAt(int index) const override;
  nsLayout::ISegment* NewSegment(IContour* other, int kind) override;
  void SetSArw(int index, bool on) override { startArrows[index] = on; }
  void SetEArw(int index, bool on) override { endArrows[index] = on; }
  int SegmentCount() const override { return static_cast<int>(segments.size()); }
  nsLayout::ISegment* SegmentAt(int index) const override;
  void LayoutReset() override;
  void LayoutStyle(int s) override { layoutStyle = s; }
  void FieldsAreRight(bool on) override;
  void FieldsAreLeft(bool on) override;
  void BoxBorder(int border) override { boxBorder = border; }
  void BoxFilled(bool on) override { boxFilled = on; }
  void GroupBorder(int border) override { groupBorder = border; }
  void BorderWidth(double& w, bool groupBorderAsked) const override { w = borderWidth[groupBorderAsked ? 1 : 0]; }
  void BorderStyle(int& s, bool groupBorderAsked) const override { s = borderStyle[groupBorderAsked ? 1 : 0]; }
  void ConnectorWidth(double& w) const override { w = connectorWidth; }
  void ClearAutoWidth() override { autoWidthCleared = true; }
  void ClearAutoHeight() override { autoHeightCleared = true; }
  void Displacement(double dx, double dy) override;

private:
  void DropSegments();
};
