#pragma once
// The auxiliary-line tool: a drag from the edge of one box to the edge of another connects them.
// Over a box the tool highlights the edge the line would reach. It stays current.
#include "controllers/EdgeController.h"
#include "controllers/NewController.h"

class CNewAuxLineController : public CNewController, public CEdgeController {
public:
  static constexpr int kKind = 23;
  // Over a box edge a new line can reach, and while a line starts.
  static constexpr UINT kCursorEdge = 707, kCursorStart = 1000;

  int GetControllerKind() const override { return kKind; }
  LONG getPropIds(const EXProperty*& ids) override;
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  // During the drag: the box edge under the pointer is highlighted.
  void ShowTrackerInfo(const CRect& rect, CZTTracker* tracker) override;
  void OnDeactivate(int nextKind) override;
  // The line's ends at the two corners, each on an edge of a different box.
  bool CreateObject(const CRect& rect) override;

protected:
  UINT GetTitleId() const override;
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // A box a line may end at: shown, and when asked not an intermediate position.
  CZTBox* TargetAt(CPoint point, bool intermediateToo, int* spot = nullptr) const;
  void StartLine(CPoint point);
  // Over a target box its edge cursor and highlight; elsewhere the cross and no highlight.
  void ShowTarget(CZTBox* box);
};
