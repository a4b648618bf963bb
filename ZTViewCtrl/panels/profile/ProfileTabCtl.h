#pragma once
// The tabs of a composite profile: one standard profile control per sub-profile that the profile
// shows as a tab, each tab named after its sub-profile, the strip at the top. The composite hands
// it the whole profile; it finds the tab sub-profiles itself.
#include <memory>
#include <vector>

#include "ZTViewCtrl/ProfileControl.h"
#include "platform/ui/TabKit.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CStandardProfileControl;

class CProfileTabCtl : public SECTabWnd, public IProfileControl, public ICellControl {
public:
  static constexpr UINT kId = 0xE900;

  CProfileTabCtl();
  ~CProfileTabCtl() override;
  using SECTabWnd::Create;
  BOOL Create(CWnd* parent);

  // IProfileControl
  XChProfile* GetProfile() override { return m_profile.get(); }
  // Makes, renames or drops tabs for the profile's tab sub-profiles; none empties every tab.
  void SetProfile(XChProfile* profile) override;
  XChPosition* GetPosition() override { return m_position.get(); }
  void SetPosition(XChPosition* position) override;
  XProject* GetProject() override { return m_project.get(); }
  void SetProject(XProject* project) override;
  XChartApp* GetApp() override { return m_app; }
  void SetApp(XChartApp* app) override;
  void CommitEdit() override;
  void ResetCurrentCell() override;
  bool IsCommandEnabled(int) override { return false; }
  bool DoCommand(int) override { return false; }
  void Redraw() override {}
  CWnd* GetWnd() override { return this; }
  int GetControlKind() override { return kTabs; }

  // ICellControl
  void Draw(CDC* dc, const RECT& rect) override;
  int GetHeight() override { return m_wantedHeight; }
  int GetWidth() override { return m_wantedWidth; }
  IProfileControl* GetProfileControl() override { return this; }
  void SetBoxStyle(CBoxStyle* style) override { m_boxStyle = style; }
  CBoxStyle* GetBoxStyle() override { return m_boxStyle; }
  void SetTextStyle(CTextStyle* style) override { m_textStyle = style; }
  CTextStyle* GetTextStyle() override { return m_textStyle; }

  // Moves the window inside the cell's frame.
  void Place(const CRect& cell);
  // The active tab's grid follows the room it is given.
  void RecalcLayout() override;
  CStandardProfileControl* GetTab(int index) const;
  CString GetTabLabel(int index) const;
  int GetActiveTabIndex() const;

private:
  // The wanted size grows to hold the tab with the strip above it; it never shrinks here.
  void Want(CStandardProfileControl& tab);

  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  XPtr<XProject> m_project;
  XChartApp* m_app = nullptr;
  std::vector<std::unique_ptr<CStandardProfileControl>> m_tabs;
  int m_wantedHeight = 0, m_wantedWidth = 0;
  CBoxStyle* m_boxStyle = nullptr;
  CTextStyle* m_textStyle = nullptr;
};
