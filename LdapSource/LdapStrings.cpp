#include "LdapStrings.h"

#include "platform/ResModule.h"
#include "platform/StringArguments.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_LDAP_FILTER, u"LDAP Data Source (*.ldap)"},
    {IDS_LDAP_SETTINGS_FAILED, u"Unknown exception in CLdapSource::CLdapSource..."},
    {IDS_LDAP_AUTHENTICATING, u"Authenticating Logon to LDAP Server .."},
    {IDS_LDAP_FETCHING, u"Fetching LDAP data ..."},
    {IDS_LDAP_LOGON_IN_BATCH, u"The LDAP source \"%s\" asks for a logon, which a run without a user cannot give."},
    {IDS_LDAP_EMPTY_PASSWORD, u"A logon without a password is refused: the server would take it without checking the user."},
    {IDS_LDAP_NO_ANSWER, u"The LDAP server \"%s\" did not answer in time."},
    {IDS_LDAP_PLAIN_BIND,
     u"The password was not sent to the LDAP server \"%s\": the connection is not encrypted. Use an ldaps:// address or "
     u"starttls=1, or set allowplainbind=1 in the [logon] section of the settings file to send it in the clear."},
};

constinit CResModule g_ldapModule("LdapSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString LdapString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_ldapModule.FindString(id, text);
  return text;
}

CString LdapString(UINT id, std::initializer_list<CString> arguments) {
  return FillArguments(LdapString(id), arguments);
}
