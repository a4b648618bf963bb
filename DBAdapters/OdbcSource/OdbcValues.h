#pragma once
// How the ODBC import types its columns and values: the field schema of a column's SQL type, the
// C type it is fetched in, and the engine's value of what was fetched.
#include "platform/CString.h"
#include "platform/Database.h"
#include "platform/Types.h"
#include "vlx/XVariant.h"

namespace odbcvalue {

constexpr LONG kTextSchema = 0x101, kNumberSchema = 0x904, kDateSchema = 0x806;
constexpr short kSqlInteger = 4, kSqlSmallInt = 5;

LONG SchemaOfSqlType(short sqlType);
// Character data, and whatever is fetched as such, comes as wide text.
short FetchTypeOf(short sqlType);
// Texts trimmed; a date outside the years 100 to 9999 stays empty.
XVariant ToXVariant(const CDBVariant& value);
// A value as one part of a full name: texts as read, numbers in decimal, others empty.
CString PartText(const XVariant& value);

}  // namespace odbcvalue
