#pragma once
// The resizable dialog of the system: a help dialog whose controls move by the layout kit's
// fractions and panes, and that comes back at the place and size it had when it last closed
// (kept under its section name; no section, no keeping).
//
// A dialog adds its items in OnInitDialog after the base's, then calls UpdateLayout.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/LayoutKit.h"

class ETSLayoutDialog : public CHelpDlg {
public:
  ETSLayoutDialog(UINT templateId, CWnd* parent, const CString& section = CString());
  ETSLayoutDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent, const CString& section = CString());

protected:
  BOOL OnInitDialog() override;
  // The stored place is taken back and every control placed.
  void UpdateLayout();
  CLayoutKit& Layout() { return m_layout; }
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();

  CString m_section;
  CLayoutKit m_layout;
  DECLARE_MESSAGE_MAP()
};
