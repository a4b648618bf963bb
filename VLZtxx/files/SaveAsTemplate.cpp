#include <string>

#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "copy/CBoxDsnTemplateBuilder.h"
#include "copy/CBranchTemplateBuilder.h"
#include "copy/CDesignTemplateBuilder.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"

namespace {

constexpr int kBadArguments = -2;
constexpr LONG kCarriedSettings = 0xF80;

// The source's settings of the carried mask, applied to the template as a command.
void CarrySettings(XProject* source, XProject* target) {
  XPtr<XProperty> settings;
  if (!XCreateProp(&settings, XP_PROJECT)) return;
  auto& style = dynamic_cast<CProjectStyle&>(*settings);
  style.members = kCarriedSettings;
  if (!source->GetProjectStyle(style)) return;
  CAutoUpdate update(static_cast<vlx::XObj*>(target));
  target->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(settings.get()), static_cast<XProject*>(target)));
}

// A path names a file when anything follows its last folder separator.
bool NamesFile(const std::u16string& path) {
  const size_t slash = path.find_last_of(u'/');
  return slash == std::u16string::npos ? !path.empty() : slash + 1 < path.size();
}

}  // namespace

int XSaveProjectAsTemplate(vlx::XObj* object, const WCHAR* path, XProject** out) {
  if (out) *out = nullptr;
  XPtr<XChPosition> box(object);
  XProject* const project = object ? XGetProject(object) : nullptr;
  if (!box || !project) return kBadArguments;
  XIFHolder* const holder = project->GetIFHolder();
  const ETemplateType type = XGetTemplateType(holder ? holder->getBacking() : nullptr, path);
  XPtr<XProject> made;
  int result = type == ettBox      ? vlx::CBoxDsnTemplateBuilder(holder).Build(&made, box.get())
               : type == ettBranch ? vlx::CBranchTemplateBuilder(holder).Build(&made, box.get())
                                   : vlx::CDesignTemplateBuilder(box.get()).Build(&made);
  if (result > kFailureAbove || !made) return result;
  CarrySettings(project, made.get());
  if (path && NamesFile(path)) {
    auto* choice = dynamic_cast<XSaveChoice*>(made.get());
    result = choice ? XSaveProjectFile(choice, path, eflTemplate7, true) : kBadArguments;
    if (result > kFailureAbove) return result;
  }
  if (out) XObjCopyRef(made.get(), out);
  return result;
}
