// Sub-chart settings records come back from stored settings, in the current form and the older
// ANSI one. The first byte picks the form; the rest is the record. Reading stops at damage, and
// what a read record saves reads back and saves alike.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XProject.h"

namespace {

std::vector<BYTE> Bytes(const CDataBuffer& buffer) {
  std::unique_ptr<BYTE[]> data;
  int length = 0;
  buffer.CopyBuffer(data, length);
  return std::vector<BYTE>(data.get(), data.get() + buffer.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  if (size == 0) return 0;
  XPtr<XProject> project;
  XCreateProject(&project, &host, true, nullptr);
  XPtr<XChSubChart> top;
  if (!project || !project->GetFirstSubChart(&top) || !top) return 0;
  CDataBuffer record;
  record.AppendData(data + 1, static_cast<int>(size - 1));
  CSplitInfo info(top.get());
  if (data[0] % 2) {
    CDataBuffer converted;
    if (!info.ConvertFromA(&record, &converted)) return 0;
    record = converted;
  }
  if (!info.Load(&record)) return 0;
  FuzzCheck(info.m_nBranchCount >= 1 && info.m_nBranchCount <= 99, "branch count out of range");
  CDataBuffer saved;
  FuzzCheck(info.Save(&saved), "a read record did not save");
  CSplitInfo again(top.get());
  FuzzCheck(again.Load(&saved), "a saved record did not read back");
  CDataBuffer resaved;
  again.Save(&resaved);
  FuzzCheck(Bytes(resaved) == Bytes(saved), "a saved record did not read back alike");
  return 0;
}
