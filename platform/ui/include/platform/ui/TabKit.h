#pragma once
// The docking kit's tab strip and tabbed window, drawn by us.
//
// What the kit leaves open is settled here:
// - The strip lays its tabs out from the left, each as wide as its caption plus 16 pixels, and
//   draws them flat: the active tab in the window colour, the others in the button face.
// - A press on a tab activates it (ProcessLButtonDown) and tells the parent with TCM_TABSEL
//   (wParam the tab's index).
// - The tabbed window puts the strip at the bottom left, over the tab area's width, then a
//   sizer kSizerWidth wide, then its horizontal scroll bar (child id 0xEA30) to the right end;
//   the active tab's window fills the rest above. Dragging the sizer changes the tab area's width.
//   With the style kTabsOnTop the strip runs across the top instead, without sizer or scroll bar,
//   and the active tab's window fills the rest below.
#include <memory>
#include <vector>

#include "platform/gdi/CIcon.h"
#include "platform/ui/Wnd.h"

// The strip's notification to its parent that a tab was selected.
constexpr UINT TCM_TABSEL = 0x07E8;
constexpr UINT AFX_IDW_HSCROLL_FIRST = 0xEA30;

struct SECTab {
  CString m_csLabel;
  void* m_pClient = nullptr;
  int m_nImage = -1;
  CRect m_rect;
};

class SECTabControl : public CWnd {
public:
  ~SECTabControl() override;
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The kit's set-up after creation, from the style.
  virtual void Initialize(DWORD style);

  int GetTabCount() const { return int(m_tabs.size()); }
  SECTab& GetTab(int index) { return *m_tabs.at(size_t(index)); }
  int GetActiveTab() const { return m_nActiveTab; }
  // The tab goes at the index (at the end when past it); the active index follows it.
  virtual SECTab* InsertTab(int index, LPCWSTR label, void* client = nullptr, int image = -1);
  SECTab* AddTab(LPCWSTR label, void* client = nullptr) { return InsertTab(GetTabCount(), label, client); }
  virtual void DeleteTab(int index);
  void DeleteAllTabs();
  // Nothing for a tab that does not exist.
  virtual void ActivateTab(int index);
  // Places the tabs in the strip.
  virtual void RecalcLayout();

  int m_nTabHeight = 18;
  int m_nStyle = 0;

protected:
  virtual void ProcessLButtonDown(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

  std::vector<std::unique_ptr<SECTab>> m_tabs;
  int m_nActiveTab = -1;
};

class SECTabWnd : public CWnd {
public:
  using CWnd::Create;
  virtual BOOL Create(CWnd* parent, DWORD style, UINT id);
  // The kit's tab strip; derived windows make their own.
  virtual BOOL CreateTabCtrl(DWORD style, UINT id);
  SECTabControl* GetTabControl() const { return m_pTabCtrl.get(); }

  // The window becomes the tab's client (its child).
  virtual SECTab* AddTab(CWnd* wnd, LPCWSTR label);
  virtual void RemoveTab(CWnd* wnd);
  int GetTabCount() const { return m_pTabCtrl ? m_pTabCtrl->GetTabCount() : 0; }
  // The active tab's window (null without one) and its index; FALSE without a tab.
  BOOL GetActiveTab(CWnd*& wnd) const;
  CWnd* GetTabWnd(int index) const;
  // Shows the tab's window and activates its tab; FALSE when there is none.
  virtual BOOL ActivateTab(CWnd* wnd, int index);
  virtual BOOL ActivateTab(CWnd* wnd);
  virtual BOOL ActivateTab(int index);
  virtual void RecalcLayout();
  CWnd* GetScrollBar() const { return m_pScrollBar.get(); }
  CRect GetSizerRect() const;
  static constexpr DWORD kTabsOnTop = 0x20;
  void SetTabStyle(DWORD style);
  DWORD GetTabStyle() const { return m_dwTabStyle; }
  // The strip's height in pixels.
  int GetTabStripHeight() const { return m_pTabCtrl ? m_pTabCtrl->m_nTabHeight : 0; }

  static constexpr int kSizerWidth = 5;

protected:
  LRESULT OnTabSelect(WPARAM index, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<SECTabControl> m_pTabCtrl;
  std::unique_ptr<CWnd> m_pScrollBar;
  // The tab area's width in pixels; the sizer's state.
  int m_nTabAreaWidth = 0;
  BOOL m_bSizing = FALSE, m_bSizerHover = FALSE, m_bShowSizer = TRUE;
  int m_nGrabOffset = 0;
  HCURSOR m_hSizerCursor = nullptr;
  DWORD m_dwTabStyle = 0;
};
