#pragma once
// A constant value; asText evaluates it as its text.
#include <string>

#include "VLZtsm/CExprNode.h"

namespace expression {

class CExprConstNode : public CExprNode {
public:
  CExprConstNode(const XVariant& value, bool asText) : m_value(value), m_asText(asText) {}
  CExprConstNode(const CExprConstNode& other) = default;
  CExprConstNode& operator=(const CExprConstNode& other) = default;

  XVariant& GetValue() { return m_value; }
  bool IsAsText() const { return m_asText; }

  static ERetValueType VarTypeToValType(uint32_t tag);
  static ERetValueType FieldTypeToValType(int fieldType);
  // The value as text; quoted is the form of the expression language. False for values that
  // have no text form (objects, pairs, unknown tags).
  static bool VarToString(const XVariant& value, std::u16string& text, XLocaleInfo* locale, bool quoted);
  // The truth of a value when constant operands are folded.
  static bool IsTrue(const XVariant& value);

  bool IsEmpty() override;
  bool IsFalse() override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etConst; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder* holder) override;

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  CExprConstNode() = default;

  XVariant m_value;
  bool m_asText = false;
};

}  // namespace expression
