#include "platform/Oci.h"

#include <dlfcn.h>

#include <initializer_list>

namespace oci {

namespace {

template <class F>
bool Resolve(void* module, const char* name, F& entry) {
  entry = reinterpret_cast<F>(::dlsym(module, name));
  return entry != nullptr;
}

}  // namespace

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
