#pragma once
// A field value carried into a field of another type.
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

// The money and the number that stand for no value.
constexpr LONGLONG kEmptyMoney = static_cast<LONGLONG>(0x8000000000000000ULL);
constexpr double kEmptyAmount = 1e16;

// The value as the destination field takes it: a number becomes money (the empty money beyond
// money's range), money a number, and into any type but a picture or a date a value becomes the
// source's text in its format; empty where no conversion fits.
XVariant ConvertForField(const XVariant& source, XChFieldVal* from, XChFieldVal* to);

// The conversion found no value: it gave the empty value, the empty money or the empty number.
inline bool IsEmptyConversion(const XVariant& value) {
  return value.IsEmpty() || (value.Tag() == XVariant::kMoney && value.GetMoney() == kEmptyMoney) ||
         (value.Tag() == XVariant::kNumber && value.GetDouble() == kEmptyAmount);
}
