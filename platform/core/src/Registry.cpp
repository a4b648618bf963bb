#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/AtomicFile.h"

struct RegKeyHandle {
  bool machine;
  std::u16string path;
  bool writable;
};

std::string RegistryFolder() {
  if (const char* root = std::getenv("ZT_REGISTRY_ROOT"); root && *root) return root;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/Zentara7/registry";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/Zentara7/registry";
}

namespace {

constexpr size_t kMaxHiveBytes = 64u << 20;

RegKeyHandle g_currentUser{false, u"", true};
RegKeyHandle g_localMachine{true, u"", false};

std::string HivePath(bool machine) {
  if (!machine) return RegistryFolder() + "/user.reg";
  const char* root = std::getenv("ZT_REGISTRY_ROOT");
  return root && *root ? std::string(root) + "/machine.reg" : "/etc/zentara7/machine.reg";
}

bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

enum class ELoad { Missing, Good, Damaged };

// Reads a hive file; a damaged one is reported once per change of the file.
ELoad LoadHive(const std::string& path, CRegHive& hive) {
  static std::mutex reportLock;
  static std::string reported;
  hive = CRegHive();
  std::vector<uint8_t> bytes;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return ELoad::Missing;
  if (CAtomicFile::Read(path, bytes, kMaxHiveBytes) &&
      hive.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return ELoad::Good;
  const std::string signature = path + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_mtim.tv_nsec) +
                                ':' + std::to_string(info.st_size);
  std::lock_guard guard(reportLock);
  if (reported != signature) {
    reported = signature;
    std::fprintf(stderr, "registry: %s is damaged; its settings are not used\n", path.c_str());
  }
  return ELoad::Damaged;
}

// The lock that orders the writers of a hive, across processes.
class CHiveLock {
public:
  explicit CHiveLock(const std::string& hivePath) {
    m_fd = ::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
  }
  ~CHiveLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CHiveLock(const CHiveLock&) = delete;
  CHiveLock& operator=(const CHiveLock&) = delete;
  bool Held() const { return m_fd >= 0; }

private:
  int m_fd;
};

std::mutex g_writers;

std::u16string Join(const std::u16string& base, LPCWSTR subKey) {
  std::u16string path = base;
  if (subKey && *subKey) {
    std::u16string_view sub(subKey);
    while (!sub.empty() && sub.front() == u'\\') sub.remove_prefix(1);
    while (!sub.empty() && sub.back() == u'\\') sub.remove_suffix(1);
    if (!path.empty() && !sub.empty()) path += u'\\';
    path += sub;
  }
  return path;
}

// Runs a change on the freshly read hive and writes it when the change says so.
template <class Change>
LSTATUS ChangeHive(const RegKeyHandle& key, Change change) {
  if (key.machine || !key.writable) return ERROR_ACCESS_DENIED;
  const std::string path = HivePath(false);
  std::lock_guard guard(g_writers);
  if (!MakeFolders(RegistryFolder())) return ERROR_WRITE_FAULT;
  CHiveLock lock(path);
  if (!lock.Held()) return ERROR_WRITE_FAULT;
  CRegHive hive;
  const ELoad loaded = LoadHive(path, hive);
  bool changed = false;
  const LSTATUS status = change(hive, changed);
  if (status != ERROR_SUCCESS || !changed) return status;
  if (loaded == ELoad::Damaged && ::rename(path.c_str(), (path + ".damaged").c_str()) != 0) return ERROR_WRITE_FAULT;
  const std::string text = hive.Write();
  return CAtomicFile::Write(path, std::vector<uint8_t>(text.begin(), text.end())) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

const CRegHive::Key* ReadKey(const RegKeyHandle& key, CRegHive& hive) {
  LoadHive(HivePath(key.machine), hive);
  return hive.FindKey(key.path);
}

}  // namespace

const HKEY HKEY_CURRENT_USER = &g_currentUser;
const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, HKEY* result) {
  if (!key || !result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  CRegHive hive;
  const std::u16string path = Join(key->path, subKey);
  LoadHive(HivePath(key->machine), hive);
  if (!hive.FindKey(path)) return ERROR_FILE_NOT_FOUND;
  const bool writable = (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
  if (writable && key->machine) return ERROR_ACCESS_DENIED;
  *result = new RegKeyHandle{key->machine, path, writable};
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, HKEY* result,
                        DWORD* disposition) {
  if (!key || !result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const std::u16string path = Join(key->path, subKey);
  bool created = false;
  const RegKeyHandle target{key->machine, path, true};
  const LSTATUS status = ChangeHive(target, [&](CRegHive& hive, bool& changed) {
    hive.CreateKey(path, &created);
    changed = created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = new RegKeyHandle(target);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (key != HKEY_CURRENT_USER && key != HKEY_LOCAL_MACHINE) delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  CRegHive hive;
  const CRegHive::Key* found = ReadKey(*key, hive);
  const CRegHive::Value* value = found ? CRegHive::FindValue(*found, name ? name : u"") : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  const DWORD needed = DWORD(value->data.size());
  LSTATUS status = ERROR_SUCCESS;
  if (data) {
    if (*size < needed) {
      status = ERROR_MORE_DATA;
    } else if (needed) {
      std::memcpy(data, value->data.data(), needed);
    }
  }
  if (size) *size = needed;
  return status;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  return ChangeHive(*key, [&](CRegHive& hive, bool& changed) {
    CRegHive::Key* found = hive.FindKey(key->path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    CRegHive::SetValue(*found, {name ? name : u"", type, std::vector<BYTE>(data, data + size)});
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegSetValuesW(HKEY key, const std::vector<CRegHive::Value>& values) {
  if (!key) return ERROR_INVALID_HANDLE;
  return ChangeHive(*key, [&](CRegHive& hive, bool& changed) {
    CRegHive::Key* found = hive.FindKey(key->path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    for (const CRegHive::Value& value : values) CRegHive::SetValue(*found, value);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  if (!key) return ERROR_INVALID_HANDLE;
  return ChangeHive(*key, [&](CRegHive& hive, bool& changed) {
    CRegHive::Key* found = hive.FindKey(key->path);
    changed = found && CRegHive::DeleteValue(*found, name ? name : u"");
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (!key) return ERROR_INVALID_HANDLE;
  const RegKeyHandle parent{key->machine, key->path, true};
  return ChangeHive(parent, [&](CRegHive& hive, bool& changed) {
    changed = subKey && *subKey && hive.DeleteKey(Join(key->path, subKey));
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, LPWSTR, DWORD*, void*) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  CRegHive hive;
  if (!ReadKey(*key, hive)) return ERROR_FILE_NOT_FOUND;
  const std::vector<std::u16string> names = hive.SubKeys(key->path);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  const std::u16string& found = names[index];
  if (*nameLength <= found.size()) return ERROR_MORE_DATA;
  std::copy(found.begin(), found.end(), name);
  name[found.size()] = 0;
  *nameLength = DWORD(found.size());
  return ERROR_SUCCESS;
}
