#include "OdbcValues.h"

#include <cstdio>
#include <string>

#include "platform/OleDate.h"

namespace odbcvalue {
namespace {

XVariant Text(CString text) {
  text.Trim();
  XVariant value;
  value.SetString(text.GetString());
  return value;
}

bool IsLetterDigitOrSpace(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

LONG SchemaOfSqlType(short sqlType) {
  if (sqlType >= 2 && sqlType <= 8) return kNumberSchema;
  if ((sqlType >= 9 && sqlType <= 11) || (sqlType >= 91 && sqlType <= 93)) return kDateSchema;
  return kTextSchema;
}

short FetchTypeOf(short sqlType) {
  const short type = CRecordset::GetDefaultFieldType(sqlType);
  return type == odbctype::kChar ? odbctype::kWideChar : type;
}

XVariant ToXVariant(const CDBVariant& read) {
  XVariant value;
  switch (read.m_dwType) {
    case DBVT_NULL: break;
    case DBVT_BOOL: return Text(read.m_boolVal ? u"1" : u"0");
    case DBVT_UCHAR:
      if (IsLetterDigitOrSpace(read.m_chVal)) return Text(CString(std::u16string(1, char16_t(read.m_chVal))));
      return Text(FromUtf8(std::to_string(read.m_chVal)));
    case DBVT_SHORT: value.SetTag5(read.m_iVal); break;
    case DBVT_LONG: value.SetTag5(read.m_lVal); break;
    case DBVT_SINGLE: value.SetDouble(read.m_fltVal); break;
    case DBVT_DOUBLE: value.SetDouble(read.m_dblVal); break;
    case DBVT_DATE: {
      const DBTIMESTAMP& stamp = read.m_date;
      if (stamp.year < 100 || stamp.year > 9999) break;
      const COleDateParts parts{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
      value.Reset(XVariant::kDate);
      value.SetDouble(PartsToOleDate(parts));
      break;
    }
    case DBVT_STRING: case DBVT_WSTRING: case DBVT_ASTRING: return Text(read.m_strVal);
    case DBVT_BINARY: value.SetBytes(static_cast<DWORD>(read.m_binary.size()), read.m_binary.data()); break;
    default: return Text(u"UNKNOWN TYPE VALUE");
  }
  return value;
}

CString PartText(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kText: return value.GetText();
    case XVariant::kLong: return FromUtf8(std::to_string(value.GetLong()));
    case XVariant::kNumber: {
      char text[32];
      std::snprintf(text, sizeof text, "%g", value.GetDouble());
      return FromUtf8(text);
    }
    default: return {};
  }
}

}  // namespace odbcvalue
