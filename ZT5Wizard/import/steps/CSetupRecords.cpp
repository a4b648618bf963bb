#include "ZT5Wizard/CSetupRecords.h"

#include "import/manager/SettingsBlocks.h"

bool ReadSetupLog(CDataBuffer& block, std::vector<CSetupLogRecord>& records) {
  CBlockReader reader(block);
  while (reader.Left() > 0) {
    CSetupLogRecord record;
    if (!reader.Long(record.id) || !reader.Text(record.name) || !reader.Long(record.schema) || !reader.Byte(record.typeChange) ||
        !reader.Long(record.newSchema) || !reader.Text(record.newName))
      return false;
    records.push_back(record);
  }
  return true;
}

void AppendSetupLogRecord(CDataBuffer& block, const CSetupLogRecord& record) {
  AppendLong(block, record.id);
  block.AppendString(record.name);
  AppendLong(block, record.schema);
  AppendByte(block, record.typeChange);
  AppendLong(block, record.newSchema);
  block.AppendString(record.newName);
}

bool ReadMerges(CDataBuffer& block, std::vector<CMergeRecord>& merges) {
  CBlockReader reader(block);
  while (reader.Left() > 0) {
    CMergeRecord merge;
    int32_t count = 0;
    if (!reader.Long(merge.schema) || !reader.Text(merge.name) || !reader.Long(count) || count < 0 || count > reader.Left() / 4)
      return false;
    merge.ids.resize(count);
    for (LONG& id : merge.ids) {
      int32_t value = 0;
      reader.Long(value);
      id = value;
    }
    merges.push_back(merge);
  }
  return true;
}

void WriteMerges(CDataBuffer& block, const std::vector<CMergeRecord>& merges) {
  for (const CMergeRecord& merge : merges) {
    AppendLong(block, merge.schema);
    block.AppendString(merge.name);
    AppendLong(block, static_cast<int32_t>(merge.ids.size()));
    for (LONG id : merge.ids) AppendLong(block, id);
  }
}
