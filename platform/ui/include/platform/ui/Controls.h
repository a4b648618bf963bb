#pragma once
// The common controls the dialogs hold, over the Qt widgets a template makes, and the notification
// codes they send to their dialog with WM_COMMAND.
#include "platform/ui/MsgMap.h"
#include "platform/ui/Wnd.h"

constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_SETFOCUS = 0x100, EN_KILLFOCUS = 0x200, EN_CHANGE = 0x300;
constexpr UINT CBN_SELCHANGE = 1, CBN_EDITCHANGE = 5;
constexpr UINT LBN_SELCHANGE = 1, LBN_DBLCLK = 2;
// The user changed an item's check box (a check-list box).
constexpr UINT CLBN_CHKCHANGE = 40;
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;
constexpr int CB_ERR = -1, LB_ERR = -1;
// An up-down control's arrow was pressed (WM_NOTIFY with an NMUPDOWN).
constexpr UINT UDN_DELTAPOS = UINT(-722);

// The step an up-down control asks for. The control keeps the Windows default range, which runs
// downwards: the up arrow asks for -1 and the down arrow for +1. The control keeps no position of
// its own, so iPos is 0.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)

class CDC;
using HDC = CDC*;
class CIcon;
using HICON = CIcon*;
class CBitmap;
using HBITMAP = CBitmap*;

// Owner drawing: what to draw, in which state, on which context.
constexpr UINT ODT_COMBOBOX = 3, ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // the list item; -1 for none
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD_PTR itemData;
};

// What an owner-drawn item answers when it is measured.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  DWORD_PTR itemData;
};

// The desktop's own icons, as its message boxes show them.
constexpr UINT IDI_QUESTION = 32514;
// A new icon the caller destroys; null for an id the desktop has no icon for.
HICON LoadStandardIcon(UINT id);

class CStatic : public CWnd {
public:
  explicit CStatic(HWND widget) { Attach(widget); }
  // Shows the icon (kept by the caller) in place of the text; the icon shown before, or null.
  HICON SetIcon(HICON icon);
  // Shows the bitmap (kept by the caller) in place of the text; the bitmap shown before, or null.
  // The control itself remembers it, so any wrapper of the control answers the same.
  HBITMAP SetBitmap(HBITMAP bitmap);

private:
  HICON m_icon = nullptr;
};

class CImageList;
using HIMAGELIST = CImageList*;
// The value of a handle that stands for none (all bits set).
inline const HIMAGELIST INVALID_IMAGELIST_VALUE = reinterpret_cast<HIMAGELIST>(~uintptr_t(0));

// A button's picture: its image list's first image beside the text (BCM_SETIMAGELIST, the record
// as lParam); the list must outlive the button's use of it.
constexpr UINT BCM_SETIMAGELIST = 0x1602;
constexpr UINT BUTTON_IMAGELIST_ALIGN_LEFT = 0;
struct BUTTON_IMAGELIST {
  HIMAGELIST himl = nullptr;
  RECT margin{};
  UINT uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
};

class CButton : public CWnd {
public:
  explicit CButton(HWND widget = nullptr) {
    if (widget) Attach(widget);
  }
  int GetCheck() const;
  void SetCheck(int check);
  // An owner-drawn button (BS_OWNERDRAW) asks its wrapper to draw it at each paint.
  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  // From now on the widget's mouse messages also reach the wrapper's message map (while the
  // widget has a wrapper); the button still handles them as usual.
  void ForwardMouseMessages();

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CEdit : public CWnd {
public:
  explicit CEdit(HWND widget) { Attach(widget); }
  void SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(int limit);
  // Whether the user changed the text since it was set (or the flag was cleared).
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  // The selection as [start, end) in UTF-16 units; start equals end without one.
  void GetSel(int& start, int& end) const;
  // Selects [start, end); an end of -1 selects to the end of the text.
  void SetSel(int start, int end);
  void Copy();
  void Cut();
  void Paste();
  // Deletes the selection.
  void Clear();
};

class CComboBox : public CWnd {
public:
  explicit CComboBox(HWND widget) { Attach(widget); }
  // A box made with CBS_SORT places the string in its order, case aside; the string's index.
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // Selects without telling the dialog, as the Windows control does; CB_ERR for an index it lacks.
  int SetCurSel(int index);
  int GetLBText(int index, CString& text) const;
  int FindStringExact(int start, LPCWSTR text) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
};

class CListBox : public CWnd {
public:
  CListBox() = default;
  explicit CListBox(HWND widget) { Attach(widget); }
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, CString& text) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  // For boxes made with LBS_EXTENDEDSEL or LBS_MULTIPLESEL: the selected items in ascending order.
  int GetSelCount() const;
  int GetSelItems(int maxItems, int* items) const;
  // Whether the item is selected (positive).
  int GetSel(int index) const;
  // Selects or deselects the item, every item for -1.
  int SetSel(int index, BOOL select = TRUE);
};

class CSpinButtonCtrl : public CWnd {
public:
  explicit CSpinButtonCtrl(HWND widget) { Attach(widget); }
};

// A scroll bar of its own (horizontal, or vertical with SBS_VERT). Every move the user makes goes
// to the parent as WM_HSCROLL or WM_VSCROLL (the code in the low word, the tracked position in
// the high word, the bar's window as lParam); the bar moves only when the parent sets its position.
constexpr DWORD SBS_HORZ = 0x0, SBS_VERT = 0x1;

class CScrollBar : public CWnd {
public:
  explicit CScrollBar(HWND widget) { Attach(widget); }
  void SetScrollRange(int lower, int upper, BOOL redraw = TRUE);
  void GetScrollRange(int* lower, int* upper) const;
  // Kept within the range; returns the previous position.
  int SetScrollPos(int position, BOOL redraw = TRUE);
  int GetScrollPos() const;
};

class CProgressCtrl : public CWnd {
public:
  explicit CProgressCtrl(HWND widget) { Attach(widget); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // Returns the previous position.
  int SetPos(int position);
  int GetPos() const;
  // The amount StepIt advances by (10 until set); returns the previous step.
  int SetStep(int step);
  // Advances by the step, wrapping to the bottom of the range past its top; returns the previous position.
  int StepIt();
};
