#include "charts/formats/CNumberFields.h"

#include "charts/formats/CDataCached.h"
#include "charts/formats/LocaleCodes.h"

namespace vlx {

namespace {
enum : LONG { kGroupingId = 0x12, kThousandId = 0x23, kDecimalsId = 0x32, kDecimalId = 0x43, kNegativeId = 0x52 };
constexpr uint16_t kLeadingZeroBit = 1;
}  // namespace

void CNumberFields::WriteHead(XAction* writer, LONG flagsId) const {
  const uint16_t stored = static_cast<uint16_t>((flags & ~kLeadingZeroBit) | (leadingZero != 0 ? kLeadingZeroBit : 0));
  writer->VisitValue(flagsId, &stored, 0);
  writer->VisitValue(kGroupingId, &grouping, 0);
  writer->VisitValue(kThousandId, thousand, kSeparatorLength);
  writer->VisitValue(kDecimalsId, &decimals, 0);
  writer->VisitValue(kDecimalId, decimal, kSeparatorLength);
}

void CNumberFields::WriteNegative(XAction* writer) const { writer->VisitValue(kNegativeId, &negative, 0); }

void CNumberFields::WriteLeadingZero(XAction* writer, LONG valueId, DWORD version) const {
  if (version >= kFullLeadingZero && leadingZero > 0) writer->VisitValue(valueId, &leadingZero, 0);
}

bool CNumberFields::ReadHead(LONG valueId, const void* data, LONG length, LONG flagsId) {
  if (valueId == flagsId) {
    uint16_t stored = 0;
    if (!ReadStored(data, stored)) return true;
    flags = static_cast<uint16_t>(stored & ~kLeadingZeroBit);
    leadingZero = (stored & kLeadingZeroBit) ? -1 : 0;
    return true;
  }
  switch (valueId) {
    case kGroupingId: ReadStored(data, grouping); return true;
    case kThousandId: ReadText(thousand, data, length); return true;
    case kDecimalsId: ReadStored(data, decimals); return true;
    case kDecimalId: ReadText(decimal, data, length); return true;
    case kNegativeId: ReadStored(data, negative); return true;
    default: return false;
  }
}

void CNumberFields::LocaleSeparator(WCHAR (&field)[kSeparatorLength], XLocaleInfo* locale, LCTYPE code) {
  std::u16string text;
  if (locale::Text(locale, code, text)) SetFixedText(field, std::u16string_view(text).substr(0, kSeparatorLength - 1));
}

}  // namespace vlx
