#pragma once
// The Oracle client's C interface, the fourteen calls the system uses, loaded by name from the
// system's library path when a client is installed. Handles are the client's own; a call whose
// entry point is missing answers 1 (an error) without calling anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace oci {

using sword = int32_t;
using ub4 = uint32_t;
using sb4 = int32_t;
using ub2 = uint16_t;
using sb2 = int16_t;
using OraText = unsigned char;

constexpr sword kSuccess = 0, kError = -1, kNoData = 100, kMissing = 1;
constexpr ub4 kDefaultMode = 0, kDescribeOnly = 16;
constexpr ub4 kHandleEnv = 1, kHandleError = 2, kHandleService = 3, kHandleStatement = 4, kDescriptorParam = 53;
constexpr ub4 kAttrDataSize = 1, kAttrName = 4, kAttrParamCount = 18;
constexpr ub4 kNativeSyntax = 1;
constexpr ub2 kTypeString = 5, kFetchNext = 2;

using MallocFn = void* (*)(void*, size_t);
using ReallocFn = void* (*)(void*, void*, size_t);
using FreeFn = void (*)(void*, void*);

struct OciFunctions {
  using EnvInit = sword (*)(void** env, ub4 mode, size_t extra, void** memory);
  using HandleAlloc = sword (*)(const void* parent, void** handle, ub4 type, size_t extra, void** memory);
  using EnvCreate = sword (*)(void** env, ub4 mode, void* context, MallocFn, ReallocFn, FreeFn, size_t extra, void** memory);
  using Initialize = sword (*)(ub4 mode, void* context, MallocFn, ReallocFn, FreeFn);
  using HandleFree = sword (*)(void* handle, ub4 type);
  using Logon = sword (*)(void* env, void* error, void** service, const OraText* user, ub4 userLength,
                          const OraText* password, ub4 passwordLength, const OraText* database, ub4 databaseLength);
  using Logoff = sword (*)(void* service, void* error);
  using ErrorGet = sword (*)(void* handle, ub4 record, OraText* state, sb4* code, OraText* buffer, ub4 size, ub4 type);
  using StmtPrepare = sword (*)(void* statement, void* error, const OraText* text, ub4 length, ub4 language, ub4 mode);
  using StmtExecute = sword (*)(void* service, void* statement, void* error, ub4 iterations, ub4 offset,
                                const void* snapshotIn, void* snapshotOut, ub4 mode);
  using StmtFetch = sword (*)(void* statement, void* error, ub4 rows, ub2 orientation, ub4 mode);
  using AttrGet = sword (*)(const void* handle, ub4 type, void* value, ub4* size, ub4 attribute, void* error);
  using ParamGet = sword (*)(const void* handle, ub4 type, void* error, void** parameter, ub4 position);
  using DefineByPos = sword (*)(void* statement, void** define, void* error, ub4 position, void* value, sb4 size,
                                ub2 type, void* indicator, ub2* length, ub2* code, ub4 mode);

  OciFunctions() = default;
  ~OciFunctions() { UnloadClient(); }
  OciFunctions(const OciFunctions&) = delete;
  OciFunctions& operator=(const OciFunctions&) = delete;

  // "libclntsh.so", then the versioned names from the newest down; all fourteen entry points or
  // none. Nothing is reported.
  bool LoadClient();
  void UnloadClient();
  bool IsClientLoaded() const { return module != nullptr; }

  void* module = nullptr;
  EnvInit envInit = nullptr;
  HandleAlloc handleAlloc = nullptr;
  EnvCreate envCreate = nullptr;
  Initialize initialize = nullptr;
  HandleFree handleFree = nullptr;
  Logon logon = nullptr;
  Logoff logoff = nullptr;
  ErrorGet errorGet = nullptr;
  StmtPrepare stmtPrepare = nullptr;
  StmtExecute stmtExecute = nullptr;
  StmtFetch stmtFetch = nullptr;
  AttrGet attrGet = nullptr;
  ParamGet paramGet = nullptr;
  DefineByPos defineByPos = nullptr;

  // The calls; each answers kMissing when its entry point is not loaded.
  sword OCIEnvInit(void** env, ub4 mode, size_t extra, void** memory) const {
    return envInit ? envInit(env, mode, extra, memory) : kMissing;
  }
  sword OCIHandleAlloc(const void* parent, void** handle, ub4 type, size_t extra, void** memory) const {
    return handleAlloc ? handleAlloc(parent, handle, type, extra, memory) : kMissing;
  }
  sword OCIInitialize(ub4 mode, void* context, MallocFn m, ReallocFn r, FreeFn f) const {
    return initialize ? initialize(mode, context, m, r, f) : kMissing;
  }
  sword OCIHandleFree(void* handle, ub4 type) const { return handleFree ? handleFree(handle, type) : kMissing; }
  sword OCILogon(void* env, void* error, void** service, const OraText* user, ub4 userLength, const OraText* password,
                 ub4 passwordLength, const OraText* database, ub4 databaseLength) const {
    return logon ? logon(env, error, service, user, userLength, password, passwordLength, database, databaseLength) : kMissing;
  }
  sword OCILogoff(void* service, void* error) const { return logoff ? logoff(service, error) : kMissing; }
  sword OCIErrorGet(void* handle, ub4 record, OraText* state, sb4* code, OraText* buffer, ub4 size, ub4 type) const {
    return errorGet ? errorGet(handle, record, state, code, buffer, size, type) : kMissing;
  }
  sword OCIStmtPrepare(void* statement, void* error, const OraText* text, ub4 length, ub4 language, ub4 mode) const {
    return stmtPrepare ? stmtPrepare(statement, error, text, length, language, mode) : kMissing;
  }
  sword OCIStmtExecute(void* service, void* statement, void* error, ub4 iterations, ub4 offset, ub4 mode) const {
    return stmtExecute ? stmtExecute(service, statement, error, iterations, offset, nullptr, nullptr, mode) : kMissing;
  }
  sword OCIStmtFetch(void* statement, void* error, ub4 rows, ub2 orientation, ub4 mode) const {
    return stmtFetch ? stmtFetch(statement, error, rows, orientation, mode) : kMissing;
  }
  sword OCIAttrGet(const void* handle, ub4 type, void* value, ub4* size, ub4 attribute, void* error) const {
    return attrGet ? attrGet(handle, type, value, size, attribute, error) : kMissing;
  }
  sword OCIParamGet(const void* handle, ub4 type, void* error, void** parameter, ub4 position) const {
    return paramGet ? paramGet(handle, type, error, parameter, position) : kMissing;
  }
  sword OCIDefineByPos(void* statement, void** define, void* error, ub4 position, void* value, sb4 size, ub2 type,
                       void* indicator) const {
    return defineByPos ? defineByPos(statement, define, error, position, value, size, type, indicator, nullptr, nullptr,
                                     kDefaultMode)
                       : kMissing;
  }
};

// Texts to and from the client, in the character set NLS_LANG names: UTF-8 for AL32UTF8 and UTF8,
// else the ANSI code page.
std::string ToClientText(const CString& text);
CString FromClientText(std::string_view text);

}  // namespace oci
