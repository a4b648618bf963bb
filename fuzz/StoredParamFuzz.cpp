// Parameter values come back from the settings database as texts: the escaped form of every text
// and the ASCII85 form of byte blocks. Unescaping always ends and undoes escaping; a block is
// decoded within the size it asks for, whatever the stored text.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CString text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<WCHAR>(data[i] | data[i + 1] << 8);
  CString decoded = text;
  XZTDbMgr::PrepareTabString(decoded, true);
  FuzzCheck(decoded.GetLength() <= text.GetLength(), "unescaping made a text longer");
  CString again = text;
  XZTDbMgr::PrepareTabString(again, false);
  XZTDbMgr::PrepareTabString(again, true);
  FuzzCheck(again == text, "a text did not survive escaping");

  CDbPidMgrExt store(nullptr);
  store.PutParamStringW(1015, text, -1);
  const LONG needed = store.GetParamBinary(1015, 0, nullptr, -1);
  FuzzCheck(needed >= 0, "a negative block size");
  std::vector<uint8_t> block(static_cast<size_t>(needed) + 1);
  const LONG written = store.GetParamBinary(1015, static_cast<LONG>(block.size()), block.data(), -1);
  FuzzCheck(written <= needed, "decoding wrote more than its size query");
  return 0;
}
