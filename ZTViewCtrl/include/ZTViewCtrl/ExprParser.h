#pragma once
// The text form of a condition, as a user types it: field names in square brackets, operators,
// constants, dates, numbers, money amounts and quoted texts, read into an expression tree. One
// scanner serves the parser; the first error ends the read with a code, its message and the
// start of the token where it was found.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtsm/ExprTypes.h"
#include "platform/CString.h"
#include "vlx/XPtr.h"

class XProject;

namespace vlx {
class XObj;
}

// Finds the object that a bracketed name stands for, in place of the project's field definitions.
class IFieldFinder {
public:
  virtual vlx::XObj* FindField(const WCHAR* name) = 0;

protected:
  ~IFieldFinder() = default;
};

struct CExpressionError {
  enum ECode : int {
    ecFieldName = 0,     // 12114
    ecExpression = 1,    // 12115
    ecNoField = 2,       // 12116
    ecBracket = 3,       // 12117
    ecUnexpected = 4,    // 12118
    ecUnclosed = 5,      // an unclosed quote or square bracket: no text
    ecAnyField = 6,      // 12148
    ecTypeMismatch = 7,  // 12149
    ecGroupField = 8,    // 12215
    ecDateFormat = 9,    // 12226
    ecNoText = 10,
  };
  int position = 0;  // the offending token's start
  int code = 0;

  // The message of a code; empty for the codes without one.
  static CString Message(int code);
};

struct VarDescription {
  CString name;
  expression::ERetValueType type = expression::rvNone;
  XPtr<vlx::XObj> object;  // the project's constant; null for LEVEL and added variables
};

class CExprParser {
public:
  // Token kinds.
  enum ETokenKind : int {
    tkOperator = 0,  // operator, keyword, bracket, or the end of the text
    tkField = 1,
    tkAnyField = 2,
    tkText = 3,
    tkNumber = 4,
    tkDate = 5,
    tkBool = 6,
    tkVariable = 7,
    tkMoney = 8,
  };
  // Brackets, NOT and unary minus nested deeper than this are refused rather than read on the stack.
  static constexpr int kMaxDepth = 200;

  // A group condition refuses box fields; noRelativeLevel refuses RELLEVEL.
  CExprParser(bool groupCondition, IFieldFinder* finder, bool noRelativeLevel);

  // Null after an error (GetLastError, GetErrorPosition and GetErrorCode tell it).
  XPtr<CExpression> ReadExpression(CString text, XProject* project);
  void AddVariable(const WCHAR* name, expression::ERetValueType type);
  CString GetLastError() const { return m_error; }
  // Where the last error's token starts (the editor selects from there); -1 without an error.
  int GetErrorPosition() const { return m_errorPosition; }
  int GetErrorCode() const { return m_errorCode; }

  // The date that a date token stands for, as an automation date; false when the calendar refuses
  // it. A dot orders day.month.year, a slash month/day/year.
  static bool DateValue(const CString& token, double& date);

private:
  using NodePtr = expression::NodePtr;

  [[noreturn]] void fail(int code, int position) const;
  [[noreturn]] void fail(int code) const { fail(code, m_tokenStart); }

  // The scanner.
  WCHAR at(int position) const;
  void skipBlanks();
  void nextToken();
  void scanQuoted();
  void scanMoney();
  void scanBracket();
  bool scanDate();
  void scanNumber();
  void scanWord();
  bool isOperator(const WCHAR* spelling) const;
  int operatorCode() const;

  // The grammar, by level: 8 or, 7 and, 6 not, 5 comparison, 4 sum, 3 product, 2 member.
  NodePtr readLevel(int level);
  NodePtr readOr();
  NodePtr readAnd();
  NodePtr readNot();
  NodePtr readBinary(int level);
  NodePtr readMember();
  NodePtr readPrimary();
  NodePtr readField();
  NodePtr readVariable();
  NodePtr readMoney();
  NodePtr readNumber();
  NodePtr readDate();

  vlx::XObj* findField(const CString& name) const;
  void declareProjectVariables();

  bool m_groupCondition;
  IFieldFinder* m_finder;
  bool m_noRelativeLevel;
  XProject* m_project = nullptr;

  CString m_text;
  int m_position = 0;
  int m_tokenStart = 0;
  CString m_token;
  int m_kind = tkOperator;
  XPtr<vlx::XObj> m_tokenObject;
  expression::ERetValueType m_tokenType = expression::rvNone;
  int m_depth = 0;

  std::vector<VarDescription> m_variables;
  std::vector<VarDescription> m_added;
  CString m_error;
  int m_errorPosition = -1;
  int m_errorCode = -1;
};
