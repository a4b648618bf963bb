#include "files/ProjectAccess.h"

#include "VLZtxx/TextHelpers.h"
#include "files/Protection.h"
#include "project/CProject.h"

namespace vlx::files {

CProject* ProjectOf(XObj* object) {
  if (auto* project = dynamic_cast<CProject*>(object)) return project;
  auto* data = object ? dynamic_cast<XObject*>(object) : nullptr;
  return data ? dynamic_cast<CProject*>(data->GetProject()) : nullptr;
}

DWORD FileTypeWord(XProject* project) {
  auto* own = dynamic_cast<CProject*>(project);
  return own ? own->GetFileTypeWord() : static_cast<DWORD>(eflProject7);
}

LONG FileType(XProject* project) { return static_cast<int16_t>(FileTypeWord(project) & 0xFFFF); }

LONG TemplateType(XProject* project) {
  return IsTemplateFileType(FileType(project)) ? static_cast<LONG>(FileTypeWord(project) >> 16) : -1;
}

void SetFileType(XProject* project, LONG type, LONG templateType) {
  auto* own = dynamic_cast<CProject*>(project);
  if (!own) return;
  DWORD word = static_cast<DWORD>(type) & 0xFFFF;
  if (IsTemplateFileType(type) && templateType >= 0) word |= static_cast<DWORD>(templateType) << 16;
  own->SetFileTypeWord(word);
}

bool PasswordKey(XProject* project, std::vector<BYTE>& key) {
  auto* own = dynamic_cast<CProject*>(project);
  key.clear();
  return own && ztxcrypt::PasswordKey(own->GetFilePassword(), key);
}

CString PasswordText(XProject* project) {
  auto* own = dynamic_cast<CProject*>(project);
  CString text;
  if (!own) return text;
  const XVariant& stored = own->GetFilePassword();
  if (stored.Tag() == XVariant::kText) text = stored.GetText();
  else nsAW::PreparePwdW(stored, text);
  return text;
}

}  // namespace vlx::files
