#include "VLZtxx/PositionsList.h"

#include "VLZtxx/utils/DefaultStyles.h"
#include "platform/Currency.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlxutils {

namespace {

enum class EConvert { None, Copy, Format, ParseMoney, ParseNumber, MoneyToNumber, NumberToMoney };

// By source type (rows) and wanted type (columns), 1 to 6: text, name, money, number, picture, date.
constexpr EConvert kConverters[6][6] = {
    {EConvert::Copy, EConvert::Copy, EConvert::ParseMoney, EConvert::ParseNumber, EConvert::None, EConvert::None},
    {EConvert::Copy, EConvert::Copy, EConvert::None, EConvert::None, EConvert::None, EConvert::None},
    {EConvert::Format, EConvert::None, EConvert::Copy, EConvert::MoneyToNumber, EConvert::None, EConvert::None},
    {EConvert::Format, EConvert::None, EConvert::NumberToMoney, EConvert::Copy, EConvert::None, EConvert::None},
    {EConvert::None, EConvert::None, EConvert::None, EConvert::None, EConvert::Copy, EConvert::None},
    {EConvert::None, EConvert::None, EConvert::None, EConvert::None, EConvert::None, EConvert::Copy},
};

XLocaleInfo* LocaleOf(XChFieldVal* value) {
  XProject* project = XGetProject(value);
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getLocaleInfo() : nullptr;
}

void Run(EConvert converter, XChFieldVal* field, const XVariant& value, XLocaleInfo* locale, XVariant& out) {
  switch (converter) {
    case EConvert::Copy: out = value; break;
    case EConvert::Format: {
      out = value;
      XPtr<XChFieldDef> definition;
      if (field->GetFieldDef(&definition) && definition) definition->FormatValue(out);
      break;
    }
    case EConvert::ParseMoney: {
      CY amount = 0;
      if (locale && (locale->ParseMoney(value.GetText(), amount, nullptr) || locale->ParsePercent(value.GetText(), amount)))
        out.SetMoney(amount);
      else out.Reset();
      break;
    }
    case EConvert::ParseNumber: {
      double number = 0;
      if (locale && locale->ParseAmount(value.GetText(), number, nullptr)) out.SetDouble(number);
      else out.Reset();
      break;
    }
    case EConvert::MoneyToNumber: out.SetDouble(CurrencyToDouble(value.GetMoney())); break;
    case EConvert::NumberToMoney: {
      CY amount = 0;
      if (CurrencyFromDouble(value.GetDouble(), amount)) out.SetMoney(amount);
      else out.Reset();
      break;
    }
    case EConvert::None: break;
  }
}

}  // namespace

bool XConvertFieldVal(const XChFieldVal* value, EFieldType type, XLocaleInfo* locale, XVariant& out) {
  auto* field = const_cast<XChFieldVal*>(value);
  const LONG from = field ? field->GetType() : 0;
  if (from < 1 || from > 6 || type < 1 || type > 6) return false;
  const EConvert converter = kConverters[from - 1][type - 1];
  if (converter == EConvert::None) return false;
  XVariant stored;
  if (XPtr<XObject> data(static_cast<vlx::XObj*>(field)); data) data->GetValue(&stored);
  Run(converter, field, stored, locale ? locale : LocaleOf(field), out);
  return true;
}

}  // namespace vlxutils
