#pragma once
// Two records of an import set-up that the data-settings step keeps: the log of the user's
// field changes (parameter 1020), which a stored import replays, and the merged fields
// (parameter 1135), which it makes again. Both are repeated to the end of their block.
#include <cstdint>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CDataBuffer;

// The field as it was, and its new type (a type change) or its new name (a rename).
struct CSetupLogRecord {
  int32_t id = -1;
  CString name;
  int32_t schema = 0;
  BYTE typeChange = 0;
  int32_t newSchema = 0x20101;  // a rename leaves the type
  CString newName;
};

// A field made of others: its schema, its name and the fields, in their order.
struct CMergeRecord {
  int32_t schema = 0x101;
  CString name;
  std::vector<LONG> ids;
  LONG field = -1;  // the field made, while the run lasts; not stored
};

// Both readers keep what they read up to a record cut short, and then answer false.
ZT5WIZARD_API bool ReadSetupLog(CDataBuffer& block, std::vector<CSetupLogRecord>& records);
ZT5WIZARD_API void AppendSetupLogRecord(CDataBuffer& block, const CSetupLogRecord& record);
ZT5WIZARD_API bool ReadMerges(CDataBuffer& block, std::vector<CMergeRecord>& merges);
ZT5WIZARD_API void WriteMerges(CDataBuffer& block, const std::vector<CMergeRecord>& merges);
