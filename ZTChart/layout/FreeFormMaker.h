#pragma once

#include <cstdint>
#include <vector>

#include "layout/DrillMaker.h"

namespace nsLayout {

// A box that keeps the position the user gave it. Its own subordinates are laid out by an inner
// maker of the box's ordinary style; once the box stands at its place, the line from the parent
// is rerouted as an orthogonal polyline that enters the box on a permitted side.
// Side bits: 1 top, 2 left, 4 right, 8 bottom.
class CFreeFormMaker : public CDrillMaker {
public:
  // The inner maker is made in the context's arena.
  CFreeFormMaker(IContour* box, int flags, CLayoutContext* context);
  bool HoldsHeap() override { return true; }

  CFreeFormMaker* AsFreeForm() override { return this; }
  CLayoutMaker* BuildStage(int stage) override;
  CLayoutMaker* ArrangeStage(int stage) override;
  void ArrangeChildren() override;
  CLayoutMaker* ConnectStage(int stage) override;
  void AlignTopStep(int n, Work& work) override;
  void PlaceSubs(SubList& subs) override;
  int SubHeight(int height) override;
  void PlaceOwn(int orientation, int height) override;
  void FinishSubs(SubList&) override {}
  CLayoutMaker* FinishStage(int stage) override;

  void SetStartDirs(int bits, bool on);
  void SetEntrySides(int bits, bool on);
  int StartDirs() const { return static_cast<int>(m_nSides & 0xf); }
  int EntrySides() const { return static_cast<int>((m_nSides >> 8) & 0xf); }
  ISegment* MakeLine(const DPoint& from, const DPoint& to);
  void SetLine(ISegment* line);

private:
  void Route();
  void RouteSides(int a, int b, int c);
  void StartStub(int c);
  void EntryPoints(int a, int b, std::vector<DPoint>& out) const;
  void MakeSegments();
  void TurnMasks(int orientation);

  DRect m_clearance;
  DPoint m_start;
  DPoint m_centre;
  DPoint m_left, m_right, m_top, m_bottom;
  DPoint m_corner;
  bool m_bHasLine = false;
  ISegment* m_pLine = nullptr;
  ISegment* m_pHidden = nullptr;
  double m_dHalfSiblingGap = 0.0;
  double m_dHalfRowGap = 0.0;
  DRect m_relClearance;
  uint32_t m_nSides = 0;
  CLayoutMaker* m_pInner;
  std::vector<DPoint> m_route;
};

}  // namespace nsLayout
