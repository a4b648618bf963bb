#include "import/refresh/CRefreshPropsMgr.h"


#include <algorithm>
#include <optional>

#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "import/fields/ProjectFields.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ByteIO.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kRefreshOptions = 1204, kOldMappingIndex = 0, kMappingIndex = 8;
constexpr LONG kHierIndex = 1, kPhotoIndex = 2, kFilterIndex = 3, kSubchartIndex = 4, kImportFactsIndex = 5,
               kSortIndex = 7, kChartRulesIndex = 9, kAuxLinesIndex = 10, kCombineIndex = 11, kGroupIndex = 12,
               kUnassignedIndex = 13;
constexpr LONG kAuxLinesImported = 0x100;
constexpr LONG kPhotoSettings = 1252, kOldPhotoSettings = 1202;

std::optional<XVariant> OptionEntry(XProject* project, LONG index) {
  XVariant value;
  if (!project || !project->GetParameterValue(kRefreshOptions, index, value)) return std::nullopt;
  return value;
}

bool OptionAsBool(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kByte: return value.GetByte() != 0;
    case XVariant::kLong: return value.GetLong() != 0;
    case XVariant::kNumber: return value.GetDouble() != 0;
    default: return false;
  }
}

// A missing or unreadable entry reads as the default.
bool ReadOptionBool(XProject* project, LONG index, bool fallback) {
  const std::optional<XVariant> value = OptionEntry(project, index);
  return value ? OptionAsBool(*value) : fallback;
}

LONG ReadOptionLong(XProject* project, LONG index) {
  const std::optional<XVariant> value = OptionEntry(project, index);
  return value && value->Tag() == XVariant::kLong ? value->GetLong() : 0;
}

void WriteOptionBool(XProject* project, LONG index, bool on) {
  XVariant value;
  value.SetTag4(on ? 1 : 0);
  project->SetParameterValue(kRefreshOptions, index, value);
}

void WriteOptionLong(XProject* project, LONG index, LONG number) {
  XVariant value;
  value.SetTag5(number);
  project->SetParameterValue(kRefreshOptions, index, value);
}

bool HasSettingsBlock(XProject* project, LONG id) {
  XVariant value;
  return project->GetParameterValue(id, 0, value) && value.Tag() == XVariant::kBytes;
}

template <class Item, class Enum>
std::vector<XPtr<Item>> ListedOf(Enum&& enumerate) {
  std::vector<XPtr<Item>> items;
  XPtr<XIterator> list;
  enumerate(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<Item> typed(item.get()); typed) items.push_back(typed);
  return items;
}

// A chart of the first scenario that splits into sub-charts by a field.
bool HasSubchartRule(XProject* project) {
  const std::vector<XPtr<XChScenario>> scenarios = ListedOf<XChScenario>([&](XIterator** out) { project->EnumScenarios(out); });
  if (scenarios.empty()) return false;
  for (const XPtr<XChart>& chart : ListedOf<XChart>([&](XIterator** out) { scenarios.front()->EnumCharts(out); })) {
    CSplitStyle split;
    if (chart->GetSplitStyle(split) && split.splitMode != -1) return true;
  }
  return false;
}

