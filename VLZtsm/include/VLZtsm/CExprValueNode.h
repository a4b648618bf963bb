#pragma once
// The value of a field of the counted object, or its shown text (asText).
#include "VLZtsm/CExprFieldNode.h"

namespace expression {

class CExprValueNode : public CExprFieldNode {
public:
  explicit CExprValueNode(vlx::XObj* field) : CExprFieldNode(field) {}
  CExprValueNode(const CExprValueNode& other) = default;
  CExprValueNode& operator=(const CExprValueNode& other) = default;

  bool IsAsText() const { return m_asText; }

  NodePtr CorrectTypes(ITypeHolder* holder) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etValue; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool) override { return NodePtr(this); }
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder* holder) override;

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  CExprValueNode() = default;

  bool m_asText = false;
};

}  // namespace expression
