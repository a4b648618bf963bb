#include "files/earliest/CRecordConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "files/earliest/ReaderTables.h"
#include "platform/CodePage.h"
#include "platform/FixedText.h"

namespace ZTX {
namespace {

template <size_t N>
std::string narrow(const WCHAR (&text)[N], UINT codePage) {
  CStringA out;
  WideToMultiByte(FixedTextView(text), codePage, out);
  return out.str();
}

template <class Style>
void numberFields(const Style& style, UINT codePage, CNumberFmtA& format, int16_t leadingMark) {
  format.digits = static_cast<UINT>(style.numDigits);
  format.leadingZero = style.noLeadingZero == leadingMark ? 1 : 0;
  format.grouping = static_cast<UINT>(style.grouping);
  format.decimalSep = narrow(style.decimalSep, codePage);
  format.thousandSep = narrow(style.thousandSep, codePage);
  format.negativeOrder = static_cast<UINT>(style.negativeOrder);
}

}  // namespace

CFontA CRecordConversions::FontToAnsi(const CTextStyle& style, UINT codePage) {
  const LOGFONT& font = style.font;
  CFontA out;
  out.height = font.lfHeight, out.width = font.lfWidth, out.escapement = font.lfEscapement;
  out.orientation = font.lfOrientation, out.weight = font.lfWeight;
  out.italic = font.lfItalic, out.underline = font.lfUnderline, out.strikeOut = font.lfStrikeOut;
  out.charSet = font.lfCharSet, out.outPrecision = font.lfOutPrecision, out.clipPrecision = font.lfClipPrecision;
  out.quality = font.lfQuality, out.pitchAndFamily = font.lfPitchAndFamily;
  const std::string face = narrow(font.lfFaceName, codePage);
  std::memcpy(out.faceName, face.data(), std::min(face.size(), sizeof out.faceName));
  return out;
}

CNumberFmtA CRecordConversions::AmountToAnsi(const CAmountStyle& style, UINT codePage) {
  CNumberFmtA format;
  numberFields(style, codePage, format, -1);
  return format;
}

// The money style's leading-zero word is compared with 0xFFFF as a 16-bit word, as it is stored.
CCurrencyFmtA CRecordConversions::MoneyToAnsi(const CMoneyStyle& style, UINT codePage) {
  CCurrencyFmtA format;
  numberFields(style, codePage, format, static_cast<int16_t>(0xFFFF));
  format.positiveOrder = static_cast<UINT>(style.positiveOrder);
  format.currencySymbol = narrow(style.currencySymbol, codePage);
  return format;
}

CPictureStyle CRecordConversions::PictureFormat(const CZtImageStyle& style) {
  CPictureStyle format;
  format.members = 0;
  if (style.members & CZtImageStyle::M_SIZE) {
    if (style.sizeMode == 1) {
      format.placement |= CPictureStyle::F_PERCENT;
      format.targetSize = style.scale;
    } else {
      format.placement &= ~DWORD(CPictureStyle::F_PERCENT);
      format.targetSize = {style.rect.right - style.rect.left, style.rect.bottom - style.rect.top};
    }
    format.members |= CPictureStyle::M_PERCENT | CPictureStyle::M_TARGET_SIZE;
  }
  if (style.members & CZtImageStyle::M_KEEP_ASPECT_RATIO) {
    if (style.keepAspectRatio) format.placement &= ~DWORD(CPictureStyle::F_STRETCHED);
    else format.placement |= CPictureStyle::F_STRETCHED;
    format.members |= CPictureStyle::M_STRETCHED;
  }
  if (style.members & CZtImageStyle::M_ALIGN) {
    format.placement = (format.placement & ~CPictureStyle::kAlignment) | style.align;
    format.members |= CPictureStyle::M_ALIGNMENT;
  }
  if (style.members & ~LONG(0x7F)) format.color = style.background.color;
  return format;
}

int32_t CRecordConversions::ToStreamUnits(double inches) {
  return static_cast<int32_t>(std::floor(inches * kUnitsPerInch + 0.5));
}

void CRecordConversions::EnlargeFrame(const CBoxStyle& style, CDoubleRect& rect) {
  const double side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  double corner = 0.0;
  if (style.shape == SHAPE_ROUND_RECTANGLE) corner = side * 0.41421356237309515 / 4.82842712474619;
  else if (style.shape == SHAPE_OCTAGON) corner = side / 6.0;
  Inflate(rect, corner, corner);
  const double border = BorderPoints(style.style) / 72.0;
  Inflate(rect, border, border);
}

UINT CRecordConversions::CodePageOf(BYTE charSet) { return nsAW::GetCodePage(charSet, nullptr); }

}  // namespace ZTX
