#pragma once
// The docking kit's status bar: a row of panes along the bottom of a frame, each with a command
// id, a style, a text width and a text. Panes are laid out from the left, each its width plus 6
// pixels for its border and 2 pixels apart, from 2 pixels below the top to the bottom; a stretching
// pane takes the room the others leave. The kit draws a plain pane as a sunken frame with its text
// and hands an owner-drawn one to DrawItem (itemID is the pane's index). Painting first sends
// WM_ERASEBKGND with the context (wParam); the kit itself leaves the background alone.
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Docking.h"

constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT SBPS_NORMAL = 0x0, SBPS_NOBORDERS = 0x100, SBPS_POPOUT = 0x200, SBPS_OWNERDRAW = 0x1000,
               SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

class SECStatusBar : public CControlBar {
public:
  using CControlBar::Create;
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id, with the id's string as its text and as wide as that text; a first pane of
  // ID_SEPARATOR stretches and has no border.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const { return int(m_panes.size()); }
  // The index of the pane with the id, -1 without one.
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  CString GetPaneText(int index) const;
  BOOL SetPaneText(int index, LPCWSTR text);
  // The pane's rectangle in the client area; empty for an index it does not have.
  void GetItemRect(int index, RECT* rect) const;
  // The height of one line of text; stretched, the bar is as wide as the frame lets it be.
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  // In a dock bar's row the bar takes the row's whole length.
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  // Draws an owner-drawn pane.
  virtual void DrawItem(DRAWITEMSTRUCT* item);
  // Each pane's update handler (the bar's own, else the target's) sets its text, disables it (a
  // disabled pane shows no text) or pops it out; a pane nobody handles stays as it is.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
  };
  // The kit's drawing of a plain pane.
  void DrawPane(CDC& dc, int index, const CRect& rect) const;

  std::vector<Pane> m_panes;
};
