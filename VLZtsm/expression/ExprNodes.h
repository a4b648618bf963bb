#pragma once
// The nodes of an expression tree. Every node is counted and held in XPtrs; a parent owns its
// operands. The expression editor's parser and the report definitions build trees with the
// public constructors and walk them with the accessors.
#include <string>

#include "expression/ExprTypes.h"
#include "platform/ByteIO.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"

class CExpression;
class XProject;
class XChConstant;

namespace expression {

class IExprNode;
class CExprReader;
using NodePtr = XPtr<IExprNode>;

// Stored-layout selector of Size and Save.
enum ELayout : int { elLayout511 = 0, elLayout600 = 1 };

// What a copy into another project could not keep: set when a field or a constant was missing
// there, so that the copied rule no longer means what the source meant.
struct CopyTarget {
  XProject* project = nullptr;          // null: the copy stays in the source's project
  IXFieldAssigner* assigner = nullptr;  // required with a project
  bool changedMeaning = false;
};

class IExprNode : public virtual vlx::XObj {
public:
  enum EType : int32_t {
    etLogical = 2,
    etNot = 3,
    etBinary = 4,
    etValue = 5,
    etConst = 6,
    etIsHidden = 7,
    etVar = 8,
    etDot = 9,
    etAnyField = 10,
    etLevel = 11,
    etToText = 12,
  };
  // A smaller priority binds tighter; prExpression is the whole expression.
  enum EPriority : int32_t {
    prToText = 0,
    prOperand = 1,
    prDot = 2,
    prMultiply = 3,
    prAdd = 4,
    prCompare = 5,
    prNot = 6,
    prAnd = 7,
    prOr = 8,
    prExpression = 9,
  };

  virtual ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type);
  virtual NodePtr CorrectTypes(ITypeHolder* holder);
  virtual bool IsEmpty() { return false; }
  virtual bool IsFalse() { return false; }
  virtual long Size(int layout) { (void)layout; return 1; }
  virtual void Save(CByteWriter& out, int layout);
  virtual void Count(ICountContext* context, XVariant& result) = 0;
  virtual EType GetType() = 0;
  virtual EPriority GetPriority() = 0;
  virtual NodePtr DeleteNots(bool negate) = 0;
  virtual NodePtr Copy(CopyTarget& target) = 0;
  virtual ERetValueType GetReturnValueType(ITypeHolder* holder) = 0;

  bool CanConvertToType(ERetValueType type, ITypeHolder* holder);
  NodePtr ConvertToType(ERetValueType type, ITypeHolder* holder);
  void Stringize(std::u16string& text, XLocaleInfo* locale, int outerPriority);
  // Reads one node with its operands; null when the kind byte is no node kind.
  static NodePtr Load(CExprReader& in);
  static bool IsValidPriority(int priority) { return priority >= 0 && priority <= 8; }

protected:
  virtual bool doCanConvertToType(ERetValueType type, ITypeHolder* holder);
  virtual NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder);
  virtual void ToString(std::u16string& text, XLocaleInfo* locale) = 0;
  // Reads the node's own bytes after its kind byte.
  virtual bool From(CExprReader& in) { (void)in; return true; }

  // doConvertToType of another node, for the node classes.
  static NodePtr DoConvert(IExprNode* node, ERetValueType type, ITypeHolder* holder) { return node->doConvertToType(type, holder); }
};

// The value type of a field object under a holder; rvNone when the field counts as gone.
ERetValueType FieldValueType(ITypeHolder* holder, vlx::XObj* field);

// The counted root shared by every node class.
class CExprNode : public IExprNode, public vlx::CObj {};

class CExprLogNode : public CExprNode {
public:
  enum EOrAndOper : int32_t { oaOr = 0, oaAnd = 1 };

  CExprLogNode(IExprNode* left, IExprNode* right, EOrAndOper oper);
  CExprLogNode(const CExprLogNode& other) = default;
  CExprLogNode& operator=(const CExprLogNode& other) = default;

