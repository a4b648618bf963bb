#pragma once
// "E-mail Format": which e-mail field of the working list is the primary one, the address the
// system writes to for a person.
#include "ZTViewCtrl/HelpDlg.h"

class CCGridDefineLabels;
class CCmnFieldDef;

class CPrimaryEmail : public CHelpDlg {
public:
  enum { IDD = 5447, IDC_FIELDS = 5436 };
  explicit CPrimaryEmail(CCGridDefineLabels* owner);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CCGridDefineLabels* m_pOwner;
  CCmnFieldDef* m_pPrimary = nullptr;
};
