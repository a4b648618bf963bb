#include "SapStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kSapStrings[] = {
    {IDS_SAP_ERRORS, u"There were some errors\nwhile retrieving data"},
    {IDS_SAP_FILTER, u"SAP(HR-OCI) Data Source(*.saphr)"},
    {IDS_SAP_LOG_LINK, u"SAP Transaction Log"},
    {IDS_SAP_XML_LINK, u"SAP XML Response"},
    {IDS_SAP_ASSIST_MISSING,
     u"Zentara 7 could not find the program SapAssist.\nZentara 7 uses SapAssist to connect to the SAP system.  You "
     u"must have a copy of SapAssist in the folder of Zentara 7, %s, that only its owner may change.\n\nPlease contact "
     u"your system administrator if you need assistance installing SapAssist."},
    {IDS_DEFINITION_UNREADABLE, u"The SAP connection file \"%s\" cannot be read."},
};

constinit CResModule g_sapModule("SapSource", kSapStrings, sizeof kSapStrings / sizeof kSapStrings[0]);

}  // namespace

CString SapText(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_sapModule.FindString(id, text);
  return text;
}

CString SapText(UINT id, const CString& argument) { return FillArguments(SapText(id), {argument}); }
