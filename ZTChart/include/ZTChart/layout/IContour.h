#pragma once

#include "ZTChart/ZTChartApi.h"

namespace nsLayout {

class ISegment;

// A node of the chart's box tree as the layout makers see it: a grouping node or a drawn box.
// Sizes and places are chart units (inches). A grouping node has no size of its own.
class ZTCHART_API IContour {
public:
  virtual ~IContour() = default;

  // Size of the box as its content measured it.
  virtual void AdjustedSize(double& width, double& height) const = 0;
  // Whether a drill label hangs below the box: its height and placement (0 left half, 1 right
  // half, anything else the full width). From the chart style's drill-label settings.
  virtual bool IsDrillLabel(double& height, int& placement) const = 0;
  // Where a horizontal line at y below the top of a box of the given height meets the box's
  // shape on either side; the shape comes from the box style.
  virtual void HConnectPoints(double height, double y, double& leftX, double& rightX) const = 0;
  // Where a vertical line at x from the left of a box of the given width meets the shape.
  virtual void VConnectPoints(double width, double x, double& topY, double& bottomY) const = 0;
  // Places the box; the getter reads back the box rectangle, or with child true the rectangle of
  // its whole subtree.
  virtual void Extents(double l, double t, double r, double b) = 0;
  virtual void Extents(double& l, double& t, double& r, double& b, bool child) const = 0;
  // Rectangle of the group border drawn around the box's list.
  virtual void GroupRect(double l, double t, double r, double b) = 0;
  // Rectangle of the box's whole subtree.
  virtual void ChildExtents(double l, double t, double r, double b) = 0;
  // Rectangle of the box's border (a grouping node answers its extents).
  virtual void Border(double& l, double& t, double& r, double& b) const = 0;
  // Distance of the first and the last field line from the box top.
  virtual void TopFieldYPos(double& y) const = 0;
  virtual void BtmFieldYPos(double& y) const = 0;
  // Give the box this width (height) and measure its content again.
  virtual void GrowWidth(double width) = 0;
  virtual void GrowHeight(double height) = 0;
  // True for a grouping node, false for a drawn box.
  virtual bool IsGroup() const = 0;
  // The position's demote flag.
  virtual bool IsDemoteGroup() const = 0;
  // Position flags: collapsed branch, drill down, drill up, hidden box.
  virtual bool IsCollapsed() const = 0;
  virtual bool IsDownDrill() const = 0;
  virtual bool IsUpDrill() const = 0;
  virtual bool IsHiddenBox() const = 0;
  // Whether the box keeps the position the user gave it, with the flag bits of its line style.
  virtual bool IsFreeForm(int& flags) const = 0;
  // Whether the line leaves below (above) a field on the given side, and how far that field line
  // lies from the box edge.
  virtual bool IsBelowField(bool second, double& offset) const = 0;
  virtual bool IsAboveField(bool second, double& offset) const = 0;
  // Stores the demotion the layout really reached; the getter answers the position's demote level.
  virtual void DemoteLevel(long level) = 0;
  virtual long DemoteLevel() const = 0;
  // Regular subordinates and assistants (children whose branch style has the low bits 21 count
  // their own children as assistants); both 0 when collapsed.
  virtual void EmployeeCount(int& regular, int& assistants) const = 0;
  // Branch style code of the box's subordinates, from its branch layout.
  virtual void EmployeeStyle(int& style) const = 0;
  // Nine spacing values in inches: five of the spacing style, the position's displacement pair
  // (0 for free-form boxes) and the branch layout's displacement pair.
  virtual void EmployeeSpace(double* space) const = 0;
  // Band row of the box for banding layouts.
  virtual void EmployeeRowIn(int& row) const = 0;
  // What making the box's maker asks of it, in one call (a tree that holds the answers gives them
  // at once): the answers of EmployeeStyle, EmployeeCount, IsGroup, IsHiddenBox, IsCollapsed,
  // IsDownDrill and IsFreeForm.
  struct CMakerInput {
    int style = 0;
    int regular = 0;
    int assistants = 0;
    int freeFormFlags = 0;
    bool group = false;
    bool hidden = false;
    bool collapsed = false;
    bool downDrill = false;
    bool freeForm = false;
  };
  virtual void MakerInput(CMakerInput& input) const {
    EmployeeStyle(input.style);
    EmployeeCount(input.regular, input.assistants);
    input.group = IsGroup();
    input.hidden = IsHiddenBox();
    input.collapsed = IsCollapsed();
    input.downDrill = IsDownDrill();
    input.freeForm = IsFreeForm(input.freeFormFlags);
  }
  // Child boxes in child order; an index out of range throws std::invalid_argument.
  virtual int ContourCount() const = 0;
  virtual IContour* ContourAt(int index) const = 0;
  // Creates a connector piece of the given kind, owned by this box, toward the other box.
  virtual ISegment* NewSegment(IContour* other, int kind) = 0;
  // The piece the layout before made next toward the other box with this kind, taken again as
  // that layout left it; null where the box keeps no such piece.
  virtual ISegment* KeptSegment(IContour* /*other*/, int /*kind*/) { return nullptr; }
  // Start and end arrows of the box's connector at an index.
  virtual void SetSArw(int index, bool on) = 0;
  virtual void SetEArw(int index, bool on) = 0;
  // The box's connector pieces.
  virtual int SegmentCount() const = 0;
  virtual ISegment* SegmentAt(int index) const = 0;
  // Forgets the previous layout: flags, borders, style, demotion and connector pieces.
  virtual void LayoutReset() = 0;
  // The style of the maker that laid the box out.
  virtual void LayoutStyle(int style) = 0;
  // Side of the box's fields.
  virtual void FieldsAreRight(bool on) = 0;
  virtual void FieldsAreLeft(bool on) = 0;
  // Border kind, fill and group border kind that the layout gives the box.
  virtual void BoxBorder(int border) = 0;
  virtual void BoxFilled(bool on) = 0;
  virtual void GroupBorder(int border) = 0;
  // Width and style of the box's border (group false) or of its group border (group true), from
  // its drawing style; style 0 draws no line.
  virtual void BorderWidth(double& width, bool group) const = 0;
  virtual void BorderStyle(int& style, bool group) const = 0;
  // Line width of the box's connectors, from its line style.
  virtual void ConnectorWidth(double& width) const = 0;
  // The box's width (height) is no longer adjusted automatically.
  virtual void ClearAutoWidth() = 0;
  virtual void ClearAutoHeight() = 0;
  // Offset of the bus attach point from the box centre and vertical drop of the bus.
  virtual void Displacement(double dx, double dy) = 0;
};

}  // namespace nsLayout
