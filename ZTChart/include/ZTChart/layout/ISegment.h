#pragma once

#include "ZTChart/ZTChartApi.h"

namespace nsLayout {

class IContour;

// One straight piece of a box's connector. The makers create pieces through the box that owns
// them (IContour::NewSegment), chain them and set their ends, caps and conditions; the connector
// element draws them. Coordinates are chart units (inches).
class ZTCHART_API ISegment {
public:
  virtual ~ISegment() = default;

  // The piece this one continues (the chain runs from the children up to the stem).
  virtual ISegment* PrevSegment() const = 0;
  virtual void PrevSegment(ISegment* prev) = 0;
  // End points as the makers set them; Start and End read them back.
  virtual void Segment(double x1, double y1, double x2, double y2) = 0;
  virtual void Start(double& x, double& y) const = 0;
  virtual void End(double& x, double& y) const = 0;
  // Cap kinds of the two ends; the makers give 512 where a piece joins another.
  virtual void StartCap(int cap) = 0;
  virtual void EndCap(int cap) = 0;
  // A piece stays hidden until a shown box below makes its chain visible.
  virtual void AutoHide(bool on) = 0;
  virtual bool AutoHide() const = 0;
  // Shows this piece and the hidden pieces before it; a shown piece has every piece before it
  // shown already.
  virtual void ShowChain() {
    for (ISegment* s = this; s && s->AutoHide(); s = s->PrevSegment())
      s->AutoHide(false);
  }
  // Automatic arrows, handed on to the engine's connector object.
  virtual void AutoSArw(bool on) = 0;
  virtual void AutoEArw(bool on) = 0;
  // Flag bits of the piece; the free-form routing marks rerouted pieces with 2, 4 and 8.
  virtual void SetFlags(int flags, bool on) = 0;
  // The box or piece whose conditional line style this piece takes, and a second one that must
  // agree with it for the style to stay.
  virtual void LineCond(IContour* contour, ISegment* segment) = 0;
  virtual void NextCond(IContour* contour, ISegment* segment) = 0;
};

}  // namespace nsLayout
