#pragma once
// The question when the built hierarchy has unassigned positions: fix them after the import (1),
// use the hierarchy mapper now (2) or ignore them (3); Escape or the close box answer 4.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/Dialog.h"

class ZT5WIZARD_API COrphansDlg : public CDialog {
public:
  enum : UINT { IDD = 4891, IDC_MAPPER = 4646, IDC_FIX_AFTER = 4647, IDC_IGNORE = 4648, IDC_ICON = 4650 };
  enum EAnswer { kFixAfterImport = 1, kUseMapper = 2, kIgnore = 3, kStay = 4 };

  explicit COrphansDlg(CWnd* parent);
  ~COrphansDlg() override;

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { EndDialog(kStay); }
  DECLARE_MESSAGE_MAP()

private:
  void OnAnswer(UINT id);

  HICON m_warning;
};
