// The field set-up log (parameter 1020) and the merged fields (1135) of a stored import set-up,
// in the wide form and, through the conversion of a refresh, in the narrow form older versions
// wrote. The first byte picks the reader. A record cut short ends the reading without running
// past the block; what was read writes back and reads the same again.
#include <cstdint>
#include <vector>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CSetupRecords.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

void ReadLog(CDataBuffer& block) {
  std::vector<CSetupLogRecord> records, again;
  ReadSetupLog(block, records);
  CDataBuffer written;
  for (const CSetupLogRecord& record : records) AppendSetupLogRecord(written, record);
  FuzzCheck(ReadSetupLog(written, again) && again.size() == records.size(), "a read set-up log did not read back");
}

void ReadMergeList(CDataBuffer& block) {
  std::vector<CMergeRecord> merges, again;
  ReadMerges(block, merges);
  CDataBuffer written;
  WriteMerges(written, merges);
  FuzzCheck(ReadMerges(written, again) && again.size() == merges.size(), "a read merge list did not read back");
}

// A refresh over a chart whose set-up is in the narrow form: its field table starts with a
// narrow code, and the block under test stands as the set-up log or the merges.
void ConvertNarrow(XProject* project, const uint8_t* data, size_t size, int pid) {
  static const uint8_t kNarrowTable[] = {'a', 'u', 'f', 'f', 'f', 't', 0, 1, 0, 0, 0};
  const auto store = [&](int id, const uint8_t* bytes, size_t length) {
    XVariant value;
    value.SetBytes(static_cast<DWORD>(length), bytes);
    project->SetParameterValue(id, 0, value);
  };
  store(1159, kNarrowTable, sizeof kNarrowTable);
  store(pid, data, size);
  CImportManager manager(nullptr);
  manager.SetQuietMode(true);
  CIPInfo info;
  info.m_nTarget = static_cast<EIPTarget>(100);
  manager.SetIPInfo(info);
  manager.Create(project, nullptr, false, false, false);
  project->RemoveParameter(pid, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  static XPtr<XProject> project = [] {
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    XPtr<XChFieldDef> field;
    if (made) made->CreateFieldDef(&field, -1);
    return made;
  }();
  if (!project || size == 0) return 0;
  const uint8_t kind = data[0] % 4;
  CDataBuffer block;
  block.CopyFrom(data + 1, static_cast<int>(size - 1));
  if (kind == 0) ReadLog(block);
  else if (kind == 1) ReadMergeList(block);
  else ConvertNarrow(project.get(), data + 1, size - 1, kind == 2 ? 1020 : 1135);
  return 0;
}
