#pragma once
// The seven shared fields of the number and money format records, each reached by its address.
// The separators are fixed buffers of three characters and a terminator. Unless read-only, reaching a field marks it set in the record's mask.
#include <cstdint>

#include "platform/Types.h"

template <class Record>
class CNumberFormatFields {
public:
  explicit CNumberFormatFields(Record& record) : m_record(record) {}

  int16_t* LeadingZero(bool readOnly = false) { return mark(&m_record.noLeadingZero, 0x10, readOnly); }
  int16_t* TrailingZeros(bool readOnly = false) { return mark(&m_record.trailingZeros, 0x20, readOnly); }
  int16_t* NegativeOrder(bool readOnly = false) { return mark(&m_record.negativeOrder, 0x40, readOnly); }
  int16_t* Grouping(bool readOnly = false) { return mark(&m_record.grouping, 0x01, readOnly); }
  auto* ThousandSep(bool readOnly = false) { return mark(&m_record.thousandSep, 0x02, readOnly); }
  int16_t* NumDigits(bool readOnly = false) { return mark(&m_record.numDigits, 0x04, readOnly); }
  auto* DecimalSep(bool readOnly = false) { return mark(&m_record.decimalSep, 0x08, readOnly); }

private:
  template <class T>
  T* mark(T* field, LONG bit, bool readOnly) {
    if (!readOnly) m_record.members |= bit;
    return field;
  }

  Record& m_record;
};
