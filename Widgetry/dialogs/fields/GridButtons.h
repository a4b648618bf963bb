#pragma once
// Small buttons of the field and value-map grids: a drop-down arrow and a browse button drawn in
// the current cell, a push button that tells its parent of right clicks, and the pictures of a
// themed push button.
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridControl.h"

// Sent to the parent of a CButtonRClick after a right click: the button as wParam, the click in
// its client pixels as lParam (x low, y high).
constexpr UINT WM_BUTTON_RCLICK = 0x8D2;
// The browse button's picture.
constexpr UINT IDI_BROWSE_BUTTON = 5142;

class CXDwnBtn : public CGXArrowButton {
public:
  explicit CXDwnBtn(CGXControl* control) : CGXArrowButton(control) {}
  // Only in the current cell.
  void Draw(CDC* dc, BOOL active) override;
};

class CXBrowseBtn : public CXDwnBtn {
public:
  using CXDwnBtn::CXDwnBtn;
  void Draw(CDC* dc, BOOL active) override;
};

class CButtonRClick : public CButton {
public:
  explicit CButtonRClick(HWND widget = nullptr) : CButton(widget) { ForwardMouseMessages(); }

protected:
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Puts the image list on the button; false for an invalid handle (all bits set).
bool SetBtnXPPictures(HWND button, HIMAGELIST images);
