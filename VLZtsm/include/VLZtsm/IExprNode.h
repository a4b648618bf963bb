#pragma once
// The interface of every node of an expression tree. Nodes are counted and held in XPtrs; a
// parent owns its operands. The expression editor's parser and the report definitions build
// trees with the node classes' public constructors and walk them with their accessors.
#include <string>

#include "VLZtsm/CopyTarget.h"
#include "VLZtsm/ExprTypes.h"
#include "platform/ByteIO.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class XLocaleInfo;

namespace expression {

class IExprNode;
class ICountContext;
class ITypeHolder;
class CExprReader;
using NodePtr = XPtr<IExprNode>;

// Stored-layout selector of Size and Save.
enum ELayout : int { elLayout511 = 0, elLayout600 = 1 };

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
  // The passes that return a replacement leave every other holder of a node unchanged.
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

}  // namespace expression
