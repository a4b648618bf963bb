#include "platform/Oci.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "platform/CodePage.h"

namespace oci {

namespace {

template <class F>
bool Resolve(void* module, const char* name, F& entry) {
  entry = reinterpret_cast<F>(::dlsym(module, name));
  return entry != nullptr;
}

bool ClientUsesUtf8() {
  const char* lang = std::getenv("NLS_LANG");
  if (!lang) return false;
  std::string set(lang);
  const size_t dot = set.rfind('.');
  set = dot == std::string::npos ? std::string() : set.substr(dot + 1);
  std::transform(set.begin(), set.end(), set.begin(), ::toupper);
  return set == "AL32UTF8" || set == "UTF8";
}

}  // namespace

std::string ToClientText(const CString& text) {
  if (ClientUsesUtf8()) return ToUtf8(text.str());
  CStringA narrow;
  WideToMultiByte(text.str(), CP_ACP, narrow);
  return std::string(narrow.GetString(), size_t(narrow.GetLength()));
}

CString FromClientText(std::string_view text) {
  if (ClientUsesUtf8()) return FromUtf8(std::string(text));
  CString wide;
  MultiByteToWide(text, CP_ACP, wide);
  return wide;
}

bool OciFunctions::LoadClient() {
  UnloadClient();
  // By name only: the system's library path decides which client is used.
  for (const char* name : {"libclntsh.so", "libclntsh.so.23.1", "libclntsh.so.22.1", "libclntsh.so.21.1",
                           "libclntsh.so.20.1", "libclntsh.so.19.1", "libclntsh.so.18.1", "libclntsh.so.12.1",
                           "libclntsh.so.11.1"}) {
    module = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (module) break;
  }
  if (!module) return false;
  const bool all = Resolve(module, "OCIEnvInit", envInit) && Resolve(module, "OCIHandleAlloc", handleAlloc) &&
                   Resolve(module, "OCIEnvCreate", envCreate) && Resolve(module, "OCIInitialize", initialize) &&
                   Resolve(module, "OCIHandleFree", handleFree) && Resolve(module, "OCILogon", logon) &&
                   Resolve(module, "OCILogoff", logoff) && Resolve(module, "OCIErrorGet", errorGet) &&
                   Resolve(module, "OCIStmtPrepare", stmtPrepare) && Resolve(module, "OCIStmtExecute", stmtExecute) &&
                   Resolve(module, "OCIStmtFetch", stmtFetch) && Resolve(module, "OCIAttrGet", attrGet) &&
                   Resolve(module, "OCIParamGet", paramGet) && Resolve(module, "OCIDefineByPos", defineByPos);
  if (!all) UnloadClient();
  return all;
}

void OciFunctions::UnloadClient() {
  envInit = nullptr;
  handleAlloc = nullptr;
  envCreate = nullptr;
  initialize = nullptr;
  handleFree = nullptr;
  logon = nullptr;
  logoff = nullptr;
  errorGet = nullptr;
  stmtPrepare = nullptr;
  stmtExecute = nullptr;
  stmtFetch = nullptr;
  attrGet = nullptr;
  paramGet = nullptr;
  defineByPos = nullptr;
  if (module) ::dlclose(module);
  module = nullptr;
}

}  // namespace oci
