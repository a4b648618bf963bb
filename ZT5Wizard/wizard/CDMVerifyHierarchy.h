#pragma once
// The verify-hierarchy page: the user picks the Position and Reports To fields, the top of the
// chart and the unique field, and sees the first records and the hierarchy built from them. Every
// change goes at once to the hierarchy step, which rebuilds the chart.
#include <memory>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"
#include "wizard/CDMAdvancedOptions.h"

class CCPHolderCustomDrawListCtrl;
class CCPHolderCustomTreeCtrl;
class CComboBox;
class CImportManager;
class CRichEditCtrl;
class CUnicodeComboBox;
class CVerifyHierarchyWA;
class XChPosition;
class XProject;

class ZT5WIZARD_API CDMVerifyHierarchy : public CXWizardPage, public IAdvancedOptions {
public:
  enum : UINT {
    IDD = 4127,
    IDC_POSITION = 4125,
    IDC_REPORTS_TO = 4127,
    IDC_TREE = 4131,
    IDC_HEADER = 4135,
    IDC_FILTER = 4136,
    IDC_SHOW_FIELDS = 4194,
    IDC_TOP_OF_CHART = 4195,
    IDC_PREVIEW = 4301,
    IDC_REPORTS_TO_CHECK = 4326,
    IDC_COMBINE = 4657,
    IDC_GROUP = 4658,
    IDC_UNIQUE_FIELD = 4687,
    IDC_ADVANCED = 4773,
  };
  static constexpr int kPreviewRows = 25;

  explicit CDMVerifyHierarchy(XProject* project);
  ~CDMVerifyHierarchy() override;

  BOOL OnSetActive() override;
  // Unassigned positions keep the page, whether the user goes on with Next, Last or Finish, until
  // the user has said what becomes of them.
  bool IsValid() override;
  // Rebuilds the tree, and the preview grid while no field change happened since activation.
  void EnumerateRecords();
  void FillUniqueFieldCombo();
  // The orphans question and its answer; false keeps the page.
  bool ResolveUnassignedPositions(bool* mapperUsed);
  // The findings of the hierarchy check, shown; false keeps the page.
  bool ConfirmFindings();

  XProject* GetProject() override { return m_pProject; }
  void CopyPositionCombo(CComboBox* target) override;
  void CopyReportsToCombo(CComboBox* target) override;

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  enum ERefresh { kTreeOnly = 0, kGridAndTree = 2 };

  void OnPosition();
  void OnReportsTo();
  void OnReportsToCheck();
  void OnUniqueField();
  void OnTopOfChart();
  void OnShowFields();
  // The combining and grouping sheets over the import manager's settings, written back at OK.
  void OnCombine();
  void OnGroup();
  // The advanced options: a changed primary field rebuilds through its setting, a changed
  // secondary relationship alone rebuilds the chart.
  void OnAdvanced();
  // The data filter in a sheet of its own; its cuts are applied after OK and the tree rebuilt.
  void OnFilterData();
  // The tree shows the whole hierarchy: its branches open but never close.
  void OnTreeItemExpanding(NMHDR* header, LRESULT* result);
  // A sheet that was never placed is widened once, which lays its pages out anew.
  void WidenNewImportSheet();

  CImportManager* Manager() const;
  // Fills both field combos and the grid's columns; the number of columns, -1 without a step.
  int FillFieldCombos();
  void FillFieldCombo(CUnicodeComboBox& combo, LONG selectedId, bool withColumns);
  void FillPreview();
  void AddBranch(XChPosition* position, HTREEITEM parent, LONG defaultField);
  // The Position or Reports To change; `stored` is the step's field now.
  void ChangeField(CUnicodeComboBox& combo, bool position);
  // Asks whether the corrections may go; false leaves them.
  bool ConfirmResetFilter();
  bool HasUnassignedPositions() const;
  void SelectFieldItem(CUnicodeComboBox& combo, LONG fieldId);
  void UpdateNextButton();
  void EnableFilterButton();

  XProject* m_pProject;
  CVerifyHierarchyWA* m_pAction = nullptr;
  std::unique_ptr<CRichEditCtrl> m_header;
  std::unique_ptr<CCPHolderCustomDrawListCtrl> m_preview;
  std::unique_ptr<CCPHolderCustomTreeCtrl> m_tree;
  std::unique_ptr<CUnicodeComboBox> m_position, m_reportsTo;
  std::unique_ptr<CComboBox> m_uniqueField;
  CImageList m_images;
  ERefresh m_refresh = kGridAndTree;
  bool m_treeEmpty = false;
};
