#pragma once
// The bar at the top of the Directory panel: the combo box of directories and, beside it, the
// button that opens the panel's display-mode menu.
#include "platform/ui/Dialog.h"
#include "platform/ui/MsgMap.h"

// What the bar asks of the panel that owns it.
class IDirComboOwner {
public:
  virtual void doSelChangeCombo() = 0;
  // Opens the display-mode menu, at the point the bar gives (GetMenuPoint).
  virtual void handleDisplayModeMenu() = 0;
  // The panel's directory grid; null while it has none.
  virtual CWnd* GetGridWnd() = 0;

protected:
  ~IDirComboOwner() = default;
};

class CDirComboDlg : public CDialog {
public:
  enum : UINT {
    IDD = 12643, IDC_COMBO = 12801, IDC_MODE = 12804, IDB_MODE = 12885, IDS_MODE_TIP = 12163, IDC_MODE_CURSOR = 276
  };

  explicit CDirComboDlg(IDirComboOwner* owner);
  // A visible child of the panel's window.
  BOOL Create(CWnd* panel);
  using CDialog::Create;
  bool IsReady() const { return m_ready; }
  // Where the display-mode menu opens, in screen coordinates: the button's bottom-left corner, or
  // its bottom-right corner when the bottom-left one lies in the right half of the screen.
  CPoint GetMenuPoint() const;
  // The tip of a control of the bar (and of the report panel's bar): the display-mode button's is
  // the text after the last line break of its string, at most 80 characters; none for the others.
  static CString GetToolTipText(UINT controlId);

protected:
  // A bar of another template, whose combo box has that id.
  CDirComboDlg(IDirComboOwner* owner, const DLGTEMPLATE& dialog, UINT comboId);
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnSelChangeCombo();
  void OnClickedMode();
  DECLARE_MESSAGE_MAP()

private:
  void LayOut();

  IDirComboOwner* m_owner;
  UINT m_comboId;
  bool m_ready = false;
};
