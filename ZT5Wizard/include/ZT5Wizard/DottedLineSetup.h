#pragma once
// "Duplicates": how records that appear more than once in a chart are found (the key field) and
// whether the other managers of a duplicated person are shown, as a callout or as part of the
// box, with up to two fields. The dialog stores nothing itself: its applier fills it and takes the
// result.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "sheets/ApplyDottedLine.h"

class ZT5WIZARD_API CDottedLineSetup : public CHelpDlg {
public:
  enum {
    IDD = 4897,
    IDC_KEY = 4203,
    IDC_KEY_LABEL = 4599,
    IDC_IDENTIFY = 4689,
    IDC_AUTO_UPDATE = 4695,
    IDC_SHOW_MANAGERS_BOX = 4708,
    IDC_SHOW_FIELD1 = 4739,
    IDC_FORMAT = 4773,
    IDC_SHOW = 4780,
    IDC_SHOW_CALLOUT = 4782,
    IDC_SHOW_FIELD2 = 4853,
  };
  explicit CDottedLineSetup(IApplyDottedLine* applier);
  ~CDottedLineSetup() override;
  int GetHelpID() override { return 288; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBnClickedIncludeDotted();
  void OnCbnSelchangeDottedLineField();
  void OnBnClickedAutomaticallyUpdate() {}
  void OnBnClickedShowCheck();
  void OnBnClickedShowCallout();
  void OnBnClickedShowManagers();
  void OnBnClickedFormat();
  DECLARE_MESSAGE_MAP()

private:
  bool checked(int id) const;
  void enable(int id, bool on);
  LONG selectedId(int id) const;

  IApplyDottedLine* m_pApplier;
  bool m_bInitialising = false;
};