  NodePtr GetLeft() const { return m_left; }
  NodePtr GetRight() const { return m_right; }
  EOrAndOper GetOper() const { return m_oper; }
  static const WCHAR* GetOprStr(int oper) { return oper ? u"AND" : u"OR"; }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etLogical; }
  EPriority GetPriority() override { return m_oper ? prAnd : prOr; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvBool; }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  friend class ::CExpression;
  CExprLogNode() = default;

  NodePtr m_left;
  NodePtr m_right;
  EOrAndOper m_oper = oaOr;
};

class CExprNotNode : public CExprNode {
public:
  explicit CExprNotNode(IExprNode* operand);
  CExprNotNode(const CExprNotNode& other) = default;
  CExprNotNode& operator=(const CExprNotNode& other) = default;

  IExprNode* GetOper() const { return m_operand.get(); }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etNot; }
  EPriority GetPriority() override { return prNot; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvBool; }

protected:
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  friend class ::CExpression;
  CExprNotNode() = default;

  NodePtr m_operand;
};

class CExprBinaryNode : public CExprNode {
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

  CExprBinaryNode(IExprNode* left, IExprNode* right, EBinaryOper oper);
  CExprBinaryNode(const CExprBinaryNode& other) = default;
  CExprBinaryNode& operator=(const CExprBinaryNode& other) = default;

  NodePtr GetLeft() const { return m_left; }
  NodePtr GetRight() const { return m_right; }
  EBinaryOper GetOperation() const { return m_oper; }

  static const WCHAR* GetOprString(int oper);
  static EPriority GetOperPriority(int oper);
  static bool IsValidOper(int oper) { return oper >= opEQ && oper <= opDiv; }
  static bool IsCompare(int oper) { return oper >= opEQ && oper <= opContains; }
  static bool AcceptableTypes(ERetValueType left, ERetValueType right, int oper);
  // The LIKE match of a whole text against a whole pattern ("%", "_", "[...]", no escape).
  static bool Compare(const WCHAR* text, const WCHAR* pattern, bool caseSensitive);
  // Tests one character against the bracket set that starts at pattern; moves pattern past it.
  static bool CompareSymbol(const WCHAR*& pattern, WCHAR ch);
  static bool DoCompare(const std::u16string& left, const std::u16string& right, int oper, const CountOptions& options);

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  bool IsEmpty() override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etBinary; }
  EPriority GetPriority() override { return GetOperPriority(m_oper); }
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
  friend class ::CExpression;
  CExprBinaryNode() = default;

  void CountAnyField(ICountContext* context, const XVariant& right, XVariant& result);
  void CountValues(ICountContext* context, XVariant& left, XVariant& right, XVariant& result);

  EBinaryOper m_oper = opEQ;
  NodePtr m_left;
  NodePtr m_right;
};

class CExprDotNode : public CExprNode {
public:
  CExprDotNode(IExprNode* left, IExprNode* right);
  CExprDotNode(const CExprDotNode& other) = default;
  CExprDotNode& operator=(const CExprDotNode& other) = default;

  IExprNode* GetLeft() const { return m_left.get(); }
  IExprNode* GetRight() const { return m_right.get(); }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etDot; }
  EPriority GetPriority() override { return prDot; }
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
  friend class ::CExpression;
  CExprDotNode() = default;

  NodePtr m_left;
  NodePtr m_right;
};

class CExprToTextNode : public CExprNode {
public:
  explicit CExprToTextNode(IExprNode* operand);
  CExprToTextNode(const CExprToTextNode& other) = default;
  CExprToTextNode& operator=(const CExprToTextNode& other) = default;

  virtual NodePtr GetOper() const { return m_operand; }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int layout) override;
  void Save(CByteWriter& out, int layout) override;
  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etToText; }
  EPriority GetPriority() override { return prToText; }
  NodePtr DeleteNots(bool negate) override;
  NodePtr Copy(CopyTarget& target) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvText; }

