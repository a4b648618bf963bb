#pragma once
// "ANYFIELD": any field of the box, as the left operand of a comparison.
#include "VLZtsm/CExprNode.h"

namespace expression {

class CExprAnyFieldNode : public CExprNode {
public:
  CExprAnyFieldNode() = default;

  void Count(ICountContext*, XVariant&) override {}
  EType GetType() override { return etAnyField; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool) override { return NodePtr(this); }
  NodePtr Copy(CopyTarget&) override { return NodePtr(new CExprAnyFieldNode()); }
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvAnyField; }

protected:
  void ToString(std::u16string& text, XLocaleInfo*) override { text += u"ANYFIELD"; }
};

}  // namespace expression
