// The document's chart windows: their tabs, their titles, and a window made only to print.
#include <algorithm>

#include "ZTChart/view/CZTView.h"
#include "document/ChartFrame.h"
#include "document/SortComparers.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"

namespace {

constexpr UINT kInitialUpdate = 0x0364;

}  // namespace

void CZentaraDoc::SetupChildFrame(IChartFrame* frame) {
  XProject* project = m_model.GetProject();
  if (!frame || !project) return;
  frame->FillChartTabs(project, this, project);
  if (!frame->HasChartTabs()) return;
  XPtr<XChSubChart> current;
  XPtr<XChart> chart;
  if (project->GetFirstSubChart(&current) && current) current->GetChart(&chart);
  frame->SelectChartTab(std::max(0, frame->FindChartTab(chart.get())));
}

bool CZentaraDoc::OpenPrintFrame(vlx::XObj* object) {
  auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto* frames = dynamic_cast<IChartFrameTemplate*>(GetDocTemplate());
  if (!mainFrame || !frames) return false;
  // The new window's view shows the object's chart.
  m_model.SetWindowObject(object);
  bool printed = false;
  if (CFrameWnd* frame = frames->CreateNewFrame(this, mainFrame)) {
    frames->InitialUpdateFrame(frame, this, FALSE);
    if (auto* view = dynamic_cast<CZTView*>(frame->GetActiveView())) {
      if (auto* chartFrame = dynamic_cast<IChartFrame*>(frame)) chartFrame->SendMessageToDescendants(kInitialUpdate, 0, 0);
      view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
      printed = true;
    }
    frame->DestroyWindow();
  }
  m_model.SetWindowObject(nullptr);
  return printed;
}

void CZentaraDoc::RefreshFrameTitles() {
  std::vector<CFrameWnd*> frames;
  CollectChildFrames(frames);
  for (CFrameWnd* frame : frames)
    if (dynamic_cast<CMDIChildWnd*>(frame)) frame->OnUpdateFrameTitle(TRUE);
}

void CZentaraDoc::SetSortSettings(std::unique_ptr<CSortInfoExt> settings) { m_sortSettings = std::move(settings); }

void CZentaraDoc::RefreshSortProject() {
  if (m_sortSettings) m_sortSettings->SetProject(m_model.GetProject());
}
