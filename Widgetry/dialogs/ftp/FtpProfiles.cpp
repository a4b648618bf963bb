#include "Widgetry/FtpProfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/ArchiveData.h"
#include "platform/AtomicFile.h"
#include "platform/Secret.h"

namespace {

// A profile file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

// The archive's bytes in memory.
class CBytesFile : public CFile {
public:
  explicit CBytesFile(const std::vector<BYTE>* bytes = nullptr) : m_in(bytes) {}
  UINT Read(void* data, UINT count) override {
    const size_t taken = std::min<size_t>(count, m_in->size() - m_at);
    if (taken) std::memcpy(data, m_in->data() + m_at, taken);
    m_at += taken;
    return UINT(taken);
  }
  void Write(const void* data, UINT count) override {
    m_out.insert(m_out.end(), static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + count);
  }
  void Flush() override {}
  std::vector<BYTE> m_out;

private:
  const std::vector<BYTE>* m_in;
  size_t m_at = 0;
};

CString SealedPassword(const STProfile& profile) {
  if (!profile.savePassword || profile.password.IsEmpty()) return CString();
  std::string sealed;
  // Without a key the password is not kept at all rather than kept in clear.
  if (!secret::Seal(ToUtf8(profile.password.str()), sealed)) return CString();
  return FromUtf8(sealed);
}

CString OpenedPassword(const CString& stored) {
  const std::string text = ToUtf8(stored.str());
  if (!secret::IsSealed(text)) return stored;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

void ReadProfile(CArchive& archive, STProfile& profile, bool legacy) {
  profile.version = legacy ? FTPInfo::eLegacy : ArchiveReadLong(archive);
  profile.name = ArchiveReadString(archive);
  profile.host = ArchiveReadString(archive);
  profile.userId = ArchiveReadString(archive);
  profile.password = OpenedPassword(ArchiveReadString(archive));
  profile.anonymous = ArchiveReadLong(archive) != 0;
  profile.savePassword = ArchiveReadLong(archive) != 0;
  profile.autoSave = ArchiveReadLong(archive) != 0;
  profile.lastUsed = ArchiveReadLong(archive) != 0;
  if (legacy) return;
  profile.connectionType = std::clamp(ArchiveReadLong(archive), 0, 2);
  profile.port = ArchiveReadLong(archive);
  profile.usePort = ArchiveReadLong(archive) != 0;
}

void WriteProfile(CArchive& archive, const STProfile& profile) {
  ArchiveWriteLong(archive, FTPInfo::eVersioned);
  ArchiveWriteString(archive, profile.name);
  ArchiveWriteString(archive, profile.host);
  ArchiveWriteString(archive, profile.userId);
  ArchiveWriteString(archive, SealedPassword(profile));
  ArchiveWriteLong(archive, profile.anonymous);
  ArchiveWriteLong(archive, profile.savePassword);
  ArchiveWriteLong(archive, profile.autoSave);
  ArchiveWriteLong(archive, profile.lastUsed);
  ArchiveWriteLong(archive, profile.connectionType);
  ArchiveWriteLong(archive, profile.port);
  ArchiveWriteLong(archive, profile.usePort);
}

}  // namespace

STProfile* FTPInfo::Find(const CString& name) const {
  for (const auto& profile : m_profiles)
    if (profile->name == name) return profile.get();
  return nullptr;
}

STProfile* FTPInfo::Add(std::unique_ptr<STProfile> profile) {
  m_profiles.push_back(std::move(profile));
  return m_profiles.back().get();
}

bool FTPInfo::Remove(const CString& name) {
  const auto at = std::find_if(m_profiles.begin(), m_profiles.end(), [&](const auto& p) { return p->name == name; });
  if (at == m_profiles.end()) return false;
  m_profiles.erase(at);
  return true;
}

bool FTPInfo::Read(const std::vector<BYTE>& bytes, EVersion version) {
  CBytesFile file(&bytes);
  CArchive archive(&file, CArchive::load);
  try {
    const bool legacy = version == eLegacy;
    if (!legacy && ArchiveReadLong(archive) != eVersioned) return false;
    m_version = version;
    const int32_t count = ArchiveReadLong(archive);
    // Each record is read whole before it is kept: a count beyond the file ends at its end.
    for (int32_t i = 0; i < count; ++i) {
      auto profile = std::make_unique<STProfile>();
      ReadProfile(archive, *profile, legacy);
      Add(std::move(profile));
    }
    return true;
  } catch (const CArchiveException&) {
    return false;
  }
}

std::vector<BYTE> FTPInfo::Write() const {
  CBytesFile file;
  CArchive archive(&file, CArchive::store);
  ArchiveWriteLong(archive, eVersioned);
  ArchiveWriteLong(archive, GetCount());
  for (const auto& profile : m_profiles) WriteProfile(archive, *profile);
  archive.Close();
  return file.m_out;
}

bool FTPInfo::ReadFile(const CString& path, EVersion version, CString& error) {
  std::vector<BYTE> bytes;
  if (!CAtomicFile::Read(ToUtf8(path.str()), bytes, kMaxFileBytes)) {
    error = CString(u"Cannot read the FTP profiles from ") + path + u".";
    return false;
  }
  if (Read(bytes, version)) return true;
  error = CString(u"The FTP profile file ") + path + u" is damaged; only the profiles before the damage were read.";
  return false;
}

bool FTPInfo::WriteFile(const CString& path, CString& error) const {
  if (CAtomicFile::Write(ToUtf8(path.str()), Write())) return true;
  error = CString(u"Cannot write the FTP profiles to ") + path + u": " + FromUtf8(std::strerror(errno)) + u".";
  return false;
}
