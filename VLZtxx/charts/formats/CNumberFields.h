#pragma once
// The fields that amount and money records share, in their stored order: flags, grouping,
// thousands separator, decimals, decimal separator; then the negative order and the leading-zero
// setting, stored apart by each record.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/FixedText.h"
#include "vlx/XAction.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

class CNumberFields {
public:
  static constexpr LONG kSeparatorLength = 4;
  static constexpr DWORD kFullLeadingZero = 0x700F2;

  uint16_t flags = 0;  // bits 1-2 the trailing-zero mode
  int16_t grouping = 3;
  WCHAR thousand[kSeparatorLength] = {u','};
  int16_t decimals = 0;
  WCHAR decimal[kSeparatorLength] = {u'.'};
  int16_t negative = 2;
  int16_t leadingZero = 0;

  // Fills the asked fields of an amount or money style.
  template <class Style>
  void Fill(Style& style, LONG asked) const {
    if (asked & Style::M_GROUPING) style.grouping = grouping;
    if (asked & Style::M_THOUSAND_SEP) std::copy(std::begin(thousand), std::end(thousand), style.thousandSep);
    if (asked & Style::M_NUM_DIGITS) style.numDigits = decimals;
    if (asked & Style::M_DECIMAL_SEP) std::copy(std::begin(decimal), std::end(decimal), style.decimalSep);
    if (asked & Style::M_NO_LEADING_ZERO) style.noLeadingZero = leadingZero;
    if (asked & Style::M_TRAILING_ZEROS) style.trailingZeros = static_cast<int16_t>((flags >> 1) & 3);
    if (asked & Style::M_NEGATIVE_ORDER) style.negativeOrder = negative;
  }
  template <class Style>
  void Take(const Style& style) {
    flags = static_cast<uint16_t>((style.trailingZeros & 3) * 2);
    grouping = style.grouping;
    takeSeparator(thousand, style.thousandSep);
    decimals = style.numDigits;
    takeSeparator(decimal, style.decimalSep);
    negative = style.negativeOrder;
    leadingZero = style.noLeadingZero;
  }
  template <class Style>
  bool Matches(const Style& style) const {
    return style.grouping == grouping && style.numDigits == decimals && style.negativeOrder == negative &&
           style.noLeadingZero == leadingZero && std::equal(std::begin(thousand), std::end(thousand), style.thousandSep) &&
           std::equal(std::begin(decimal), std::end(decimal), style.decimalSep) &&
           style.trailingZeros == ((flags >> 1) & 3);
  }

  // The flags (bit 0 standing for a leading-zero setting) and the four values after them.
  void WriteHead(XAction* writer, LONG flagsId) const;
  // One of those values, or the negative order; false for any other id.
  bool ReadHead(LONG valueId, const void* data, LONG length, LONG flagsId);
  // The full leading-zero setting, which only current files carry and only when positive.
  void WriteLeadingZero(XAction* writer, LONG valueId, DWORD version) const;
  void WriteNegative(XAction* writer) const;

  // The locale's separator, cut to the field.
  static void LocaleSeparator(WCHAR (&field)[kSeparatorLength], XLocaleInfo* locale, LCTYPE code);
  // Cuts a stored text into a field of N characters, cleared first and always terminated.
  template <size_t N>
  static void ReadText(WCHAR (&field)[N], const void* data, LONG length) {
    std::fill(std::begin(field), std::end(field), u'\0');
    if (!data || length <= 0) return;
    // The last character stays the terminator, whatever the file holds.
    std::memcpy(field, data, sizeof(WCHAR) * std::min<size_t>(N - 1, static_cast<size_t>(length)));
  }

private:
  static void takeSeparator(WCHAR (&field)[kSeparatorLength], const WCHAR (&from)[kSeparatorLength]) {
    std::copy(std::begin(from), std::end(from), field);
    field[kSeparatorLength - 1] = 0;
  }
};

}  // namespace vlx
