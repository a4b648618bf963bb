// OLE DB connection texts come from definition files: any text turns into its ODBC form or a
// refusal without a crash, and once its passwords are taken out none is left in it.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/OleDb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units += char16_t(data[i] | (data[i + 1] << 8));
  const CString text(units);
  CString odbc, error, password, again;
  OleDbToOdbc(text, u"FreeTDS", odbc, error);
  const CString rest = OleDbWithoutPassword(text, password);
  OleDbWithoutPassword(rest, again);
  FuzzCheck(again.IsEmpty(), "a password was left in the text");
  return 0;
}
