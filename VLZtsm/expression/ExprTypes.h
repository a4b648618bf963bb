#pragma once
// The value types, options, callback interfaces and errors that the expression engine and its
// callers share.
#include <map>
#include <string>

#include "platform/Types.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XVariant.h"

class XLocaleInfo;
class XIterator;
class XProperty;

namespace expression {

// The static type of a node's value. Wherever a type is tested for text, rvName counts as rvText.
enum ERetValueType : int32_t {
  rvNone = 0,
  rvBool = 1,
  rvText = 2,
  rvNumber = 3,
  rvDate = 4,
  rvAnyField = 5,
  rvObject = 6,
  rvName = 7,
};

enum ETypeCheckState : int32_t {
  tcOk = 0,
  tcConvert = 1,
  tcError = 2,
};

struct CountOptions {
  bool m_bCaseSensitive = false;  // text comparisons, LIKE and CONTAINS respect case
  bool m_bWholeWord = false;      // CONTAINS matches whole words only
};

// The object an expression is evaluated for (usually one box of a chart).
class ICountContext : public virtual vlx::XObj {
public:
  virtual XLocaleInfo* GetLocaleInfo() = 0;
  virtual bool GetAllFields(XIterator** fields) = 0;
  virtual bool IsFieldHidden(vlx::XObj* field) = 0;
  virtual bool IsFieldEmpty(vlx::XObj* field) = 0;
  virtual bool GetFieldValue(vlx::XObj* field, XVariant& value, int reserved) = 0;
  virtual bool GetFieldShownText(vlx::XObj* field, XVariant& value, int reserved) = 0;
  virtual LONG GetObjectLevel() = 0;
  virtual bool GetVariable(const std::u16string& name, XVariant& value) = 0;

  CountOptions m_options;  // set by CExpression::Count before each evaluation
};

// Answers the field type to assume for a field during checking and repair. Fields are keyed by
// the root (vlx::XObj) of their field definition.
class ITypeHolder {
public:
  virtual bool FindFieldType(vlx::XObj* field, EFieldType& type) = 0;
  virtual bool ReservedQuery(void* first, void* second) = 0;  // never called by the engine

protected:
  ~ITypeHolder() = default;
};

class CFieldTypesMap : public ITypeHolder, public std::map<vlx::XObj*, int32_t> {
public:
  bool FindFieldType(vlx::XObj* field, EFieldType& type) override;
  bool ReservedQuery(void*, void*) override { return false; }
};

// Resolves the identifiers of a stored expression while it loads.
class IFieldDefHolder {
public:
  virtual bool ResolveFieldDef(LONG id, vlx::XObj** field) = 0;
  virtual bool ResolveConstant(LONG id, vlx::XObj** constant) = 0;

protected:
  ~IFieldDefHolder() = default;
};

// A field-like object that is not a project's field definition (the entries of the field dialogs).
class INamed : public virtual vlx::XObj {
public:
  virtual LONG getID() = 0;
  virtual void getName(XVariant& name) = 0;  // a text
  virtual EFieldType GetFieldType(XProperty** property) = 0;
  virtual ERetValueType GetValueType() = 0;
};

// One entry of the change map given to CExpression::ChangeTypes.
class ITypeChange {
public:
  virtual bool IsRemoved() = 0;
  virtual bool GetChangeValue(XVariant& value) = 0;  // false when the recorded value is empty

protected:
  ~ITypeChange() = default;
};

// The engine's errors carry no text: it never shows anything to the user itself.
class CExprExcept {
public:
  virtual const WCHAR* GetErrorText() const { return u""; }
  virtual ~CExprExcept() = default;
};

// A tree or a value that the operation cannot handle.
class CExprGeneralError : public CExprExcept {};

// An evaluation that cannot go on.
class CExprCountExcept : public CExprExcept {
public:
  enum { ceCannotCount = 0, ceUnknownVariable = 2 };
  explicit CExprCountExcept(LONG code = ceCannotCount) : m_nCode(code) {}
  LONG m_nCode;
};

// A read past the end of a stored block, or bytes that cannot be a stored expression.
class CBufferOverflowExcept {};

}  // namespace expression
