#include "files/CSaveFilter.h"

#include "VLZtxx/ClassIds.h"
#include "vlx/XData.h"

namespace vlx {
namespace {

constexpr int kFullCopyFlag = 0x10;

}  // namespace

CSaveFilter::CSaveFilter(XSaveChoice* choice, XSaveBytes* sink) : m_sink(sink) {
  XObj* top = choice ? choice->getTopChoice() : nullptr;
  XDataUnknown* data = top ? top->QueryData() : nullptr;
  int flags = 0;
  if (!choice->enumFlags(&flags)) flags = 0;
  if (data && data->GetClassId() == kProjectClass && !(flags & kFullCopyFlag)) m_project = top;
}

bool CSaveFilter::EnumChoices(int classId, XIterator** choices) {
  if (choices) *choices = nullptr;
  auto* project = dynamic_cast<XSaveChoice*>(m_project.get());
  return project && project->enumChoices(classId, choices);
}

int CSaveFilter::Write(const void* data, long count) {
  if (count <= 0) return 0;
  if (!m_sink || !data || !m_sink->saveBytes(count, data)) return -1;
  return static_cast<int>(count);
}

}  // namespace vlx
