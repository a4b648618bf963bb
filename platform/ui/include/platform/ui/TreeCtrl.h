#pragma once
// The tree view: items with text, pictures of the tree's image list and data of their own,
// under a parent or at the top. It tells its dialog of a change of the selected item
// (TVN_SELCHANGED), of each item it deletes (TVN_DELETEITEM, before the item goes) and of the
// user opening or closing a branch (TVN_ITEMEXPANDING, action TVE_EXPAND or TVE_COLLAPSE; a
// nonzero result puts the branch back) with WM_NOTIFY.
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

class CImageList;
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
constexpr DWORD TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4, TVS_SHOWSELALWAYS = 0x20,
                TVS_CHECKBOXES = 0x100;
constexpr UINT TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2;
constexpr int TVSIL_NORMAL = 0;
constexpr UINT TVN_SELCHANGED = UINT(-402), TVN_DELETEITEM = UINT(-403), TVN_ITEMEXPANDING = UINT(-454);

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  HTREEITEM itemOld;
  HTREEITEM itemNew;
};

class CTreeCtrl : public CWnd {
public:
  CTreeCtrl() = default;
  explicit CTreeCtrl(HWND widget) { Attach(widget); }

  // After `after` among the parent's children (TVI_FIRST, TVI_LAST or a child); null on failure.
  HTREEITEM InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCWSTR text);
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  UINT GetCount() const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL IsExpanded(HTREEITEM item) const;
  // The tree shows one picture per item, selected or not.
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  // The item's check box (every item of a tree with TVS_CHECKBOXES has one).
  BOOL SetCheck(HTREEITEM item, BOOL checked = TRUE);
  BOOL GetCheck(HTREEITEM item) const;
  // The tree keeps the image list (owned by the caller); the one set before, or null.
  CImageList* SetImageList(CImageList* images, int kind);

protected:
  // The item is about to go (the Windows control reflects TVN_DELETEITEM): the wrapper that
  // took the tree over last hears of it, whichever wrapper deletes.
  virtual void OnDeleteItem(HTREEITEM) {}
};
