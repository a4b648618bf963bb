#include "files/ZTSTemplate.h"

#include "VLZtxx/files/ProjectFiles.h"
#include "files/ProjectAccess.h"
#include "orgdata/boxes/CPosition.h"
#include "VLZtxx/ClearProject.h"
#include "vlx/XBacking.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "project/CProject.h"

namespace ZTS {
namespace {

constexpr int kNoTemplate = 106;

}  // namespace

int CReader::ReadInfo(CProjectFileInfo* info) {
  const int result = m_wrapped->ReadInfo(info);
  if (result != 0 || !m_earliest || !info) return result;
  if ((info->fileType & 0xFFFF) != eflProject4) return kNoTemplate;
  info->fileType = eflTemplate4;  // a design template
  return 0;
}

// A file that holds no template is refused; an earliest template holds a plain project of the
// earliest version, which becomes a design template here.
int CReader::Read(vlx::XObj* target) {
  const int result = m_wrapped->Read(target);
  if (result > kFailureAbove) return result;
  auto* project = dynamic_cast<XProject*>(target);
  const LONG type = vlx::files::FileType(project);
  if (vlx::files::IsTemplateFileType(type)) return result;
  if (!m_earliest || type != eflProject4) return kNoTemplate;
  return becomeTemplate(project) ? result : kNoTemplate;
}

bool CReader::becomeTemplate(XProject* project) {
  XPtr<XChSubChart> subChart;
  XChPosition* top = project->GetFirstSubChart(&subChart) && subChart ? subChart->GetTopPosition() : nullptr;
  CString path;
  XIFHolder* host = project->GetIFHolder();
  if (XBacking* backing = host ? host->getBacking() : nullptr) backing->GetTemplatesPath(ettDesign, path, false);
  XPtr<XProject> made;
  if (!top || XSaveProjectAsTemplate(top, path.GetString(), &made) > kFailureAbove || !made) return false;
  if (XClearProject(project, made.get()) > kFailureAbove) return false;
  vlx::files::SetFileType(project, eflTemplate4, 0);
  return true;
}

bool CReader::Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry) {
  if (out) *out = nullptr;
  return (kind == 0 || kind == 6 || kind == 10 || kind == 14) && create(source, out, false, registry);
}

bool CReader::CreateEarliest(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry) {
  if (out) *out = nullptr;
  return (kind == 0 || kind == eflTemplate4) && create(source, out, true, registry);
}

bool CReader::create(XReadFilter* source, XDataReader** out, bool earliest, XSerializer* registry) {
  if (!out || !registry) return false;
  int projectKind = 0;
  XPtr<XDataReader> wrapped;
  if (!registry->CreateReader(projectKind, u".ztx", source, &wrapped)) return false;
  *out = new CReader(wrapped.get(), earliest);
  (*out)->AddRef();
  return true;
}

bool CWriter::GetErrors(XProject*, XIterator** errors) {
  if (errors) *errors = nullptr;
  return false;
}

bool CWriter::Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry) {
  if (out) *out = nullptr;
  if (kind == 0) kind = 14;
  if (!out || !registry || !sink || !(kind == 6 || kind == 10 || kind == 14)) return false;
  const LONG templateType = vlx::files::TemplateType(vlx::files::ProjectOf(sink->GetProject()));
  if (templateType < 0 || templateType > 2) return false;
  int projectKind = kind - 1;
  XPtr<XDataWriter> wrapped;
  if (!registry->CreateWriter(projectKind, nullptr, sink, &wrapped)) return false;
  *out = new CWriter(wrapped.get());
  (*out)->AddRef();
  return true;
}

}  // namespace ZTS
