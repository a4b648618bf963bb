// The SAP HR adapter plug-in: its description for the import manager, and the whole import (or
// connection test) inside Init, through SapAssist in the program's folder.
#include <cstdint>

#include "SapSource/CSapImport.h"
#include "SapStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

namespace {

constexpr LONG kSourceReadPid = 1167;

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  record->m_nSource = kSourceSapHr;
  record->m_nVersion = 500;
  record->m_strName = u"Zentara SAP(HR-OCI) Adapter";
  record->m_nIconId = 21504;
  record->m_strDescriptions = SapText(IDS_SAP_FILTER);
  record->m_strExtensions = u".saphr";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 1;
  record->m_bDatabase = 1;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  const bool testOnly = manager->IsPidExists(CSapImport::kTestOnlyPid, -1) && manager->GetParamLong(CSapImport::kTestOnlyPid, -1) != 0;
  CSapImport run(manager, testOnly);
  if (!run.Run(GetProgramFolder())) return false;
  manager->PutParamBool(kSourceReadPid, true, -1);
  return true;
}
