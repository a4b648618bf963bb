#pragma once
// The rich tooltip window: a frameless top-level window that takes no focus and shows the picture of
// a tool after the pointer has rested on it. One tool per owner window; the tool's user data is
// handed to the hooks, which decide whether there is something to show, its size, where it goes and
// how it is painted.
#include <climits>
#include <vector>

#include "platform/Types.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

class CDC;

constexpr DWORD TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;

// A tool: the owner window, its id and the client rectangle it covers.
struct PPTOOLINFO {
  CWnd* pWnd = nullptr;
  UINT nIDTool = 0;
  CRect rectBounds{0, 0, INT_MAX, INT_MAX};
  void* pUserData = nullptr;
};

class CPPToolTip : public CWnd {
public:
  static constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2;

  CPPToolTip() = default;
  using CWnd::Create;
  ~CPPToolTip() override;

  // Makes the (hidden) tooltip window for the owner's tools.
  BOOL Create(CWnd* owner, BOOL balloon = TRUE);
  // Adds the tool, or replaces the tool the window already has.
  void AddTool(const PPTOOLINFO& tool);
  // The tool of the window; FALSE when it has none.
  BOOL FindTool(CWnd* owner, PPTOOLINFO* tool = nullptr) const;
  void RemoveAllTools();
  // The user data of the window's tool; nothing without one.
  void SetToolUserData(CWnd* owner, void* userData);
  // Milliseconds; TTDT_INITIAL before showing, TTDT_AUTOPOP until popping by itself.
  void SetDelayTime(DWORD which, UINT milliseconds);
  UINT GetDelayTime(DWORD which) const;
  // While the tooltip shows, the pointer inside this screen rectangle keeps it up.
  void SetHoldRect(const CRect& screen) { m_hold = screen; }

  // A mouse message of an owner window: a move to a new place re-arms the initial delay; inside the
  // hold rectangle or the tooltip a visible tooltip stays; off every tool, or the wheel, pops it.
  void RelayEvent(const MSG& message);
  // Hides the tooltip and stops the delays.
  void Pop();
  // Whether the initial delay is running.
  bool IsWaiting() const { return m_waiting; }
  // The user data of the tool being shown (or waited for), or null.
  void* GetCurrentUserData() const { return m_pCurrent ? m_pCurrent->pUserData : nullptr; }

protected:
  virtual bool CanShow(void* userData) {
    (void)userData;
    return true;
  }
  virtual CSize MeasureTip(void* userData) {
    (void)userData;
    return CSize(0, 0);
  }
  virtual void PaintTip(void* userData, CDC* dc, const CRect& rect) {
    (void)userData;
    (void)dc;
    (void)rect;
  }
  // The screen point where the tooltip's top-left corner goes; false lets it go by the pointer.
  virtual bool DisplayPoint(void* userData, CPoint& point) {
    (void)userData;
    (void)point;
    return false;
  }
  virtual CSize TipOffset(void* userData) {
    (void)userData;
    return CSize(0, 0);
  }
  virtual void OnPopped(void* userData) { (void)userData; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  PPTOOLINFO* ToolOf(CWnd* owner);
  void OnMouseMove(CWnd* owner, CPoint client);
  void ShowTip();
  bool Holds(const CPoint& screen) const;

  std::vector<PPTOOLINFO> m_tools;
  PPTOOLINFO* m_pCurrent = nullptr;
  CPoint m_rest{INT_MIN, INT_MIN};
  CRect m_hold;
  UINT m_initial = 500, m_autoPop = 5000;
  bool m_waiting = false;
};
