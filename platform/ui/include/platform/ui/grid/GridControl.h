#pragma once
// Cell controls: the objects a grid asks to draw a cell and to edit it in place. A grid owns the
// controls registered with it; a cell names its control by id in its style.
//
// Children. A control may own child objects (buttons) drawn inside the current cell: before it
// draws or hands a click to its children, the grid places them for the cell (OnInitChildren). A
// left press on a child presses it; the release over the same child clicks it (OnClickedButton).
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grid/GridStyle.h"

class CGXGridCore;
class CGXControl;

// A child of a cell control, placed in client pixels of the grid's window.
class CGXChild {
public:
  explicit CGXChild(CGXControl* composite) : m_pComposite(composite) {}
  virtual ~CGXChild() = default;
  CGXChild(const CGXChild&) = default;
  CGXChild& operator=(const CGXChild&) = default;

  CGXControl* Composite() const { return m_pComposite; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  const CRect& GetRect() const { return m_rect; }
  // `active`: the child's cell is the current cell.
  virtual void Draw(CDC* dc, BOOL active) = 0;
  virtual BOOL LButtonDown(UINT flags, CPoint point);
  virtual BOOL LButtonUp(UINT flags, CPoint point);
  // While the mouse that pressed it is held down.
  BOOL IsPressed() const { return m_bPressed; }
  void SetPressed(BOOL pressed) { m_bPressed = pressed; }

protected:
  CGXControl* m_pComposite;
  CRect m_rect;
  BOOL m_bPressed = FALSE;
};

// A push button: the raised face, sunken while pressed, with its text centred.
class CGXButton : public CGXChild {
public:
  using CGXChild::CGXChild;
  void Draw(CDC* dc, BOOL active) override;
  void SetText(const CString& text) { m_text = text; }

private:
  CString m_text;
};

// A button with a down arrow, the drop-down part of a list cell.
class CGXArrowButton : public CGXButton {
public:
  using CGXButton::CGXButton;
  void Draw(CDC* dc, BOOL active) override;
};

// Ids of the kit's own controls, registered by every grid.
enum : WORD {
  GX_IDS_CTRL_EDIT = 0xB000,
  GX_IDS_CTRL_STATIC = 0xB001,
  GX_IDS_CTRL_CHECKBOX3D = 52523,
  GX_IDS_CTRL_TABBED_COMBOBOX_WND = 52539,
};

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

  // Children, owned by the control.
  void AddChild(CGXChild* child) { m_children.emplace_back(child); }
  const std::vector<std::unique_ptr<CGXChild>>& Children() const { return m_children; }
  // Places the children for a cell given in client pixels; none by default.
  virtual void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect);
  // Draws the children placed for the cell, active when it is the current cell.
  void DrawChildren(CDC* dc, ROWCOL row, ROWCOL col);
  virtual void OnClickedButton(CGXChild* child);
  // Left button on the cell, in client pixels: the children first; TRUE when one took it.
  virtual BOOL LButtonDown(UINT flags, CPoint point, UINT hit);
  virtual BOOL LButtonUp(UINT flags, CPoint point, UINT hit);
  // A key on the current cell (WM_KEYDOWN with a virtual key, WM_CHAR with a character); TRUE
  // when the control took it.
  virtual BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0);
  // The cell became current.
  virtual void Init(ROWCOL row, ROWCOL col);
  // Before an edited text is stored: the grid's check (OnValidateCell) unless a control knows better.
  virtual BOOL OnValidate(ROWCOL row, ROWCOL col);
  // The editor of the cell was made (after CreateEditWindow).
  virtual void OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col);
  // The size the cell's content needs at the width (pixels, without the text margins); false
  // leaves the measuring to the grid, which measures the value's text in the cell's font.
  virtual bool CalcSize(ROWCOL row, ROWCOL col, const CGXStyle& style, int width, CSize& size);
  // What a copy of the cell puts on the clipboard: its value.
  virtual CString GetCopyText(ROWCOL row, ROWCOL col, const CGXStyle& style);

private:
  CGXGridCore* m_pGrid;
  std::vector<std::unique_ptr<CGXChild>> m_children;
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
  // Every change typed into the editor is asked; FALSE refuses that keystroke.
  virtual BOOL ValidateString(const CString& text);

private:
  UINT m_nID;
};

// A drop-down list cell over a tabbed choice list: each line "text\tkey"; the cell shows the text
// and stores the key. The current cell shows a drop-down button that opens the list.
class CGXTabbedComboBoxWnd : public CGXControl {
public:
  explicit CGXTabbedComboBoxWnd(CGXGridCore* grid);
  const char* GetControlClass() const override { return "CGXTabbedComboBoxWnd"; }
  bool CanEdit() const override { return true; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  void SetEditText(HWND editor, const CString& key) override;
  CString GetEditText(HWND editor) const override;
  void OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) override;
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
  void OnClickedButton(CGXChild* child) override;
  // The choice list's lines as (text, key).
  static std::vector<std::pair<CString, CString>> Choices(const CGXStyle& style);
  CGXChild* GetButton() const { return Children().empty() ? nullptr : Children().front().get(); }

private:
  bool m_bPopup = false;  // the next editor opens its list at once
};

// A picture cell: the cell's ground, then the picture of an image list whose index is the cell's
// value, at the cell's left edge plus 6 pixels and at its top. It never edits.
class CImageList;
class CGXImageCell : public CGXControl {
public:
  CGXImageCell(CGXGridCore* grid, const CImageList* images) : CGXControl(grid), m_images(images) {}
  const char* GetControlClass() const override { return "CGXImageCell"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;

private:
  const CImageList* m_images;
};

// An editable list cell: the text is typed, or taken from a list that the control fills each time
// the list drops (OnFillDroppedList). The current cell shows a drop-down button that opens the list.
class CGXComboBox : public CGXControl {
public:
  // The ids of the editor and of its list, and the kit's style flags; kept for the derived controls.
  CGXComboBox(CGXGridCore* grid, UINT editId, UINT listId, UINT flags);
  const char* GetControlClass() const override { return "CGXComboBox"; }
  bool CanEdit() const override { return true; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  void SetEditText(HWND editor, const CString& text) override;
  CString GetEditText(HWND editor) const override;
  void OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) override;
  void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
  void OnClickedButton(CGXChild* child) override;
  // The texts of the list, in order, each time it drops; none by default.
  virtual void OnFillDroppedList(std::vector<CString>& items, ROWCOL row, ROWCOL col);
  // A keystroke changed the open editor's text.
  virtual void OnEditChanged(const CString& text, ROWCOL row, ROWCOL col);
  // Opens the list of the open editor, or of the current cell's new editor; false when no
  // editor opens.
  BOOL DropDown();
  BOOL GetDroppedState() const;
  CGXChild* GetButton() const { return Children().empty() ? nullptr : Children().front().get(); }
  UINT GetEditID() const { return m_nEditID; }
  UINT GetListID() const { return m_nListID; }
  UINT GetFlags() const { return m_nFlags; }

private:
  UINT m_nEditID, m_nListID, m_nFlags;
  HWND m_editor = nullptr;  // while one is open
  bool m_bPopup = false;    // the next editor opens its list at once
};

// A check box cell: value "1" checked, anything else clear. A click or the space bar toggles and
// stores it.
class CGXCheckBox : public CGXControl {
public:
  using CGXControl::CGXControl;
  const char* GetControlClass() const override { return "CGXCheckBox"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  BOOL LButtonUp(UINT flags, CPoint point, UINT hit) override;
  BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;

private:
  void toggle(ROWCOL row, ROWCOL col);
};
