#include "mainframe/ChartsPalette.h"

#include "mainframe/MainFrame.h"
#include "platform/ui/WinApp.h"
#include "view/ZentaraView.h"

void CChartsPalette::OnItemsChanged(XUpdator* updator) {
  CChartsViewCtrl::OnItemsChanged(updator);
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
  if (auto* view = active ? dynamic_cast<CZentaraView*>(active->GetActiveView()) : nullptr)
    SetSelection(view->GetXSubChart());
}
