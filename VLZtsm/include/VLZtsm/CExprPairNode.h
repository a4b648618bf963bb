#pragma once
// The base of the nodes with two operands (logical, binary, dot): the operands, their text form
// around an operator, their stored form and their copy.
#include "VLZtsm/CExprNode.h"

class CExpression;

namespace expression {

class CExprPairNode : public CExprNode {
public:
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  NodePtr Copy(CopyTarget& target) override;

protected:
  CExprPairNode() = default;
  CExprPairNode(IExprNode* left, IExprNode* right) : m_left(left), m_right(right) {}
  CExprPairNode(const CExprPairNode& other) = default;
  CExprPairNode& operator=(const CExprPairNode& other) = default;

  // A new node like this one over the same operands.
  virtual XPtr<CExprPairNode> Clone() const = 0;
  // The operator byte that the stored form keeps after the kind byte; -1 for none.
  virtual int StoredOper() const { return -1; }
  // Takes a stored operator byte; false for a byte that names no operator.
  virtual bool TakeOper(BYTE oper) { (void)oper; return false; }
  bool From(CExprReader& in) override;
  // Left, " ", the operator, " ", right; a right operand of the same priority is parenthesised.
  void ToInfix(std::u16string& text, XLocaleInfo* locale, const WCHAR* oper);

  NodePtr m_left;
  NodePtr m_right;

private:
  friend class ::CExpression;
};

}  // namespace expression
