#include "VLZtxx/files/ProjectFiles.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "VLZtxx/files/CFileReadBytes.h"
#include "files/CFileSaveBytes.h"
#include "files/CSerializer.h"
#include "files/ProjectAccess.h"
#include "project/CProject.h"
#include "vlx/XBacking.h"

namespace {

// The extension with its dot, from the last path component.
CString extensionOf(const WCHAR* path) {
  const CString text(path ? path : u"");
  const int dot = text.ReverseFind(u'.');
  return dot > text.ReverseFind(u'/') ? text.Mid(dot) : CString();
}

// The canonical form of a path whose file may not exist yet: its folder resolved.
std::string canonical(const CString& path) {
  const std::string text = ToUtf8(path.str());
  char resolved[PATH_MAX];
  if (::realpath(text.c_str(), resolved)) return resolved;
  const size_t slash = text.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
  if (!::realpath(folder.c_str(), resolved)) return text;
  return std::string(resolved) + "/" + text.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The canonical folder a path lies in.
std::string folderOf(const CString& path) {
  const std::string full = canonical(path);
  const size_t slash = full.rfind('/');
  return slash == std::string::npos ? std::string() : full.substr(0, slash == 0 ? 1 : slash);
}

bool liesIn(XBacking* backing, ETemplateType type, const CString& path) {
  CString folder;
  if (!backing->GetTemplatesPath(type, folder, true) || folder.IsEmpty()) return false;
  const std::string text = ToUtf8(folder.str());
  char resolved[PATH_MAX];
  return ::realpath(text.c_str(), resolved) && folderOf(path) == resolved;
}

int openWith(XProject** out, XIFHolder* holder, LONG (*read)(XProject*, void*), void* context) {
  if (out) *out = nullptr;
  XPtr<XProject> project;
  if (const int created = XCreateProject(&project, holder, false, nullptr); created > kFailureAbove || !project)
    return created > kFailureAbove ? created : -2;
  const LONG code = read(project.get(), context);
  if (IsSuccessCode(code) && out) {
    *out = project.get();
    (*out)->AddRef();
  }
  return static_cast<int>(code);
}

}  // namespace

int XOpenProject(XProject** out, XIFHolder* holder, XReadBytes* source, EFileType type, const WCHAR* extension) {
  struct Args {
    XReadBytes* source;
    EFileType type;
    const WCHAR* extension;
  } args{source, type, extension};
  return openWith(out, holder, [](XProject* project, void* context) {
    auto* a = static_cast<Args*>(context);
    return project->Load(a->source, a->type, a->extension);
  }, &args);
}

void XTakeSerialsAsRead(XProject* project) {
  if (auto* own = dynamic_cast<vlx::CProject*>(project)) own->TakeSerialsAsRead();
}

int XOpenProjectFile(XProject** out, XIFHolder* holder, const WCHAR* path, EFileType type, ETemplateType expected) {
  struct Args {
    const WCHAR* path;
    EFileType type;
    ETemplateType expected;
  } args{path, type, expected};
  return openWith(out, holder, [](XProject* project, void* context) {
    auto* a = static_cast<Args*>(context);
    LONG code = project->ReadFromFile(a->path, a->type);
    if (code == 0 && a->expected != ettNone && vlx::files::TemplateType(project) != a->expected) code = 106;
    return code;
  }, &args);
}

// Writing is no edit, whether or not it counts as the document's save: it files no step and leaves
// the steps the user can undo and redo as they were. What the save sets on the project itself
// (dates, kind, shared records) is bookkeeping that no step records.
int XSaveProject(XSaveChoice* choice, XSaveBytes* sink, bool /*asSave*/, EFileType type, int mode, const WCHAR* extension) {
  if (!choice) return -2;
  vlx::CProject* project = vlx::files::ProjectOf(choice->getTopChoice());
  if (!project) return -2;
  const bool quiet = project->SetQuietFlag(true);
  project->BeginUpdate(0, 0, true);
  const int code = vlx::CSerializer::Instance().SaveProject(choice, sink, type, extension, mode);
  project->EndUpdate(code, false);
  project->SetQuietFlag(quiet);
  return IsSuccessCode(code) ? 0 : code;
}

int XSaveProjectFile(XSaveChoice* choice, const WCHAR* path, EFileType type, bool asSave, bool forReaderOnly) {
  if (!path || !*path) return 100;
  if (!choice) return -2;
  vlx::CProject* project = vlx::files::ProjectOf(choice->getTopChoice());
  if (!project) return -3;
  const CString kept = project->GetIdentity().GetFilePath();
  project->GetIdentity().SetFilePath(path);
  const int mode = (!kept.IsEmpty() && canonical(kept) == canonical(CString(path)) ? 2 : 0) | (forReaderOnly ? kSaveForReaderOnly : 0);
  const CString extension = type == eflByExtension ? extensionOf(path) : CString();
  int code;
  {
    CFileSaveBytes sink(path);
    code = XSaveProject(choice, &sink, asSave, type, mode, extension.IsEmpty() ? nullptr : extension.GetString());
    // A failed save never replaces the old file; a failed finish is a failed save.
    if (!sink.closeSave(code == 0 ? 0 : 105) && code == 0) code = 105;
  }
  project->GetIdentity().SetFilePath(kept.GetString());
  return code;
}

void XSetFileType(XProject* project, EFileType type, ETemplateType templateType) {
  vlx::files::SetFileType(project, type, templateType);
}

EFileType XGetFileType(XProject* project, ETemplateType* templateType) {
  if (templateType) *templateType = static_cast<ETemplateType>(vlx::files::TemplateType(project));
  return static_cast<EFileType>(vlx::files::FileType(project));
}

int XGetProjectFileInfo(CProjectFileInfo* info, const WCHAR* path, int mask) {
  CProjectFileInfo found;
  int result = -2;
  if (path && *path) {
    result = 104;
    const std::string file = ToUtf8(std::u16string_view(path));
    found.flags = ::access(file.c_str(), F_OK) != 0 ? CProjectFileInfo::kMissing
                                                    : (::access(file.c_str(), W_OK) == 0 ? CProjectFileInfo::kWritable : 0) |
                                                          (::access(file.c_str(), R_OK) == 0 ? CProjectFileInfo::kReadable : 0);
    if (found.flags & CProjectFileInfo::kReadable) {
      CFileReadBytes source(path, false);
      const CString extension = extensionOf(path);
      result = vlx::CSerializer::Instance().ReadInfo(found, &source, extension.GetString());
    }
  }
  if (info) found.CopyTo(*info, mask);
  return result;
}

int XGetProjectInfo(CProjectFileInfo* info, XReadBytes* source, int mask) {
  CProjectFileInfo found;
  found.flags = CProjectFileInfo::kReadable;
  CString extension;
  if (auto* file = dynamic_cast<CFileReadBytes*>(source)) extension = extensionOf(file->GetPath().GetString());
  const int result = vlx::CSerializer::Instance().ReadInfo(found, source, extension.GetString());
  if (info) found.CopyTo(*info, mask);
  return result;
}

ETemplateType XGetTemplateType(XBacking* backing, const WCHAR* path) {
  if (!backing || !path || !*path) return ettNone;
  const CString file(path);
  if (liesIn(backing, ettBranch, file)) return ettBranch;
  return liesIn(backing, ettBox, file) ? ettBox : ettDesign;
}
