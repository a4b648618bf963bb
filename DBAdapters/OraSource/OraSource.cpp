// The Oracle adapter plug-in: its description for the import manager, and the whole import inside
// Init.
#include <cstdint>

#include "OraSource/COraSource.h"
#include "OraStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"
#include "platform/ui/Cursor.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  try {
    record->m_nSource = kSourceOracle;
    record->m_nVersion = 500;
    record->m_strName = u"Zentara Oracle Adapter";
    record->m_nIconId = 7001;
    record->m_strDescriptions = OraString(IDS_ORA_FILTER);
    record->m_strExtensions = u".ora";
    record->m_nLevel = 50;
    record->m_bVerifyHierarchy = 1;
    record->m_bDatabase = 1;
    record->m_bFieldSetup = 1;
  } catch (...) {
    return -1;
  }
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  CWaitCursor wait;
  return RunDatabaseAdapter<COraSourceDmShell>(manager);
}
