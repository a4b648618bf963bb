// The ODBC adapter plug-in: its description for the import manager, and the whole import inside
// Init.
#include <cstdint>

#include "OdbcSource/COdbcSource.h"
#include "OdbcStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  record->m_nSource = kSourceOdbc;
  record->m_nVersion = 500;
  record->m_strName = u"Zentara ODBC Adapter";
  record->m_nIconId = 14001;
  record->m_strDescriptions = OdbcString(IDS_ODBC_FILTER);
  record->m_strExtensions = u".odbc";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 1;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  return RunDatabaseAdapter<COdbcSourceDmShell>(manager);
}
