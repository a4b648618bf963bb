#pragma once
// The tab control, drawn by us: one row of tabs from the left, each as wide as its text and
// 16 pixels, the current one in the window colour. A click or Left/Right selects a tab: the
// control first asks itself (OnSelChanging, where the Windows control reflects TCN_SELCHANGING)
// and its parent (TCN_SELCHANGING through WM_NOTIFY; non-zero keeps the selection), then tells the
// parent with TCN_SELCHANGE. SetCurSel goes through TCM_SETCURSEL, which notifies nobody. With
// TCS_OWNERDRAWFIXED the control asks DrawItem to draw each tab.
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Wnd.h"

constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCN_SELCHANGE = UINT(-551), TCN_SELCHANGING = UINT(-552);
constexpr UINT ODT_TAB = 101;

class CTabCtrl : public CWnd {
public:
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The new tab's index (the end for an index past it); -1 for a negative index.
  int InsertItem(int index, LPCWSTR text);
  int GetItemCount() const { return int(m_items.size()); }
  CString GetItemText(int index) const;
  BOOL GetItemRect(int index, RECT* rect) const;
  // The tab under a point of the client area, -1 for none.
  int HitTest(CPoint point) const;
  int GetCurSel() const { return m_current; }
  // The previous selection, -1 for an index outside the tabs.
  int SetCurSel(int index) { return int(SendMessage(TCM_SETCURSEL, WPARAM(index))); }

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // TRUE keeps the current tab.
  virtual BOOL OnSelChanging() { return FALSE; }
  virtual void DrawItem(DRAWITEMSTRUCT* item);
  // The selection moves to `index` when this control and its parent agree.
  bool SelectNotifying(int index);
  // Sends the notification to the parent; its answer.
  LRESULT Notify(UINT code);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

  // Where the mouse was last pressed, for OnSelChanging.
  CPoint m_lastPress{-1, -1};

private:
  void Layout();
  void DrawDefault(CDC& dc, int index);

  DWORD m_style = 0;
  std::vector<CString> m_items;
  std::vector<CRect> m_places;
  int m_current = -1;
};
