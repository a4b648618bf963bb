#pragma once
// Small buttons of the field and value-map grids: a drop-down arrow and a browse button drawn in
// the current cell, a push button that tells its parent of right clicks, and the pictures of a
// themed push button.
#include "Widgetry/ButtonRClick.h"
#include "platform/ui/Controls.h"
#include "platform/ui/grid/GridControl.h"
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

// Puts the image list on the button; false for an invalid handle (all bits set).
bool SetBtnXPPictures(HWND button, HIMAGELIST images);
