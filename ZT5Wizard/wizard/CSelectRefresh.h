#pragma once
// The fields a refresh brings up to date: every refreshable field of the project but the unique
// one, checked when the field map marks it; OK writes the marks back.
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/SizeDialog.h"
#include "platform/Types.h"

class CCheckListBox;
class CImportFieldTable;
class XProject;

class ZT5WIZARD_API CSelectRefresh : public CSizeDialog {
public:
  enum : UINT { IDD = 4240, IDC_FIELDS = 4069 };

  CSelectRefresh(XProject* project, CImportFieldTable& fields, LONG uniqueFieldId, CWnd* parent);
  ~CSelectRefresh() override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  XProject* m_pProject;
  CImportFieldTable& m_fields;
  LONG m_uniqueFieldId;
  std::unique_ptr<CCheckListBox> m_list;
};
