#pragma once
// "Filter Data Properties": the import's hierarchy as a tree under "Chart", which the user cuts
// down before the chart exists: a top position keeps only its branch, "Show Levels" cuts a branch
// after a number of levels (0 removes it). Only the tree changes while the user works; the cuts
// go to the hierarchy step when the page is confirmed and the creator applies the filter.
#include <map>
#include <memory>
#include <vector>

#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/ui/TreeCtrl.h"

class CCPHolderCustomTreeCtrl;
class CComboBox;
class CRichEditCtrl;
class CVerifyHierarchyWA;
class IModificationInterface;
class XChPosition;
class XProject;

class ZT5WIZARD_API CDMFilterData : public ETSLayoutPropertyPage {
public:
  enum : int {
    IDD = 4119,
    IDC_HEADER = 4213,
    IDC_TOP = 4214,
    IDC_FROM = 4215,
    IDC_LEVELS = 4216,
    IDC_TREE = 4217,
    IDC_STATUS = 4218,
    IDC_RESET_ALL = 4220,
    IDC_SHOW_FIELDS = 4419,
  };

  // The caption id names a tab; the sheets that hold this page show none.
  CDMFilterData(XProject* importProject, IModificationInterface* receiver, UINT captionId);
  ~CDMFilterData() override;

  void SetSheet(CPropertySheet* sheet) { m_pSheet = sheet; }
  void SetAction(CVerifyHierarchyWA* action) { m_pAction = action; }
  // Hands the cuts and the removed positions to the receiver.
  void ApplyFilter();

  BOOL OnWizardFinish() override;
  const CString& GetStatusText() const { return m_strStatus; }
  CCPHolderCustomTreeCtrl* GetTree() const { return m_tree.get(); }

protected:
  BOOL OnInitDialog() override;
  void OnResetAll();
  void OnTopChanged();
  void OnFromChanged();
  void OnLevelsChanged();
  void OnTreeSelection(NMHDR* header, LRESULT* result);
  void OnShowFields();
  DECLARE_MESSAGE_MAP()

private:
  // Nodes are the boxes of the import's chart, by id.
  XChPosition* NodeOf(LONG id) const;
  CString LabelOf(XChPosition* node) const;
  void BuildTree();
  void Relabel();
  void RefillCombos();
  void ShowTopPosition();
  void UpdateStatus();
  void EnableFiltering(bool on);
  // The selection, or the first position when "Chart" is selected.
  HTREEITEM TakenItem() const;
  void ShowBranchOf(HTREEITEM item);
  HTREEITEM ItemOfNode(LONG id) const;
  void Reset(bool ask);
  void Confirm();

  CPropertySheet* m_pSheet = nullptr;
  std::unique_ptr<CComboBox> m_top, m_levels, m_from;
  std::unique_ptr<CCPHolderCustomTreeCtrl> m_tree;
  std::unique_ptr<CRichEditCtrl> m_header, m_status;
  LONG m_nTopNode = -1;
  XProject* m_pImportProject;
  IModificationInterface* m_pReceiver;
  int m_nTotalRecords = 0;
  int m_nDepth = 1;
  bool m_bAskBeforeReset = true;
  CString m_strStatus;
  std::vector<XPtr<XChPosition>> m_removed;
  std::vector<TLevelAction> m_levelCuts;
  CVerifyHierarchyWA* m_pAction = nullptr;
  std::map<LONG, XPtr<XChPosition>> m_nodes;
};

// The filter page alone in a resizable sheet whose one button besides Cancel is OK.
class ZT5WIZARD_API CAdvancedPropSheet : public ETSLayoutPropertySheet {
public:
  CAdvancedPropSheet(XProject* project, UINT captionId, CVerifyHierarchyWA* filterData, CWnd* parent, int helpId = 314);
  ~CAdvancedPropSheet() override;
  CDMFilterData* GetFilterPage() const { return m_filter.get(); }

protected:
  BOOL OnInitDialog() override;

private:
  std::unique_ptr<CDMFilterData> m_filter;
};

// The sheet in which a refresh's data filter changes: its caller adds the filter page.
class ZT5WIZARD_API CDataFilterSheet : public CAdvancedPropSheet {
public:
  explicit CDataFilterSheet(XProject* project) : CAdvancedPropSheet(project, kCaption, nullptr, nullptr, kHelp) {}

private:
  static constexpr UINT kCaption = 4348;
  static constexpr int kHelp = 26;
};
