#include "ZTViewCtrl/ViewCtrlModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <iterator>

#include "platform/Registry.h"

namespace {

// The library's strings; the unit names come from the units and page sizes.
constexpr ResString kStrings[] = {
    {12103, u"cm"}, {12104, u"pc"}, {12105, u"pt"}, {12106, u"mm"}, {12107, u"in"},
};
constinit CResModule g_module("ZTViewCtrl", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"ZT7Res");

constexpr const char* kProgram = "/Zentara7";

bool IsFile(const CString& path) {
  struct stat info {};
  return ::stat(ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength()))).c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

}  // namespace

HINSTANCE getZTViewCtrlResHinstance() { return g_entry.GetResources(); }

BOOL g_fnGetZt5EXEPath(CString& path) {
  Dl_info info{};
  if (!dladdr(&g_module, &info) || !info.dli_fname) return FALSE;
  std::string file = info.dli_fname;
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return FALSE;
  path = FromUtf8(file.substr(0, slash) + kProgram);
  if (IsFile(path)) return TRUE;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Velmora\\Zentara 7", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return FALSE;
  WCHAR folder[4096] = {};
  DWORD size = sizeof folder - sizeof(WCHAR);
  DWORD type = 0;
  const bool read = RegQueryValueExW(key, u"InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_SZ;
  RegCloseKey(key);
  if (!read) return FALSE;
  std::u16string text(folder);
  while (!text.empty() && (text.back() == u'/' || text.back() == u'\\')) text.pop_back();
  path = CString(text.c_str());
  path += FromUtf8(kProgram);
  return IsFile(path);
}
