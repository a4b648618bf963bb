#pragma once
// A tree with columns: every item is a row whose first column is the tree's label and whose
// further columns hold texts of their own, under a header of captions. Several rows may be
// selected at once; the focused row (the caret) is the tree's selected item. Columns keep a
// minimum width while the user drags a header divider. As a CTreeCtrl it tells its parent of a
// change of the focused row (TVN_SELCHANGED) and of branches the user opens or closes; a change
// of the set of selected rows comes as TLN_SELECTIONCHANGED.
#include <vector>

#include "platform/ui/TreeCtrl.h"

constexpr UINT TLN_SELECTIONCHANGED = UINT(-480);
constexpr int TLCFMT_LEFT = 0, TLCFMT_RIGHT = 1, TLCFMT_CENTER = 2;

class CTreeListCtrl : public CTreeCtrl {
public:
  using CTreeCtrl::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  // Appended when `column` is the count; -1 on failure.
  int InsertColumn(int column, LPCWSTR caption, int format = TLCFMT_LEFT, int width = 100, int minWidth = 0);
  // Columns and rows both go.
  void DeleteAllColumns();
  // Every row goes at once, each told of as CTreeCtrl::DeleteItem tells it.
  BOOL DeleteAllItems();
  int GetColumnCount() const;
  CString GetColumnCaption(int column) const;
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // The text alignment of the column's cells (TLCFMT_*).
  BOOL SetColumnFormat(int column, int format);

  using CTreeCtrl::GetItemText;
  using CTreeCtrl::SetItemText;
  CString GetItemText(HTREEITEM item, int column) const;
  BOOL SetItemText(HTREEITEM item, int column, LPCWSTR text);

  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  // Rows in the order the tree shows them, closed branches included.
  HTREEITEM GetNextRow(HTREEITEM item) const;
  HTREEITEM GetPrevRow(HTREEITEM item) const;
  HTREEITEM GetLastRow() const;
  // The number of rows above the item (0 for a top row).
  int GetItemDepth(HTREEITEM item) const;

  // The selection of several rows, apart from the caret.
  BOOL SetItemSelected(HTREEITEM item, BOOL selected);
  BOOL IsItemSelected(HTREEITEM item) const;
  void DeselectAll();
  // The selected rows in tree order.
  std::vector<HTREEITEM> GetSelectedItems() const;
  // Moves the caret to the row without changing the selection of rows.
  BOOL SetFocusItem(HTREEITEM item);
  // The column under a point of the client area, or -1.
  int HitTestColumn(POINT point) const;
};
