#pragma once
// The base of the nodes with one operand (not, to text): the operand, its stored form and its copy.
#include "VLZtsm/CExprNode.h"

class CExpression;

namespace expression {

class CExprUnaryNode : public CExprNode {
public:
  long Size(int layout) override { return 1 + m_operand->Size(layout); }
  void Save(CByteWriter& out, int layout) override;
  NodePtr Copy(CopyTarget& target) override;

protected:
  CExprUnaryNode() = default;
  explicit CExprUnaryNode(IExprNode* operand) : m_operand(operand) {}
  CExprUnaryNode(const CExprUnaryNode& other) = default;
  CExprUnaryNode& operator=(const CExprUnaryNode& other) = default;

  // A new node like this one over the same operand.
  virtual XPtr<CExprUnaryNode> Clone() const = 0;
  bool From(CExprReader& in) override;

  NodePtr m_operand;

private:
  friend class ::CExpression;
};

}  // namespace expression
