// The stored blocks of a publish job come from project files made elsewhere: the first byte picks
// the block (names and exclusions, the page order, the drag log, the index settings, the print
// information, the page background), the rest is
// its bytes. A block read back and written again reads back as the same block.
#include <cstdint>
#include <map>
#include <vector>

#include "FuzzSupport.h"
#include "PubKit/CChartIndex.h"
#include "PubKit/CContentIterator.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/records/CBackground.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "vlx/IPidMgr.h"

namespace {

// Keeps byte blocks only: what the readers above ask for.
class CBlockStore : public IPidMgr {
public:
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG) const override {
    auto found = blocks.find(pid);
    if (found == blocks.end()) return 0;
    if (!buffer || size == 0) return static_cast<LONG>(found->second.size());
    const size_t count = std::min<size_t>(size, found->second.size());
    std::copy_n(found->second.begin(), count, static_cast<uint8_t*>(buffer));
    return static_cast<LONG>(count);
  }
  void PutParamBinary(int pid, LONG size, const void* data, LONG) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    blocks[pid].assign(bytes, bytes + size);
  }
  CStringA GetParamStringA(int, LONG) override { return {}; }
  void PutParamStringA(int, const char*, LONG) override {}
  CString GetParamStringW(int, LONG) override { return {}; }
  void PutParamStringW(int, const WCHAR*, LONG) override {}
  double GetParamDouble(int, LONG) const override { return 0; }
  void PutParamDouble(int, double, LONG) override {}
  CStringA GetParamValueA(int, LONG) override { return {}; }
  void PutParamValueA(int, const char*, LONG) override {}
  CString GetParamValueW(int, LONG) override { return {}; }
  void PutParamValueW(int, const WCHAR*, LONG) override {}
  LONG GetParamLong(int, LONG) const override { return 0; }
  void PutParamLong(int, LONG, LONG) override {}
  bool GetParamBool(int, LONG) const override { return false; }
  void PutParamBool(int, bool, LONG) override {}
  bool IsPidExists(int pid, LONG) const override { return blocks.count(pid) != 0; }

  std::map<int, std::vector<uint8_t>> blocks;
};

template <class Reader>
void RoundTrip(int pid, const uint8_t* data, size_t size, Reader read) {
  CBlockStore first;
  first.blocks[pid].assign(data, data + size);
  read(first);
  CBlockStore second;
  second.blocks = first.blocks;
  read(second);
  FuzzCheck(second.blocks == first.blocks, "a block written again reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 6;
  ++data, --size;
  if (kind == 0 || kind == 1) {
    RoundTrip(kind == 0 ? pubparam::NamesAndExclusions : pubparam::PageOrder, data, size, [](CBlockStore& store) {
      CPubDocStructure job(nullptr);
      job.SetPidManager(&store);
      job.Load();
      job.Save();
    });
  } else if (kind == 2) {
    RoundTrip(pubparam::DragLog, data, size, [](CBlockStore& store) {
      CContentIterator content(nullptr);
      content.Load(&store);
      content.Save(&store);
    });
  } else if (kind == 4) {
    RoundTrip(pubparam::PrintInfo, data, size, [](CBlockStore& store) {
      CPubDocStructure job(nullptr);
      job.SetPidManager(&store);
      CZTPrintInfo info;
      if (job.LoadPrintInfo(info)) job.SavePrintInfo(info);
    });
  } else if (kind == 5) {
    RoundTrip(pubparam::Background, data, size, [](CBlockStore& store) {
      CPubDocStructure job(nullptr);
      job.SetPidManager(&store);
      CBackground background;
      if (job.LoadBackground(pubparam::Background, background)) job.SaveBackground(pubparam::Background, background);
    });
  } else {
    RoundTrip(pubparam::IndexBlock, data, size, [](CBlockStore& store) {
      CChartIndex index(nullptr);
      index.Load(&store);
      index.Save(&store);
    });
  }
  return 0;
}
