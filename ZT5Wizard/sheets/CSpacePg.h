#pragma once
// The spacing between boxes: manager to connecting line, line to subordinates, co-workers side by
// side and one above the other, and between groups; in inches, or in millimetres where the user's
// regional setting is metric. The scope starts from the selection of the chart view it is opened on.
#include <array>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "ZT5Wizard/DialogBasedProp.h"
#include "ZTViewCtrl/NumberEdits.h"

class ZT5WIZARD_API CSpacePg : public CDialogBasedProp {
public:
  static constexpr UINT IDD = 4047;
  enum : int {
    IDC_MANAGER_LINE = 4042,
    IDC_LINE_SUBORDINATES = 4043,
    IDC_SIDE_BY_SIDE = 4116,
    IDC_ABOVE_EACH_OTHER = 4118,
    IDC_GROUPS = 4120,
    IDC_RESTORE_DEFAULTS = 4419,
    IDC_ENTIRE_CHART = 4464,
    IDC_SELECTION = 4465,
    IDC_ACTIVE_SUB_CHART = 4506,
    IDC_FIRST_SPIN = 4562,
    IDC_LAST_SPIN = 4566,
  };
  static constexpr int kValueCount = 5;

  CSpacePg(XProperty* property, CWnd* parent);

  bool doApply() override;
  XProperty* getXProperty() override { return m_property.get(); }
  bool isSpacingEditor() override { return true; }

  bool isMetric() const { return m_metric; }

protected:
  BOOL OnInitDialog() override;
  void OnValueChanged(UINT id);
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  void OnEntireChart();
  void OnNarrowScope();
  void OnRestoreDefaults();
  DECLARE_MESSAGE_MAP()

private:
  using SpacingProp = CPropT<CSpacingStyle, XP_SPACING>;
  static int indexOfEdit(UINT id);
  double& valueAt(int index);
  // Inches as shown, and what is typed as inches.
  double shown(double inches) const;
  double typed(double value) const;
  void enableGroupSpacing(bool enable);
  bool isChecked(int id) const;

  XPtr<SpacingProp> m_property;
  CSpacingStyle m_work;
  std::array<CDblEd, kValueCount> m_edits;
  bool m_metric = false;
  bool m_initialised = false;
  bool m_inChange = false;
};
