// The workbook adapter plug-in: its description for the import manager and the step it adds.
#include <cstdint>

#include "CSelectSheetWA.h"
#include "XlsStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  record->m_nSource = kSourceExcel;
  record->m_nVersion = 500;
  record->m_strName = XlsString(IDS_XLS_ADAPTER);
  record->m_nIconId = 3901;
  record->m_strDescriptions = XlsString(IDS_XLS_FILTER);
  record->m_strExtensions = u".xls;.xlsx";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 0;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  manager->GetActionList()->AddHead(new CSelectSheetWA(manager));
  return true;
}
