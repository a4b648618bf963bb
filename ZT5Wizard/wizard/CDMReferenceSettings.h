#pragma once
// The data-settings page of a reference-data wizard: the reference source's fields are set up as
// on the import's page, and two more combos choose the import field whose value is looked up and
// the reference field that must hold it.
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/CDMDataSettings.h"

class CReferenceManager;

class ZT5WIZARD_API CDMReferenceSettings : public CDMDataSettings {
public:
  enum : UINT { IDD = 4895, IDC_SOURCE_KEY = 4204, IDC_REFERENCE_KEY = 4205, IDC_SOURCE_KEY_LABEL = 4655, IDC_REFERENCE_KEY_LABEL = 4656 };

  explicit CDMReferenceSettings(XProject* referenceImportProject);
  ~CDMReferenceSettings() override;

protected:
  BOOL OnInitDialog() override;
  bool ValidateFieldName(const CString& newName, const CString& oldName, LONG fieldId) override;
  void FillSourceFields() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnSourceKey();
  void OnReferenceKey();
  // The wizard's manager when it joins reference data, else null.
  CReferenceManager* ReferenceManager() const;

  std::unique_ptr<CUnicodeComboBox> m_sourceKeys, m_referenceKeys;
};
