#include "VLZtxx/ClearProject.h"

#include "charts/copies/CFullCopy.h"
#include "project/CProject.h"

namespace {

constexpr int kBadArguments = -2;
constexpr LONG kProjectFileType = 13;

}  // namespace

int XClearProject(XProject* project, XProject* source) {
  auto* target = dynamic_cast<vlx::CProject*>(project);
  if (!target || source == project) return kBadArguments;
  target->BeginBulkUpdate();
  target->Empty();
  // The source only reads: its undo and redo steps stay its own.
  if (source) {
    vlx::CFullCopy(static_cast<XProject*>(target)).Prepare(source);
    target->SetOrigin(kProjectFileType, -1);
    target->SetFilePath(nullptr);
    target->SetProductText(nullptr);
  }
  return target->EndBulkUpdate();
}
