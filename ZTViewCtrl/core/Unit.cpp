#include "ZTViewCtrl/Unit.h"

#include <cmath>
#include <vector>

#include "ZTViewCtrl/RegSettings.h"
#include "core/ViewCtrlModule.h"

int CUnit::m_inchPrecision = 2;
int CUnit::m_cmPrecision = 2;
int CUnit::m_picasPrecision = 2;
int CUnit::m_ptPrecision = 1;
int CUnit::m_mmPrecision = 1;

namespace {

constexpr double kTwipsPerUnit[] = {1440.0, 1440.0 / 2.54, 240.0, 20.0, 1440.0 / 25.4};
constexpr UINT kShortNames[] = {12107, 12103, 12104, 12105, 12106};

const std::vector<double>& Steps(int type) {
  static const std::vector<double> steps[] = {
      {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048},
      {1, 5, 10, 50, 100, 500, 1000},
      {1, 2, 6, 12, 24, 48, 96},
      {1, 2, 3, 6, 9, 18, 36, 72, 144, 288, 576},
      {1, 5, 10, 50, 100},
  };
  return steps[type];
}

const std::vector<int>& Divisors(int type) {
  static const std::vector<int> inch{16, 8, 4, 2}, metric{10, 5, 2}, typographic{6, 3, 2};
  return type == 0 ? inch : type == 1 || type == 4 ? metric : typographic;
}

}  // namespace

CUnit::CUnit(int type) : m_type(IsValidType(type) ? type : -1) {}

double CUnit::GetMainUnit() const { return IsUnknown() ? 0 : kTwipsPerUnit[m_type]; }

double CUnit::ConvertFromTwips(int twips) const { return IsUnknown() ? 0 : twips / kTwipsPerUnit[m_type]; }

int CUnit::ConvertToTwips(double value) const { return IsUnknown() ? 0 : int(std::trunc(value * kTwipsPerUnit[m_type])); }

int CUnit::Convert(double& value, int toType) const {
  if (IsUnknown() || !IsValidType(toType)) return 0;
  if (toType != m_type) value *= kTwipsPerUnit[m_type] / kTwipsPerUnit[toType];
  return 1;
}

int CUnit::ConvertBack(double& value, int fromType) const {
  if (IsUnknown() || !IsValidType(fromType)) return 0;
  if (fromType != m_type) value /= kTwipsPerUnit[m_type] / kTwipsPerUnit[fromType];
  return 1;
}

int CUnit::GetSmallestInt(double x) const {
  if (IsUnknown()) return 0;
  for (double step : Steps(m_type)) {
    if (step >= x) return int(step);
  }
  return int(std::ceil(x));
}

int CUnit::GetGreatestDivisor(double x, int count) const {
  if (IsUnknown()) return 0;
  for (int divisor : Divisors(m_type)) {
    if (x / divisor >= count) return divisor;
  }
  return 0;
}

CString CUnit::Round(int type, double value, int flag) { return RoundValue(value, GetPrecision(type), flag); }

int CUnit::GetPrecision(int type) {
  switch (type) {
    case 0:
      return m_inchPrecision;
    case 1:
      return m_cmPrecision;
    case 2:
      return m_picasPrecision;
    case 3:
      return m_ptPrecision;
    case 4:
      return m_mmPrecision;
    default:
      return 2;
  }
}

CString CUnit::GetShortString(int type) const {
  const int which = type == -1 ? m_type : type;
  CString text;
  AfxLoadString(kShortNames[which >= 1 && which <= 4 ? which : 0], text);
  return text;
}

CSize CPageSize::GetTwipsSize() const {
  switch (m_type) {
    case 0:
      return CSize(12240, 15840);
    case 1:
      return CSize(12240, 20160);
    case 2:
    case 4:
      return CSize(11905, 16838);
    case 3:
    case 7:
      return CSize(8419, 11905);
    case 5:
      return CSize(16838, 23810);
    case 6:
      return CSize(m_userWidth, m_userHeight);
    default:
      return CSize(0, 0);
  }
}
