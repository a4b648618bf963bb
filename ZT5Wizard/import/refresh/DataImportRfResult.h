#pragma once
// The result of a data import's re-import, as the refresh reads it.
#include <map>
#include <vector>

#include "FieldFormatText.h"
#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportMaps.h"
#include "ZT5Wizard/Reimport.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "vlx/XProject.h"

// What the refresh reads of a data import: the source project, the id map and the import's
// column maps, combine and group settings, and the messages.
class CDataImportRfResultImp : public IRfImportResult, public IRfImportData, public vlx::CObj {
public:
  CDataImportRfResultImp(CRefreshPropsMgr& manager, IDMAP* map) : m_source(manager.GetSourceProject()), m_idMap(map) {
    CImportManager* import = manager.GetCustomImport().GetImportManager();
    if (!import) return;
    m_format = import->GetMapFormat(false);
    m_special = import->GetMapSpecial(false);
    m_breakAt = import->GetMapBreakAt(false);
    m_combine = {import->IsEnableMRB(), import->GetMultiRecordsFieldID(), import->IsEnableMRBLeafsOnly(),
                 import->IsEnableMRBWithoutPeers(), import->IsEnableFlatten(), import->GetMultiRecordStyle()};
    m_combineExpression = import->GetExpression();
    m_group = {import->IsEnableGroups(), import->IsEnableGroupLeafs(), import->IsGroupWithoutPeers(), import->GetGroupsFieldID()};
    m_groupExpression = import->GetGroupExpression();
    std::map<CString, LONG> columns;
    import->GetFieldsIdsNames(&columns);
    for (const auto& [name, sourceId] : columns) {
      LONG chartId = -1;
      if (map)
        for (const auto& [chart, target] : map->entries)
          if (target.first == sourceId) chartId = chart;
      if (chartId != -1) m_fieldNames[name] = chartId;
    }
  }
  void AddMessages(const std::vector<CString>& kind1, const std::vector<CString>& kind0) {
    m_kind1.insert(m_kind1.end(), kind1.begin(), kind1.end());
    m_kind0.insert(m_kind0.end(), kind0.begin(), kind0.end());
  }

  int GetKind() override { return 0; }
  XProject* GetSourceProject() override { return m_source.get(); }
  IDMAP* GetIdMap() override { return m_idMap.get(); }
  IRfImportData* GetImportData() override { return this; }
  IRfCollaborationData* GetCollaborationData() override { return nullptr; }
  int GetMappingMessageCount() { return static_cast<int>(m_kind1.size()); }
  bool GetMappingMessage(int i, CString& text) { return Pick(m_kind1, i, text); }

  CMapFormat* GetMapFormat() override { return m_format.get(); }
  CMapSpecial* GetMapSpecial() override { return m_special.get(); }
  CMapBreakAt* GetMapBreakAt() override { return m_breakAt.get(); }
  // A box's format text, its field names read as the chart's fields the source columns map to.
  bool ApplySpecialValue(XObject* object, const CString& value) override {
    auto* position = dynamic_cast<XChPosition*>(object);
    return position && ApplyFormatTextChanged(position, value, &m_fieldNames);
  }
  // A chart format: its special text and the formats that style it.
  bool ApplySpecialValue(XObject* object, const CString& special, const CString& formats) override {
    auto* project = dynamic_cast<XProject*>(object);
    return project && ApplyChartFormatTextChanged(project, special, formats);
  }
  bool IsCombineEnabled() override { return m_combine.enabled; }
  LONG GetCombineFieldId() override { return m_combine.fieldId; }
  bool IsCombineLeafsOnly() override { return m_combine.leafsOnly; }
  bool IsCombineWithoutPeers() override { return m_combine.withoutPeers; }
  CExpression* GetCombineExpression() override { return m_combineExpression.get(); }
  int GetMultiRecordStyle() override { return m_combine.style; }
  bool IsFlatten() override { return m_combine.flatten; }
  bool IsGroupEnabled() override { return m_group.enabled; }
  bool IsGroupLeafsOnly() override { return m_group.leafsOnly; }
  bool IsGroupWithoutPeers() override { return m_group.withoutPeers; }
  LONG GetGroupFieldId() override { return m_group.fieldId; }
  CExpression* GetGroupExpression() override { return m_groupExpression.get(); }
  int GetMessageCount() override { return static_cast<int>(m_kind0.size()); }
  bool GetMessage(int i, CString& text) override { return Pick(m_kind0, i, text); }

private:
  static bool Pick(const std::vector<CString>& list, int i, CString& text) {
    if (i < 0 || i >= static_cast<int>(list.size())) return false;
    text = list[static_cast<size_t>(i)];
    return true;
  }

  XPtr<XProject> m_source;
  XPtr<CMapFormat> m_format;
  XPtr<CMapSpecial> m_special;
  XPtr<CMapBreakAt> m_breakAt;
  XPtr<IDMAP> m_idMap;
  std::map<CString, LONG> m_fieldNames;  // lower-case source column name to the chart field it maps to
  std::vector<CString> m_kind0;
  std::vector<CString> m_kind1;
  struct {
    bool enabled = false;
    LONG fieldId = -1;
    bool leafsOnly = false;
    bool withoutPeers = false;
    bool flatten = false;
    int32_t style = 0;
  } m_combine;
  XPtr<CExpression> m_combineExpression;
  struct {
    bool enabled = false;
    bool leafsOnly = false;
    bool withoutPeers = false;
    LONG fieldId = -1;
  } m_group;
  XPtr<CExpression> m_groupExpression;
};

