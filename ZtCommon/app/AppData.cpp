#include "ZtCommon/AppData.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/IniFile.h"
#include "platform/ModuleLibrary.h"
#include "platform/Registry.h"

namespace {

struct KindKey {
  int kind;
  const WCHAR* key;
};

constexpr KindKey kSettings[] = {
    {1, u"Main Title"},     {2, u"Splash Screen"},   {4, u"StartPage Live URL"}, {6, u"Tour URL"},
    {7, u"Tutorials URL"},  {8, u"MyAccount URL"},   {9, u"Support URL"},        {10, u"Store URL"},
    {11, u"Resources URL"}, {12, u"Use Local Resouces"}, {17, u"Periodic URL"},  {21, u"LinkManagerURL"},
    {24, u"VisitLink"},     {26, u"About Image"},    {27, u"VisitLinkText"},     {28, u"NewInstanceTimeout"},
    {29, u"MergeChartsAdvCompare"},
};

constexpr KindKey kLinks[] = {
    {1, u"Resources URL"},     {2, u"Tour URL"},          {3, u"Tutorials URL"},    {4, u"MyAccount URL"},
    {5, u"Upgrade URL"},       {6, u"Support URL"},       {7, u"Help URL"},         {26, u"Case Studies URL"},
    {27, u"Glimmet Help URL"}, {28, u"Quick Chart URL"},  {30, u"Purchase URL"},    {31, u"Learn More URL"},
    {33, u"Online Store URL"},
};

constexpr const WCHAR* kInstallKey = u"Software\\Velmora\\Zentara 7";
constexpr const WCHAR* kDataFolderValue = u"DataDir";
constexpr const WCHAR* kDataSubFolder = u"AppData";
constexpr DWORD kValueBufferSize = 1024;
constexpr int kLanguageCodeSize = 16;

template <size_t N>
const WCHAR* KeyOf(const KindKey (&table)[N], int kind) {
  for (const KindKey& entry : table)
    if (entry.kind == kind) return entry.key;
  return nullptr;
}

CString ReadValue(LPCWSTR section, LPCWSTR key) {
  std::vector<WCHAR> buffer(kValueBufferSize);
  GetPrivateProfileStringW(section, key, u"", buffer.data(), kValueBufferSize, CAppData::GetSettingsFilePath());
  return CString(buffer.data());
}

// A string value of any length; false when the key or the value is missing or no text.
bool ReadRegistryString(HKEY root, LPCWSTR subKey, LPCWSTR name, CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool read = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
  if (read) {
    std::vector<WCHAR> units(size / sizeof(WCHAR) + 1, 0);
    read = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size) == ERROR_SUCCESS;
    units[std::min<size_t>(size / sizeof(WCHAR), units.size() - 1)] = 0;
    text = CString(units.data());
  }
  RegCloseKey(key);
  return read;
}

bool PathIs(const CString& path, bool folder) {
  struct stat info {};
  return !path.IsEmpty() && ::stat(ToUtf8(path.str()).c_str(), &info) == 0 && S_ISDIR(info.st_mode) == folder;
}

CString WithSlash(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'/') folder += u'/';
  return folder;
}

}  // namespace

CString CAppData::GetSetting(int kind) {
  const WCHAR* const key = KeyOf(kSettings, kind);
  if (!key) return CString();
  const CString value = ReadValue(u"Application Data", key);
  if (value.IsEmpty() || (kind != SplashScreen && kind != AboutImage)) return value;
  const CString languageFolder = GetLocalisedDataFolder();
  return JoinPath(FolderExists(languageFolder) ? languageFolder : GetBaseFolder(), value);
}

CString CAppData::GetWebLink(int kind, const CString& productVariant) {
  const WCHAR* const key = KeyOf(kLinks, kind);
  if (!key) return CString();
  const CString code = ReadValue(u"Request Codes", key);
  const CString service = GetSetting(LinkManagerUrl);
  if (code.IsEmpty() || service.IsEmpty()) return CString();
  return FormatPlaceholders(u"%1?link=%2%5%3%5%4", {service, code, GetLanguageCode(), productVariant, u"%2C"});
}

CString CAppData::GetLanguageCode() {
  const std::string folder = GetModuleFolder();
  return folder.empty() ? CString(u"en") : GetLanguageCodeFrom((folder + "/libLangRes.so").c_str());
}

CString CAppData::GetLanguageCodeFrom(const char* libraryPath) {
  using GetCurrentLangCodeFn = BOOL (*)(LPWSTR buffer, int size);
  CString code(u"en");
  void* const library = libraryPath ? dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!library) return code;
  if (auto* const get = reinterpret_cast<GetCurrentLangCodeFn>(dlsym(library, "GetCurrentLangCode"))) {
    WCHAR buffer[kLanguageCodeSize + 1] = {};
    // The last unit stays a terminator whatever the library writes.
    if (get(buffer, kLanguageCodeSize) && buffer[0]) code = CString(buffer);
  }
  dlclose(library);
  return code;
}

CString CAppData::GetBaseFolder() {
  CString folder;
  if (ReadRegistryString(HKEY_LOCAL_MACHINE, kInstallKey, kDataFolderValue, folder) ||
      ReadRegistryString(HKEY_CURRENT_USER, kInstallKey, kDataFolderValue, folder)) {
    folder.Trim();
    if (!folder.IsEmpty()) return WithSlash(folder);
  }
  return WithSlash(FromUtf8(GetProgramFolder()));
}

CString CAppData::GetLocalisedDataFolder() {
  return WithSlash(JoinPath(JoinPath(GetBaseFolder(), kDataSubFolder), GetLanguageCode()));
}

CString CAppData::GetSettingsFilePath() {
  const CString localised = GetLocalisedDataFolder() + u"AppData.ini";
  return FileExists(localised) ? localised : GetBaseFolder() + u"AppData.ini";
}

CString JoinPath(const CString& folder, const CString& name) {
  CString joined = folder;
  joined.Trim();
  if (joined.IsEmpty()) return name;
  if (joined[joined.GetLength() - 1] != u'/' && (name.IsEmpty() || name[0] != u'/')) joined += u'/';
  return joined + name;
}

bool FileExists(const CString& path) { return PathIs(path, false); }

bool FolderExists(const CString& path) { return PathIs(path, true); }

CString FormatPlaceholders(const CString& pattern, std::initializer_list<CString> texts) {
  const std::u16string& in = pattern.str();
  CString out;
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t next = i + 1 < in.size() ? in[i + 1] : 0;
    if (in[i] != u'%' || !(next == u'%' || (next >= u'1' && next <= u'9'))) {
      out += in[i];
      continue;
    }
    ++i;
    if (next == u'%') out += u'%';
    else if (size_t(next - u'1') < texts.size()) out += *(texts.begin() + (next - u'1'));
  }
  return out;
}
