// The ADO adapter plug-in: one library described twice to the import manager, for SQL Server
// and for OLE DB definitions, and the whole import inside Init.
#include <cstdint>

#include "AdoStrings.h"
#include "ZTAdo/CAdoAdapter.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

namespace {

int32_t Describe(CAdapterInfoEx* record, EAdapterSource kind, const char16_t* name, UINT filter, const char16_t* extension) {
  if (!record) return -1;
  record->m_nSource = kind;
  record->m_nVersion = 500;
  record->m_strName = name;
  record->m_nIconId = 8603;
  record->m_strDescriptions = AdoString(filter);
  record->m_strExtensions = extension;
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 1;
  record->m_bFieldSetup = 1;
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  return Describe(record, kSourceSqlServer, u"Zentara SQL Server Adapter", IDS_ADO_SQLSERVER_FILTER, u".sqlsrv");
}

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfoOleDB(CAdapterInfoEx* record) {
  return Describe(record, kSourceOleDb, u"Zentara OLE DB Adapter", IDS_ADO_OLEDB_FILTER, u".oledb");
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  return RunDatabaseAdapter<CAdoAdapterDmShell>(manager);
}
