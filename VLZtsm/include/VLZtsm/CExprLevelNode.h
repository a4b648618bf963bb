#pragma once
// "LEVEL": the level of the counted box.
#include "VLZtsm/CExprNode.h"

namespace expression {

class CExprLevelNode : public CExprNode {
public:
  CExprLevelNode() = default;

  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etLevel; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool) override { return NodePtr(this); }
  NodePtr Copy(CopyTarget&) override { return NodePtr(new CExprLevelNode()); }
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvNumber; }

protected:
  void ToString(std::u16string& text, XLocaleInfo*) override { text += u"LEVEL"; }
};

}  // namespace expression
