#pragma once
// The Reports palette: the project's reports in the combo bar at the top, a toolbar, and the
// chosen report as a grouped table of the chart's boxes for the display mode. Report management
// belongs to the host's report manager; the panel's own changes (the chart's report, the page)
// are undo steps through it.
#include <memory>

#include "ZTViewCtrl/IReportManager.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CRepComboDlg;
class CReportCtrl;
class CXARObjList;
class CZTStaticToolBar;
class CZTToolBarBase;
class XUpdator;

class CReportPanel : public CFrameWnd, public INotifyElement, public CZTPalette, public IXProject {
public:
  static constexpr unsigned kPaletteId = 102;
  static constexpr UINT IDC_GRID = 101, IDW_TOOLBAR = 0xE800;
  static constexpr UINT IDR_TOOLBAR = 12194, IDR_VIEWER_TOOLBAR = 12198, IDB_TOOLBAR = 13029;
  static constexpr UINT IDR_MENU = 12820, IDR_VIEWER_MENU = 12821, IDR_DISPLAY_MODE_MENU = 12667;
  enum ECommand : UINT {
    ID_NEW_REPORT = 12182, ID_MANAGE_REPORTS = 12826, ID_EDIT_REPORT = 12888, ID_DELETE_REPORT = 12185,
    ID_PRINT = 12179, ID_PREVIEW = 12597, ID_PAGE_SETUP = 12830, ID_COPY = 12180, ID_SEND_TO_EXCEL = 12181,
    ID_SELECT_ALL = 12829, ID_DYNAMIC = 12707, ID_SELECTION_ONLY = 12713, ID_ORPHANS = 12709,
    ID_ENTIRE_CHART = 12710, ID_ALL_RECORDS = 12711, ID_LIMIT_TO_SUBCHART = 12712,
  };

  CReportPanel(IPaletteManager* manager, IReportManager* reports);
  ~CReportPanel() override;
  bool doCreate(XChartApp* app, CWnd* parent);

  XChart* GetChart() const { return m_chart.get(); }
  XProject* GetXProject() const { return m_project; }
  CComboBox* GetCombo() const;
  bool ContainsReports() const;
  CReportCtrl* GetReportCtrl() const { return m_grid.get(); }
  CRepComboDlg* GetComboBar() const { return m_comboBar.get(); }
  CZTToolBarBase* GetToolBar() const;
  // Lists the project's reports, the wanted one (else the selected one, else the first) chosen.
  void RefillCombo(XChReport* wanted);
  // The combo's report goes to the grid and becomes the chart's report.
  void DoSelChangeCombo();
  void SetDisplayMode(int mode);
  void ToggleLimitToSubChart();
  CString DisplayModeText() const;
  void handleDisplayModeMenu();
  void handleContextMenu(CWnd* window, CPoint point);
  void hanleFirstClick();
  bool CheckFieldUpdate(XUpdator* updator);
  bool IsCommandEnabled(UINT id);
  int HostKind() const;
  // IXProject: the command as a step with that name, through the host when it has a report manager.
  void DoCommand(XCommand& command, const WCHAR* undoText) override;
  XChartApp* getXChartApp() override { return m_app; }
  // The grid is refilled for the current chart and boxes.
  void Refill();

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override;
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void OnAfterHideShow(bool shown) override;
  void DisableSendToExcel() override;
  void DisablePrint() override;

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnNewReport() { NewReport(); }
  void OnManageReports() { ManageReports(); }
  void OnEditReport();
  void OnDeleteReport();
  void OnPrint();
  void OnPreview();
  void OnPageSetup() { PageSetup(); }
  void OnCopy();
  void OnSendToExcel();
  void OnSelectAll();
  void OnDynamic() { SetDisplayMode(0); }
  void OnSelectionOnly() { SetDisplayMode(1); }
  void OnOrphans() { SetDisplayMode(2); }
  void OnEntireChart() { SetDisplayMode(3); }
  void OnAllRecords() { SetDisplayMode(4); }
  void OnLimitToSubChart() { ToggleLimitToSubChart(); }
  void OnContextMenu(CWnd* window, CPoint point) { handleContextMenu(window, point); }
  void OnUpdateCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  void DoLayout();
  void SelectComboReport(XChReport* report);
  XChReport* SelectedReport() const;
  void ClearAll();
  void NewReport();
  void ManageReports();
  void PageSetup();
  void HideCommandButton(UINT id);
  // The report the manager gave back is chosen in the list and shown.
  void ShowReturned(XChReport* report);
  bool HasSelectedReport() const;
  bool CanPrintReport();

  XChartApp* m_app = nullptr;
  bool m_noPrint = false;
  bool m_noExcel = false;
  XPtr<IReportManager> m_reports;
  std::unique_ptr<CReportCtrl> m_grid;
  std::unique_ptr<CRepComboDlg> m_comboBar;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  XPtr<XChart> m_chart;
  XPtr<CXARObjList> m_positions;
  XPtr<XChSubChart> m_subChart;
  XProject* m_project = nullptr;
};
