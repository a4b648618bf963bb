#pragma once
// The tree view: items with text, pictures of the tree's image list and data of their own,
// under a parent or at the top. It tells its dialog of a change of the selected item
// (TVN_SELCHANGED), of a double click (NM_DBLCLK), of each item it deletes (TVN_DELETEITEM,
// before the item goes) and of the user opening or closing a branch (TVN_ITEMEXPANDING, action
// TVE_EXPAND or TVE_COLLAPSE; a nonzero result puts the branch back) with WM_NOTIFY. A label
// edited in place tells it as it starts (TVN_BEGINLABELEDIT: a nonzero result refuses) and as it
// ends (TVN_ENDLABELEDIT with the new text, or no text when cancelled: a nonzero result keeps the
// new text).
#include "platform/LogFont.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

class CImageList;
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
constexpr DWORD TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4, TVS_EDITLABELS = 0x8,
                TVS_DISABLEDRAGDROP = 0x10, TVS_SHOWSELALWAYS = 0x20, TVS_CHECKBOXES = 0x100;
constexpr UINT TVIS_SELECTED = 0x2, TVIS_DROPHILITED = 0x8, TVIS_EXPANDED = 0x20, TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(int index) { return UINT(index) << 12; }
constexpr UINT TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4, TVHT_ONITEMINDENT = 0x8,
               TVHT_ONITEMBUTTON = 0x10, TVHT_ONITEMRIGHT = 0x20, TVHT_ONITEMSTATEICON = 0x40,
               TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON, TVHT_ABOVE = 0x100,
               TVHT_BELOW = 0x200, TVHT_TORIGHT = 0x400, TVHT_TOLEFT = 0x800;
constexpr UINT TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2;
constexpr int TVSIL_NORMAL = 0;
constexpr UINT TVN_SELCHANGED = UINT(-402), TVN_DELETEITEM = UINT(-403), TVN_ITEMEXPANDING = UINT(-454),
               TVN_BEGINLABELEDIT = UINT(-459), TVN_ENDLABELEDIT = UINT(-460);
constexpr UINT TVIF_TEXT = 0x1, TVIF_STATE = 0x8, TVIF_HANDLE = 0x10, TVIF_PARAM = 0x4;

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  HTREEITEM itemOld;
  HTREEITEM itemNew;
};

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

class CTreeCtrl : public CWnd {
public:
  CTreeCtrl() = default;
  explicit CTreeCtrl(HWND widget) { Attach(widget); }
  // A tree in the parent window, which it tells of its changes as a dialog's tree tells its dialog.
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Takes over the tree of a dialog's template.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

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
  // The state picture (TVIS_STATEIMAGEMASK: 0 none, 1 unchecked, 2 checked, as the check box
  // shows them), the selected state (the caret item) and the drop highlight.
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  // Drop-highlights the item alone; null clears the highlight.
  BOOL SelectDropTarget(HTREEITEM item);
  HTREEITEM GetDropHilightItem() const;
  // The item at a point of the tree's client area, with where on it the point lies (TVHT_*).
  HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;
  // Opens the item's ancestors and scrolls the item into view.
  BOOL EnsureVisible(HTREEITEM item);
  // Off: changes are not drawn until it is on again.
  void SetRedraw(BOOL redraw = TRUE);
  // Edits the item's text in place (a tree made with TVS_EDITLABELS only); false when the tree
  // cannot edit or its parent refused.
  BOOL EditLabel(HTREEITEM item);
  // Ends an edit in place, keeping the text unless cancelled.
  BOOL EndEditLabelNow(BOOL cancel);
  bool IsEditingLabel() const;

  // The item's own text colour and font (the font's height in pixels), in place of the tree's;
  // a selected item shows in the selection colours.
  BOOL SetItemTextColor(HTREEITEM item, COLORREF colour);
  BOOL SetItemFont(HTREEITEM item, const LOGFONT& font);

  // The tree keeps the image list (owned by the caller); the one set before, or null.
  CImageList* SetImageList(CImageList* images, int kind);

protected:
  // The item is about to go (the Windows control reflects TVN_DELETEITEM): the wrapper that
  // took the tree over last hears of it, whichever wrapper deletes.
  virtual void OnDeleteItem(HTREEITEM) {}
};
