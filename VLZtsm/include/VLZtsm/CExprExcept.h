#pragma once
// The errors of the expression engine. They carry no text: the engine never shows anything to
// the user itself.
#include "platform/Types.h"

namespace expression {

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
