#pragma once
// The conversions between the record stream's 8-bit texts and 1/144-inch integers and the
// engine's wide texts and inch doubles, for the writer of the earliest layout and its reader.
#include <string>

#include "VLZtxx/records/CDoubleRect.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "platform/Types.h"

class CTextStyle;
class CAmountStyle;
class CMoneyStyle;
class CZtImageStyle;
class CBoxStyle;

namespace ZTX {

// A font description with its face name in 8-bit text.
struct CFontA {
  LONG height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  BYTE italic = 0, underline = 0, strikeOut = 0, charSet = 0;
  BYTE outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  char faceName[32] = {};
};

struct CNumberFmtA {
  UINT digits = 0, leadingZero = 0, grouping = 0;
  std::string decimalSep, thousandSep;
  UINT negativeOrder = 0;
};

struct CCurrencyFmtA : CNumberFmtA {
  UINT positiveOrder = 0;
  std::string currencySymbol;
};

class CRecordConversions {
public:
  static constexpr double kUnitsPerInch = 144.0;

  static CFontA FontToAnsi(const CTextStyle& style, UINT codePage);
  static CNumberFmtA AmountToAnsi(const CAmountStyle& style, UINT codePage);
  static CCurrencyFmtA MoneyToAnsi(const CMoneyStyle& style, UINT codePage);
  // The picture format of record 0x80, the inverse of what the reader makes of it.
  static CPictureStyle PictureFormat(const CZtImageStyle& style);
  static int32_t ToStreamUnits(double inches);
  // A drawing's frame grown by its border and the corners its shape cuts off: the inverse of
  // the reader's inner rectangle.
  static void EnlargeFrame(const CBoxStyle& style, CDoubleRect& rect);
  // The code page of a font character set.
  static UINT CodePageOf(BYTE charSet);
};

}  // namespace ZTX
