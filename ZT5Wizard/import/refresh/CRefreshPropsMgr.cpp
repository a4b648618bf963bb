#include "import/refresh/CRefreshPropsMgr.h"

#include <string>
#include <string_view>

#include "ZT5Wizard/RefreshInfo.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/RefreshKeyField.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kRefreshOptions = 1204, kOldMappingIndex = 0, kMappingIndex = 8;
constexpr uint32_t kMappingVersion = 1;

// The entry's name, as UTF-16 units in version 1 and as 8-bit text before.
bool ReadName(CByteReader& in, int32_t length, uint32_t version, CString& name) {
  if (length < 0 || static_cast<size_t>(length) * (version == 0 ? 1 : 2) > in.Remaining()) return false;
  if (version == 0) {
    std::string bytes(static_cast<size_t>(length), '\0');
    return in.Bytes(bytes.data(), bytes.size()) && MultiByteToWide(bytes, CP_ACP, name);
  }
  std::u16string units;
  for (int32_t i = 0; i < length; ++i) {
    uint16_t unit = 0;
    if (!in.U16(unit)) return false;
    units += static_cast<char16_t>(unit);
  }
  name = CString(std::u16string_view(units));
  return true;
}

CString FieldName(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field) || !field) return CString();
  auto* named = dynamic_cast<XObject*>(field.get());
  return named && named->HasName() ? named->GetName() : CString();
}

}  // namespace

void CRefreshPropsBase::LoadFieldMapping() {
  m_storedMapping.clear();
  if (!m_chartProject) return;
  XVariant block;
  uint32_t version = 0;
  const bool current = m_chartProject->GetParameterValue(kRefreshOptions, kMappingIndex, block);
  if (!current && !m_chartProject->GetParameterValue(kRefreshOptions, kOldMappingIndex, block)) return;
  if (block.Tag() != XVariant::kBytes || block.GetLength() < 4) return;
  CByteReader in(block.GetBytes(), block.GetLength());
  uint32_t header = 0;
  in.U32(header);
  if (current) version = header >> 16;
  if (version > kMappingVersion) return;
  std::map<LONG, TStoredMapping> read;
  while (in.Remaining() > 0) {
    TStoredMapping entry;
    int32_t chart = 0, source = 0, refresh = 0, length = 0;
    if (!in.I32(chart) || !in.I32(source) || !in.I32(refresh) || !in.I32(length) ||
        !ReadName(in, length, version, entry.sourceName))
      return;
    entry.chartFieldId = chart, entry.sourceFieldId = source, entry.refresh = refresh;
    XPtr<XChFieldDef> field;
    if (m_chartProject->GetFieldDef(chart, &field) && field && IsFieldRefreshable(field.get()))
      read[chart] = std::move(entry);
  }
  m_storedMapping = std::move(read);
}

void CRefreshPropsBase::SaveFieldMapping() {
  if (!m_sourceProject || !m_idMap || !m_chartProject) return;
  CByteWriter entries;
  uint32_t count = 0;
  for (const auto& [chart, target] : m_idMap->entries) {
    XPtr<XChFieldDef> source;
    if (!m_sourceProject->GetFieldDef(target.first, &source) || !source) continue;
    const CString name = FieldName(m_sourceProject.get(), target.first);
    entries.I32(chart);
    entries.I32(target.first);
    entries.I32(target.second ? 1 : 0);
    entries.I32(name.GetLength());
    for (const char16_t unit : name.str()) entries.U16(unit);
    ++count;
  }
  if (count == 0) return;
  CByteWriter block;
  block.U32((kMappingVersion << 16) | (count & 0xFFFF));
  block.Bytes(entries.Data().data(), entries.Size());
  XVariant value;
  value.SetBytes(static_cast<DWORD>(block.Size()), block.Data().data());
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