bool HasChartRules(XProject* project) {
  for (const XPtr<XChHierarchy>& hierarchy : AllHierarchies(project)) {
    XPtr<XChClamping> rules;
    hierarchy->GetClamping(&rules);
    if (!rules) continue;
    XPtr<XIterator> items;
    rules->EnumItems(&items);
    XPtr<vlx::XObj> first;
    if (items && items->GetNext(&first) && first) return true;
  }
  return false;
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
    : CRefreshPropsBase(project, map),
      m_customImport(database),
      m_sortInfo(project, CAdvSortInfo::kPlaceRefresh),
      m_refreshFieldId(::GetRefreshFieldId(project)) {
  std::vector<BYTE> stamp;
  if (!project || !StampedHierarchy(project, &stamp)) return;
  int32_t setup = -1;
  CByteReader(stamp.data(), stamp.size()).I32(setup);
  m_setupId = setup;
  if (setup == -1) m_setupInDatabase = false;
}

void CRefreshPropsMgr::LoadRefreshParams() {
  XProject* chart = m_chartProject.get();
  if (!chart) return;
  SetRefreshHier(ReadOptionBool(chart, kHierIndex, true));
  SetApplySortData(ReadOptionBool(chart, kSortIndex, true));
  if (HasSettingsBlock(chart, kPhotoSettings) || HasSettingsBlock(chart, kOldPhotoSettings)) {
    SetApplyPhotoManager(ReadOptionBool(chart, kPhotoIndex, true));
  } else {
    SetApplyPhotoManager(false);
    SetFlag(m_disabled, kDisablePhotoManager, true);
  }
  if (IsModifyFilterEnabled()) {
    SetUseDataFilter(OptionEntry(chart, kFilterIndex) ? ReadOptionBool(chart, kFilterIndex, false) : m_customImport.HasDataFilter());
  } else {
    SetFlag(m_disabled, kDisableModifyDataFilter, true);
    SetUseDataFilter(false);
  }
  SetFlag(m_disabled, kDisableSortData, !m_customImport.HasSortData());
  const LONG unassigned = ReadOptionLong(chart, kUnassignedIndex);
  SetRemoveOrphans((unassigned & 1) != 0);
  SetMaintainMapping((unassigned & 2) != 0);
  if (HasSubchartRule(chart)) {
    SetApplySubchartRules(ReadOptionBool(chart, kSubchartIndex, true));
  } else {
    SetFlag(m_disabled, kDisableSubchartRules, true);
    SetApplySubchartRules(false);
  }
  m_customImport.LoadSortInfo(m_sortInfo);
  if (HasChartRules(chart)) {
    SetFlag(m_disabled, kDisableChartRules, false);
    SetApplyChartRules(ReadOptionBool(chart, kChartRulesIndex, true));
  } else {
    SetFlag(m_disabled, kDisableChartRules, true);
  }
  if (ReadOptionLong(chart, kImportFactsIndex) & kAuxLinesImported) SetRefreshAuxLines(ReadOptionBool(chart, kAuxLinesIndex, true));
  else SetFlag(m_disabled, kDisableAuxLines, true);
  CImportManager* manager = m_customImport.GetImportManager();
  if (!manager || manager->GetMultiRecordsFieldID() == -1) SetFlag(m_disabled, kDisableCombine, true);
  else SetRefreshCombine(ReadOptionBool(chart, kCombineIndex, true));
  if (!manager || manager->GetGroupsFieldID() == -1) SetFlag(m_disabled, kDisableGroup, true);
  else SetRefreshGroup(ReadOptionBool(chart, kGroupIndex, true));
  if (manager) manager->LoadAdvancedOptionsInfo();
}

void CRefreshPropsMgr::SaveRefreshParams() {
  XProject* chart = m_chartProject.get();
  if (!chart) return;
  WriteOptionBool(chart, kHierIndex, IsRefreshHier());
  WriteOptionBool(chart, kSortIndex, IsApplySortData());
  // A disabled option keeps what was stored before.
  const struct {
    DWORD disabled;
    EOption option;
    LONG index;
  } kept[] = {
      {kDisablePhotoManager, kApplyPhotoManager, kPhotoIndex},     {kDisableModifyDataFilter, kUseDataFilter, kFilterIndex},
      {kDisableSubchartRules, kApplySubchartRules, kSubchartIndex}, {kDisableChartRules, kApplyChartRules, kChartRulesIndex},
      {kDisableAuxLines, kRefreshAuxLines, kAuxLinesIndex},         {kDisableCombine, kRefreshCombine, kCombineIndex},
      {kDisableGroup, kRefreshGroup, kGroupIndex},
  };
  for (const auto& k : kept)
    if (!GetFlag(m_disabled, k.disabled)) WriteOptionBool(chart, k.index, IsOption(k.option));
  DWORD unassigned = static_cast<DWORD>(ReadOptionLong(chart, kUnassignedIndex));
  SetFlag(unassigned, 0x1, IsRemoveOrphans());
  SetFlag(unassigned, 0x2, IsMaintainMapping());
  WriteOptionLong(chart, kUnassignedIndex, static_cast<LONG>(unassigned));
  if (m_refreshFieldId != -1) ::SetRefreshFieldId(chart, m_refreshFieldId);
  if (m_setupInDatabase) {
    if (m_filterChanged) m_customImport.SaveDataFilter(m_setupId);
    m_customImport.SaveSetup(m_setupId);
  } else {
    std::vector<BYTE> info;
    CString source, adapter;
    const CString used = m_customImport.GetSourceName();
    if (const XPtr<XChHierarchy> stamped = StampedHierarchy(chart, &info);
        stamped && ReadRefreshInfo(info, &source, &adapter) && !used.IsEmpty() && used.CompareNoCase(source) != 0) {
      const std::vector<BYTE> renamed = WithRefreshSource(info, used);
      stamped->SetRefreshStamp(renamed.data(), static_cast<LONG>(renamed.size()));
    }
  }
  m_customImport.SaveSortInfo(m_sortInfo);
}

void CRefreshPropsMgr::Save() {
  SaveRefreshParams();
  SaveFieldMapping();
  if (CImportManager* manager = m_customImport.GetImportManager()) {
    manager->SaveGroupsInfo();
    manager->SaveMultiRecordsInfo();
    manager->SaveAdvancedOptionsInfo();
    manager->SaveAllTmpPids();
  }
}

bool CRefreshPropsMgr::IsModifyFilterEnabled() {
  return m_setupInDatabase ? m_customImport.CanModifyDataFilter(static_cast<int>(m_setupId))
                           : m_customImport.IsFilterModifiableInProject(m_chartProject.get());
}

void CRefreshPropsMgr::GetProperUniqueFields(std::vector<LONG>& ids) const {
  ids.clear();
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_chartProject.get()))
    if (IsFieldRefreshable(field.get()) && field->GetType() != eftPicture) ids.push_back(field->GetId());
}
