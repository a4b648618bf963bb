// The view's scratch documents: the project of what is copied or dragged around a hidden
// document, and chart data read back into one.
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "document/ModelProperties.h"
#include "document/ZTSrvrItem.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

// With this switch the chart is drawn without its background.
void MarkScratchProject(XProject* project) {
  CProjectStyle style(CProjectStyle::M_PROJECT_FLAG12);
  style.projectFlag12 = 1;
  const XPtr<XProperty> property = MakeProperty(XP_PROJECT, style);
  if (property) project->ExecuteCommand(XCommand(kSetPropertyCode, property.get(), static_cast<vlx::XObj*>(project)));
}

}  // namespace

CScratchDocPtr CZentaraView::CreateScratchDocFromSelection(CZTSelection* selection, bool elementPositions, bool flag,
                                                          bool markProject, bool withBranches) {
  XPtr<XProject> project;
  if (!CreateProjectBySelection(&project, selection, elementPositions, withBranches) || !project) return nullptr;
  if (markProject) MarkScratchProject(project.get());
  project->AddRef();
  return CreateScratchDocForProject(project.get(), flag);
}

CScratchDocPtr CZentaraView::CreateScratchDocForPositions(CXPositionList* positions) {
  XPtr<XProject> project;
  if (!positions || !CreateProjectByPosition(&project, positions) || !project) return nullptr;
  project->AddRef();
  return CreateScratchDocForProject(project.get(), true);
}

bool CZentaraView::LoadChartItemFromDataObject(const COleDataObject& data, CZTSrvrItem& item) {
  CZentaraDoc* document = item.GetDocument();
  XPtr<XProject> project;
  if (!document ||
      !CZentaraDocBase::ReadDataContents(data, item.GetClipboardFormat(), AfxGetChartApp(), &project, &item))
    return false;
  project->AddRef();
  document->GetModel().SetProject(project.get());
  return true;
}
