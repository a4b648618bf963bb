#pragma once
// The tools that move by dragging: the whole chart on its page, and single boxes placed freely.
#include "controllers/ZTController.h"
#include "vlx/ChartGeometry.h"

class CMoveChartController : public CZTController {
public:
  static constexpr int kKind = 9;

  int GetControllerKind() const override { return kKind; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  void OnActivate() override { ComputeChartRect(); }
  // Moves the chart by the pixel offset as one step; false when nothing moved.
  bool MoveChart(CSize offset);

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // The boxes' area and the chart's inner margins around it, in inches.
  void ComputeChartRect();

  CDRect m_chartRect;
};

class CFreeFormController : public CZTController {
public:
  static constexpr int kKind = 4;
  static constexpr UINT kContextMenu = 768, kCursorFreeForm = 757;

  int GetControllerKind() const override { return kKind; }
  bool SupportsGrid() const override { return true; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  UINT GetContextMenuId() const override { return kContextMenu; }
  void getPropsDescription(CString& title) override;
  // The free-form box right-clicked last; forgotten when asked to.
  CZTBox* GetContextBox(bool clear);
  // The context box goes back into the automatic layout, as one step.
  bool SnapToChart();
  void ReleaseElements() override { m_contextBox = nullptr; }

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // Places the box freely at its rectangle moved by the offset in inches.
  void PlaceBox(CZTBox* box, const CDRect& rect, const CDSize& offset);

  CZTBox* m_contextBox = nullptr;
};
