#pragma once
// What the file layer reads and keeps of a project: its file-type word, path and password.
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "platform/CString.h"
#include "vlx/XDataIO.h"

class XProject;
namespace vlx {
class XObj;
class CProject;
}  // namespace vlx

namespace vlx::files {

constexpr bool IsTemplateFileType(LONG kind) { return kind == 2 || kind == 6 || kind == 10 || kind == 14; }
constexpr bool IsProjectFileType(LONG kind) { return kind == 1 || kind == 5 || kind == 9 || kind == 13; }
constexpr bool IsViewerFileType(LONG kind) { return kind == 7 || kind == 11 || kind == 15; }

// The project of an object (the project itself, a selection's sub-chart's project, or the owner's
// project), or null.
CProject* ProjectOf(XObj* object);
DWORD FileTypeWord(XProject* project);
LONG FileType(XProject* project);  // the low half, signed
LONG TemplateType(XProject* project);  // -1 unless the file type is a template kind
void SetFileType(XProject* project, LONG type, LONG templateType);
// The key bytes of the project's password; false when it has none.
bool PasswordKey(XProject* project, std::vector<BYTE>& key);
// The password text (user lists hold CR after each user and password).
CString PasswordText(XProject* project);
// The project's save date and whether it is set.
struct SaveDate {
  double date = 0;
  bool set = false;
};
SaveDate GetSaveDate(CProject* project);
void PutSaveDate(CProject* project, const SaveDate& saved);
// The current hierarchy's key words, its view range and the third key word, as file headers
// carry them; the header defaults stay when the project has no current hierarchy.
void TakeCurrentHierarchy(XProject* project, CProjectFileInfo& info);
// The hierarchy a header names becomes current with the header's view range; a key that names
// no hierarchy of the project changes nothing.
void MakeCurrentHierarchy(CProject* project, const CProjectFileInfo& info);

}  // namespace vlx::files
