#include "ZTViewCtrl/SaveEncodingMgr.h"

#include <algorithm>

bool TSaveEncodingMgr::HasSaveTypes(int fileType) {
  return allTypes || std::find(fileTypes.begin(), fileTypes.end(), fileType) != fileTypes.end();
}

DWORD TSaveEncodingMgr::GetSaveTypes(int fileType) { return HasSaveTypes(fileType) ? 0x3 : 0; }

void TSaveEncodingMgr::GetName(int index, CString& name) {
  if (index == Ansi) name = CFDStrings::GetSaveAnsi();
  if (index == Unicode) name = CFDStrings::GetSaveUnicode();
}
