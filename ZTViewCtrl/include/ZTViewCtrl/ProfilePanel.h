#pragma once
// The Profile palette: the project's profiles in a list at the top and, below it, the chosen
// profile's fields for the box selected in the active chart view. It follows the hub's notices;
// the host makes every change (the current profile, a typed value) an undo step.
#include <memory>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/ProfileControl.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CCompositeProfileCtl;
class CHtmlProfileCtl;
class CProfileCtl;
class CZTStaticToolBar;
class CZTToolBarBase;
class IProfile;
class IPersonEdit;

class CProfilePanel : public CFrameWnd, public INotifyElement, public CZTPalette {
public:
  static constexpr unsigned kPaletteId = 100;
  static constexpr UINT IDC_PROFILES = 100, IDC_GRID = 101, IDC_COMPOSITE = 102, IDC_HTML = 103, IDW_TOOLBAR = 0xE800;
  // The toolbar and its pictures; the viewers' toolbar has no editing buttons.
  static constexpr UINT IDR_TOOLBAR = 12193, IDR_VIEWER_TOOLBAR = 12197, IDB_TOOLBAR = 13031;
  enum ECommand : UINT {
    ID_PRINT = 12153, ID_PREVIEW = 12514, ID_COPY = 12154, ID_SEND_TO_EXCEL = 12155, ID_SEND_TO_IE = 12665,
    ID_MANAGE = 12158, ID_EDIT_PROFILE = 12883, ID_PREVIOUS = 13024, ID_NEXT = 13026,
    ID_EDIT_CELL = 13047, ID_EDIT_LINK = 13046, ID_GO_TO_URL = 13048,
  };
  // The context menus of the viewers and of the editing program.
  static constexpr UINT IDR_VIEWER_MENU = 12170, IDR_MENU = 12172;
  static constexpr int kListHeight = 24;

  explicit CProfilePanel(IPaletteManager* manager);
  ~CProfilePanel() override;
  // The window, its list and its grid; false when one of them could not be made.
  bool doCreate(XChartApp* app, CWnd* parent, UINT id);

  // None clears the panel.
  void SetProject(XProject* project);
  void SetProfile(XChProfile* profile);
  // Without a position a profile that asks for it shows the chart's top box (unless noRoot).
  void SetPosition(XChPosition* position, bool noRoot = false);
  bool IsRootMode() const { return m_rootMode; }
  // The listed profiles of the project, the chart's current one selected.
  void FillCombo();
  // The list's choice becomes the active chart's profile, through the host.
  void OnSelChangeCombo();

  XProject* GetProject() const { return m_project.get(); }
  XChProfile* GetProfile() const { return m_profile.get(); }
  XChPosition* GetPosition() const { return m_position.get(); }
  IProfileControl* GetProfileControl() const;
  CComboBox* GetProfileList() const { return m_list.get(); }
  CZTToolBarBase* GetToolBar() const;
  // Whether the command's button or menu entry is enabled.
  bool IsCommandEnabled(UINT id);
  bool isPrintEnabled();
  bool isEnableSendToXL();
  // The commands at the point (screen coordinates); the viewers' menu leaves out what the host
  // disabled, the editing program's greys what cannot run now.
  void handleContextMenu(CWnd* window, CPoint point);

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return u"Profile"; }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void OnAfterHideShow(bool shown) override;
  void DisableSendToExcel() override;
  // Only a viewer prints nothing.
  void DisablePrint() override;

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point) { handleContextMenu(window, point); }
  void OnEditCell() { RunControlCommand(IProfileControl::kEditCell); }
  void OnEditLink() { RunControlCommand(IProfileControl::kEditLink); }
  void OnGoToUrl() { RunControlCommand(IProfileControl::kGoToUrl); }
  void OnPrint() {
    if (isPrintEnabled()) RunControlCommand(IProfileControl::kPrint);
  }
  void OnPreview() {
    if (IsCommandEnabled(ID_PREVIEW)) RunControlCommand(IProfileControl::kPreview);
  }
  void OnCopy() { RunControlCommand(IProfileControl::kCopy); }
  void OnSendToExcel() {
    if (isEnableSendToXL()) RunControlCommand(IProfileControl::kSendToExcel);
  }
  void OnManage();
  void OnEditProfile();
  void OnPrevious() { StepBox(false); }
  void OnNext() { StepBox(true); }
  void OnUpdateCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  void DoLayout();
  // The host kind: 0 the full editing program.
  int HostKind() const;
  // The id of the active chart's profile; -1 without one.
  LONG DefaultProfileId() const;
  XChart* ActiveChart() const;
  // Whether the shown profile shows the top box while no box is selected.
  bool WantsRoot() const;
  // The top box of the active view: the first box nearest the root, an assistant only when no
  // other box is as near.
  XPtr<XChPosition> RootPosition() const;
  void SelectProfile(const XChProfile* profile);
  // The control that shows the profile: the HTML view for a page, the composite view for a
  // composite profile, else the grid.
  IProfileControl* ControlFor(XChProfile* profile) const;
  bool ControlCan(int command) const;
  void RunControlCommand(int command);
  // The active view's active box gives way to the one after (or before) it.
  void StepBox(bool next);
  bool IsEditingEnabled() const { return m_project && m_pProfile && m_pPersonEdit; }
  bool CanCopy() const;
  void HideCommandButton(UINT id);

  XChartApp* m_app = nullptr;
  IProfile* m_pProfile = nullptr;
  IPersonEdit* m_pPersonEdit = nullptr;
  std::unique_ptr<CComboBox> m_list;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  // The controls go before the panel's window; one of them is current.
  std::unique_ptr<CProfileCtl> m_grid;
  std::unique_ptr<CHtmlProfileCtl> m_html;
  std::unique_ptr<CCompositeProfileCtl> m_composite;
  IProfileControl* m_current = nullptr;
  XPtr<XProject> m_project;
  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  bool m_selecting = false;
  bool m_rootMode = false;
  bool m_printDisabled = false;
  bool m_excelDisabled = false;
};
