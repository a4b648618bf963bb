#pragma once
// Member access: the right operand evaluated for the object that the left operand gives.
#include "VLZtsm/CExprPairNode.h"

namespace expression {

class CExprDotNode : public CExprPairNode {
public:
  CExprDotNode(IExprNode* left, IExprNode* right) : CExprPairNode(left, right) {}
  CExprDotNode(const CExprDotNode& other) = default;
  CExprDotNode& operator=(const CExprDotNode& other) = default;

  IExprNode* GetLeft() const { return m_left.get(); }
  IExprNode* GetRight() const { return m_right.get(); }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etDot; }
  EPriority GetPriority() override { return prDot; }
  NodePtr DeleteNots(bool negate) override;
  ERetValueType GetReturnValueType(ITypeHolder* holder) override;

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  XPtr<CExprPairNode> Clone() const override { return XPtr<CExprPairNode>(new CExprDotNode(*this)); }

private:
  friend class IExprNode;
  CExprDotNode() = default;
};

}  // namespace expression
