#pragma once
// Grid windows: the grid core shown in a child window (CGXGridWnd) or in a framework view
// (CGXGridView). The window's widget scrolls, shows the headers, selects and edits the cells and
// paints them with the core's cell painter; its right-button messages reach OnRButtonDown and
// OnRButtonUp through the message map, and a middle press reaches OnMButtonDown, whose default
// leaves the press to the cells (a window that overrides it takes the press away from them).
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/grid/GridCore.h"

class CGXGridWnd : public CWnd, public CGXGridCore {
public:
  CGXGridWnd() = default;
  ~CGXGridWnd() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCWSTR, LPCWSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
    return Create(style, rect, parent, id);
  }
  // The kit's initial update, once the window exists.
  virtual void Initialize() { OnGridInitialUpdate(); }
  CWnd* GridWnd() override { return this; }
  // Moves the window into another parent, keeping its place in client pixels.
  void SetParent(CWnd* parent);

protected:
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnMButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CGXGridView : public CView, public CGXGridCore {
public:
  CGXGridView() = default;
  ~CGXGridView() override;
  BOOL Create(LPCWSTR, LPCWSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The kit's initial update, once the view exists.
  void OnInitialUpdate() override { OnGridInitialUpdate(); }
  CWnd* GridWnd() override { return this; }

protected:
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnMButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
