// The ZtLiteML adapter plug-in: its description for the import manager, and the whole import
// inside Init.
#include <cstdint>

#include "XmlSource/CXmlSource.h"
#include "XmlStrings.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Adapter");

extern "C" __attribute__((visibility("default"))) int32_t AdapterInfo(CAdapterInfoEx* record) {
  if (!record) return -1;
  record->m_nSource = kSourceXml;
  record->m_nVersion = 500;
  record->m_strName = u"Zentara xml-Adapter";
  record->m_nIconId = 8701;
  record->m_strDescriptions = XmlString(IDS_XML_FILTER);
  record->m_strExtensions = u".xml";
  record->m_nLevel = 50;
  record->m_bVerifyHierarchy = 0;
  record->m_bDatabase = 0;
  record->m_bFieldSetup = 1;
  return 0;
}

extern "C" __attribute__((visibility("default"))) bool Init(CImportManager* manager) {
  if (!manager) return false;
  CXmlSource source(manager);
  return source.OpenSourceFile(manager->GetInputSource()) && source.BuildRecords();
}
