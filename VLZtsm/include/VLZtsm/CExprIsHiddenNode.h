#pragma once
// The tests "IS HIDDEN", "IS NOT HIDDEN", "IS EMPTY", "IS NOT EMPTY" of a field.
#include "VLZtsm/CExprFieldNode.h"

namespace expression {

class CExprIsHiddenNode : public CExprFieldNode {
public:
  enum EOPerator : int32_t { hoIsHidden = 0, hoIsNotHidden = 1, hoIsEmpty = 2, hoIsNotEmpty = 3 };

  CExprIsHiddenNode(vlx::XObj* field, EOPerator oper) : CExprFieldNode(field), m_oper(oper) {}
  // valueNode must be a field-value node; its field is taken.
  CExprIsHiddenNode(IExprNode* valueNode, EOPerator oper);
  CExprIsHiddenNode(const CExprIsHiddenNode& other) = default;
  CExprIsHiddenNode& operator=(const CExprIsHiddenNode& other) = default;

  EOPerator OPer() const { return m_oper; }

  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etIsHidden; }
  EPriority GetPriority() override { return prCompare; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvBool; }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  CExprIsHiddenNode() = default;

  EOPerator m_oper = hoIsHidden;
};

}  // namespace expression
