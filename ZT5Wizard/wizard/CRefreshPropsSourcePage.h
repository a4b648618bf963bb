#pragma once
// "Source" of the refresh properties: the chart's data source (another file of the same kind may
// be browsed to), its data filter, which source field feeds which chart field and whether the
// refresh updates it, the field that identifies records, and the Position and Reports To fields
// with the advanced hierarchy options. A source that cannot be read leaves only Browse; OK waits
// for a unique field that a source field feeds.
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/Types.h"
#include "wizard/CDMAdvancedOptions.h"

class CListCtrl;
class CRefreshPropsMgr;
struct NMHDR;

class ZT5WIZARD_API CRefreshPropsSourcePage : public ETSLayoutPropertyPage, public IAdvancedOptions {
public:
  enum : int {
    IDD = 4886,
    IDC_BROWSE = 4068,
    IDC_FILTER_MODIFY = 4069,
    IDC_MAPPING_MODIFY = 4070,
    IDC_USE_FILTER = 4128,
    IDC_SOURCE = 4156,
    IDC_FIELDS = 4180,
    IDC_UNIQUE = 4203,
    IDC_POSITION = 4204,
    IDC_REPORTS_TO = 4205,
    IDC_ADVANCED = 4773,
  };
  // What the page posts itself: a warning (the string id), the columns sized to the list, a row's
  // mapping dialog.
  enum : UINT { UM_WARNING = 2310, UM_SIZE_COLUMNS = 2311, UM_MAP_ROW = 2312 };
  // The page flags that keep OK disabled.
  enum : DWORD { kNoUniqueField = 0x1, kNoSource = 0x2 };

  explicit CRefreshPropsSourcePage(CRefreshPropsMgr* manager);
  ~CRefreshPropsSourcePage() override;
  DWORD GetPageFlags() const { return m_flags; }

  XProject* GetProject() override;
  void CopyPositionCombo(CComboBox* target) override;
  void CopyReportsToCombo(CComboBox* target) override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnSize(UINT kind, int cx, int cy);
  void OnBrowse();
  void OnUseFilter();
  void OnModifyFilter();
  void OnUniqueChosen();
  void OnPositionChosen();
  void OnReportsToChosen();
  void OnAdvanced();
  void OnModifyMapping();
  void OnRowChanged(NMHDR* header, LRESULT* result);
  LRESULT OnWarning(WPARAM stringId, LPARAM);
  LRESULT OnSizeColumns(WPARAM, LPARAM);
  LRESULT OnMapRow(WPARAM row, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // One list row: a chart field, or a source field that no chart field takes.
  struct TRow {
    LONG fieldId;
    bool sourceOnly;
  };
  static constexpr int kSourceControls[] = {IDC_USE_FILTER, IDC_FILTER_MODIFY, IDC_UNIQUE, IDC_POSITION, IDC_REPORTS_TO, IDC_ADVANCED};

  void Fill();
  void FillFields();
  void FillUnique();
  void FillHierarchyCombos();
  void UpdateOk();
  void SetFlag(DWORD flag, bool on);
  void HierarchyFieldChosen(int comboId, int pid);
  bool ConfirmFilterLoss();
  void MapChartRow(int row);
  void MapSourceRow(int row);
  int RowOfChartField(LONG chartFieldId) const;
  void ShowMapping(int row, LONG sourceFieldId, bool checked);
  LONG SelectedId(int comboId) const;

  CRefreshPropsMgr* m_pManager;
  DWORD m_flags = 0;
  bool m_filling = false;
  std::unique_ptr<CListCtrl> m_list;
  std::vector<TRow> m_rows;
};
