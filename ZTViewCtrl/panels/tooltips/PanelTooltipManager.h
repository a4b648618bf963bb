#pragma once
// The tooltip manager the chart views make: one renderer per tooltip kind, made on first use, and
// the tooltip window with the single tool that covers the view.
#include <memory>

#include "ZTViewCtrl/TooltipManager.h"
#include "panels/tooltips/TooltipWindow.h"
#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class CZTBaseTooltip;
class XChPosition;
class XChProfile;
class XProject;

class CPanelTooltipManager : public CTooltipManager {
public:
  // The maker the views' managers come from, unless one is set already.
  static void InstallMaker();

  CPanelTooltipManager();
  ~CPanelTooltipManager() override;

  void SetZTChart(CZTChart* chart) override;
  CZTChart* GetZTChart() const override { return m_pChart; }
  XChPosition* GetXPosition() const;
  void SetEnabled(bool enabled) override { m_bEnabled = enabled; }
  bool IsEnabled() const override { return m_bEnabled; }
  bool Init(ETooltipType type, CWnd* view, CZTBox* box, const CRect& rect) override;
  bool Init(ETooltipType type, CWnd* view, const CBoxHitTestInfo* hit) override;
  void SetTopLeftPoint(const CPoint& point) override;
  void HideTooltip() override;
  void ClearTooltip() override;
  bool HasWindow() const override { return m_window.GetSafeHwnd() != nullptr; }
  void OnWndMsg(const MSG& message) override;

  CTooltipWindow& GetWindow() { return m_window; }
  // The renderer of the current kind; null without one.
  CZTBaseTooltip* GetCurrentRenderer() const;

protected:
  CZTBaseTooltip* GetCurrentTooltipRender(ETooltipType type);
  bool InitializeTooltip(ETooltipType type, CWnd* view);
  // Starts the initial delay from where the pointer rests.
  void ArmAtCursor(CWnd* view);

private:
  static constexpr int kRenderers = 3;
  enum { kStandardProfile = 0, kHtmlProfile = 1, kComment = 2 };

  CRect m_toolRect;
  CZTChart* m_pChart = nullptr;
  CZTBox* m_pBox = nullptr;
  bool m_bEnabled = false;
  XPtr<XChProfile> m_profile;
  XPtr<XProject> m_project;
  std::unique_ptr<CZTBaseTooltip> m_renderers[kRenderers];
  int m_index = -1;
  int m_type = -1;
  // Declared last so that it goes first, while the renderers it names still exist.
  CTooltipWindow m_window;
};

// A string value of the key below the root, up to 126 characters; empty when there is none (or it is longer).
CString ReadRegString(HKEY root, const WCHAR* subKey, const WCHAR* valueName);
