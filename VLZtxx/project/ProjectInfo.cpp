// The project's information record: protection, kind, version, office count, the current
// hierarchy with its range, and the product text. Previews need the host's drawing service,
// which the engine does not have: the record's preview stays empty.
#include "VLZtxx/files/CProjectFileInfo.h"
#include "project/CProject.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr DWORD kBaseFlags = 14;
constexpr DWORD kProtected = 48;
constexpr DWORD kCurrentVersion = 0x700F2;

LONG CountOffices(XProject& project) {
  LONG count = 0;
  XPtr<XIterator> scenarios;
  project.EnumScenarios(&scenarios);
  XPtr<XObj> element;
  while (scenarios && scenarios->GetNext(&element)) {
    XPtr<XChScenario> scenario(element.get());
    XPtr<XIterator> offices;
    if (scenario) scenario->EnumOffices(&offices);
    if (offices) count += offices->GetSize();
  }
  return count;
}

}  // namespace

void CProject::GetInfo(CProjectFileInfo& info, DWORD mask) {
  info.flags = kBaseFlags | (m_openPassword.IsEmpty() ? static_cast<DWORD>(passwordFlags()) : kProtected);
  // The origin word already carries a template's kind in its high half.
  info.fileType = m_origin;
  const bool isTemplate = GetTemplateKind() != -1;
  if (mask & CProjectFileInfo::kMaskVersion) info.fileVersion = kCurrentVersion;
  if ((mask & CProjectFileInfo::kMaskThirdKey) && !isTemplate) info.key3 = CountOffices(*this);
  if (mask & CProjectFileInfo::kMaskKeys) {
    info.key1 = static_cast<LONG>(m_currentHierarchy & 0xFFFFFFFF);
    info.key2 = static_cast<LONG>(m_currentHierarchy >> 32);
    info.range = m_currentHierarchy == kNoKey64 ? CHierarchyRange{} : m_currentRange;
  }
  info.productName = m_productText;
}

}  // namespace vlx
