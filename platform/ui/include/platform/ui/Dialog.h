#pragma once
// Dialogs built from a template, modal or modeless. A modal dialog disables its owner and runs a
// nested event loop until EndDialog (the watchdog ends it in batch runs: DoModal then answers -1).
// The Enter key reaches IDOK, the Escape key, the close box and the Cancel button IDCANCEL; only
// EndDialog (or DestroyWindow, modeless) closes the dialog. Controls tell the dialog of changes as
// WM_COMMAND notifications with their id and code.
#include <map>
#include <memory>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class CModalLoop;

// One exchange between a dialog's controls and its members: to the members (saving and
// validating) or to the controls.
class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  // Ends a failed validation: focuses the control last prepared and leaves the exchange.
  [[noreturn]] void Fail();
  // The control of the id, remembered for Fail; null when the dialog has none.
  CWnd* PrepareCtrl(int id);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

private:
  CWnd* m_last = nullptr;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
// A number that does not read as one is reported and fails the exchange.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Reports a value outside the range and fails the exchange (when saving).
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);

class CDialog : public CWnd {
public:
  explicit CDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent = nullptr);
  // The template is found along the resource chain when the dialog is created.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Shows the dialog and runs its message loop until EndDialog; returns EndDialog's result, -1
  // when there is no template or the watchdog ended the loop.
  virtual INT_PTR DoModal();
  // A modeless dialog; it stays until DestroyWindow.
  using CWnd::Create;
  BOOL Create(CWnd* parent = nullptr);
  void EndDialog(int result);
  CWnd* GetDlgItem(int id) const override;
  // Exchanges the members with the controls; FALSE when a validation failed.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Dialog units to pixels in the dialog's font.
  void MapDialogRect(RECT* rect) const;
  // The template, found along the resource chain at the first call; null when none has it.
  const DLGTEMPLATE* GetTemplate() const;
  UINT GetTemplateId() const { return m_templateId; }

protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  // A Tab key-down that reaches the dialog itself (one posted to it) moves the focus to the next
  // control, with Shift to the one before, as the dialog manager does.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Builds the dialog's window and controls (as a child widget of `owner`, for a property page);
  // false without a template.
  bool CreateDialogWindow(QWidget* owner, bool child = false);
  // The control made for a template item, a child of the dialog's widget.
  virtual QWidget* CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent);
  CWnd* m_pParentWnd;

private:
  // Two arrow buttons that notify UDN_DELTAPOS.
  QWidget* CreateUpDown(int id, QWidget* parent);
  QWidget* CreateListView(const DLGITEMTEMPLATE& item, QWidget* parent);
  QWidget* CreateTreeView(const DLGITEMTEMPLATE& item, QWidget* parent);
  QWidget* CreateScrollBar(const DLGITEMTEMPLATE& item, QWidget* parent);

  UINT m_templateId;
  mutable const DLGTEMPLATE* m_template;
  std::map<int, std::unique_ptr<CWnd>> m_items;
  std::unique_ptr<CModalLoop> m_modal;
  DECLARE_MESSAGE_MAP()
};
