#include "layout/TestSegment.h"

void CTestSegment::Segment(double ax, double ay, double bx, double by) {
  x1 = ax;
  y1 = ay;
  x2 = bx;
  y2 = by;
}

void CTestSegment::Start(double& x, double& y) const {
  x = x1;
  y = y1;
}

void CTestSegment::End(double& x, double& y) const {
  x = x2;
  y = y2;
}

void CTestSegment::LineCond(nsLayout::IContour* contour, ISegment* segment) {
  condContour = contour;
  condSegment = segment;
}

void CTestSegment::NextCond(nsLayout::IContour* contour, ISegment* segment) {
  nextContour = contour;
  nextSegment = segment;
}
