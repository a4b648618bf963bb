#pragma once
// "Select shortcut for scheduling": the shortcut an automation task runs. In scheduler mode the
// user picks a task type (Publish, Refresh, Push), one shortcut or refreshable chart and the
// quiet and refresh options, and OK writes them into the task. In run mode (the Publisher
// command) the user picks publish or push shortcuts and OK runs them at once, a second apart.
// The dialog also deletes shortcuts and adds or removes refreshable charts.
#include <memory>

#include "ZTViewCtrl/LayoutDialogs.h"
#include "ZTViewCtrl/StaticToolBar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/HeaderCtrl.h"
#include "scheduler/TaskRecords.h"

class CListCtrl;
class CWnd;

class CNewTaskDialog : public ETSLayoutDialog {
public:
  static constexpr UINT IDD = 687;
  static constexpr int IDC_TYPE_LABEL = 1193, IDC_TYPE = 1031, IDC_VIEWS = 1105, IDC_LIST_LABEL = 1192,
                       IDC_SHORTCUTS = 1578, IDC_ADD = 1068, IDC_DELETE = 1004, IDC_QUIET = 1354,
                       IDC_REFRESH = 1128, IDC_LAUNCH = 1077;
  static constexpr UINT ID_VIEW_LARGE_ICONS = 32925, ID_VIEW_LIST = 32926, ID_VIEW_DETAILS = 32927;
  // The time between two shortcuts run at once.
  static constexpr int kRunPause = 1000;

  CNewTaskDialog(ShortcutsListData& data, XTask& task, CWnd* parent, bool runMode);
  ~CNewTaskDialog() override;

  void SetTitle(const CString& title) { m_title = title; }
  int GetHelpID() override;

  // Selects the task type's item (and refills the list when asked); nothing when it is selected
  // already, unless forced.
  void SelectTaskType(int type, bool refill, bool force);
  int CurrentType() const;
  // Refills the list for the type; the record's row is selected (the first selected row's
  // record without one).
  void FillList(ShortcutsRecord* select);
  void UpdateControls(ShortcutsRecord* changed);
  CListCtrl& List() { return *m_list; }
  int SortColumn() const { return m_sortColumn; }
  // A chart file added to the refreshable charts as the "&Add..." button adds the one chosen.
  void AddChart(const CString& path);

  // The handlers, reachable for the tests as the controls reach them.
  void OnTaskTypeChanged();
  void OnColumnClick(int column);
  void OnRefreshBeforePublish();
  void OnAdd();
  void OnDelete();
  void OnViewLargeIcons() { ApplyView(0); }
  void OnViewList() { ApplyView(3); }
  void OnViewDetails() { ApplyView(1); }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* exchange) override;
  DECLARE_MESSAGE_MAP()

private:
  bool IsRefreshLayout() const;
  void SetLabels(int type);
  void InsertLayoutColumns();
  void AddRow(int position, ShortcutsRecord& record);
  void ShowControl(int id, bool show);
  void ApplyView(int view);
  void ShowSortMark();
  // 0: none of the records qualifies for a refresh first, 1: all, 2: some.
  int RefreshableSelection();
  bool QualifiesForRefresh(const ShortcutsRecord& record);
  ShortcutsRecord* RowRecord(int row) const;
  void OkScheduler(ShortcutsRecord& record);
  void RunSelected();
  static int CompareShortcuts(LPARAM first, LPARAM second, LPARAM dialog);
  void ShowError(UINT id, const CString& argument = CString());

  CString m_title;
  std::unique_ptr<CListCtrl> m_list;
  CHeaderCtrl m_header;
  int m_quiet = 0;
  int m_launch = 0;
  BYTE m_refresh = 0;
  BYTE m_runMode = 0;
  XTask& m_task;
  int m_sortColumn = 0;
  int m_sortDirection = 0;
  std::unique_ptr<CZTStaticToolBar> m_views;
  CComboBox* m_types = nullptr;
  ShortcutsListData& m_data;
};

// The Publisher command: the stored publish and push shortcuts of the user, run at once.
void RunShortcutsNow(CWnd* mainWindow);
