#pragma once
// The list view in report mode: columns, items with a picture of the list's small image list
// and data of their own, one selection. It tells its dialog of changes of the current item
// (LVN_ITEMCHANGED), of clicks on a column header (LVN_COLUMNCLICK) and of double clicks
// (NM_DBLCLK) with WM_NOTIFY. When the user drags an item with the left button, the list tells
// itself first (OCM_NOTIFY, as a reflected notice) and then its parent (WM_NOTIFY) with
// LVN_BEGINDRAG; ptAction is the pointer in the list's client coordinates.
//
// SetView(LV_VIEW_ICON) shows the items as pictures of the normal image list in a grid (the icon
// spacing), without texts' columns; the rows keep their data, order and selection. There a double
// click tells the list and its parent NM_DBLCLK, a right click sends the list WM_CONTEXTMENU, and
// with LVS_EX_INFOTIP the list and its parent are asked for an item's tip (LVN_GETINFOTIP). A list
// made without LVS_REPORT and with LVS_AUTOARRANGE starts in the icon view. Clicks on an icon are
// told as NM_CLICK, and the mouse moving over the icons asks the list's wrapper for the cursor
// (WM_SETCURSOR).
//
// The icon view also tells its wrapper of the mouse: WM_MOUSEMOVE, WM_LBUTTONDOWN and
// WM_LBUTTONUP with the point in the list's client coordinates (MK_LBUTTON while the button is
// down), WM_MOUSELEAVE when the mouse leaves the icons, and WM_KILLFOCUS when the icons lose the
// focus. A wrapper that answers one of those three with nonzero took it itself, and the view does
// nothing with it (no selection, no drag). After painting, the icon view tells
// the list (NM_CUSTOMDRAW, stage CDDS_ITEMPOSTPAINT) of each row it painted, with a context that
// draws in the list's client coordinates and the row's icon rectangle.
#include <functional>

#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

class CImageList;
class QImage;

constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_AUTOARRANGE = 0x100,
                LVS_EDITLABELS = 0x200, LVS_NOCOLUMNHEADER = 0x4000;
constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2;
// Column widths that fit the contents, or the contents and the heading.
constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr int LVSIL_NORMAL = 0, LVSIL_SMALL = 1;
constexpr UINT LVNI_ALL = 0x0, LVNI_SELECTED = 0x2;
constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_DROPHILITED = 0x8;
// The state-image bits of a row with a check box: image 1 unchecked, image 2 checked.
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT image) { return image << 12; }
constexpr UINT LVIF_TEXT = 0x1, LVIF_STATE = 0x8;
constexpr UINT LVN_GETINFOTIP = UINT(-158), LVN_ITEMCHANGED = UINT(-101), LVN_COLUMNCLICK = UINT(-108),
               LVN_BEGINDRAG = UINT(-109), LVN_ENDLABELEDIT = UINT(-176);
// A notice the control sends itself before its parent hears of it.
constexpr UINT OCM_NOTIFY = 0x2000 + WM_NOTIFY;
constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_CHECKBOXES = 0x4, LVS_EX_FULLROWSELECT = 0x20, LVS_EX_INFOTIP = 0x400;
constexpr DWORD LV_VIEW_ICON = 0, LV_VIEW_DETAILS = 1;
// The item's whole row, its picture (the icon view's cell), or the part its text (column 0) takes.
constexpr UINT LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2;
constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMLABEL = 0x4;

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

constexpr UINT NM_CUSTOMDRAW = UINT(-12);
constexpr DWORD CDDS_ITEMPOSTPAINT = 0x00010002;
class CDC;
using HDC = CDC*;
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;  // the row
  UINT uItemState;       // LVIS_SELECTED for a selected row
  LPARAM lItemlParam;    // the row's data
};

struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

// The end of an in-place edit of a row's text: pszText is the new text, null when the edit was
// cancelled. A nonzero answer takes the text.
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEMW item;
};

struct NMLVGETINFOTIP {
  NMHDR hdr;
  DWORD dwFlags;
  LPWSTR pszText;
  int cchTextMax;
  int iItem;
  int iSubItem;
  LPARAM lParam;
};

