#pragma once
// The re-import of a consolidated chart: the consolidation run again from the settings the chart
// stores, its fields matched with the chart's, and the result the refresh reads.
#include <vector>

#include "ZT5Wizard/Reimport.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// Keeps the consolidation's messages and the template project it hands over; the field matching
// reports to it too.
class CCollabHandler : public CImportErrors<ICollabRefreshHandler>, public IImportRefreshErrorsHandler {
public:
  void AddMessage(const CString& text, int kind) override { CImportErrors::AddMessage(text, kind); }
  void TakeProject(XProject* project) override { m_project = project; }
  XProject* GetProject() const { return m_project.get(); }

private:
  XPtr<XProject> m_project;
};

class CCollabRefreshMgr : public CRefreshPropsBase {
public:
  using CRefreshPropsBase::CRefreshPropsBase;
  // The consolidation again into the source project; false when it gives none.
  bool ReimportCollaboration(CCollabHandler& handler);
};

class CCollabImportRfResultImp : public IRfImportResult, public IRfCollaborationData, public vlx::CObj {
public:
  CCollabImportRfResultImp(XProject* source, XProject* templateProject, IDMAP* map)
      : m_source(source), m_template(templateProject), m_idMap(map) {}
  void AddMessages(const std::vector<CString>& kind1, const std::vector<CString>& kind0) {
    m_kind1.insert(m_kind1.end(), kind1.begin(), kind1.end());
    m_kind0.insert(m_kind0.end(), kind0.begin(), kind0.end());
  }

  int GetKind() override { return 1; }
  XProject* GetSourceProject() override { return m_source.get(); }
  IDMAP* GetIdMap() override { return m_idMap.get(); }
  IRfImportData* GetImportData() override { return nullptr; }
  IRfCollaborationData* GetCollaborationData() override { return this; }

  XProject* GetTemplateProject() override { return m_template.get(); }
  int GetErrorCount() override { return static_cast<int>(m_kind0.size()); }
  bool GetError(int i, CString& text) override { return Pick(m_kind0, i, text); }
  int GetMessageCount() override { return static_cast<int>(m_kind1.size()); }
  bool GetMessage(int i, CString& text) override { return Pick(m_kind1, i, text); }

private:
  static bool Pick(const std::vector<CString>& list, int i, CString& text) {
    if (i < 0 || i >= static_cast<int>(list.size())) return false;
    text = list[static_cast<size_t>(i)];
    return true;
  }

  XPtr<XProject> m_source;
  XPtr<XProject> m_template;
  XPtr<IDMAP> m_idMap;
  std::vector<CString> m_kind0;
  std::vector<CString> m_kind1;
};

// DoXReimport's way for a consolidated chart.
EReimportRslt ReimportConsolidatedChart(XProject* chart, IRfImportResult** result);
