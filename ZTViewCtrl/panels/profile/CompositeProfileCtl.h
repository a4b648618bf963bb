#pragma once
// The Profile panel's view of a composite profile: its side-by-side sub-profiles as captioned,
// framed grids in one row (or one column), and below them one tab strip for the sub-profiles it
// shows as tabs. Columns share the width equally or by the profile's weights; a table taller
// than the window scrolls in steps of 10 pixels.
#include <memory>
#include <optional>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTViewCtrl/ProfileControl.h"
#include "panels/profile/ProfileCellTable.h"
#include "platform/ui/ScrollView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CCompositeProfileCtl : public CScrollView, public IProfileControl {
public:
  static constexpr int kSpacing = 3, kScrollUnit = 10;
  // The profile style's flags of a composite profile.
  static constexpr DWORD kVertical = 0x08, kProportional = 0x10, kOwnTextStyle = 0x20;

  CCompositeProfileCtl();
  ~CCompositeProfileCtl() override;
  // Hidden until the panel shows it.
  using CScrollView::Create;
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  // IProfileControl
  XChProfile* GetProfile() override { return m_profile.get(); }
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
  void Redraw() override;
  CWnd* GetWnd() override { return this; }
  int GetControlKind() override { return kComposite; }

  CProfileCellTable& GetTable() { return m_table; }
  // The scroll position in steps of kScrollUnit pixels.
  int GetScrollUnits() const { return GetScrollPos(SB_VERT); }

  void OnDraw(CDC* dc) override;
  // The cells draw in window pixels; the scroll position moves them up.
  void OnPrepareDC(CDC*, CPrintInfo*) override {}
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  struct CParts;
  CParts ReadParts() const;
  int ClientWidth() const;
  // Each column's width: by the weights, or equal shares of the width less the gaps.
  void ShareColumns(const CParts& parts, bool proportional);
  void FillCells(const CParts& parts);
  // A new control in the cell, made a child of this window and given the project, application
  // and position; null when its window cannot be made.
  template <class Control>
  ICellControl* Adopt(int row, int col, std::unique_ptr<Control> control);
  // Columns fitted to the window, the cells' sizes and their places.
  void Resize();
  void UpdateScrollBar();
  // Moves every cell's window to its place; draws the frames when a context is given.
  void PlaceCells(CDC* dc);

  XPtr<XChProfile> m_profile;
  XPtr<XChPosition> m_position;
  XPtr<XProject> m_project;
  XChartApp* m_app = nullptr;
  CProfileCellTable m_table;
  CBoxStyle m_boxStyle;
  std::optional<CTextStyle> m_textStyle;
  bool m_proportional = false;
};
