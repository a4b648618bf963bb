// The project's identity, held by its CProjectIdentity, and the authors who worked on it.
#include "VLZtxx/ClassIds.h"
#include "project/CAuthor.h"
#include "project/CProject.h"
#include "vlx/XIFHolder.h"
#include "vlx/XUserInfo.h"

namespace vlx {

namespace {

constexpr LONG kPrintedValue = 0x38;
constexpr LONG kModifiedValue = 0x58;
constexpr LONG kDateFlagsValue = 0x61;
constexpr DWORD kIdentityChanged = 0x100000;

}  // namespace

LONG CProject::GetFileType() { return m_identity.GetFileType(); }

LONG CProject::GetTemplateKind() { return m_identity.GetTemplateKind(); }

bool CProject::GetFilePath(CString& path) {
  path = m_identity.GetFilePath();
  return !path.IsEmpty();
}

void CProject::SetFilePath(const WCHAR* path) {
  m_identity.SetFilePath(path);
  NotifyChanged(this, kIdentityChanged);
}

bool CProject::GetGuid(BYTE guid[16]) { return m_identity.GetGuid(guid); }

void CProject::EnumAuthors(XIterator** authors) { EnumRelated(kAuthorClass, authors); }

void CProject::RecordAuthor(const WCHAR* name, const WCHAR* email) {
  CString givenName = name ? name : u"";
  const CString givenMail = email ? email : u"";
  XUserInfo* user = GetIFHolder() ? GetIFHolder()->getUserInfo() : nullptr;
  const List& authors = m_registry.Listed(kAuthorClass);
  auto* last = authors.empty() ? nullptr : dynamic_cast<CAuthor*>(authors.back());
  const LONG count = static_cast<LONG>(authors.size());
  bool due = !last;
  if (last) {
    if (givenName.IsEmpty()) givenName = last->GetAuthorName();
    due = user && user->UserChanged(last->GetAuthorName().GetString(), givenName.GetString(), givenMail.GetString());
  } else if (user) {
    user->UserChanged(nullptr, givenName.GetString(), givenMail.GetString());  // the first author is made anyway
  }
  if (due) {
    if (auto* made = dynamic_cast<CAuthor*>(Create(this, kAuthorClass, count, nullptr))) last = made;
  }
  if (!last) return;
  if (last->GetAuthorName() != givenName || last->GetAuthorEMail() != givenMail) NotifyChanged(this, kIdentityChanged);
  last->SetTexts(givenName, givenMail);
}

void CProject::SetOrigin(LONG fileType, LONG subKind) { m_identity.SetOrigin(fileType, subKind); }

void CProject::SetProductText(const WCHAR* text) { m_identity.SetProductText(text); }

bool CProject::GetProjectDate(int selector, double* date) {
  const bool known = selector >= CProjectIdentity::kCreated && selector <= CProjectIdentity::kLastModified;
  const auto which = static_cast<CProjectIdentity::Date>(selector);
  if (date) *date = known ? m_identity.GetDate(which) : CProjectIdentity::Now(GetIFHolder());
  return !known || m_identity.IsDateSet(which);
}

void CProject::SetLastPrintedDate(double date) {
  const BYTE flags[2] = {1, m_identity.GetDateFlags()[1]};
  SetValueById(kDateFlagsValue, flags, 2);
  SetValueById(kPrintedValue, &date, 0);
}

void CProject::SetModifiedDate(double date) {
  const BYTE flags[2] = {m_identity.GetDateFlags()[0], 1};
  SetValueById(kDateFlagsValue, flags, 2);
  SetValueById(kModifiedValue, &date, 0);
}

}  // namespace vlx
