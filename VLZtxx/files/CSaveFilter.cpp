#include "files/CSaveFilter.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/CopyExports.h"
#include "files/CSaveSubChartSelection.h"
#include "files/ProjectAccess.h"
#include "files/SaveCopies.h"
#include "files/SaveFlags.h"
#include "vlx/XChart.h"
#include "project/CProject.h"
#include "vlx/XData.h"

namespace vlx {

namespace {

XPtr<XObj> FullCopy(XObj* top) {
  XPtr<XProject> copy;
  XCopyProject(&copy, dynamic_cast<XProject*>(top));
  return XPtr<XObj>(copy.get());
}

// A project built for the save takes the source's file path.
void KeepPath(XProject* written, XProject* source) {
  if (!written || written == source || !source) return;
  CString path;
  source->GetVersion()->GetFilePath(path);
  written->GetVersion()->SetFilePath(path.IsEmpty() ? nullptr : path.GetString());
}

}  // namespace

CSaveFilter::CSaveFilter(XSaveChoice* choice, XSaveBytes* sink, bool forReaderOnly)
    : m_sink(sink), m_forReaderOnly(forReaderOnly) {
  XObj* top = choice ? choice->getTopChoice() : nullptr;
  XDataUnknown* data = top ? top->QueryData() : nullptr;
  int flags = 0;
  if (!choice || !choice->enumFlags(&flags)) flags = 0;
  XPtr<XSelection> selection(dynamic_cast<XSelection*>(top));
  const LONG classId = data ? data->GetClassId() : 0;
  if (!selection && classId == kSubChartClass) selection = XPtr<XSelection>(new CSaveSubChartSelection(dynamic_cast<XChSubChart*>(top)));
  if (selection) m_project = XPtr<XObj>(files::CopySelectionForSave(choice, selection).get());
  else if (classId == kProjectClass) m_project = flags & files::kFullCopyFlag ? FullCopy(top) : XPtr<XObj>(top);
  else if (classId == kChartClass) m_project = XPtr<XObj>(files::CopyChartForSave(choice, dynamic_cast<XChart*>(top)).get());
  auto* written = dynamic_cast<XProject*>(m_project.get());
  XProject* const source = static_cast<XProject*>(files::ProjectOf(top));
  if (flags) files::ApplySaveFlags(written, source, flags);
  KeepPath(written, source);
}

bool CSaveFilter::UseCopy() {
  auto* source = dynamic_cast<XProject*>(m_project.get());
  XPtr<XObj> copy = FullCopy(source);
  if (!copy) return false;
  m_project = copy;
  KeepPath(dynamic_cast<XProject*>(m_project.get()), source);
  return true;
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
