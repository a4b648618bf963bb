#pragma once

#include "ZTChart/layout/IOutline.h"

// The chart root of the in-memory contour tree.
class CTestOutline : public nsLayout::IOutline {
public:
  int orientation = 0;
  int alignment = 0;
  double drillWidth = 0.0;
  double drillHeight = 0.0;
  nsLayout::IContour* root = nullptr;

  void MapOrientation(int& o) const override { o = orientation; }
  bool OptimizeRatio(double& ratio) const override {
    ratio = -1.0;
    return false;
  }
  void BoxAlignment(int& a) const override { a = alignment; }
  void DrillSize(double& w, double& h) const override {
    w = drillWidth;
    h = drillHeight;
  }
  nsLayout::IContour* RootContour() const override { return root; }
  nsLayout::EAutoStyle AutoStyles(int& styles) override {
    styles = -1;
    return nsLayout::AUTOSTYLE_NONE;
  }
};
