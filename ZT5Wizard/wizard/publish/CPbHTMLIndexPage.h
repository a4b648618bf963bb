#pragma once
// The HTML job's index tab: whether the site has an index panel, the field it lists people by
// and the field it sorts them by.
#include <memory>

#include "PubKit/CChartIndex.h"
#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/PropertySheet.h"

class CPublishManager;

class ZT5WIZARD_API CPbHTMLIndexPage : public CPropertyPage {
public:
  static constexpr UINT IDD = 5018;
  enum : int {
    IDC_INCLUDE = 4780,
    IDC_ASCENDING = 4781,
    IDC_DESCENDING = 4782,
    IDC_FIELD = 4739,
    IDC_SORT = 4853,
  };

  explicit CPbHTMLIndexPage(CPublishManager* manager);

  // The job as the other tabs left it.
  BOOL OnSetActive() override;

  void OnInclude();
  void OnFieldChanged();
  void OnSortChanged();

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void EnableControls(bool included);
  void ShowSortDirection();
  LONG SelectedField(int combo) const;
  // The index and the job go back to the store, and the index follows the job again.
  void Store();

  CPidManager m_pids;
  CPubDocStructure m_job;
  CChartIndex m_index;
};
