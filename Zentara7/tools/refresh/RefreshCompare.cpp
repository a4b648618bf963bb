#include "tools/refresh/RefreshCompare.h"

#include "VLZtxx/ObjectValues.h"
#include "platform/CString.h"
#include "platform/Currency.h"
#include "tools/deltareports/ReportTexts.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XLocaleInfo.h"

namespace Refresh {

namespace {

constexpr LONG kPercentMoneySchema = 0x20B03;

struct TValues {
  XVariant target, source;
};

TValues Read(XChFieldVal* target, XChFieldVal* source) {
  TValues values;
  XObjectGetValue(target, values.target);
  XObjectGetValue(source, values.source);
  return values;
}

ECompareResult Converted(const XVariant& target, const XVariant& out) {
  return out == target ? crEqualConverted : crDifferentConverted;
}

ECompareResult CompareSameType(XChFieldVal* target, XChFieldVal* source, XLocaleInfo*, XVariant&) {
  const TValues values = Read(target, source);
  return values.target == values.source ? crEqual : crDifferent;
}

// An amount beyond the money range is refused rather than stored as the smallest money value.
ECompareResult CompareAmountToMoney(XChFieldVal* target, XChFieldVal* source, XLocaleInfo*, XVariant& out) {
  const TValues values = Read(target, source);
  out.Reset();
  if (!values.source.IsEmpty()) {
    CY money = 0;
    if (!CurrencyFromDouble(values.source.GetDouble(), money)) return crOutOfRange;
    out.SetMoney(money);
  }
  return Converted(values.target, out);
}

ECompareResult CompareMoneyToAmount(XChFieldVal* target, XChFieldVal* source, XLocaleInfo*, XVariant& out) {
  const TValues values = Read(target, source);
  out.Reset();
  if (!values.source.IsEmpty()) out.SetDouble(CurrencyToDouble(values.source.GetMoney()));
  return Converted(values.target, out);
}

ECompareResult CompareNumberToText(XChFieldVal* target, XChFieldVal* source, XLocaleInfo*, XVariant& out) {
  CString text;
  DeltaReports::GetFieldValueText(source, text, false);
  out.SetString(text.GetString());
  XVariant value;
  XObjectGetValue(target, value);
  return Converted(value, out);
}

ECompareResult CompareTextToMoney(XChFieldVal* target, XChFieldVal* source, XLocaleInfo* locale, XVariant& out) {
  const TValues values = Read(target, source);
  out.Reset();
  CY money = 0;
  const bool parsed = locale && (target->GetSchema() == kPercentMoneySchema
                                     ? locale->ParsePercent(values.source.GetText(), money)
                                     : locale->ParseMoney(values.source.GetText(), money, nullptr));
  if (!parsed) return crDifferentConverted;
  out.SetMoney(money);
  return Converted(values.target, out);
}

ECompareResult CompareTextToAmount(XChFieldVal* target, XChFieldVal* source, XLocaleInfo* locale, XVariant& out) {
  const TValues values = Read(target, source);
  out.Reset();
  double amount = 0;
  if (!locale || !locale->ParseAmount(values.source.GetText(), amount, nullptr)) return crDifferentConverted;
  out.SetDouble(amount);
  return Converted(values.target, out);
}

// Two pictures are the same when they name the same file or address exactly, or store the same
// bytes; a picture against no picture differs.
ECompareResult ComparePictures(XChFieldVal* target, XChFieldVal* source, XLocaleInfo*, XVariant&) {
  const TValues values = Read(target, source);
  auto* to = dynamic_cast<vlxpu::IPUPicture*>(values.target.GetObject());
  auto* from = dynamic_cast<vlxpu::IPUPicture*>(values.source.GetObject());
  if (!to || !from) return crDifferent;
  const BYTE kind = to->GetKind();
  if (kind != from->GetKind()) return crDifferent;
  switch (kind) {
    case 0: return crEqual;
    case 1:
    case 2: return to->GetSourceText().str() == from->GetSourceText().str() ? crEqual : crDifferent;
    case 3: return to->GetStoredBytes() == from->GetStoredBytes() ? crEqual : crDifferent;
    default: return crDifferent;
  }
}

using TComparer = ECompareResult (*)(XChFieldVal*, XChFieldVal*, XLocaleInfo*, XVariant&);

// Target type down, source type across, both from 1.
constexpr TComparer kComparers[6][6] = {
    {CompareSameType, CompareSameType, CompareNumberToText, CompareNumberToText, nullptr, nullptr},
    {CompareSameType, CompareSameType, nullptr, nullptr, nullptr, nullptr},
    {CompareTextToMoney, nullptr, CompareSameType, CompareAmountToMoney, nullptr, nullptr},
    {CompareTextToAmount, nullptr, CompareMoneyToAmount, CompareSameType, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, ComparePictures, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, CompareSameType},
};

}  // namespace

ECompareResult CompareFieldValues(XChFieldVal* target, XChFieldVal* source, XLocaleInfo* locale, XVariant& out) {
  if (!target || !source) return crNoComparer;
  const int row = target->GetType() - 1, column = source->GetType() - 1;
  if (row < 0 || row >= 6 || column < 0 || column >= 6 || !kComparers[row][column]) return crNoComparer;
  return kComparers[row][column](target, source, locale, out);
}

}  // namespace Refresh
