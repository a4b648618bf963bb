#pragma once
// A background of the stream's background table: its blob arrives in pieces and is decoded the
// first time the background is asked for.
#include <optional>
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "platform/Types.h"

class XProject;

namespace ZTX {

class CBackgroundEntry {
public:
  explicit CBackgroundEntry(DWORD size) : m_size(size) {}

  void Append(const BYTE* data, size_t length);
  // A blob that did not arrive whole counts as absent: a white fill.
  const CBackground& Get(XProject* project);

private:
  DWORD m_size;
  std::vector<BYTE> m_bytes;
  bool m_overrun = false;
  std::optional<CBackground> m_decoded;
};

}  // namespace ZTX
