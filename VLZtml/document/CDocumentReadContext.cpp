#include "document/CDocumentReadContext.h"

#include "VLZtxx/XChartTree.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace ZT4 {

CDocumentReadContext::CDocumentReadContext(xml::CXmlDocument& document, const std::atomic<bool>& cancel, XProject* project)
    : CNodeReader(document, cancel), m_project(project), m_mode(project ? project->GetMode() : 0) {}

CDocumentReadContext::~CDocumentReadContext() = default;

void CDocumentReadContext::Apply(XProperty* property, vlx::XObj* target) {
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), target));
}

void CDocumentReadContext::Assign(const WCHAR* text, vlx::XObj* target) { m_project->ExecuteCommand(XCommand(text, target)); }

void CDocumentReadContext::AssignObject(vlx::XObj* value, vlx::XObj* target) {
  m_project->ExecuteCommand(XCommand(kAssignCode, value, target));
}

CString CDocumentReadContext::ResolvedLocation(const CString& location) const {
  const std::u16string_view text = location.str();
  // Addresses, absolute paths and drive or share paths of other systems stand as written.
  const bool relative = !text.empty() && text.find(u"://") == std::u16string_view::npos && text[0] != u'/' &&
                        text[0] != u'\\' && !(text.size() > 1 && text[1] == u':');
  if (!relative || m_documentFolder.empty()) return location;
  return CString(m_documentFolder + u"/" + std::u16string(text));
}

void CDocumentReadContext::PrepareTarget() {
  m_project->CreateScenario(&m_scenario, nullptr);
  if (!m_project->GetFirstSubChart(&m_subChart) || !m_subChart) {
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChart> chart;
    if (m_scenario) m_scenario->CreateHierarchy(&hierarchy);
    if (hierarchy) hierarchy->CreateChart(&chart);
    if (chart) chart->GetMainSubChart(&m_subChart);
  }
  XPtr<XChart> chart;
  if (m_subChart && m_subChart->GetChart(&chart) >= 0 && chart)
    if (auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get())) m_top = tree->GetRootPosition();
}

}  // namespace ZT4
