#pragma once
// A save filter that collects the bytes in memory, for a copy written inside another file.
#include <utility>
#include <vector>

#include "VLZtxx/files/XSerializer.h"

namespace vlx {

class CBufferSaveFilter final : public XSaveFilter, public CObj {
public:
  explicit CBufferSaveFilter(XObj* project) : m_project(project) {}

  bool EnumChoices(int, XIterator** choices) override;
  XObj* GetProject() override { return m_project; }
  int Write(const void* data, long count) override;

  const std::vector<BYTE>& Bytes() const { return m_bytes; }
  // The bytes collected, leaving none: the copy inside another file takes them without a copy.
  std::vector<BYTE> TakeBytes() { return std::move(m_bytes); }

private:
  XObj* const m_project;
  std::vector<BYTE> m_bytes;
};

}  // namespace vlx
