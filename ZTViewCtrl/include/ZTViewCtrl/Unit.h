#pragma once
// Lengths in the unit the user chose, over the twips (1/1440 inch) the data keeps, and the paper
// sizes the page setup offers.
#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"

class CUnit {
public:
  // 0 inch, 1 centimetre, 2 pica, 3 point, 4 millimetre; any other type is the unknown unit (-1).
  explicit CUnit(int type);
  CUnit(const CUnit&) = default;
  CUnit& operator=(const CUnit&) = default;
  virtual ~CUnit() = default;

  static int IsValidType(int type) { return type >= 0 && type <= 4; }
  int GetType() const { return m_type; }
  int IsUnknown() const { return m_type == -1; }
  // Twips per unit; 0 for the unknown unit.
  double GetMainUnit() const;
  double ConvertFromTwips(int twips) const;
  // Truncated toward zero.
  int ConvertToTwips(double value) const;
  // This unit's value into `toType`, and a value of `fromType` into this unit; 0, with the value
  // left, when either unit is unknown.
  int Convert(double& value, int toType) const;
  int ConvertBack(double& value, int fromType) const;
  // The first ruler step of the unit at or above x (x rounded up beyond them); 0 when unknown.
  int GetSmallestInt(double x) const;
  // The greatest subdivision d of the unit with x / d at least `count`; 0 when none.
  int GetGreatestDivisor(double x, int count) const;
  static int GetPrecision(int type);
  int GetPrecision() const { return GetPrecision(m_type); }
  // The value as text with the unit's precision; the flag is RoundValue's digit limit.
  static CString Round(int type, double value, int flag);
  CString Round(double value, int flag) const { return Round(m_type, value, flag); }
  // The unit's short name from the library's strings ("in" for any type but 1 to 4); -1: this unit's.
  CString GetShortString(int type = -1) const;

  static int m_inchPrecision, m_cmPrecision, m_picasPrecision, m_ptPrecision, m_mmPrecision;

private:
  int m_type;
};

class CPageSize {
public:
  explicit CPageSize(int type) : m_type(type) {}
  void SetType(int type) { m_type = type; }
  void SetUserSize(CSize size) { m_userWidth = size.cx, m_userHeight = size.cy; }
  static int CountSizes() { return 8; }
  // Letter, legal, A4, A5, A4, A3, the user's size, A5; 0 x 0 for any other type.
  CSize GetTwipsSize() const;

private:
  int m_type;
  int m_userWidth = 0;
  int m_userHeight = 0;
};
