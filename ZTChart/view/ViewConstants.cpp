// The view's help for the constants editor: the project's constants, and a constant's value
// converted between text, number and date as the host's locale writes and reads them.
#include <cmath>
#include <string>

#include "ZTChart/view/CZTView.h"
#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

// The locale writes and reads numbers and dates; a value of another type has no text.
std::u16string TextOf(XLocaleInfo& locale, const XVariant& value) {
  std::u16string text;
  if (value.Tag() == XVariant::kText) {
    text = value.GetText();
  } else if (value.Tag() == XVariant::kNumber) {
    locale.FormatAmount(text, value.GetDouble(), nullptr);
  } else if (value.Tag() == XVariant::kDate) {
    locale.FormatDate(text, value.GetDouble(), nullptr, nullptr);
  }
  return text;
}

void SetNumber(XVariant& value, XVariant::ETag tag, double number) {
  value.Reset(tag);
  value.SetDouble(number);
}

// Whole days from date 0.0, after rounding to the nearest second.
double WholeDays(double date) { return std::trunc(std::round(date * 86400.0) / 86400.0); }

}  // namespace

bool CZTView::getConstants(XIterator** constants) {
  XProject* project = GetXProject();
  if (!project) {
    if (constants) *constants = nullptr;
    return false;
  }
  project->EnumConstants(constants);
  XIFHolder* holder = project->GetIFHolder();
  XBacking* backing = holder ? holder->getBacking() : nullptr;
  return backing && backing->GetAppKind() == 0;
}

bool CZTView::cvtValue(XVariant& value, int type) {
  if (value.Tag() == DWORD(type)) return true;
  XProject* project = GetXProject();
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
  if (locale && (type == XVariant::kText || type == XVariant::kNumber || type == XVariant::kDate)) {
    const std::u16string text = TextOf(*locale, value);
    double number = 0.0, date = 0.0;
    if (type == XVariant::kText) {
      value.SetString(text.c_str());
      return true;
    }
    if (locale->ParseAmount(text.c_str(), number, nullptr)) {
      if (type == XVariant::kNumber) SetNumber(value, XVariant::kNumber, number);
      else SetNumber(value, XVariant::kDate, std::trunc(number + 1));
      return true;
    }
    if (locale->ParseDate(text.c_str(), date)) {
      if (type == XVariant::kNumber) SetNumber(value, XVariant::kNumber, WholeDays(date) - 1);
      else SetNumber(value, XVariant::kDate, date);
      return true;
    }
  }
  value.Reset();
  return false;
}
