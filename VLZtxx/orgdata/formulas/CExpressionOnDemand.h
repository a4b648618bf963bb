#pragma once
// Writes an expression as one stored value, in the layout of the visitor's file version.
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XPtr.h"

class CExpression;

namespace vlx {

class CExpressionOnDemand : public XAction::XOnDmnd {
public:
  // Without an expression the kept bytes are written as they stand.
  CExpressionOnDemand(LONG valueId, const CExpression* expression, const std::vector<BYTE>* kept = nullptr)
      : m_valueId(valueId), m_expression(expression), m_kept(kept) {}

  void Deliver(XAction* visitor) override;

  // The bytes of the expression in the layout of the file version.
  static std::vector<BYTE> Bytes(const CExpression& expression, DWORD version);

private:
  LONG m_valueId;
  const CExpression* m_expression;
  const std::vector<BYTE>* m_kept;
};

}  // namespace vlx
