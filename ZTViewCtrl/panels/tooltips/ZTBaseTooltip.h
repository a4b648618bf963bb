#pragma once
// The common base of the chart views' tooltip renderers: it knows the chart, the box with its
// position and the hovered element, tests under the cursor whether there is something to show, and
// follows the hub's notifications so that a changed chart finds its box again.
#include "ZTViewCtrl/XChartApp.h"
#include "panels/tooltips/IXToolTipRender.h"
#include "vlx/XPtr.h"

class CTooltipWindow;
class XChPosition;

class CZTBaseTooltip : public IXToolTipRender, public INotifyElement {
public:
  CZTBaseTooltip() = default;
  CZTBaseTooltip(const CZTBaseTooltip&) = delete;
  CZTBaseTooltip& operator=(const CZTBaseTooltip&) = delete;
  ~CZTBaseTooltip() override;

  void getSizeForRendering(CSize& size) override { size = CSize(0, 0); }
  void renderToolTip(CDC* dc, const CRect& rect) override;
  bool canDisplayToolTip() override;
  bool InitTooltip(CWnd* window) override;
  void OnHideTooltip() override { m_bShown = false; }
  bool IsShown() const override { return m_bShown; }
  void SetTopLeftPoint(const CPoint& point) override { m_topLeft = point; }
  CPoint GetTopLeftPoint() const override { return m_topLeft; }
  bool HasTopLeftPoint() const override { return m_topLeft != CPoint(-1, -1); }
  CSize GetTooltipOffset() const override { return CSize(0, 0); }
  CZTChart* GetZTChart() const override { return m_pChart; }
  void SetZTChart(CZTChart* chart) override { m_pChart = chart; }
  void SetXProject(XProject* project) override;
  XProject* GetXProject() const override { return m_project.get(); }
  XChPosition* GetXPosition() const override { return m_position.get(); }
  void SetBox(CZTBox* box) override;
  CZTBox* GetBox() const override { return m_pBox; }
  void SetElement(CZTBoxElement* element) override;
  CZTBoxElement* GetElement() const override { return m_pHitElement; }

  int GetKind() const { return m_kind; }
  void SetManager(CTooltipWindow* manager) { m_pManager = manager; }
  CWnd* GetOwnerWindow() const { return m_pOwner; }

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

protected:
  explicit CZTBaseTooltip(int kind) : m_kind(kind) {}
  // The active view of the hub when it shows a chart; the chart and project are taken from it.
  CZTView* TakeActiveView();
  void PopWindow();

  int m_kind = 1;
  XPtr<XProject> m_project;
  CPoint m_topLeft{-1, -1};
  CZTChart* m_pChart = nullptr;
  CZTBox* m_pBox = nullptr;
  XPtr<XChPosition> m_position;
  LONG m_fieldId = -1;
  CZTBoxElement* m_pElement = nullptr;
  CZTBoxElement* m_pHitElement = nullptr;
  CTooltipWindow* m_pManager = nullptr;
  CWnd* m_pOwner = nullptr;
  bool m_bShown = false;
};
