#pragma once
// A formula as the earliest files and the libraries that read them hand it over: an opaque blob
// whose text a CZtxForm parses. There is no encoder: storing a formula leaves the blob empty.
#include <vector>

#include "platform/Types.h"

class XProject;
class CFormulaStyle;

class CUocfFormula {
public:
  CUocfFormula() = default;
  CUocfFormula(LONG length, const void* data);

  LONG Len() const { return static_cast<LONG>(m_bytes.size()); }
  const BYTE* Ptr() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }

  // A formula of a field the project does not define becomes an empty one with open bounds.
  void GetFormula(XProject* project, CFormulaStyle& formula) const;
  void PutFormula(XProject* project, const CFormulaStyle& formula);

private:
  std::vector<BYTE> m_bytes;
};
