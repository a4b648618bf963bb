#pragma once
// "Options" of the refresh properties: which chart rules a refresh applies again, the combine,
// group and sort settings it rebuilds with, what it does with unassigned positions and how it
// finds the top of the chart. Options the chart cannot use are unticked and disabled; until the
// source is read every option waits disabled.
#include <utility>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "wizard/CCombineDialog.h"

class CImportManager;

class ZT5WIZARD_API CRefreshPropsOptionsPage : public ETSLayoutPropertyPage {
public:
  enum : int {
    IDD = 4887,
    IDC_SUBCHART_RULES = 4129,
    IDC_PHOTO_MANAGER = 4130,
    IDC_HIERARCHY = 4131,
    IDC_REMOVE_UNASSIGNED = 4132,
    IDC_SORTING = 4133,
    IDC_CHART_RULES = 4134,
    IDC_COMBINED = 4135,
    IDC_GROUPED = 4136,
    IDC_SORT_LABEL = 4623,
    IDC_UNASSIGNED_LABEL = 4625,
    IDC_SORT_CRITERIA = 4626,
    IDC_MAINTAIN_MAPPING = 4628,
    IDC_POSITION_VALUE = 4685,
    IDC_REPORTS_TO_VALUE = 4686,
    IDC_UNUSED_VALUE = 4687,
    IDC_AUX_LINES = 4689,
    IDC_LARGEST_BRANCH = 4721,
    IDC_POSITION = 4722,
    IDC_REPORTS_TO = 4723,
    IDC_TOP_GROUP = 4724,
    IDC_COMBINE = 4773,
    IDC_GROUP = 4774,
  };
  explicit CRefreshPropsOptionsPage(CRefreshPropsMgr* manager);

  // The sheet's OK, after the page was left: the import manager takes the combine and group
  // settings, the refresh settings the options as the page was left with them.
  void OnOK() override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnSortCriteria();
  void OnCombinedTicked();
  void OnGroupedTicked();
  void OnCombine();
  void OnGroup();
  void OnTopMethod();
  DECLARE_MESSAGE_MAP()

private:
  CImportManager* ImportManager() const;
  void TakeSettings();
  void EnableOptions(bool on);
  void ShowOptions();
  void ApplyDisabledOptions();
  void ShowTopOfChart();
  int ChosenTopMethod() const;
  bool Ticked(int id) const;
  void Tick(int id, bool on);
  void Enable(int id, bool on);
  // Runs the combine or group sheet over the source on the page's copy of its settings.
  void RunPeerSheet(CCombineInfo& copy, int (*run)(XProject*, CCombineInfo*, CWnd*));

  CRefreshPropsMgr* m_pManager;
  bool m_shown = false;
  bool m_waiting = false;
  CCombineInfo m_combine;
  CCombineInfo m_group;
  // The options' boxes as the page was last left; none while it waits.
  std::vector<std::pair<CRefreshPropsMgr::EOption, bool>> m_ticked;
};
