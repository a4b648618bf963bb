#include "files/ProjectAccess.h"

#include "VLZtxx/ProjectPassword.h"
#include "VLZtxx/TextHelpers.h"
#include "files/Protection.h"
#include "project/CProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XSelection.h"

namespace vlx::files {
namespace {

constexpr int kPrintedDateSelector = 1, kSaveDateSelector = 2;
constexpr LONG kModifiedDateValue = 0x58, kDateFlagsValue = 0x61;

}  // namespace

CProject* ProjectOf(XObj* object) {
  if (auto* project = dynamic_cast<CProject*>(object)) return project;
  // A selection belongs to the project of the sub-chart it was made in.
  if (auto* selection = dynamic_cast<XSelection*>(object)) object = selection->getSubChart();
  auto* data = object ? dynamic_cast<XObject*>(object) : nullptr;
  return data ? dynamic_cast<CProject*>(data->GetProject()) : nullptr;
}

DWORD FileTypeWord(XProject* project) {
  auto* own = dynamic_cast<CProject*>(project);
  return own ? static_cast<DWORD>(own->GetIdentity().GetOriginWord()) : static_cast<DWORD>(eflProject7);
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
  own->GetIdentity().SetOriginWord(static_cast<LONG>(word));
}

bool PasswordKey(XProject* project, std::vector<BYTE>& key) {
  auto* own = dynamic_cast<CProject*>(project);
  key.clear();
  return own && ztxcrypt::PasswordKey(own->GetIdentity().GetFilePassword(), key);
}

CString PasswordText(XProject* project) {
  auto* own = dynamic_cast<CProject*>(project);
  CString text;
  if (!own) return text;
  const XVariant& stored = own->GetIdentity().GetFilePassword();
  if (stored.Tag() == XVariant::kText) text = stored.GetText();
  else nsAW::PreparePwdW(stored, text);
  return text;
}

SaveDate GetSaveDate(CProject* project) {
  SaveDate saved;
  saved.set = project->GetProjectDate(kSaveDateSelector, &saved.date);
  return saved;
}

void PutSaveDate(CProject* project, const SaveDate& saved) {
  if (saved.set) return project->SetModifiedDate(saved.date);
  // An unset date goes back unset, beside the printed date's own flag.
  const BYTE flags[2] = {static_cast<BYTE>(project->GetProjectDate(kPrintedDateSelector, nullptr) ? 1 : 0), 0};
  project->SetValueById(kDateFlagsValue, flags, 2);
  project->SetValueById(kModifiedDateValue, &saved.date, 0);
}

void TakeCurrentHierarchy(XProject* project, CProjectFileInfo& info) {
  CProjectFileInfo current;
  if (!project) return;
  project->GetInfo(current, CProjectFileInfo::kMaskKeys | CProjectFileInfo::kMaskThirdKey);
  info.key3 = current.key3;
  if (current.key1 == -1 && current.key2 == -1) return;
  info.key1 = current.key1;
  info.key2 = current.key2;
  info.range = current.range;
}

void MakeCurrentHierarchy(CProject* project, const CProjectFileInfo& info) {
  auto* hierarchy = project ? dynamic_cast<XChHierarchy*>(project->FindObject(info.key1, info.key2)) : nullptr;
  if (!hierarchy) return;
  hierarchy->MakeCurrent(&info.range);
  hierarchy->SetCurrentRange(&info.range);  // when it was current already
}

}  // namespace vlx::files

// A project without a password has an empty text, which no typed password matches.
bool vlxutils::IsProjectPassword(XProject* project, const CString& typed) {
  return !typed.IsEmpty() && vlx::files::PasswordText(project) == typed;
}
