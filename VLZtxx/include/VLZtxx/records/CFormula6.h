#pragma once
// The formula of a calculated field (kind XP_FORMULA6).
#include <utility>
#include <vector>

#include "VLZtxx/records/CStyleRecord.h"
#include "VLZtxx/records/EFormula6.h"
#include "VLZtxx/records/ExpressionCopy.h"
#include "vlx/XValueMap.h"
#include "vlx/XVariant.h"

class CFormula6 : public vlx::CStyleRecord<CFormula6, 0x3FF> {
public:
  enum EMember : LONG {
    M_DUPLICATES = 0x1,
    M_ASSISTANTS = 0x2,
    M_IGNORE_SELECTED_GROUP = 0x4,
    M_EXCLUDE_EMPTY = 0x8,
    M_EXCLUDE_ZERO = 0x10,
    M_EXPRESSION = 0x20,
    M_FUNCTION = 0x40,
    M_BOUNDS = 0x80,
    M_ROUND = 0x100,
    M_VALUE_MAP = 0x200,
  };

  DWORD duplicates = 0;  // 0 included, 1 excluded, 2 allocated
  DWORD assistants = 0;  // 0 included, 1 excluded, 2 only assistants
  BYTE ignoreSelectedGroup = 0;
  BYTE excludeEmpty = 0;
  BYTE excludeZero = 0;
  BYTE hasExpression = 0;  // one field with the expression
  CExpressionPtr expression;
  int32_t function = ef6None;  // one field with the range and the arguments
  int32_t range = ef6None;
  std::vector<std::pair<LONG, XVariant>> arguments;  // key and value, in order
  CDeepPtr<XValueMap> valueMap;
  double lowerBound = 0.0;  // one field with the upper bound
  double upperBound = 0.0;
  DWORD roundMode = 0;  // 0 none, 1 up, 2 down; one field with the digits
  DWORD roundDigits = 0;

  explicit CFormula6(LONG requested = 0);
  CFormula6(const CFormula6& other);
  CFormula6& operator=(const CFormula6& other);
  ~CFormula6() override;

  // The bounds of an open range.
  static constexpr double kOpenLower = -1.7976931348623157e308;
  static constexpr double kOpenUpper = 1.7976931348623157e308;

  static std::span<const vlx::CFieldRule<CFormula6>> Fields();
};
