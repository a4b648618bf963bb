// The project's own load and save operations, on the file functions of this folder.
#include "VLZtxx/files/CFileReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "files/CSerializer.h"
#include "project/CProject.h"

namespace vlx {

LONG CProject::Load(XReadBytes* source, LONG kind, const WCHAR* extension) {
  BeginBulkUpdate();
  Empty();
  CSerializer::Instance().ReadProject(this, source, kind, extension);
  // Records that a file holds apart but that are equal come to one, as the current format keeps them.
  if (m_bulkDepth == 1) CacheAllFmt(kCurrentFileVersion);
  // The records seeded for the emptied project that the file's objects replaced.
  ClearUndoHistory(true, true);
  EndBulkUpdate();
  return GetResult();
}

LONG CProject::ReadFromFile(const WCHAR* path, LONG kind) {
  if (!path || !*path) return 100;
  const CString text(path);
  const int dot = text.ReverseFind(u'.');
  const CString extension = dot > text.ReverseFind(u'/') ? text.Mid(dot) : CString();
  CFileReadBytes source(path, false);
  LONG code = Load(&source, kind, extension.GetString());
  if (!source.closeRead(0)) {
    if (code == 0) code = 104;
    SetResult(code, false);
  }
  if (code <= 9) SetFilePathText(path);
  return code;
}

LONG CProject::Save(XSaveBytes* sink, EFileType kind, int mode, const WCHAR* extension) {
  return XSaveProject(static_cast<XProject*>(this), sink, true, kind, mode, extension);
}

LONG CProject::SaveFile(const WCHAR* path, EFileType type) {
  return XSaveProjectFile(static_cast<XProject*>(this), path, type, true);
}

}  // namespace vlx
