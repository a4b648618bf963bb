#pragma once
// Two ways to pick one of a project's groups: the toolbar's Groups box, which lists the groups
// marked for the list, follows the active chart view and asks it to apply a pick, and the Select
// Group dialog, which lists every group of a project.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/XComboBtn.h"
#include "ZtCommon/MemMgr.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChExpGroup;

// The box reloads after group changes through a deferred call posted to itself, so that any number
// of changes before the call runs reload it once, after the change has finished.
class CGroupsCombo : public CTextComboBtn, public INotifyElement {
public:
  // Posted to the active chart view: the picked group's id (-1 for none).
  static constexpr UINT kApplyGroupMessage = 0x96C;

  CGroupsCombo();
  static SECStdBtn* CreateButton() { return new CGroupsCombo; }
  static DWORD GetPrefferedStyle() { return WS_DISABLED | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST; }
  static int GetMinWidth() { return 120; }
  static int GetPrefferedHeight() { return 200; }

  // Lists the project's listed groups; selects the current item's group again when kept, else
  // the first item.
  void Reload(bool keepSelection);
  // Follows the sub-chart: selects its chart's group, or nothing when that group is not listed.
  void UpdateSelect(XChSubChart* subChart);
  void ReloadAndUpdate(bool update);
  // The deferred reload; nothing when an earlier one has run since it was posted.
  void DeferredOnceWrapperReloadAndUpdate(DWORD update);
  // The id of the selected group; -1 with none.
  LONG GetSelId() const;

  XProject* GetProject() const { return m_pProject; }
  XChSubChart* GetSubChart() const { return m_pSubChart; }
  bool IsReloadPending() const { return m_bReloadPending != 0; }

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  void OnBoxNotify(UINT code) override;

protected:
  // The box follows the active chart view from the start.
  void OnBoxCreated() override;
  LRESULT OnCallDeferred(WPARAM, LPARAM block);
  // The pick goes to the active view only while it shows the followed sub-chart; otherwise the
  // box shows the group it showed before.
  void OnSelendOk();
  DECLARE_MESSAGE_MAP()

private:
  XProject* m_pProject = nullptr;
  // Not held: the box lets go of it when its project closes.
  XChSubChart* m_pSubChart = nullptr;
  MemMgr m_deferred;
  BYTE m_bReloadPending = 0;
};

// Lists every group of the project and hands back the picked one's id after OK.
class CSelectGroupDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 6702;
  static constexpr int IDC_GROUPS = 6701;

  CSelectGroupDlg(XChProject* project, int groupId, CWnd* parent);
  int GetGroupId() const { return m_groupId; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  XPtr<XChProject> m_project;
  int m_groupId;
};

// The group's name as the lists show it.
CString GroupListName(XChExpGroup* group);
