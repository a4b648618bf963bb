#pragma once
// "Advanced Hierarchy Options": the primary Position and Reports To fields and a secondary
// relationship: none, a secondary hierarchy by a second pair of fields, or a chief position that
// a condition marks. The caller reads the settings back after OK.
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "wizard/CCombineDialog.h"

class CComboBox;

// What the dialog reads of the page that opens it: the project and the page's two field lists.
class IAdvancedOptions {
public:
  virtual XProject* GetProject() = 0;
  // Each copies the list's items (text, field id) and its selection into the target.
  virtual void CopyPositionCombo(CComboBox* target) = 0;
  virtual void CopyReportsToCombo(CComboBox* target) = 0;

protected:
  ~IAdvancedOptions() = default;
};

class ZT5WIZARD_API CDMAdvancedOptions : public CHelpDlg {
public:
  enum : int {
    IDD = 5005,
    IDC_POSITION = 4739,
    IDC_REPORTS_TO = 4801,
    IDC_NONE = 4781,
    IDC_SECONDARY = 4782,
    IDC_CHIEF = 4708,
    IDC_SECOND_POSITION = 4769,
    IDC_SECOND_REPORTS_TO = 4802,
    IDC_CONDITION = 4773,
  };
  enum EMode : int32_t { kNone = 0, kSecondaryHierarchy = 1, kChiefPosition = 2 };

  CDMAdvancedOptions(IAdvancedOptions* source, const CAdvancedOptionsInfo& settings, CWnd* parent);
  int GetHelpID() override { return 293; }
  const CAdvancedOptionsInfo& GetSettings() const { return m_settings; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPrimaryChanged() { DeriveSecondaryLists(); }
  void OnNone();
  void OnSecondary();
  void OnChief();
  void OnSecondPosition() { KeepApart(IDC_SECOND_POSITION, IDC_SECOND_REPORTS_TO); }
  void OnSecondReportsTo() { KeepApart(IDC_SECOND_REPORTS_TO, IDC_SECOND_POSITION); }
  void OnCondition();
  DECLARE_MESSAGE_MAP()

private:
  CComboBox Combo(int id) const;
  LONG Selected(int id) const;
  void Enable(int id, bool on);
  void DeriveSecondaryLists();
  void DeriveList(int secondary, int primary);
  // When the other list shows the field the changed one now shows, it moves to the first other.
  void KeepApart(int changed, int other);
  void SeparateSecondaryLists();
  void SelectField(int id, LONG field);

  IAdvancedOptions* m_pSource;
  CAdvancedOptionsInfo m_settings;
};

// The condition of a chief position, on a sheet of its own: the criteria page without its switch.
class ZT5WIZARD_API CAdvOptionsCriteria : public CCombineCriteriaPage {
public:
  CAdvOptionsCriteria(CPropertySheet* sheet, XProject* project, CCombineInfo* holder);
  void OnDefineCriteria() override {}

protected:
  BOOL OnInitDialog() override;
};
