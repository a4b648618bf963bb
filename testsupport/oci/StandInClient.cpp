// A stand-in for the Oracle client library, for the tests only: the fourteen calls the system
// makes, answered from an SQLite file that the service name names. A logon is checked against its
// "users" table (name, password); statements run in SQLite; a described column of a declared
// VARCHAR(n) has size n, any other 22; errors read "ORA-nnnnn: text". A database holding a table
// "logoff_fails" refuses the log-off. Built a second time without OCIEnvCreate.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using sword = int32_t;
using ub4 = uint32_t;
using sb4 = int32_t;
using ub2 = uint16_t;
using sb2 = int16_t;

constexpr sword kSuccess = 0, kError = -1, kNoData = 100;
using MallocFn = void* (*)(void*, size_t);
using ReallocFn = void* (*)(void*, void*, size_t);
using FreeFn = void (*)(void*, void*);

struct Define {
  char* buffer = nullptr;
  sb4 size = 0;
  sb2* indicator = nullptr;
};

struct Handle {
  ub4 type = 0;
  Handle* env = nullptr;
  std::vector<Handle*> children;
  // error
  int code = 0;
  std::string text;
  bool pending = false;
  // service
  sqlite3* db = nullptr;
  // statement
  std::string sql;
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::pair<std::string, ub2>> columns;
  std::map<ub4, Define> defines;
  std::vector<Handle*> params;
  // parameter
  Handle* owner = nullptr;
  ub4 position = 0;
};

std::vector<int> g_defineSizes;

sword Fail(void* error, int code, const std::string& text) {
  if (auto* e = static_cast<Handle*>(error)) {
    e->code = code;
    char number[16];
    std::snprintf(number, sizeof number, "ORA-%05d: ", code);
    e->text = number + text;
    e->pending = true;
  }
  return kError;
}

void Close(Handle* h) {
  if (h->stmt) sqlite3_finalize(h->stmt);
  h->stmt = nullptr;
  for (Handle* p : h->params) delete p;
  h->params.clear();
  if (h->db) sqlite3_close_v2(h->db);
  h->db = nullptr;
}

void FillDefines(Handle* s) {
  for (auto& [position, define] : s->defines) {
    const int column = int(position) - 1;
    const unsigned char* text = sqlite3_column_text(s->stmt, column);
    if (!text) {
      if (define.indicator) *define.indicator = -1;
      if (define.buffer && define.size > 0) define.buffer[0] = 0;
      continue;
    }
    if (define.indicator) *define.indicator = 0;
    if (!define.buffer || define.size <= 0) continue;
    const size_t length = std::min<size_t>(std::strlen(reinterpret_cast<const char*>(text)), size_t(define.size - 1));
    std::memcpy(define.buffer, text, length);
    define.buffer[length] = 0;
  }
}

sword Step(Handle* s, void* error) {
  const int rc = sqlite3_step(s->stmt);
  if (rc == SQLITE_ROW) {
    FillDefines(s);
    return kSuccess;
  }
  if (rc == SQLITE_DONE) return kNoData;
  return Fail(error, 1003, sqlite3_errmsg(sqlite3_db_handle(s->stmt)));
}

ub2 SizeOf(const char* declared) {
  if (!declared) return 22;
  std::string type(declared);
  std::transform(type.begin(), type.end(), type.begin(), ::toupper);
  const size_t open = type.find('(');
  if (type.rfind("VARCHAR", 0) == 0 && open != std::string::npos) return ub2(std::atoi(type.c_str() + open + 1));
  return 22;
}

}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int ZtOciDefineSizes(int* sizes, int max) {
  const int count = std::min<int>(max, int(g_defineSizes.size()));
  for (int i = 0; i < count; ++i) sizes[i] = g_defineSizes[size_t(i)];
  return int(g_defineSizes.size());
}

EXPORT sword OCIInitialize(ub4, void*, MallocFn, ReallocFn, FreeFn) { return kSuccess; }

EXPORT sword OCIEnvInit(void** env, ub4, size_t, void**) {
  auto* handle = new Handle;
  handle->type = 1;
  *env = handle;
  return kSuccess;
}

#ifndef ZT_OCI_NO_ENVCREATE
EXPORT sword OCIEnvCreate(void** env, ub4 mode, void*, MallocFn, ReallocFn, FreeFn, size_t extra, void** memory) {
  return OCIEnvInit(env, mode, extra, memory);
}
#endif

EXPORT sword OCIHandleAlloc(const void* parent, void** out, ub4 type, size_t, void**) {
  auto* env = const_cast<Handle*>(static_cast<const Handle*>(parent));
  if (!env || env->type != 1 || !out) return kError;
  auto* handle = new Handle;
  handle->type = type;
  handle->env = env;
  env->children.push_back(handle);
  *out = handle;
  return kSuccess;
}

EXPORT sword OCIHandleFree(void* h, ub4 type) {
  auto* handle = static_cast<Handle*>(h);
  if (!handle || handle->type != type) return kError;
  if (type == 1) {
    for (Handle* child : handle->children) {
      Close(child);
      delete child;
    }
  } else if (handle->env) {
    auto& siblings = handle->env->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
  }
  Close(handle);
  delete handle;
  return kSuccess;
}

