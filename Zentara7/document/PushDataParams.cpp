#include "document/PushDataParams.h"

#include <cstdint>
#include <cstdio>

#include "ZTDatabase/PidHolder.h"

namespace {

// File times count 100 ns from 1601; OLE dates count days from 1899-12-30.
constexpr double kFileTimeTicksPerDay = 864000000000.0;
constexpr double kDaysFrom1601To1899 = 109205.0;

}  // namespace

void PutPushParamNarrow(CPidHolder& store, const char* text, int pid, LONG index) {
  if (!text) return store.PutParamStringW(pid, nullptr, index);
  CString wide;
  for (const char* c = text; *c; ++c) wide += WCHAR(static_cast<unsigned char>(*c));
  store.PutParamStringW(pid, wide.GetString(), index);
}

void PutPushParamDate(CPidHolder& store, DWORD low, DWORD high, int pid, LONG index) {
  const uint64_t ticks = (uint64_t(high) << 32) | low;
  store.PutParamDouble(pid, double(ticks) / kFileTimeTicksPerDay - kDaysFrom1601To1899, index);
}

void PutPushParamNumber(CPidHolder& store, LONG value, int pid, LONG index) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", int(value));
  PutPushParamNarrow(store, text, pid, index);
}

CString DefaultSpreadsheetExtension() { return u".xlsx"; }
