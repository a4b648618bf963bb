#pragma once
// Modal dialogs built from a template: the Enter key reaches OnOK, the Escape key, the close
// box and the Cancel button reach OnCancel, and only EndDialog closes the dialog.
#include <map>
#include <memory>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

class CDialog : public CWnd {
public:
  explicit CDialog(const DLGTEMPLATE& dialogTemplate);
  ~CDialog() override;

  // Shows the dialog and runs its message loop until EndDialog; returns EndDialog's result.
  INT_PTR DoModal();
  void EndDialog(int result);
  // The control of that id; null while the window does not exist.
  CWnd* GetDlgItem(int id) const override;

protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  friend class CDialogWidget;
  void CreateControls();

  const DLGTEMPLATE& m_template;
  std::map<int, std::unique_ptr<CWnd>> m_items;
  bool m_ended = false;
  int m_result = 0;
};
