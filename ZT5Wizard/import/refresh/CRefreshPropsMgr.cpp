#include "import/refresh/CRefreshPropsMgr.h"


#include "ZT5Wizard/RefreshInfo.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/RefreshKeyField.h"
#include "platform/ByteIO.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kRefreshOptions = 1204, kOldMappingIndex = 0, kMappingIndex = 8;

CString FieldName(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field) || !field) return CString();
  auto* named = dynamic_cast<XObject*>(field.get());
  return named && named->HasName() ? named->GetName() : CString();
}

}  // namespace

void CRefreshPropsBase::LoadFieldMapping() {
  m_storedMapping.clear();
  XVariant block;
  if (!m_chartProject) return;
  const bool current = m_chartProject->GetParameterValue(kRefreshOptions, kMappingIndex, block);
  if (!current && !m_chartProject->GetParameterValue(kRefreshOptions, kOldMappingIndex, block)) return;
  std::vector<TFieldMapEntry> entries;
  if (block.Tag() != XVariant::kBytes || !ReadFieldMapping(block.GetBytes(), block.GetLength(), current, entries)) return;
  for (TFieldMapEntry& entry : entries) {
    XPtr<XChFieldDef> field;
    if (m_chartProject->GetFieldDef(entry.chartFieldId, &field) && field && IsFieldRefreshable(field.get()))
      m_storedMapping[entry.chartFieldId] = std::move(entry);
  }
}

void CRefreshPropsBase::SaveFieldMapping() {
  if (!m_sourceProject || !m_idMap || !m_chartProject) return;
  std::vector<TFieldMapEntry> entries;
  for (const auto& [chart, target] : m_idMap->entries) {
    XPtr<XChFieldDef> source;
    if (m_sourceProject->GetFieldDef(target.first, &source) && source)
      entries.push_back({FieldName(m_sourceProject.get(), target.first), chart, target.first, target.second ? 1 : 0});
  }
  if (entries.empty()) return;
  const std::vector<BYTE> block = WriteFieldMapping(entries);
  XVariant value;
  value.SetBytes(static_cast<DWORD>(block.size()), block.data());
  m_chartProject->SetParameterValue(kRefreshOptions, kMappingIndex, value);
}

LONG CRefreshPropsBase::OldToNew(LONG chartFieldId) const {
  if (!m_idMap) return -1;
  const auto found = m_idMap->entries.find(chartFieldId);
  return found == m_idMap->entries.end() ? -1 : found->second.first;
}

LONG CRefreshPropsBase::NewToOld(LONG sourceFieldId) const {
  if (m_idMap)
    for (const auto& [chart, target] : m_idMap->entries)
      if (target.first == sourceFieldId) return chart;
  return -1;
}

// The chart's stamp names the set-up: a database set-up by its id, else the chart carries it.
CRefreshPropsMgr::CRefreshPropsMgr(XProject* project, XZTDbMgr* database, IDMAP* map)
    : CRefreshPropsBase(project, map), m_customImport(database), m_refreshFieldId(::GetRefreshFieldId(project)) {
  std::vector<BYTE> stamp;
  if (!project || !StampedHierarchy(project, &stamp)) return;
  int32_t setup = -1;
  CByteReader(stamp.data(), stamp.size()).I32(setup);
  m_setupId = setup;
  if (setup == -1) m_setupInDatabase = false;
}

void CRefreshPropsMgr::GetProperUniqueFields(std::vector<LONG>& ids) const {
  ids.clear();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_chartProject.get()))
    if (IsFieldRefreshable(field.get()) && field->GetType() != eftPicture) ids.push_back(field->GetId());
}