EXPORT sword OCILogon(void* env, void* error, void** service, const unsigned char* user, ub4 userLength,
                      const unsigned char* password, ub4 passwordLength, const unsigned char* database, ub4 databaseLength) {
  if (!service) return kError;
  if (!*service && OCIHandleAlloc(env, service, 3, 0, nullptr) != kSuccess) return kError;
  auto* s = static_cast<Handle*>(*service);
  const std::string path(reinterpret_cast<const char*>(database), databaseLength);
  if (path.empty() || sqlite3_open_v2(path.c_str(), &s->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Close(s);
    return Fail(error, 12154, "TNS:could not resolve the connect identifier specified");
  }
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(s->db, "SELECT 1 FROM users WHERE name = ? AND password = ?", -1, &check, nullptr);
  sqlite3_bind_text(check, 1, reinterpret_cast<const char*>(user), int(userLength), SQLITE_TRANSIENT);
  sqlite3_bind_text(check, 2, reinterpret_cast<const char*>(password), int(passwordLength), SQLITE_TRANSIENT);
  const bool known = check && sqlite3_step(check) == SQLITE_ROW;
  sqlite3_finalize(check);
  if (known) return kSuccess;
  Close(s);
  return Fail(error, 1017, "invalid username/password; logon denied");
}

EXPORT sword OCILogoff(void* service, void* error) {
  auto* s = static_cast<Handle*>(service);
  if (!s || !s->db) return Fail(error, 1012, "not logged on");
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(s->db, "SELECT 1 FROM sqlite_master WHERE name = 'logoff_fails'", -1, &check, nullptr);
  const bool fails = check && sqlite3_step(check) == SQLITE_ROW;
  sqlite3_finalize(check);
  if (fails) return Fail(error, 3113, "end-of-file on communication channel");
  // A statement still open keeps the database until it is finalized.
  sqlite3_close_v2(s->db);
  s->db = nullptr;
  return kSuccess;
}

EXPORT sword OCIErrorGet(void* handle, ub4 record, unsigned char*, sb4* code, unsigned char* buffer, ub4 size, ub4) {
  auto* e = static_cast<Handle*>(handle);
  if (!e || record != 1 || !e->pending) return kNoData;
  if (code) *code = e->code;
  if (buffer && size > 0) {
    const size_t length = std::min<size_t>(e->text.size(), size - 1);
    std::memcpy(buffer, e->text.data(), length);
    buffer[length] = 0;
  }
  return kSuccess;
}

EXPORT sword OCIStmtPrepare(void* statement, void*, const unsigned char* text, ub4 length, ub4, ub4) {
  auto* s = static_cast<Handle*>(statement);
  if (!s) return kError;
  Close(s);
  s->defines.clear();
  s->columns.clear();
  s->sql.assign(reinterpret_cast<const char*>(text), length);
  return kSuccess;
}

EXPORT sword OCIStmtExecute(void* service, void* statement, void* error, ub4 iterations, ub4, const void*, void*, ub4 mode) {
  auto* svc = static_cast<Handle*>(service);
  auto* s = static_cast<Handle*>(statement);
  if (!svc || !svc->db || !s) return Fail(error, 1012, "not logged on");
  if (s->stmt) sqlite3_finalize(s->stmt);
  s->stmt = nullptr;
  if (sqlite3_prepare_v2(svc->db, s->sql.c_str(), -1, &s->stmt, nullptr) != SQLITE_OK)
    return Fail(error, 942, sqlite3_errmsg(svc->db));
  s->columns.clear();
  for (int i = 0; i < sqlite3_column_count(s->stmt); ++i)
    s->columns.emplace_back(sqlite3_column_name(s->stmt, i), SizeOf(sqlite3_column_decltype(s->stmt, i)));
  if (mode == 16) return kSuccess;
  if (s->columns.empty()) {
    const sword rc = Step(s, error);
    return rc == kNoData ? kSuccess : rc;
  }
  return iterations == 0 ? kSuccess : Step(s, error);
}

EXPORT sword OCIStmtFetch(void* statement, void* error, ub4, ub2, ub4) {
  auto* s = static_cast<Handle*>(statement);
  if (!s || !s->stmt) return Fail(error, 1002, "fetch out of sequence");
  return Step(s, error);
}

EXPORT sword OCIAttrGet(const void* handle, ub4 type, void* value, ub4* size, ub4 attribute, void* error) {
  const auto* h = static_cast<const Handle*>(handle);
  if (!h || !value) return kError;
  if (type == 4 && attribute == 18) {
    *static_cast<ub4*>(value) = ub4(h->columns.size());
    return kSuccess;
  }
  if (type == 53 && h->owner && h->position >= 1 && h->position <= h->owner->columns.size()) {
    const auto& column = h->owner->columns[h->position - 1];
    if (attribute == 1) {
      *static_cast<ub2*>(value) = column.second;
      return kSuccess;
    }
    if (attribute == 4) {
      *static_cast<const char**>(value) = column.first.c_str();
      if (size) *size = ub4(column.first.size());
      return kSuccess;
    }
  }
  return Fail(error, 24315, "illegal attribute type");
}

EXPORT sword OCIParamGet(const void* handle, ub4, void* error, void** parameter, ub4 position) {
  auto* s = const_cast<Handle*>(static_cast<const Handle*>(handle));
  if (!s || !parameter || position < 1 || position > s->columns.size()) return Fail(error, 24334, "no descriptor for this position");
  auto* p = new Handle;
  p->type = 53;
  p->owner = s;
  p->position = position;
  s->params.push_back(p);
  *parameter = p;
  return kSuccess;
}

EXPORT sword OCIDefineByPos(void* statement, void** define, void* error, ub4 position, void* value, sb4 size, ub2 type,
                            void* indicator, ub2*, ub2*, ub4) {
  auto* s = static_cast<Handle*>(statement);
  if (!s || type != 5 || position < 1) return Fail(error, 1007, "variable not in select list");
  s->defines[position] = {static_cast<char*>(value), size, static_cast<sb2*>(indicator)};
  g_defineSizes.push_back(int(size));
  if (define) *define = nullptr;
  return kSuccess;
}
