#pragma once
// The block of report definitions a stream keeps for the host: a size record, then pieces. A
// block that arrives exactly whole goes to the host's conversion once; one whose pieces run past
// its size is dropped.
#include <optional>
#include <vector>

#include "platform/Types.h"

class XProject;

namespace ZTX {

class CReportBlock {
public:
  explicit CReportBlock(XProject* project) : m_project(project) {}

  // Starts a block of the size, dropping one still being filled. A size beyond what is left of
  // the stream cannot arrive and starts none.
  void Start(DWORD size, size_t left);
  void Append(const BYTE* data, size_t length);
  void Drop();

private:
  void handOver();

  XProject* m_project;
  std::optional<DWORD> m_size;
  std::vector<BYTE> m_bytes;
};

}  // namespace ZTX
