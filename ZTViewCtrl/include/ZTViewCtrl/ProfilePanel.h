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

class CProfileCtl;
class IProfile;
class IPersonEdit;

class CProfilePanel : public CFrameWnd, public INotifyElement, public CZTPalette {
public:
  static constexpr unsigned kPaletteId = 100;
  static constexpr UINT IDC_PROFILES = 100, IDC_GRID = 101;
  static constexpr int kListHeight = 24;

  explicit CProfilePanel(IPaletteManager* manager);
  ~CProfilePanel() override;
  // The window, its list and its grid; false when one of them could not be made.
  bool doCreate(XChartApp* app, CWnd* parent, UINT id);

  // None clears the panel.
  void SetProject(XProject* project);
  void SetProfile(XChProfile* profile);
  void SetPosition(XChPosition* position);
  // The listed profiles of the project, the chart's current one selected.
  void FillCombo();
  // The list's choice becomes the active chart's profile, through the host.
  void OnSelChangeCombo();

  XProject* GetProject() const { return m_project.get(); }
  XChProfile* GetProfile() const { return m_profile.get(); }
  XChPosition* GetPosition() const { return m_position.get(); }
  IProfileControl* GetProfileControl() const;
  CComboBox* GetProfileList() const { return m_list.get(); }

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

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void DoLayout();
  // The host kind: 0 the full editing program.
  int HostKind() const;
  // The id of the active chart's profile; -1 without one.
  LONG DefaultProfileId() const;
  XChart* ActiveChart() const;
  void SelectProfile(const XChProfile* profile);

  XChartApp* m_app = nullptr;
  IProfile* m_pProfile = nullptr;
  IPersonEdit* m_pPersonEdit = nullptr;
  std::unique_ptr<CComboBox> m_list;
  // Goes before the panel's window.
  std::unique_ptr<CProfileCtl> m_grid;
  XPtr<XProject> m_project;
  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  bool m_selecting = false;
};
