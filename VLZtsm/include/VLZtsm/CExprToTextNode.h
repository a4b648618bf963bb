#pragma once
// "TEXT": the operand's value as text.
#include "VLZtsm/CExprUnaryNode.h"

namespace expression {

class CExprToTextNode : public CExprUnaryNode {
public:
  explicit CExprToTextNode(IExprNode* operand) : CExprUnaryNode(operand) {}
  CExprToTextNode(const CExprToTextNode& other) = default;
  CExprToTextNode& operator=(const CExprToTextNode& other) = default;

  virtual NodePtr GetOper() const { return m_operand; }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etToText; }
  EPriority GetPriority() override { return prToText; }
  NodePtr DeleteNots(bool negate) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvText; }

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  XPtr<CExprUnaryNode> Clone() const override { return XPtr<CExprUnaryNode>(new CExprToTextNode(*this)); }

private:
  friend class IExprNode;
  CExprToTextNode() = default;
};

}  // namespace expression