protected:
  bool doCanConvertToType(ERetValueType type, ITypeHolder* holder) override;
  NodePtr doConvertToType(ERetValueType type, ITypeHolder* holder) override;
  void ToString(std::u16string& text, XLocaleInfo* locale) override;
  bool From(CExprReader& in) override;

private:
  friend class IExprNode;
  friend class ::CExpression;
  CExprToTextNode() = default;

  NodePtr m_operand;
};

// The value of a field of the counted object, or its shown text (asText).
class CExprValueNode : public CExprNode {
public:
  explicit CExprValueNode(vlx::XObj* field);
  CExprValueNode(const CExprValueNode& other) = default;
  CExprValueNode& operator=(const CExprValueNode& other) = default;

  vlx::XObj* GetFieldDef() const { return m_field.get(); }
  void SetFieldDef(vlx::XObj* field) { m_field = field; }
  XChFieldDef* GetHeader() const;
  bool IsAsText() const { return m_asText; }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int) override { return 6; }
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

  XPtr<vlx::XObj> m_field;
  bool m_asText = false;
};

class CExprConstNode : public CExprNode {
public:
  CExprConstNode(const XVariant& value, bool asText);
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

// The tests "IS HIDDEN", "IS NOT HIDDEN", "IS EMPTY", "IS NOT EMPTY" of a field.
class CExprIsHiddenNode : public CExprNode {
public:
  enum EOPerator : int32_t { hoIsHidden = 0, hoIsNotHidden = 1, hoIsEmpty = 2, hoIsNotEmpty = 3 };

  CExprIsHiddenNode(vlx::XObj* field, EOPerator oper);
  // valueNode must be a field-value node; its field is taken.
  CExprIsHiddenNode(IExprNode* valueNode, EOPerator oper);
  CExprIsHiddenNode(const CExprIsHiddenNode& other) = default;
  CExprIsHiddenNode& operator=(const CExprIsHiddenNode& other) = default;

  vlx::XObj* GetFieldDef() const { return m_field.get(); }
  void SetFieldDef(vlx::XObj* field) { m_field = field; }
  XChFieldDef* GetHeader() const;
  EOPerator OPer() const { return m_oper; }

  ETypeCheckState CheckTypes(ITypeHolder* holder, ERetValueType& type) override;
  NodePtr CorrectTypes(ITypeHolder* holder) override;
  long Size(int) override { return 6; }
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

  XPtr<vlx::XObj> m_field;
  EOPerator m_oper = hoIsHidden;
};

// A named constant of the project ("[$name]") or a level variable ("ABSLEVEL", "RELLEVEL").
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

class CExprAnyFieldNode : public CExprNode {
public:
  CExprAnyFieldNode() = default;

  void Count(ICountContext*, XVariant&) override {}
  EType GetType() override { return etAnyField; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool) override { return NodePtr(this); }
  NodePtr Copy(CopyTarget&) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvAnyField; }

protected:
  void ToString(std::u16string& text, XLocaleInfo*) override { text += u"ANYFIELD"; }
};

class CExprLevelNode : public CExprNode {
public:
  CExprLevelNode() = default;

  void Count(ICountContext* context, XVariant& result) override;
  EType GetType() override { return etLevel; }
  EPriority GetPriority() override { return prOperand; }
  NodePtr DeleteNots(bool) override { return NodePtr(this); }
  NodePtr Copy(CopyTarget&) override;
  ERetValueType GetReturnValueType(ITypeHolder*) override { return rvNumber; }

protected:
  void ToString(std::u16string& text, XLocaleInfo*) override { text += u"LEVEL"; }
};

// Constant nodes not marked as text, as the engine makes them in place of other nodes.
NodePtr NewConstant(const XVariant& value);
NodePtr NewBoolConstant(bool value);

}  // namespace expression
