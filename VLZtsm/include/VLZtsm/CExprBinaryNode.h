#pragma once
// A comparison, text match or arithmetic of two operands.
#include <string>

#include "VLZtsm/CExprPairNode.h"
#include "VLZtsm/CountOptions.h"

namespace expression {

class CExprBinaryNode : public CExprPairNode {
public:
  enum EBinaryOper : int32_t {
    opEQ = 0,
    opNE = 1,
    opLE = 2,
    opLT = 3,
    opGE = 4,
    opGT = 5,
    opLike = 6,
    opNotLike = 7,
    opContains = 8,
    opAdd = 9,
    opSub = 10,
    opMul = 11,
    opDiv = 12,
  };

  CExprBinaryNode(IExprNode* left, IExprNode* right, EBinaryOper oper) : CExprPairNode(left, right), m_oper(oper) {}
  CExprBinaryNode(const CExprBinaryNode& other) = default;
  CExprBinaryNode& operator=(const CExprBinaryNode& other) = default;

  NodePtr GetLeft() const { return m_left; }
  NodePtr GetRight() const { return m_right; }
  EBinaryOper GetOperation() const { return m_oper; }

  static const WCHAR* GetOprString(int oper);
  static EPriority GetOperPriority(int oper);
  static bool IsValidOper(int oper);
  static bool IsCompare(int oper);
  static bool AcceptableTypes(ERetValueType left, ERetValueType right, int oper);
  // The LIKE match of a whole text against a whole pattern ("%", "_", "[...]", no escape).
  static bool Compare(const WCHAR* text, const WCHAR* pattern, bool caseSensitive);
  // Tests one character against the bracket set that starts at pattern; moves pattern past it.
  static bool CompareSymbol(const WCHAR*& pattern, WCHAR ch);
  static bool DoCompare(const std::u16string& left, const std::u16string& right, int oper, const CountOptions& options);

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  bool IsEmpty() override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etBinary; }
  EPriority GetPriority() override { return GetOperPriority(m_oper); }
  NodePtr DeleteNots(bool negate) override;
  ERetValueType GetReturnValueType(ITypeHolder* holder) override;

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  XPtr<CExprPairNode> Clone() const override { return XPtr<CExprPairNode>(new CExprBinaryNode(*this)); }
  int StoredOper() const override { return m_oper; }
  bool TakeOper(BYTE oper) override;

private:
  friend class IExprNode;
  CExprBinaryNode() = default;

  // CorrectTypes on a node that nothing else holds.
  NodePtr Repair(ITypeHolder* holder);
  void CountAnyField(ICountContext* context, const XVariant& right, XVariant& result);
  void CountValues(ICountContext* context, XVariant& left, XVariant& right, XVariant& result);

  EBinaryOper m_oper = opEQ;
};

}  // namespace expression
