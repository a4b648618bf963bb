// The project's own load and save operations, on the file functions of this folder.
#include "VLZtxx/files/CFileReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "files/CLoadStorage.h"
#include "files/CSaveStorage.h"
#include "files/CSerializer.h"
#include "project/CProject.h"

namespace vlx {

LONG CProject::Load(XReadBytes* source, LONG kind, const WCHAR* extension) {
  BeginBulkUpdate();
  Empty();
  CSerializer::Instance().ReadProject(this, source, kind, extension);
  // Records that a file holds apart but that are equal come to one, as the current format keeps them.
  if (m_bulkDepth == 1 && HoldsEqualFormats()) CacheAllFmt(kCurrentFileVersion);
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
  if (code <= kFailureAbove) m_identity.SetFilePath(path);
  return code;
}

// The objects go to the target as the current viewer format holds them.
bool CProject::SaveToStorage(XStorage* target) {
  if (!target) return false;
  GV5::CSaveStorage storage(*target);
  return storage.Save(static_cast<XProject*>(this), kCurrentFileVersion);
}

// Loads as a file does, inside one update; what came of a load that failed or stopped halfway is
// emptied again.
bool CProject::LoadFromStorage(StorageFill fill, void* argument) {
  if (!fill) return false;
  constexpr LONG kDamaged = 180;
  BeginBulkUpdate();
  Empty();
  BeginUpdate(0, 0, false);
  GV5::CLoadStorage storage(this);
  const bool filled = fill(storage, argument);
  const bool whole = filled && storage.Complete() && !storage.Unbalanced() && !storage.Duplicated() && !storage.Unreadable();
  EndUpdate(whole ? 0 : kDamaged, !whole);
  const bool loaded = whole && GetResult() <= kFailureAbove;
  if (!loaded) Empty();
  else if (m_bulkDepth == 1 && HoldsEqualFormats()) CacheAllFmt(kCurrentFileVersion);
  ClearUndoHistory(true, true);
  EndBulkUpdate();
  return loaded;
}

LONG CProject::Save(XSaveBytes* sink, EFileType kind, int mode, const WCHAR* extension) {
  return XSaveProject(static_cast<XProject*>(this), sink, true, kind, mode, extension);
}

LONG CProject::SaveFile(const WCHAR* path, EFileType type) {
  return XSaveProjectFile(static_cast<XProject*>(this), path, type, true);
}

}  // namespace vlx
