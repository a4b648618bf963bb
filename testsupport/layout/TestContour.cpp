#include "layout/TestContour.h"

#include <stdexcept>

#include "layout/SegmentStore.h"

CTestContour::~CTestContour() { DropSegments(); }

void CTestContour::AddChild(CTestContour* child) {
  child->parent = this;
  children.push_back(child);
}

void CTestContour::AdjustedSize(double& w, double& h) const {
  w = group ? 0.0 : width;
  h = group ? 0.0 : height;
}

bool CTestContour::IsDrillLabel(double& h, int& placement) const {
  if (group || !drillLabel)
    return false;
  h = drillLabelHeight;
  placement = drillLabelPlace;
  return true;
}

void CTestContour::Extents(double l, double t, double r, double b) {
  if (group) {
    extents = {l, t, l, t};
  } else {
    width = r - l;
    height = b - t;
    extents = {l, t, r, b};
  }
  placed = true;
}

void CTestContour::Extents(double& l, double& t, double& r, double& b, bool child) const {
  const Rect& e = child ? childExtents : extents;
  l = e.l;
  t = e.t;
  r = e.r;
  b = e.b;
}

void CTestContour::Border(double& l, double& t, double& r, double& b) const { Extents(l, t, r, b, false); }

void CTestContour::GrowWidth(double w) {
  if (group)
    return;
  width = w;
  extents.r = extents.l + w;
}

void CTestContour::GrowHeight(double h) {
  if (group)
    return;
  height = h;
  extents.b = extents.t + h;
}

bool CTestContour::IsFreeForm(int& flags) const {
  if (group) {
    flags = 0;
    return false;
  }
  if (!freeForm)
    return false;
  flags = freeFormFlags & 0xf80;
  return true;
}

bool CTestContour::IsBelowField(bool, double& offset) const {
  offset = group ? 0.0 : fieldOffset;
  return !group && belowField;
}

bool CTestContour::IsAboveField(bool, double& offset) const {
  offset = group ? 0.0 : fieldOffset;
  return !group && aboveField;
}

void CTestContour::EmployeeCount(int& regular, int& assistants) const {
  regular = assistants = 0;
  if (IsCollapsed())
    return;
  for (const CTestContour* c : children) {
    if ((c->style & 0x1f) == 21)
      assistants += c->ContourCount();
    else
      ++regular;
  }
}

void CTestContour::EmployeeSpace(double* s) const {
  for (int i = 0; i < 9; ++i)
    s[i] = space[i];
  if (freeForm)
    s[5] = s[6] = 0.0;
}

nsLayout::IContour* CTestContour::ContourAt(int index) const {
  if (index < 0 || index >= ContourCount())
    throw std::invalid_argument("contour index out of range");
  return children[static_cast<size_t>(index)];
}

nsLayout::ISegment* CTestContour::NewSegment(IContour* other, int kind) {
  segments.push_back(store->Make(this, other, kind));
  return segments.back();
}

nsLayout::ISegment* CTestContour::SegmentAt(int index) const {
  if (index < 0 || index >= SegmentCount())
    return nullptr;
  return segments[static_cast<size_t>(index)];
}

void CTestContour::LayoutReset() {
  ++resets;
  displacementX = displacementY = 0.0;
  displaced = false;
  fieldsRight = fieldsLeft = false;
  boxFilled = true;
  boxBorder = 1;
  groupBorder = 0;
  layoutStyle = 0;
  demoteLevelOut = 0;
  DropSegments();
}

void CTestContour::DropSegments() {
  for (CTestSegment* s : segments)
    store->Drop(s);
  segments.clear();
}

void CTestContour::FieldsAreRight(bool on) {
  fieldsLeft = false;
  fieldsRight = on;
}

void CTestContour::FieldsAreLeft(bool on) {
  fieldsRight = false;
  fieldsLeft = on;
}

void CTestContour::Displacement(double dx, double dy) {
  displacementX = dx;
  displacementY = dy;
  displaced = true;
}
