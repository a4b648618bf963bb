#include "app/OfficeAddins.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/Registry.h"
#include "platform/ui/WinApp.h"

namespace OfficeAddins {

namespace {

constexpr DWORD kMaxTextUnits = 260;
constexpr DWORD kMaxUserName = 257;
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

// A row of an add-in key: a number, or a text made from a pattern with the application's name.
struct CValueRow {
  LPCWSTR name;
  DWORD number;
  LPCWSTR pattern;
};
constexpr CValueRow kRows[] = {
    {u"LoadBehavior", 3, nullptr},
    {u"CommandLineSafe", 0, nullptr},
    {u"FriendlyName", 0, u"Zentara %s Addin"},
    {u"Description", 0, u"Zentara %s Addin"},
};

CString RowText(const CValueRow& row, int app) {
  CString text(row.pattern);
  text.Replace(u"%s", AppName(app));
  return text;
}

std::vector<BYTE> TextBytes(const CString& text) {
  std::vector<BYTE> bytes;
  for (const WCHAR unit : text.str()) bytes.insert(bytes.end(), {BYTE(unit), BYTE(unit >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

std::vector<BYTE> NumberBytes(DWORD number) {
  return {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
}

HKEY OpenOrCreate(const CString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kReadWrite, &key) == ERROR_SUCCESS) return key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, kReadWrite, nullptr, &key, nullptr) == ERROR_SUCCESS)
    return key;
  return nullptr;
}

bool DeleteTree(const CString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kReadWrite, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return RegDeleteKeyW(HKEY_CURRENT_USER, path) == ERROR_SUCCESS;
}

bool ReadValue(HKEY key, LPCWSTR name, DWORD& type, std::vector<BYTE>& bytes, DWORD limit) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size > limit) return false;
  bytes.resize(size);
  return RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS;
}

// Exactly the row's value: a terminated text of the right type and case, or the number.
bool RowMatches(HKEY key, const CValueRow& row, int app) {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
  if (!row.pattern) return ReadValue(key, row.name, type, bytes, 4) && type == REG_DWORD && bytes == NumberBytes(row.number);
  if (!ReadValue(key, row.name, type, bytes, (kMaxTextUnits + 1) * 2)) return false;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes.size() < 2 || bytes.size() % 2 != 0 ||
      bytes[bytes.size() - 1] != 0 || bytes[bytes.size() - 2] != 0)
    return false;
  return bytes == TextBytes(RowText(row, app));
}

DWORD MachineDefault() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMachineKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
  const bool read = ReadValue(key, kMachineDefault, type, bytes, 4) && type == REG_DWORD && bytes.size() == 4;
  RegCloseKey(key);
  return read ? DWORD(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24) : 0;
}

}  // namespace

LPCWSTR AppName(int app) {
  static constexpr LPCWSTR kNames[kAppCount] = {u"Word", u"Excel", u"PowerPoint", u"Visio"};
  return app >= 0 && app < kAppCount ? kNames[app] : u"";
}

CString AddinKey(int app) {
  if (app < 0 || app >= kAppCount) return CString();
  // Visio keeps its add-ins outside the Office key.
  CString path(app == 3 ? u"SOFTWARE\\Microsoft\\%s\\Addins\\ZentaraOfficeAddin.ZentaraAddin"
                        : u"SOFTWARE\\Microsoft\\Office\\%s\\Addins\\ZentaraOfficeAddin.ZentaraAddin");
  path.Replace(u"%s", AppName(app));
  return path;
}

bool RegisterAddin(int app, bool enable) {
  const CString path = AddinKey(app);
  if (path.IsEmpty()) return false;
  if (!enable) return DeleteTree(path);
  HKEY key = OpenOrCreate(path);
  if (!key) return false;
  for (const CValueRow& row : kRows) {
    RegDeleteValueW(key, row.name);
    const std::vector<BYTE> bytes = row.pattern ? TextBytes(RowText(row, app)) : NumberBytes(row.number);
    RegSetValueExW(key, row.name, 0, row.pattern ? REG_SZ : REG_DWORD, bytes.data(), DWORD(bytes.size()));
  }
  RegCloseKey(key);
  return true;
}

bool IsAddinRegistered(int app) {
  const CString path = AddinKey(app);
  HKEY key = nullptr;
  if (path.IsEmpty() || RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, kReadWrite, &key) != ERROR_SUCCESS) return false;
  bool registered = true;
  for (const CValueRow& row : kRows) registered = registered && RowMatches(key, row, app);
  RegCloseKey(key);
  return registered;
}

void Apply(const std::array<bool, kAppCount>& addins, bool convertOrgCharts) {
  for (int app = 0; app < kAppCount; ++app) RegisterAddin(app, addins[size_t(app)]);
  if (!convertOrgCharts) {
    DeleteTree(kOrgChartConvertKey);
    return;
  }
  HKEY key = OpenOrCreate(kOrgChartConvertKey);
  if (!key) return;
  const std::vector<BYTE> bytes = TextBytes(kChartClassId);
  RegSetValueExW(key, u"", 0, REG_SZ, bytes.data(), DWORD(bytes.size()));
  RegCloseKey(key);
}

std::array<bool, kAppCount> ReadSwitches() {
  std::array<bool, kAppCount> switches{};
  for (int app = 0; app < kAppCount; ++app) switches[size_t(app)] = IsAddinRegistered(app);
  return switches;
}

void ApplyFirstRunDefault(const CWinApp* profile, const CString& userName) {
  if (userName.IsEmpty()) return;
  if (profile && !profile->GetProfileString(kUserProfiles, userName, u"").IsEmpty()) return;
  const bool enable = MachineDefault() != 0;
  for (int app = 0; app < kAppCount; ++app) RegisterAddin(app, enable);
}

CString CurrentUserName() {
  const passwd* entry = ::getpwuid(::geteuid());
  if (!entry || !entry->pw_name) return CString();
  const CString name = FromUtf8(entry->pw_name);
  return name.GetLength() <= int(kMaxUserName) ? name : CString();
}

}  // namespace OfficeAddins
