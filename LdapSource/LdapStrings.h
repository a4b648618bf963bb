#pragma once
// The texts of the LDAP adapter, by their string-table ids.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_LDAP_FILTER = 6001,
  IDS_LDAP_SETTINGS_FAILED = 6002,
  IDS_LDAP_AUTHENTICATING = 6007,
  IDS_LDAP_FETCHING = 6008,
  IDS_LDAP_LOGON_IN_BATCH = 6020,
  IDS_LDAP_EMPTY_PASSWORD = 6021,
  IDS_LDAP_NO_ANSWER = 6022,
  IDS_LDAP_PLAIN_BIND = 6023,
};

CString LdapString(UINT id);
// The text with its "%s" filled in order.
CString LdapString(UINT id, std::initializer_list<CString> arguments);
