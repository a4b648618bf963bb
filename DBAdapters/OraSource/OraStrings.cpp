#include "OraStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_ORA_FILTER, u"Oracle Data Source (*.ora)"},
    {IDS_ORA_SOURCE_IS, u"Source file is \"%s\""},
    {IDS_ORA_UNNAMED, u"Cannot open unnamed source file."},
    {IDS_ORA_NO_CLIENT,
     u"Your Oracle client software is inaccessible.\nPlease insure your Oracle client is installed properly and try again."},
    {IDS_ORA_INIT_FAILED, u"Exception while OCI initialization"},
    {IDS_ORA_CHECK_CLIENT, u"Check Oracle client and OCI installation please"},
    {IDS_ORA_OCI_ERROR, u"\nOCI Error: "},
    {IDS_ORA_HINT, u"\nHint: "},
    {IDS_ORA_CONNECTION_ERROR, u"Database connection error!"},
    {IDS_ORA_CHECK_CONNECT, u"Check [CONNECT] section parameters in the \"%s\" file\nConnection string: \"%s\""},
    {IDS_ORA_PRE_IMPORT_FAILED, u"Couldn't execute pre-import query!"},
    {IDS_ORA_CHECK_PRE_IMPORT, u"Check pre-import query text in the \"%s\" file"},
    {IDS_ORA_FIELDS_QUERY_FAILED, u"Couldn't execute column names query!"},
    {IDS_ORA_CHECK_FIELDS_QUERY, u"Check column names query text in the \"%s\" file"},
    {IDS_ORA_NO_DATA_QUERY, u"Couldn't open file \"%s\" with data import query!"},
    {IDS_ORA_CHECK_DATA_QUERY_KEY, u"Check DataQuery parameter value in the \"%s\" file"},
    {IDS_ORA_FULL_NAME, u"Full Name"},
    {IDS_ORA_DATA_QUERY_FAILED, u"Couldn't execute data import query!"},
    {IDS_ORA_CHECK_DATA_QUERY, u"Check data import query text in the \"%s\" file"},
    {IDS_ORA_ACCESS_RIGHTS, u"Possible access rights problem"},
    {IDS_ORA_ACCESS_RIGHTS_HINT,
     u"Imported data set is invalid, there could possibly be a conflict with your database access rights. Please "
     u"contact your Database Administrator."},
    {IDS_ORA_POST_IMPORT_FAILED, u"Couldn't execute post-import query!"},
    {IDS_ORA_CHECK_POST_IMPORT, u"Check post-import query text in the \"%s\" file"},
    {IDS_ORA_UNEXPECTED, u"Unexpected error"},
    {IDS_ORA_NO_SECTION, u"Can't read [%s] section!\nHint: Check section names in the \"%s\" file."},
    {IDS_ORA_CONFIRM_STATEMENT,
     u"The file \"%s\" may be changed by other users. Run its statement on the database?\n\n%s"},
    {IDS_ORA_STATEMENT_REFUSED, u"The statement of the file \"%s\" was not run: the file may be changed by other users."},
    {IDS_ORA_LOGON_IN_BATCH, u"The source \"%s\" asks for a logon, which a run without a user cannot give."},
};

constinit CResModule g_oraModule("OraSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString OraString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_oraModule.FindString(id, text);
  return text;
}

CString OraString(UINT id, std::initializer_list<CString> arguments) { return FillArguments(OraString(id), arguments); }
