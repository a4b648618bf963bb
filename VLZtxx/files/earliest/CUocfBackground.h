#pragma once
// A fill as the earliest files store it: an opaque blob of words, two file paths and up to two
// embedded pictures. Converts in both directions between such a blob and a CBackground.
#include <vector>

#include "VLZtxx/records/CBackground.h"
#include "platform/Types.h"

class XProject;

class CUocfBackground {
public:
  CUocfBackground() = default;
  CUocfBackground(LONG length, const void* data);
  CUocfBackground(XProject* project, const CBackground& background) { PutBackground(project, background); }

  LONG BufLen() const { return static_cast<LONG>(m_bytes.size()); }
  const BYTE* BufPtr() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
  BYTE* BufPtr() { return m_bytes.empty() ? nullptr : m_bytes.data(); }

  void PutBackground(XProject* project, const CBackground& background);
  // A blob that is empty or damaged gives a white solid fill.
  void GetBackground(XProject* project, CBackground& background) const;

private:
  std::vector<BYTE> m_bytes;
};
