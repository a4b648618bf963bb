#pragma once
// The older form of a field formula, read from older project files (kind XP_FORMULA).
#include "VLZtxx/records/CStyleRecord.h"
#include "VLZtxx/records/EFormula6.h"
#include "VLZtxx/records/ExpressionCopy.h"
#include "vlx/XChFieldDef.h"

class CFormulaStyle : public vlx::CStyleRecord<CFormulaStyle, 0xFF> {
public:
  enum EMember : LONG {
    M_FUNCTION = 0x1,
    M_EXCLUDE_EMPTY = 0x2,
    M_EXCLUDE_ZERO = 0x4,
    M_EXPRESSION = 0x8,
    M_NUMBER = 0x10,
    M_IGNORE_SELECTED_GROUP = 0x20,
    M_DUPLICATES = 0x40,
    M_ASSISTANTS = 0x80,
  };

  DWORD duplicates = 0;
  DWORD assistants = 0;
  BYTE ignoreSelectedGroup = 0;
  BYTE excludeEmpty = 0;
  BYTE excludeZero = 0;
  CExpressionPtr expression;
  int32_t function = ef6None;  // one field with the range and the field
  int32_t range = ef6None;
  XPtr<XChFieldDef> fieldRef;  // shared
  DWORD numberKey = 0;  // 0: none; one field with the number and both bounds
  double number = 0.0;
  double lowerBound = 0.0;
  double upperBound = 0.0;

  explicit CFormulaStyle(LONG requested = 0);
  CFormulaStyle(const CFormulaStyle& other);
  CFormulaStyle& operator=(const CFormulaStyle& other);
  ~CFormulaStyle() override;

  static std::span<const vlx::CFieldRule<CFormulaStyle>> Fields();
};
