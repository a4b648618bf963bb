#include "orgdata/formulas/CExpressionOnDemand.h"

#include "VLZtsm/CExpression.h"

namespace vlx {

namespace {

constexpr DWORD kFirst600Version = 0x600F2;

}  // namespace

std::vector<BYTE> CExpressionOnDemand::Bytes(const CExpression& expression, DWORD version) {
  const bool old = static_cast<LONG>(version) < static_cast<LONG>(kFirst600Version);
  std::vector<BYTE> bytes(static_cast<size_t>(old ? expression.Size511() : expression.Size600()));
  BYTE* pos = bytes.data();
  if (old) expression.Save511(pos);
  else expression.Save600(pos);
  return bytes;
}

void CExpressionOnDemand::Deliver(XAction* visitor) {
  if (!m_expression) {
    if (m_kept) visitor->VisitValue(m_valueId, m_kept->data(), static_cast<LONG>(m_kept->size()));
    return;
  }
  const DWORD* version = visitor->GetVersion();
  const std::vector<BYTE> bytes = Bytes(*m_expression, version ? *version : kCurrentFileVersion);
  visitor->VisitValue(m_valueId, bytes.data(), static_cast<LONG>(bytes.size()));
}

}  // namespace vlx
