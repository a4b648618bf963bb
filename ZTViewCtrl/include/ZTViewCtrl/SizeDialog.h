#pragma once
// A resizable dialog: a sizing frame that stops at the template's size, and a size grip (a one-pane
// status bar, or a plain grip) that stays in the bottom-right corner. The window system drags the
// borders, so the Windows border-drag emulation has no counterpart here.
#include "ZTViewCtrl/HelpDlg.h"

class CSizeDialog : public CHelpDlg {
public:
  CSizeDialog(UINT templateId, CWnd* parent, bool statusBar);
  CSizeDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent, bool statusBar);
  // The grip's rectangle in the client area; empty before the dialog exists.
  CRect GetGripRect() const;

protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  void PlaceGrip();

  bool m_statusBar;
  QWidget* m_grip = nullptr;
};
