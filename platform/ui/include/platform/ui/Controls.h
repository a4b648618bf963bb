#pragma once
// The common controls the dialogs hold, over the Qt widgets a template makes, and the notification
// codes they send to their dialog with WM_COMMAND.
#include "platform/ui/MsgMap.h"
#include "platform/ui/Wnd.h"

constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_SETFOCUS = 0x100, EN_KILLFOCUS = 0x200, EN_CHANGE = 0x300;
constexpr UINT CBN_SELCHANGE = 1, CBN_EDITCHANGE = 5;
constexpr UINT LBN_SELCHANGE = 1, LBN_DBLCLK = 2;
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;
constexpr int CB_ERR = -1, LB_ERR = -1;

#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)

class CStatic : public CWnd {
public:
  explicit CStatic(HWND widget) { Attach(widget); }
};

class CButton : public CWnd {
public:
  explicit CButton(HWND widget) { Attach(widget); }
  int GetCheck() const;
  void SetCheck(int check);
};

class CEdit : public CWnd {
public:
  explicit CEdit(HWND widget) { Attach(widget); }
  void SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(int limit);
  // The selection as [start, end) in UTF-16 units; start equals end without one.
  void GetSel(int& start, int& end) const;
  void Copy();
  void Cut();
  void Paste();
  // Deletes the selection.
  void Clear();
};

class CComboBox : public CWnd {
public:
  explicit CComboBox(HWND widget) { Attach(widget); }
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
  explicit CListBox(HWND widget) { Attach(widget); }
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, CString& text) const;
};

class CProgressCtrl : public CWnd {
public:
  explicit CProgressCtrl(HWND widget) { Attach(widget); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // Returns the previous position.
  int SetPos(int position);
  int GetPos() const;
};
