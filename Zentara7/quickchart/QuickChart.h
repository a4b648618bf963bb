#pragma once
// The Quick Chart panel: a palette whose host window holds the Add, Move, Edit and Design
// sections of boxes, acting on the box selected in the active chart view.
#include <QImage>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/Frame.h"
#include "quickchart/QCBoxManager.h"
#include "quickchart/QChManTitle.h"
#include "quickchart/QChTimers.h"

class CZentaraView;

namespace UIQCPanel {

class CQuickChart;

// Scroll directions: content below, above, to the right and to the left.
enum : DWORD { QCS_DOWN = 1, QCS_UP = 2, QCS_RIGHT = 16, QCS_LEFT = 32 };

// Builds the four sections with their buttons into the manager; the handlers reach the chart
// through the manager's host.
void BuildSections(CQCBoxManager* manager);
// The active chart view of the hub, if there is one.
CZentaraView* ActiveChartView(XChartApp* app);

class CQuickWnd : public CWnd, public IControlMngr {
public:
  static constexpr UINT kControlId = 1234;
  static constexpr LONG kScrollTimer = 50002;

  explicit CQuickWnd(CQuickChart* panel) : m_panel(panel) {}
  ~CQuickWnd() override;
  bool CreateHost(CWnd* parent, const RECT& rect);

  XChartApp* GetApp() override;
  CQChTimers* GetTimers() override { return &m_timers; }
  CWnd* GetHostWindow() override { return this; }
  int GetPixelsPerInchY() override { return 96; }
  void InvalidateHost(const QRegion& region) override;
  void LockWindowUpdate() override {}
  void UnlockWindowUpdate() override {}
  void ShowDescription(int number) override;

  CQCBoxManager* GetManager() const { return m_manager.get(); }
  DWORD GetScroll() const { return m_scroll; }
  POINT GetOffset() const { return POINT{m_dx, m_dy}; }
  // Measures the content within the host's rectangle and turns the scroll directions on or off.
  void UpdateScroll();
  // One step of the scroll arrows under the pointer.
  bool ScrollStep(DWORD hovered);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Paint();
  CQuickChart* m_panel;
  XPtr<CQCBoxManager> m_manager;
  CQChTimers m_timers;
  DWORD m_scroll = 0;
  LONG m_dx = 0, m_dy = 0;  // never above 0
  unsigned m_updates = 0;
  int m_relayouts = 0;
};

class CQuickChart : public CFrameWnd, public CZTPalette, public INotifyElement, public ITitleSink {
public:
  static constexpr unsigned kPaletteId = 109;

  explicit CQuickChart(IPaletteManager* manager);
  ~CQuickChart() override;
  static CQuickChart* Create(IPaletteManager* manager, XChartApp* app, CWnd* parent, UINT id, bool show);

  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  CSize GetMinFloatingSize() override { return CSize(375, 200); }
  void RecalcLayout(BOOL notify = TRUE) override;

  void OnItemsChanged(XUpdator*) override {}
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;

  void TitleChanged() override;
  void AnimationStep() override { TitleChanged(); }
  bool IsVertical() override;
  void LockWindowUpdate() override;
  void UnlockWindowUpdate() override;

  XChartApp* GetApp() const { return m_app; }
  CQuickWnd* GetHost() const { return m_host.get(); }
  CQChManTitle* GetTitle() const { return m_title.get(); }
  int OpenDocuments() const { return m_documents; }
  DWORD HoveredArrows() const { return m_hovered; }
  // The strip of a scroll direction along the host rectangle.
  RECT ArrowStrip(DWORD direction) const;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Paint();
  void TrackArrows(POINT point, bool left);
  XChartApp* m_app = nullptr;
  std::unique_ptr<CQuickWnd> m_host;
  std::unique_ptr<CQChManTitle> m_title;  // goes first: its animation runs on the host's timers
  QImage m_background;  // the texture strip stretched to the window, only grows
  RECT m_hostRect{};
  DWORD m_hovered = 0;
  int m_documents = 0;
};

}  // namespace UIQCPanel
