#include "ZT5Wizard/CollaborationSettings.h"

#include <limits>
#include <memory>

#include "ZTChart/elements/chart/CDataBuffer.h"
#include "import/manager/SettingsBlocks.h"
#include "vlx/XProject.h"

namespace {

constexpr BYTE kStoredVersion = 1;

}  // namespace

bool CollaborationSettings::Read(const BYTE* data, size_t length) {
  if (!data || length == 0 || length > size_t(std::numeric_limits<int>::max())) return false;
  CDataBuffer block;
  block.CopyFrom(data, static_cast<int>(length));
  CBlockReader reader(block);
  BYTE version = 0;
  CollaborationSettings read;
  int32_t stored = 0;
  if (!reader.Byte(version) || !reader.Text(read.orgTreeFile) || !reader.Text(read.chartDirectory) ||
      !reader.Text(read.matchField) || !reader.Long(stored))
    return false;
  read.flags = static_cast<DWORD>(stored);
  *this = read;
  return true;
}

std::vector<BYTE> CollaborationSettings::Write() const {
  CDataBuffer block;
  AppendByte(block, kStoredVersion);
  block.AppendString(orgTreeFile.GetString());
  block.AppendString(chartDirectory.GetString());
  block.AppendString(matchField.GetString());
  AppendLong(block, static_cast<int32_t>(flags));
  std::unique_ptr<BYTE[]> bytes;
  int capacity = 0;
  block.CopyBuffer(bytes, capacity);
  return std::vector<BYTE>(bytes.get(), bytes.get() + block.GetSize());
}

bool CollaborationSettings::Load(XProject* project) {
  CDataBuffer block;
  if (!project || !block.LoadData(project, kEntry, -1)) return false;
  std::unique_ptr<BYTE[]> bytes;
  int capacity = 0;
  block.CopyBuffer(bytes, capacity);
  return Read(bytes.get(), size_t(block.GetSize()));
}

void CollaborationSettings::Store(XProject* project) const {
  if (!project) return;
  const std::vector<BYTE> bytes = Write();
  CDataBuffer block;
  block.AppendData(bytes.data(), static_cast<int>(bytes.size()));
  block.SaveData(project, kEntry, -1);
}
