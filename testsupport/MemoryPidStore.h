#pragma once
// A parameter store held in memory: every value is kept as its text or its bytes under (id,
// index), as a database store keeps them, so typed reads convert as there.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vlx/IPidMgr.h"

class CMemoryPidStore : public IPidMgr {
public:
  using Bytes = std::vector<BYTE>;

  CStringA GetParamStringA(int pid, LONG index) override { return CStringA(Narrow(Text(pid, index)).c_str()); }
  void PutParamStringA(int pid, const char* value, LONG index) override {
    if (!value) return Remove(pid, index);
    std::u16string wide;
    for (const char* c = value; *c; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
    texts[{pid, index}] = wide;
  }
  CString GetParamStringW(int pid, LONG index) override { return CString(Text(pid, index)); }
  void PutParamStringW(int pid, const WCHAR* value, LONG index) override {
    if (!value) return Remove(pid, index);
    texts[{pid, index}] = value;
  }
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override {
    auto found = blocks.find({pid, index});
    if (found == blocks.end()) return 0;
    if (!buffer || size == 0) return static_cast<LONG>(found->second.size());
    const LONG count = std::min<LONG>(size, static_cast<LONG>(found->second.size()));
    std::memcpy(buffer, found->second.data(), count);
    return count;
  }
  void PutParamBinary(int pid, LONG size, const void* data, LONG index) override {
    const auto* bytes = static_cast<const BYTE*>(data);
    blocks[{pid, index}] = Bytes(bytes, bytes + size);
  }
  double GetParamDouble(int pid, LONG index) const override { return std::stod("0" + Narrow(Text(pid, index))); }
  void PutParamDouble(int pid, double value, LONG index) override { PutNumber(pid, std::to_string(value), index); }
  CStringA GetParamValueA(int pid, LONG index) override { return GetParamStringA(pid, index); }
  void PutParamValueA(int pid, const char* value, LONG index) override { PutParamStringA(pid, value, index); }
  CString GetParamValueW(int pid, LONG index) override { return GetParamStringW(pid, index); }
  void PutParamValueW(int pid, const WCHAR* value, LONG index) override { PutParamStringW(pid, value, index); }
  LONG GetParamLong(int pid, LONG index) const override {
    const std::string text = Narrow(Text(pid, index));
    return text.empty() ? 0 : static_cast<LONG>(std::stol(text));
  }
  void PutParamLong(int pid, LONG value, LONG index) override { PutNumber(pid, std::to_string(value), index); }
  bool GetParamBool(int pid, LONG index) const override { return GetParamLong(pid, index) != 0; }
  void PutParamBool(int pid, bool value, LONG index) override { PutParamLong(pid, value ? 1 : 0, index); }
  bool IsPidExists(int pid, LONG index) const override {
    return texts.count({pid, index}) != 0 || blocks.count({pid, index}) != 0;
  }

  std::map<std::pair<int, LONG>, std::u16string> texts;
  std::map<std::pair<int, LONG>, Bytes> blocks;

private:
  std::u16string Text(int pid, LONG index) const {
    auto found = texts.find({pid, index});
    return found == texts.end() ? std::u16string() : found->second;
  }
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
  void PutNumber(int pid, const std::string& text, LONG index) { texts[{pid, index}] = std::u16string(text.begin(), text.end()); }
  void Remove(int pid, LONG index) {
    texts.erase({pid, index});
    blocks.erase({pid, index});
  }
};
