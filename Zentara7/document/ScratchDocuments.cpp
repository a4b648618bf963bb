#include "document/ScratchDocuments.h"

#include "VLZtxx/CopyExports.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "document/ZentaraDoc.h"
#include "vlx/XProject.h"

namespace {

constexpr int kLastCopySuccess = 9;

}  // namespace

void CScratchDocCloser::operator()(CZentaraDoc* document) const {
  if (!document) return;
  document->m_bAutoDelete = TRUE;
  document->OnCloseDocument();
}

CScratchDocPtr NewScratchDocument() {
  CScratchDocPtr document(new CZentaraDoc());
  document->SetInternal(true);
  return document;
}

CScratchDocPtr CreateScratchDocForProject(XProject* project, bool flag) {
  if (!project) return nullptr;
  XPtr<XChSubChart> current;
  if (!project->GetFirstSubChart(&current) || !current) {
    project->Release();
    return nullptr;
  }
  CScratchDocPtr document = NewScratchDocument();
  CZTModel& model = document->GetModel();
  model.SetProject(project);
  CZTChartAttr attributes;
  attributes.removeSpaces = attributes.removeHeadersFooters = attributes.removeTitle = flag;
  auto* chart = new CZTEditChart(&model, current.get(), &attributes);
  chart->Init(nullptr);
  model.AddEditChart(chart);
  return document;
}

CScratchDocPtr CreateScratchDocForPersons(vlx::XObj* persons, XProject* expectedProject, bool flag) {
  if (!persons || !expectedProject || XGetProject(persons) != expectedProject) return nullptr;
  XPtr<XProject> made;
  if (XCopyPersons(&made, persons) > kLastCopySuccess || !made) return nullptr;
  made->AddRef();
  return CreateScratchDocForProject(made.get(), flag);
}
