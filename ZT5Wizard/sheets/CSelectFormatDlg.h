#pragma once
// The warning before a field takes a type that its imported values do not fit: OK changes the
// type, Cancel keeps it.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class XChFieldDef;
class XProject;

class ZT5WIZARD_API CSelectFormatDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 4441;
  static constexpr int IDC_TEXT = 4567;

  // The warning names neither the field nor the type; the quiet flag chooses its wording.
  CSelectFormatDlg(XProject* project, XChFieldDef* field, int type, bool quiet, CWnd* parent = nullptr);

protected:
  BOOL OnInitDialog() override;

private:
  bool m_quiet;
};
