#include "project/CProjectIdentity.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

namespace {

bool isTemplateType(LONG fileType) { return fileType == 2 || fileType == 6 || fileType == 10 || fileType == 14; }

constexpr LONG kTemplateFileType = 14;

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

void CProjectIdentity::SetOrigin(LONG fileType, LONG subKind) {
  m_origin = isTemplateType(fileType) ? static_cast<LONG>((static_cast<DWORD>(subKind) << 16) | (fileType & 0xFFFF)) : fileType;
}

LONG CProjectIdentity::GetFileType() const { return static_cast<int16_t>(m_origin & 0xFFFF); }

LONG CProjectIdentity::GetTemplateKind() const {
  return isTemplateType(GetFileType()) ? static_cast<int16_t>((static_cast<DWORD>(m_origin) >> 16) & 0xFFFF) : -1;
}

LONG CProjectIdentity::GetStoredOrigin() const {
  if (!isTemplateType(GetFileType())) return kProjectFileType;
  return static_cast<LONG>(kTemplateFileType | (static_cast<DWORD>(m_origin) & 0xFFFF0000u));
}

bool CProjectIdentity::GetGuid(BYTE guid[16]) {
  const auto zero = [this] { return std::all_of(std::begin(m_guid), std::end(m_guid), [](BYTE b) { return b == 0; }); };
  if (zero()) makeGuid(m_guid);
  if (guid) std::memcpy(guid, m_guid, sizeof m_guid);
  return !zero();
}

double CProjectIdentity::Now(XIFHolder* host) {
  if (XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr) return locale->CurrentDate();
  // Days since 30 December 1899 in local time, the form the locale service answers.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  constexpr double kUnixEpoch = 25569.0, kSecondsPerDay = 86400.0;
  return kUnixEpoch + static_cast<double>(now + local.tm_gmtoff) / kSecondsPerDay;
}

void CProjectIdentity::SetDateFlags(const BYTE* flags) {
  if (flags) std::memcpy(m_dateFlags, flags, sizeof m_dateFlags);
}

LONG CProjectIdentity::GetPasswordFlags() const {
  const std::u16string_view text = m_password.Tag() == XVariant::kText ? std::u16string_view(m_password.GetText())
                                                                       : std::u16string_view();
  const BYTE* bytes = m_password.GetBytes();
  const DWORD length = m_password.GetLength();
  if (text.empty() && length == 0) return 0;
  const bool lineBreak = text.find(u'\r') != text.npos || (bytes && std::find(bytes, bytes + length, 13) != bytes + length);
  return lineBreak ? kPasswordWithBreak : kPasswordPlain;
}

void CProjectIdentity::ForgetPasswords() {
  m_password.Reset();
  m_openPassword.Empty();
}

}  // namespace vlx
