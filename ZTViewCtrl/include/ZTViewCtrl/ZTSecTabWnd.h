#pragma once
// The tab window at the bottom of a chart window: one tab per chart view, left of the horizontal
// scroll bar. The tab area keeps a fraction of the window's width, stored in the project, and
// leaves the scroll bar at least 60 pixels. Activation passes from one chart view to the next;
// tabs are reordered by dragging, never torn off.
//
// The fraction runs from 0 to 1. SetTabWidth takes it as a percentage when it is above 1.
#include "ZTViewCtrl/DragTabControl.h"

class XProject;

class CZTSecTabWnd : public SECTabWnd, public IDragTabSink {
public:
  // The project parameter that keeps the fraction (index -1, a number).
  static constexpr LONG kTabWidthParameter = 1206;
  static constexpr int kMinScrollBarWidth = 60;

  BOOL CreateTabCtrl(DWORD style, UINT id) override;
  void SelectTab(int index);
  BOOL ActivateTab(CWnd* wnd, int index) override;
  BOOL ActivateTab(CWnd* wnd) override;
  BOOL ActivateTab(int index) override;

  void StartDragActiveTab(CPoint) override {}
  void OnTabsSwapping(SECTab&, SECTab&) override {}
  void LockTabUpdate(bool lock) override { m_bLockTabUpdate = lock; }
  void OnEndTabsSwapping() override {}

  // A fraction from 0 to 1, or a percentage above 1 (at most 100).
  void SetTabWidth(double fraction);
  void LoadTabWidth(XProject* project);
  void SaveTabWidth();
  double GetTabWidthFraction() const { return m_fTabWidth; }
  int GetTabAreaWidth() const { return m_nTabAreaWidth; }

protected:
  LRESULT OnTabSelect(WPARAM index, LPARAM);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  void OnMouseMove(UINT flags, CPoint point);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // The tab area's width from the fraction and the client width.
  void ApplyTabWidth(int clientWidth);
  // The kit's activation with the hand-over between chart views around it.
  template <class Activate>
  BOOL HandOver(Activate activate);

  bool m_bLockTabUpdate = false;
  double m_fTabWidth = 0.3;
};
