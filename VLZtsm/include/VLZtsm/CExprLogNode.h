#pragma once
// "AND" and "OR" of two boolean operands; the right one is evaluated only when it decides.
#include "VLZtsm/CExprPairNode.h"

namespace expression {

class CExprLogNode : public CExprPairNode {
public:
  enum EOrAndOper : int32_t { oaOr = 0, oaAnd = 1 };

  CExprLogNode(IExprNode* left, IExprNode* right, EOrAndOper oper) : CExprPairNode(left, right), m_oper(oper) {}
  CExprLogNode(const CExprLogNode& other) = default;
  CExprLogNode& operator=(const CExprLogNode& other) = default;

  NodePtr GetLeft() const { return m_left; }
  NodePtr GetRight() const { return m_right; }
  EOrAndOper GetOper() const { return m_oper; }
  static const WCHAR* GetOprStr(int oper);

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etLogical; }
  EPriority GetPriority() override;
  NodePtr DeleteNots(bool negate) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvBool; }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  XPtr<CExprPairNode> Clone() const override { return XPtr<CExprPairNode>(new CExprLogNode(*this)); }
  int StoredOper() const override { return m_oper; }
  bool TakeOper(BYTE oper) override;

private:
  friend class IExprNode;
  CExprLogNode() = default;

  EOrAndOper m_oper = oaOr;
};

}  // namespace expression
