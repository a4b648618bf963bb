#pragma once
// A read filter over bytes already in memory: a reader that can use them where they lie takes
// them without a copy.
#include <span>
#include <vector>

#include "VLZtxx/files/XSerializer.h"

namespace vlx {

class CBytesFilter final : public XReadFilter {
public:
  explicit CBytesFilter(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

  long Peek(const BYTE** buffer) override;
  long Read(void* destination, long count) override;
  XReadBytes* GetSource() override { return nullptr; }

  // Up to `count` of the bytes not yet read, which are read from then on.
  std::span<const BYTE> Take(size_t count);

private:
  std::vector<BYTE> m_bytes;
  size_t m_at = 0;
};

}  // namespace vlx
