#pragma once
// A parameter store held in memory that keeps only byte blocks, keyed by (id, index): what the
// byte buffer's tests need. Texts and numbers are not kept and read empty.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "vlx/IPidMgr.h"

class CBinaryPidStore : public IPidMgr {
public:
  using Bytes = std::vector<BYTE>;

  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override {
    auto found = values.find({pid, index});
    if (found == values.end()) return 0;
    if (!buffer) return static_cast<LONG>(found->second.size());
    const LONG count = std::min<LONG>(size, static_cast<LONG>(found->second.size()));
    std::memcpy(buffer, found->second.data(), count);
    return count;
  }
  void PutParamBinary(int pid, LONG size, const void* data, LONG index) override {
    const auto* bytes = static_cast<const BYTE*>(data);
    values[{pid, index}] = Bytes(bytes, bytes + size);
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
  bool IsPidExists(int pid, LONG index) const override { return values.count({pid, index}) != 0; }

  std::map<std::pair<int, LONG>, Bytes> values;
};