class CListCtrl : public CWnd {
public:
  CListCtrl() = default;
  explicit CListCtrl(HWND widget) { Attach(widget); }
  // A report-style list of its own, a child of the parent.
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Takes over the list of a dialog's template.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // The column changes are virtual, as the list's column messages are, so that a list may follow them.
  virtual int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1);
  int GetColumnCount() const;
  // The later columns move up one place, with their headings and texts.
  virtual BOOL DeleteColumn(int column);
  BOOL SetColumnWidth(int column, int width);
  virtual BOOL SetColumnHeading(int column, LPCWSTR heading);
  CString GetColumnHeading(int column) const;
  int GetColumnWidth(int column) const;
  // The column header's window (CHeaderCtrl takes it over), null without a list.
  HWND GetHeaderHwnd() const;
  // The report view (the default) or the icon view; FALSE for another view.
  BOOL SetView(DWORD view);
  DWORD GetView() const;
  // The icon view's cell size; the one before.
  CSize SetIconSpacing(int cx, int cy);
  // Lays the icons out again in rows (FALSE in the report view).
  BOOL Arrange();
  // The list keeps the image list (owned by the caller); the one set before, or null. The report
  // view shows the small pictures, the icon view the normal ones.
  CImageList* SetImageList(CImageList* images, int kind);
  CImageList* GetImageList(int kind) const;

  // The new item's index (the end for an index past it), -1 without columns (the icon view
  // needs none).
  int InsertItem(int index, LPCWSTR text, int image = -1);
  BOOL SetItemText(int item, int column, LPCWSTR text);
  CString GetItemText(int item, int column) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  // The picture's index in the image lists, -1 for none or outside the list.
  int GetItemImage(int item) const;
  BOOL SetItemImage(int item, int image);
  // Shows the pictures anew, after a change inside an image list.
  void RedrawItems();
  int GetItemCount() const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  // LVIS_SELECTED selects the item (the list has one selection); LVIS_FOCUSED makes it current.
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The first item after `start` (from the top for -1) with the flags; -1 when none.
  int GetNextItem(int start, UINT flags) const;
  BOOL EnsureVisible(int item, BOOL partialOk);
  // Scrolls sideways no further than needed to show the whole column (its left edge first).
  BOOL EnsureColumnVisible(int column);
  // Orders the items by `compare` over their data (negative: the first goes first).
  using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);

  // Rectangles and hit tests are in the list's client coordinates (the header included).
  BOOL GetItemRect(int item, RECT* rect, UINT code) const;
  // The item under the point, -1 for none.
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  // The cell of the item and column in the report view (any code gives the whole cell).
  BOOL GetSubItemRect(int item, int column, int code, CRect& rect) const;
  // The item under the point (-1 for none) and its column there (-1 outside the columns).
  int SubItemHitTest(CPoint point, int* column) const;
  // LVS_SINGLESEL set or cleared after creation, as ModifyStyle does it.
  void SetSingleSelection(BOOL single);
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD style);
  // The columns are shown in this order (indexes of columns).
  BOOL SetColumnOrderArray(int count, const int* order);
  // Asked while the list paints: the font weight of a cell (400 normal, 700 and above bold).
  using CellWeight = std::function<int(int item, int column)>;
  void SetCellWeight(CellWeight weight);
  // The weight the cell is drawn with.
  int GetCellWeight(int item, int column) const;
  // Rows with check boxes (LVS_EX_CHECKBOXES). A change of a box, the user's or these calls', is
  // told as LVN_ITEMCHANGED with LVIF_STATE and the old and new state-image bits.
  BOOL SetCheck(int item, BOOL checked = TRUE);
  BOOL GetCheck(int item) const;
  // Starts the in-place edit of the row's text (a list with LVS_EDITLABELS).
  BOOL EditLabel(int item);
  // Asked while the list paints: a row's text colour, CLR_DEFAULT for the list's own.
  static constexpr COLORREF CLR_DEFAULT = 0xFF000000;
  using RowTextColour = std::function<COLORREF(int item)>;
  void SetRowTextColour(RowTextColour colour);
  COLORREF GetRowTextColour(int item) const;
  // The item as the list shows it, in a new image list of one picture (the caller owns it); the
  // point gets the item's top left corner in client coordinates. Null for no item.
  CImageList* CreateDragImage(int item, POINT* topLeft) const;
  // The pixels of a client rectangle as the list shows them.
  QImage GrabClient(const RECT& rect) const;

private:
  // The columns that hold the items' texts.
  int TextColumns() const;
};
