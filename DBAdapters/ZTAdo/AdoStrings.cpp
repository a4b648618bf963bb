#include "AdoStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_ADO_UNNAMED, u"Cannot open unnamed source file."},
    {IDS_ADO_SOURCE_IS, u"Source file is \"%s\""},
    {IDS_ADO_SQLSERVER_FILTER, u"SQL Server Data Sources (*.sqlsrv)"},
    {IDS_ADO_NO_SECTION, u"Can't read [%s] section!\nHint: Check section names in the \"%s\" file."},
    {IDS_ADO_OLEDB_FILTER, u"OLE DB Data Sources(*.oledb)"},
    {IDS_ADO_LOGON_IN_BATCH, u"The source \"%s\" asks for a logon, which a run without a user cannot give."},
};

constinit CResModule g_adoModule("ZTAdo", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString AdoString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_adoModule.FindString(id, text);
  return text;
}

CString AdoString(UINT id, std::initializer_list<CString> arguments) { return FillArguments(AdoString(id), arguments); }
