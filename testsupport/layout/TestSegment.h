#pragma once

#include "ZTChart/layout/ISegment.h"

namespace nsLayout {
class IContour;
}

// A connector piece of the in-memory contour tree: it records everything the makers tell it.
class CTestSegment : public nsLayout::ISegment {
public:
  CTestSegment(nsLayout::IContour* owner, nsLayout::IContour* target, int kind)
      : owner(owner), target(target), kind(kind) {}

  ISegment* PrevSegment() const override { return prev; }
  void PrevSegment(ISegment* p) override { prev = p; }
  void Segment(double ax, double ay, double bx, double by) override;
  void Start(double& x, double& y) const override;
  void End(double& x, double& y) const override;
  void StartCap(int cap) override { startCap = cap; }
  void EndCap(int cap) override { endCap = cap; }
  void AutoHide(bool on) override { autoHide = on; }
  bool AutoHide() const override { return autoHide; }
  void AutoSArw(bool on) override { autoStartArrow = on ? 1 : 0; }
  void AutoEArw(bool on) override { autoEndArrow = on ? 1 : 0; }
  void SetFlags(int f, bool on) override { flags = on ? (flags | f) : (flags & ~f); }
  void LineCond(nsLayout::IContour* contour, ISegment* segment) override;
  void NextCond(nsLayout::IContour* contour, ISegment* segment) override;

  nsLayout::IContour* owner;
  nsLayout::IContour* target;
  int kind;
  ISegment* prev = nullptr;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int startCap = 256;
  int endCap = 256;
  bool autoHide = false;
  int autoStartArrow = -1;  // -1 never told
  int autoEndArrow = -1;
  int flags = 0;
  nsLayout::IContour* condContour = nullptr;
  ISegment* condSegment = nullptr;
  nsLayout::IContour* nextContour = nullptr;
  ISegment* nextSegment = nullptr;
};
