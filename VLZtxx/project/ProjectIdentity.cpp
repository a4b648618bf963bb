// The project's identity: file type and template kind, file path, product text, GUID, dates and
// the authors who worked on it.
#include <sys/random.h>

#include <algorithm>
#include <cstring>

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

bool isTemplateType(LONG fileType) { return fileType == 2 || fileType == 6 || fileType == 10 || fileType == 14; }

// A random GUID (RFC 4122 version 4); false when the system gave no randomness.
bool makeGuid(BYTE guid[16]) {
  size_t filled = 0;
  while (filled < 16) {
    const ssize_t got = getrandom(guid + filled, 16 - filled, 0);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      std::memset(guid, 0, 16);
      return false;
    }
    filled += static_cast<size_t>(got);
  }
  guid[6] = static_cast<BYTE>((guid[6] & 0x0F) | 0x40);
  guid[8] = static_cast<BYTE>((guid[8] & 0x3F) | 0x80);
  return true;
}

}  // namespace

LONG CProject::GetFileType() { return static_cast<int16_t>(m_origin & 0xFFFF); }

LONG CProject::GetTemplateKind() {
  return isTemplateType(GetFileType()) ? static_cast<int16_t>((static_cast<DWORD>(m_origin) >> 16) & 0xFFFF) : -1;
}

bool CProject::GetFilePath(CString& path) {
  path = m_filePath;
  return !m_filePath.IsEmpty();
}

void CProject::SetFilePath(const WCHAR* path) {
  m_filePath = path ? path : u"";
  NotifyChanged(this, kIdentityChanged);
}

bool CProject::GetGuid(BYTE guid[16]) {
  const auto zero = [this] { return std::all_of(std::begin(m_guid), std::end(m_guid), [](BYTE b) { return b == 0; }); };
  if (zero()) makeGuid(m_guid);
  if (guid) std::memcpy(guid, m_guid, sizeof m_guid);
  return !zero();
}

void CProject::EnumAuthors(XIterator** authors) { EnumRelated(kAuthorClass, authors); }

void CProject::RecordAuthor(const WCHAR* name, const WCHAR* email) {
  CString givenName = name ? name : u"";
  const CString givenMail = email ? email : u"";
  XUserInfo* user = GetIFHolder() ? GetIFHolder()->getUserInfo() : nullptr;
  List& authors = m_lists[kAuthorClass];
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

void CProject::SetOrigin(LONG fileType, LONG subKind) {
  m_origin = isTemplateType(fileType) ? static_cast<LONG>((static_cast<DWORD>(subKind) << 16) | (fileType & 0xFFFF)) : fileType;
}

void CProject::SetProductText(const WCHAR* text) { m_productText = text ? text : kProductName; }

bool CProject::GetProjectDate(int selector, double* date) {
  double value = 0;
  bool set = true;
  switch (selector) {
    case 0: value = m_created; break;
    case 1: value = m_lastPrinted, set = m_dateFlags[0] == 1; break;
    case 2: value = m_lastModified, set = m_dateFlags[1] == 1; break;
    default: value = currentDate(); break;
  }
  if (date) *date = value;
  return set;
}

void CProject::SetLastPrintedDate(double date) {
  const BYTE flags[2] = {1, m_dateFlags[1]};
  SetValueById(kDateFlagsValue, flags, 2);
  SetValueById(kPrintedValue, &date, 0);
}

void CProject::SetModifiedDate(double date) {
  const BYTE flags[2] = {m_dateFlags[0], 1};
  SetValueById(kDateFlagsValue, flags, 2);
  SetValueById(kModifiedValue, &date, 0);
}

}  // namespace vlx
