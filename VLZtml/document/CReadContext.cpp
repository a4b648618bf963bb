#include "document/CReadContext.h"

#include <map>

#include "VLZtxx/XChartTree.h"
#include "sections/AuxLines.h"
#include "sections/FreeObjects.h"
#include "sections/Parameters.h"
#include "sections/Titles.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace ZT4 {

namespace {

constexpr char kStyles[] = "/ztml:chart/ztml:styles/";

std::string recordsOf(const char* section, const char* record) {
  return std::string(kStyles) + "ztml:" + section + "/ztml:" + record;
}

std::string defaultOf(const char* section) { return std::string(kStyles) + "ztml:" + section + "/@defaultInfoRef"; }

template <class Reader>
void readStyles(CReadContext& context, CRecordCache<Reader>& cache, const char* section, const char* record) {
  const std::string records = recordsOf(section, record), fallback = defaultOf(section);
  context.ReadSection(cache, records.c_str(), fallback.c_str());
}

}  // namespace

CReadContext::CReadContext(xml::CXmlDocument& document, const std::atomic<bool>& cancel, XProject* project)
    : CNodeReader(document, cancel), m_project(project), m_mode(project ? project->GetMode() : 0) {}

CReadContext::~CReadContext() = default;

void CReadContext::Apply(XProperty* property, vlx::XObj* target) {
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), target));
}

void CReadContext::Assign(const WCHAR* text, vlx::XObj* target) { m_project->ExecuteCommand(XCommand(text, target)); }

void CReadContext::AssignObject(vlx::XObj* value, vlx::XObj* target) {
  m_project->ExecuteCommand(XCommand(kAssignCode, value, target));
}

CString CReadContext::ResolvedLocation(const CString& location) const {
  const std::u16string_view text = location.str();
  // Addresses, absolute paths and drive or share paths of other systems stand as written.
  const bool relative = !text.empty() && text.find(u"://") == std::u16string_view::npos && text[0] != u'/' &&
                        text[0] != u'\\' && !(text.size() > 1 && text[1] == u':');
  if (!relative || m_documentFolder.empty()) return location;
  return CString(m_documentFolder + u"/" + std::u16string(text));
}

void CReadContext::prepareTarget() {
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

// The character set most text records name decodes the names of field definitions.
void CReadContext::noteCharset() {
  std::map<LONG, int> counts;
  for (const auto& [id, text] : texts.Readers())
    if (text->font.lfCharSet != 0) ++counts[text->font.lfCharSet];
  int best = 0;
  for (const auto& [charset, count] : counts)
    if (count > best) {
      best = count;
      m_charset = charset;
    }
}

// The charts section names the record of the sub-chart read into; without that, the company
// names the record written for it.
void CReadContext::readCharts() {
  readStyles(*this, charts, "charts", "chartInfo");
  std::string named;
  m_rootChart = charts.Default();
  if (!ReadKeyword(nullptr, defaultOf("charts").c_str(), named) || named.empty())
    if (CSub* company = Ref(charts, nullptr, "/ztml:chart/ztml:hierarchy/ztml:company/@defaultInfoRef", false))
      m_rootChart = company;
}

void CReadContext::Build() {
  prepareTarget();
  readStyles(*this, shadows, "shadows", "shadowInfo");
  readStyles(*this, fonts, "fonts", "fontInfo");
  readStyles(*this, texts, "texts", "textInfo");
  ReadSection(files, recordsOf("files", "fileInfo").c_str(), nullptr);
  readStyles(*this, photos, "photos", "photoInfo");
  readStyles(*this, backgrounds, "backgrounds", "backgroundInfo");
  readStyles(*this, arrows, "arrows", "arrowInfo");
  readStyles(*this, lines, "lines", "lineInfo");
  readStyles(*this, boxes, "boxes", "boxInfo");
  readStyles(*this, amounts, "amounts", "amountInfo");
  readStyles(*this, branches, "branches", "branchInfo");
  readStyles(*this, spaces, "spaces", "spaceInfo");
  readCharts();
  noteCharset();
  ReadFieldDefs(*this);
  ReadBoxLayouts(*this);
  ReadTitles(*this);
  ReadPeople(*this);
  ReadHierarchy(*this);
  ReadFreeObjects(*this);
  ReadAuxLines(*this);
  ReadParameters(*this);
}

}  // namespace ZT4
