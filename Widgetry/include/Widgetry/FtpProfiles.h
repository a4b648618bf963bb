#pragma once
// The user's named FTP logins, file "FtpConnect.txt": 32-bit counts and flags and the archive's
// strings. The versioned file (version 1) is what we write; the unversioned one of older
// installations is only read. A saved password is sealed for this user; an older file's plain
// password reads as it stands and is sealed when the file is written again.
#include <memory>
#include <vector>

#include "platform/CString.h"

class CArchive;

struct STProfile {
  int version = 1;  // -1 for a record of the unversioned file
  CString name, host, userId, password;
  bool anonymous = false, savePassword = false, autoSave = false;
  int lastUsed = 0;
  int connectionType = 0;  // 0 plain, 1 explicit TLS, 2 implicit TLS
  int port = 21;
  int usePort = 0;
};

class FTPInfo {
public:
  enum EVersion { eLegacy = -1, eVersioned = 1 };

  // Profiles are named case-sensitively; null when none has the name.
  STProfile* Find(const CString& name) const;
  STProfile* Add(std::unique_ptr<STProfile> profile);
  // False when none had the name.
  bool Remove(const CString& name);
  int GetCount() const { return int(m_profiles.size()); }
  STProfile* GetAt(int index) const { return m_profiles[size_t(index)].get(); }

  // Adds the file's profiles; a damaged or short file keeps those read before the damage and
  // returns false.
  bool Read(const std::vector<BYTE>& bytes, EVersion version);
  std::vector<BYTE> Write() const;
  // The same over files; the error is a text to show. A missing file is an error here.
  bool ReadFile(const CString& path, EVersion version, CString& error);
  bool WriteFile(const CString& path, CString& error) const;

  int m_version = eVersioned;

private:
  std::vector<std::unique_ptr<STProfile>> m_profiles;
};
