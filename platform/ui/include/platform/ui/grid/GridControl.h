#pragma once
// Cell controls: the objects a grid asks to draw a cell and to edit it in place. A grid owns the
// controls registered with it; a cell names its control by id in its style.
#include "platform/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grid/GridStyle.h"

class CGXGridCore;

// Ids of the kit's own controls, registered by every grid.
enum : WORD { GX_IDS_CTRL_EDIT = 0xB000, GX_IDS_CTRL_STATIC = 0xB001 };

class CGXControl {
public:
  explicit CGXControl(CGXGridCore* grid) : m_pGrid(grid) {}
  virtual ~CGXControl() = default;
  CGXControl(const CGXControl&) = delete;
  CGXControl& operator=(const CGXControl&) = delete;

  CGXGridCore* Grid() const { return m_pGrid; }
  // The name of the control's class, which the kit's class registry knows it by.
  virtual const char* GetControlClass() const { return "CGXControl"; }
  // Draws the cell: the kit's cell painter, unless a control draws its own.
  virtual void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style);
  // True for a control that edits its cell's text in place.
  virtual bool CanEdit() const { return false; }
  // The in-place editor of the cell: a child of `parent`, owned by the grid's window while it
  // edits. Null: the cell is not edited.
  virtual HWND CreateEditWindow(HWND parent, const CGXStyle& style);
  virtual void SetEditText(HWND editor, const CString& text);
  virtual CString GetEditText(HWND editor) const;

private:
  CGXGridCore* m_pGrid;
};

// Shows the cell's text; never edits it.
class CGXStatic : public CGXControl {
public:
  using CGXControl::CGXControl;
  const char* GetControlClass() const override { return "CGXStatic"; }
};

// Edits the cell's text on one line in the cell's font and alignment.
class CGXEditControl : public CGXControl {
public:
  CGXEditControl(CGXGridCore* grid, UINT id) : CGXControl(grid), m_nID(id) {}
  const char* GetControlClass() const override { return "CGXEditControl"; }
  bool CanEdit() const override { return true; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  void SetEditText(HWND editor, const CString& text) override;
  CString GetEditText(HWND editor) const override;
  UINT GetID() const { return m_nID; }

private:
  UINT m_nID;
};
