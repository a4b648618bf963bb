// The LDAP adapter plug-in: its description for the import manager, and the whole import inside
// Init.
#include <cstdint>

#include "LdapSource/CLdapSource.h"
#include "LdapStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  record->m_nSource = kSourceLdap;
  record->m_nVersion = 500;
  record->m_strName = u"Zentara LDAP Adapter";
  record->m_nIconId = 6005;
  record->m_strDescriptions = LdapString(IDS_LDAP_FILTER);
  record->m_strExtensions = u".ldap";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 0;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  CLdapSource source(manager);
  return source.Logon() && source.Run();
}
