#include "core/AppData.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

#include "platform/IniFile.h"
#include "platform/ModuleLibrary.h"

namespace ViewCtrlAppData {
namespace {

constexpr const WCHAR* kInstallKey = u"Software\\Velmora\\Zentara 7";
constexpr const WCHAR* kApplicationData = u"Application Data";
constexpr DWORD kEntryLength = 1024;

struct Key {
  int kind;
  const WCHAR* name;
};

constexpr Key kApplicationKeys[] = {
    {1, u"Main Title"},        {2, u"Splash Screen"},      {4, u"StartPage Live URL"}, {5, u"ShowAllImpModules"},
    {6, u"Tour URL"},          {7, u"Tutorials URL"},      {9, u"Support URL"},        {11, u"Resources URL"},
    {12, u"Use Local Resouces"}, {17, u"Periodic URL"},    {20, u"ImpressionURL"},     {21, u"LinkManagerURL"},
    {22, u"ImpressionPanel"},  {24, u"VisitLink"},         {26, u"About Image"},       {27, u"VisitLinkText"},
    {28, u"NewInstanceTimeout"}, {29, u"MergeChartsAdvCompare"},
};
constexpr Key kMailKeys[] = {{514, u"SupportEmail"}, {517, u"SalesEmail"}};

template <size_t N>
const WCHAR* KeyOf(const Key (&keys)[N], int kind) {
  for (const Key& key : keys)
    if (key.kind == kind) return key.name;
  return nullptr;
}

bool IsSeparator(WCHAR c) { return c == u'/' || c == u'\\'; }

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

bool Stat(const CString& path, struct stat& info) { return !path.IsEmpty() && ::stat(Utf8(path).c_str(), &info) == 0; }

// The folder of this library, with its trailing separator.
CString ModuleFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&GetAppDataFolder), &info) || !info.dli_fname) return CString();
  const std::string file = info.dli_fname;
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? CString() : FromUtf8(file.substr(0, slash + 1));
}

CString BaseFolder() {
  CString folder;
  if (RegGetStringValue(HKEY_LOCAL_MACHINE, kInstallKey, u"DataDir", folder) && !folder.IsEmpty()) {
    if (!IsSeparator(folder[folder.GetLength() - 1])) folder += u'/';
    return folder;
  }
  return ModuleFolder();
}

CString ReadEntry(const WCHAR* section, const WCHAR* key) {
  std::vector<WCHAR> buffer(kEntryLength + 1, 0);
  GetPrivateProfileStringW(section, key, u"", buffer.data(), kEntryLength, GetAppDataIniPath().GetString());
  return CString(buffer.data());
}

}  // namespace

CString GetCurrentLanguage() {
  using GetCurrentLangCodeFn = int (*)(WCHAR* code, int size);
  CString language(u"en");
  void* library = LoadModuleLibrary("libLangRes.so");
  if (!library) return language;
  if (auto function = reinterpret_cast<GetCurrentLangCodeFn>(GetModuleSymbol(library, "GetCurrentLangCode"))) {
    WCHAR code[16] = {};
    if (function(code, 16)) {
      code[15] = 0;
      language = code;
    }
  }
  FreeModuleLibrary(library);
  return language;
}

CString GetAppDataFolder() {
  const CString base = BaseFolder();
  const CString folder = base + u"AppData/" + GetCurrentLanguage() + u"/";
  return IsExistingFolder(folder) ? folder : base;
}

CString GetAppDataIniPath() {
  const CString language = JoinPath(GetAppDataFolder(), u"AppData.ini");
  return IsExistingFile(language) ? language : JoinPath(BaseFolder(), u"AppData.ini");
}

CString GetAppDataString(int kind) {
  const WCHAR* key = KeyOf(kApplicationKeys, kind);
  if (!key) return CString();
  const CString value = ReadEntry(kApplicationData, key);
  return (kind == 2 || kind == 26) ? JoinPath(GetAppDataFolder(), value) : value;
}

CString GetAppDataEntry(const WCHAR* section, int kind) {
  const WCHAR* key = KeyOf(kMailKeys, kind);
  if (!key) return CString();
  const WCHAR* name = section && *section ? section : u"Default";
  const CString value = ReadEntry(name, key);
  return value.IsEmpty() ? ReadEntry(u"Default", key) : value;
}

CString JoinPath(const CString& folder, const CString& name) {
  std::u16string trimmed = folder.str();
  const size_t first = trimmed.find_first_not_of(u' ');
  trimmed = first == std::u16string::npos ? std::u16string() : trimmed.substr(first, trimmed.find_last_not_of(u' ') - first + 1);
  if (trimmed.empty()) return name;
  if (!IsSeparator(trimmed.back()) && (name.IsEmpty() || !IsSeparator(name[0]))) trimmed += u'/';
  return CString(trimmed.c_str()) + name;
}

bool IsExistingFile(const CString& path) {
  struct stat info {};
  return Stat(path, info) && !S_ISDIR(info.st_mode);
}

bool IsExistingFolder(const CString& path) {
  struct stat info {};
  return Stat(path, info) && S_ISDIR(info.st_mode);
}

HKEY RegOpenKeyFallback(HKEY root, const WCHAR* subKey, bool readOnly) {
  const REGSAM access = readOnly ? KEY_READ : KEY_ALL_ACCESS;
  const auto open = [&](HKEY under) -> HKEY {
    HKEY key = nullptr;
    if (RegOpenKeyExW(under, subKey, 0, access, &key) == ERROR_SUCCESS) return key;
    if (!readOnly && RegCreateKeyExW(under, subKey, 0, nullptr, 0, access, nullptr, &key, nullptr) == ERROR_SUCCESS)
      return key;
    return nullptr;
  };
  if (root != HKEY_MACHINE_OR_USER) return open(root);
  if (HKEY key = open(HKEY_LOCAL_MACHINE)) return key;
  return open(HKEY_CURRENT_USER);
}

LSTATUS RegReadString(HKEY key, const WCHAR* valueName, CString& text) {
  text.Empty();
  DWORD type = 0, size = 0;
  LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) return status;
  std::vector<WCHAR> buffer(size / 2 + 1, 0);
  status = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  if (status == ERROR_SUCCESS) text = CString(buffer.data());
  return status;
}

bool RegGetStringValue(HKEY root, const WCHAR* subKey, const WCHAR* valueName, CString& text) {
  HKEY key = RegOpenKeyFallback(root, subKey, true);
  if (!key) return false;
  const bool read = RegReadString(key, valueName, text) == ERROR_SUCCESS;
  RegCloseKey(key);
  return read;
}

}  // namespace ViewCtrlAppData
