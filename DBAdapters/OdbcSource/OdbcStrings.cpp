#include "OdbcStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_ODBC_FILTER, u"ODBC Data Source (*.odbc)"},
    {IDS_ODBC_SOURCE_IS, u"Source file is \"%s\""},
    {IDS_ODBC_UNNAMED, u"Cannot open unnamed source file."},
    {IDS_ODBC_DB_EXCEPTION, u"\nDB Exception: "},
    {IDS_ODBC_HINT, u"\n"},
    {IDS_ODBC_CONNECTION_ERROR, u"Database connection error!"},
    {IDS_ODBC_CHECK_CONNECT, u"Check [CONNECT] section parameters in the \"%s\" file\nConnection string: \"%s\""},
    {IDS_ODBC_PRE_IMPORT_FAILED, u"Couldn't execute pre-import query!"},
    {IDS_ODBC_CHECK_PRE_IMPORT, u"Check pre-import query text in the \"%s\" file"},
    {IDS_ODBC_FIELDS_QUERY_FAILED, u"Couldn't execute column names query!"},
    {IDS_ODBC_CHECK_FIELDS_QUERY, u"Check column names query text in the \"%s\" file"},
    {IDS_ODBC_NO_DATA_QUERY, u"Couldn't open the file \"%s\" with data import query"},
    {IDS_ODBC_CHECK_DATA_QUERY_KEY, u"Check DataQuery parameter value in the \"%s\" file"},
    {IDS_ODBC_FULL_NAME, u"Full Name"},
    {IDS_ODBC_DATA_QUERY_FAILED, u"Couldn't execute data import query!"},
    {IDS_ODBC_CHECK_DATA_QUERY, u"Check data import query text in the \"%s\" file"},
    {IDS_ODBC_ACCESS_RIGHTS, u"Possible access rights problem"},
    {IDS_ODBC_ACCESS_RIGHTS_HINT,
     u"Imported data set is invalid, there could possibly be a conflict with your database access rights. Please "
     u"contact your Database Administrator. "},
    {IDS_ODBC_POST_IMPORT_FAILED, u"Couldn't execute post-import query!"},
    {IDS_ODBC_CHECK_POST_IMPORT, u"Check post-import query text in the \"%s\" file"},
    {IDS_ODBC_UNEXPECTED, u"Unexpected error"},
    {IDS_ODBC_NO_SECTION, u"Cannot read [%s] section\nCheck section names in the \"%s\" file."},
    {IDS_ODBC_CONFIRM_STATEMENT,
     u"The file \"%s\" may be changed by other users. Run its statement on the database?\n\n%s"},
    {IDS_ODBC_STATEMENT_REFUSED, u"The statement of the file \"%s\" was not run: the file may be changed by other users."},
    {IDS_ODBC_LOGON_IN_BATCH,
     u"The source \"%s\" asks for a logon, which a run without a user cannot give."},
};

constinit CResModule g_odbcModule("OdbcSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString OdbcString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_odbcModule.FindString(id, text);
  return text;
}

CString OdbcString(UINT id, std::initializer_list<CString> arguments) {
  return FillArguments(OdbcString(id), arguments);
}
