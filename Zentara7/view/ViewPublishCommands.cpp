// Publishing from the chart view: the wizard works on a copy, so the document keeps its undo
// history, modified flag, comments and password whatever the wizard does.
#include <set>

#include "VLZtxx/CopyExports.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/DocumentHost.h"
#include "document/ProjectCharts.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

struct CPublishCommandRow {
  UINT id;
  int target;
};
constexpr CPublishCommandRow kPublishCommands[] = {
    {304, kTargetHtml}, {305, kTargetPdf}, {302, kTargetPowerPoint}, {306, kTargetPrint}, {303, kTargetWord},
    {32874, kTargetViewer},
};

// XCopyProject's results above this are failures.
constexpr int kCopiedAtMost = 9;
constexpr int32_t kCommentDrawing = 7;

bool IsCommentDrawing(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing->GetDrawingStyle(style) && style.drawingType == kCommentDrawing;
}

}  // namespace

void CZentaraView::OnPublishCommand(UINT id) {
  for (const CPublishCommandRow& row : kPublishCommands) {
    if (row.id == id) Publish(row.target);
  }
}

void CZentaraView::Publish(int target) {
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  IZentaraDocHost* host = GetZentaraDocHost();
  XZTDbMgr* db = host ? host->GetDbMgr() : nullptr;
  if (!project || !db) return;
  XPtr<XProject> copy;
  {
    CWaitCursor wait;
    if (XCopyProject(&copy, project) > kCopiedAtMost || !copy) return;
  }
  CPublishManager manager(db);
  CIPInfo info;
  manager.GetIPInfo(info);
  info.m_strInputSource = GetDocument() ? GetDocument()->GetPathName() : CString();
  info.m_nTarget = static_cast<EIPTarget>(target);
  info.m_nRunMode = kRunWizard;
  manager.SetIPInfo(info);
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  CZTView* active = app ? app->GetActiveZTView() : nullptr;
  if (target != kTargetPrint) RemoveComments(copy.get());
  manager.SetCurrentSubchart(active ? active->GetXSubChart() : nullptr);
  manager.Create(copy.get());
  if (CPublishManager::IsTargetAvailable(static_cast<EIPTarget>(target))) {
    DoXPublishWizard(db, copy.get(), &manager, this, 0, 0, false);
    return;
  }
  CString text = ViewString(IDS_PUBLISHER_FAILED);
  text.Replace(u"%s", manager.GetTargetName().GetString());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CZentaraView::RemoveComments(XProject* project) {
  XPtr<XChScenario> scenario;
  if (!project || !FirstScenario(project, scenario)) return;
  std::set<vlx::XObj*> seen;
  CXObjVector comments;
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  ForEachOf<XChart>(charts.get(), [&](XChart* chart) {
    for (auto enumerate : {&XChart::EnumDrawings, &XChart::EnumBoundDrawings}) {
      XPtr<XIterator> drawings;
      (chart->*enumerate)(&drawings);
      ForEachOf<XChDrawing>(drawings.get(), [&](XChDrawing* drawing) {
        auto* object = dynamic_cast<vlx::XObj*>(drawing);
        if (object && IsCommentDrawing(drawing) && seen.insert(object).second) comments.Add(object);
      });
    }
  });
  if (comments.GetSize() == 0) return;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&comments)));
}
