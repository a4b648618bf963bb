// A localisation library for the tests: it has a localised module for the name "ZT7Res" only,
// kept in itself, and keeps itself loaded for that module until the module is freed.
#include <dlfcn.h>

#include "platform/ResModule.h"

namespace {

const ResString kStrings[] = {{7004, u"Gruppen"}};
CResModule g_localized("ZT7Res", kStrings, 1);

}  // namespace

extern "C" HINSTANCE LoadResExtDLL(HINSTANCE module, DWORD flags, LPCWSTR name) {
  if (!module || flags != 0 || CString(name) != u"ZT7Res") return nullptr;
  Dl_info self{};
  if (!dladdr(&g_localized, &self)) return nullptr;
  g_localized.SetLibrary(dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD));
  return &g_localized;
}
