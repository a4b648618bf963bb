// Making a project: attached with its fixed objects and, when asked, filled with the defaults of
// a new chart.
#include "VLZtxx/ProjectCreation.h"

#include "project/CNewProjectFiller.h"
#include "project/CProject.h"

namespace vlx {

constexpr LONG kBadArguments = -2;

}  // namespace vlx

int XCreateProject(XProject** out, XIFHolder* holder, bool fill, XProject* templateProject) {
  if (out) *out = nullptr;
  XVersion* const source = templateProject ? templateProject->GetVersion() : nullptr;
  if (!out || (templateProject && (!source || source->GetTemplateKind() == -1))) return vlx::kBadArguments;
  XPtr<vlx::CProject> project(new vlx::CProject(holder));
  if (!project) return vlx::CDataFactory::kStatusFailed;
  project->Attach();
  LONG result = project->GetResult();
  if (result <= kFailureAbove && fill) result = vlx::CNewProjectFiller(*project).Fill(templateProject);
  project->SetNotifyFlag(true);
  if (result > kFailureAbove) return result;
  *out = project.get();
  (*out)->AddRef();
  return result;
}
