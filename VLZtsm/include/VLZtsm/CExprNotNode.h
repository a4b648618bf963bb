#pragma once
// "NOT" of a boolean operand.
#include "VLZtsm/CExprUnaryNode.h"

namespace expression {

class CExprNotNode : public CExprUnaryNode {
public:
  explicit CExprNotNode(IExprNode* operand) : CExprUnaryNode(operand) {}
  CExprNotNode(const CExprNotNode& other) = default;
  CExprNotNode& operator=(const CExprNotNode& other) = default;

  IExprNode* GetOper() const { return m_operand.get(); }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etNot; }
  EPriority GetPriority() override { return prNot; }
  NodePtr DeleteNots(bool negate) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvBool; }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  XPtr<CExprUnaryNode> Clone() const override { return XPtr<CExprUnaryNode>(new CExprNotNode(*this)); }

private:
  friend class IExprNode;
  CExprNotNode() = default;
};

}  // namespace expression
