#pragma once
// A named constant of the project ("[$name]") or a level variable ("ABSLEVEL", "RELLEVEL").
#include <string>

#include "VLZtsm/CExprNode.h"
#include "vlx/XChFieldDef.h"

namespace expression {

class CExprVarNode : public CExprNode {
public:
  enum { idAbsLevel = -1, idRelLevel = -2 };

  explicit CExprVarNode(XChConstant* constant);
  CExprVarNode(const std::u16string& name, ERetValueType type);
  CExprVarNode(const CExprVarNode& other) = default;
  CExprVarNode& operator=(const CExprVarNode& other) = default;

  LONG GetId() const { return m_id; }
  XChConstant* GetConstant() const { return m_constant.get(); }
  ERetValueType Type();
  // The name as a value the caller owns: the constant's name, a level variable's keyword, or
  // the empty text for an unbound identifier.
  const WCHAR* Name(std::u16string& name);
  std::u16string Name();

  void Save(CByteWriter& out, int layout) override;
  long Size(int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etVar; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return Type(); }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  CExprVarNode() = default;

  // The constant's current value; empty when the variable is not bound or cannot give one.
  bool ConstantValue(XVariant& value) const;

  XPtr<XChConstant> m_constant;
  LONG m_id = 0;
};

}  // namespace expression
