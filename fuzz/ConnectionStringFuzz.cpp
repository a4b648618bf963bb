// Connection strings come back from ODBC drivers, and attribute values from definition files and
// users: any text splits without a crash, and no value, once quoted, can reach past its attribute
// or show through a report as a password.
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "DBAdapters/ConnectionString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units += char16_t(data[i] | (data[i + 1] << 8));
  const CString text(units);
  std::map<CString, CString> pairs;
  dbadapter::SplitConnectionString(text, pairs);
  dbadapter::HideConnectionPasswords(text);
  const CString shown = dbadapter::HideConnectionPasswords(u"PWD=" + dbadapter::QuoteConnectionValue(text) + u";A=1");
  FuzzCheck(shown == CString(u"PWD=****;A=1"), "a quoted value reached past its attribute");
  return 0;
}
