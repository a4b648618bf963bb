// The delimited-text adapter plug-in: its description for the import manager and the step it adds.
#include <cstdint>

#include "CSetupDelimitersWA.h"
#include "TxtStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  static const CString descriptions = TxtString(IDS_TXT_FILTER) + u";" + TxtString(IDS_TXT_CSV_FILTER);
  record->m_nSource = kSourceText;
  record->m_nVersion = 500;
  record->m_strName = u"Zentara txt-Adapter";
  record->m_nIconId = 15220;
  record->m_strDescriptions = descriptions;
  record->m_strExtensions = u".txt;.csv";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 0;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  manager->GetActionList()->AddHead(new CSetupDelimitersWA(manager));
  return true;
}
