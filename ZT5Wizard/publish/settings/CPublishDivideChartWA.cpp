#include "publish/settings/CPublishDivideChartWA.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "publish/TemplateItems.h"
#include "publish/settings/PublishSelection.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "VLZtxx/properties/XPropT.h"

namespace {

constexpr UINT kContentsTitle = 4138, kIndexTitle = 4141, kContentsTitleLog = 4380, kIndexTitleLog = 4381,
               kCoverTitleLog = 4382, kSearchPanel = 4163;

// A job font: its parameter, its default and the log lines of a default and of a restored one.
struct JobFont {
  int pid;
  int points;
  int weight;
  bool italic;
  UINT defaultLog;  // 0: none
  UINT restoredLog;
};

constexpr JobFont kFonts[] = {
    {pubparam::CoverPageFont, 72, 400, true, 4385, 4386},
    {pubparam::IndexFont, 12, 400, false, 4387, 4388},
    {pubparam::Contents1Font, 18, 600, false, 4389, 4390},
    {pubparam::Contents2Font, 12, 400, false, 0, 0},
    {pubparam::TitleFont, 36, 400, true, 4391, 4392},
    {pubparam::CountFont, 10, 400, false, 4383, 4384},
};

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString Number(int value) { return FromUtf8(std::to_string(value)); }

// The log line with the face for its %s and the size for its %d.
CString FontLine(UINT id, const CTextStyle& style) {
  CString text = Text(id);
  text.Replace(u"%s", style.font.lfFaceName);
  text.Replace(u"%d", Number(style.font.lfHeight < 0 ? -style.font.lfHeight : style.font.lfHeight).GetString());
  return text;
}

template <class T>
XPtr<T> First(XIterator* list) {
  XPtr<vlx::XObj> item;
  if (!list || !list->GetNext(&item)) return {};
  return XPtr<T>(dynamic_cast<T*>(item.get()));
}

using ListedElements = std::vector<CPublishDivideChartWA::ListedElement>;

ListedElements Listed(XIterator* items) {
  ListedElements listed;
  for (const templates::NamedItem& item : templates::ListItems(items))
    listed.push_back({pubkit::ObjectId(item.object.get()), item.name});
  return listed;
}

std::set<LONGLONG> Ids(XIterator* items) {
  std::set<LONGLONG> ids;
  pubkit::ForEach<vlx::XObj>(items, [&](vlx::XObj* item) { ids.insert(pubkit::ObjectId(item)); });
  return ids;
}

}  // namespace

CPublishDivideChartWA::CPublishDivideChartWA(CPublishManager* manager)
    : CWizardAction(manager),
      m_publish(manager),
      m_pids(manager),
      m_contents(manager->GetXProject()),
      m_job(manager->GetXProject()),
      m_index(manager->GetXProject()),
      m_holder(manager->GetDataInterface()) {
  m_job.SetPidManager(&m_pids);
  m_job.Load();
  SetMissingTitles();
  SetMissingFonts();
}

void CPublishDivideChartWA::SetMissingTitles() {
  const auto setMissing = [&](EItemType item, const CString& title, UINT log) {
    CString stored;
    if (m_job.GetPageTitle(item, stored)) return;
    m_job.SetPageTitle(item, title.GetString());
    CString line = Text(log);
    line.Replace(u"%s", title.GetString());
    m_publish->PutMessage(kMessageNotice, line, 0);
  };
  setMissing(kItemContents, Text(kContentsTitle), kContentsTitleLog);
  setMissing(kItemIndex, Text(kIndexTitle), kIndexTitleLog);
  setMissing(kItemCover, CoverTitle(), kCoverTitleLog);
}

// The input file's title, or the name of the first chart's first sub-chart.
CString CPublishDivideChartWA::CoverTitle() {
  const std::string input = ToUtf8(m_publish->GetInputSource().str());
  const std::string title = std::filesystem::path(input).stem().string();
  if (!title.empty()) return FromUtf8(title);
  XProject* project = m_publish->GetXProject();
  XPtr<XIterator> scenarios, charts, subCharts;
  if (project) project->EnumScenarios(&scenarios);
  const XPtr<XChScenario> scenario = First<XChScenario>(scenarios.get());
  if (scenario) scenario->EnumCharts(&charts);
  const XPtr<XChart> chart = First<XChart>(charts.get());
  if (chart) chart->EnumSubCharts(&subCharts);
  const XPtr<XChSubChart> subChart = First<XChSubChart>(subCharts.get());
  const WCHAR* name = subChart ? m_job.GetSubchartName(pubkit::ObjectId(subChart.get())) : nullptr;
  return name ? CString(name) : CString();
}

// Every font the job lacks gets its default, Arial in black; all are stored again.
void CPublishDivideChartWA::SetMissingFonts() {
  for (const JobFont& font : kFonts) {
    XPtr<XProperty> property(new XPropT<CTextStyle>);
    auto& style = dynamic_cast<CTextStyle&>(*property);
    if (m_job.LoadFont(font.pid, property)) {
      if (font.restoredLog) m_publish->PutMessage(kMessageNotice, FontLine(font.restoredLog, style), 0);
    } else {
      style = CTextStyle(CTextStyle::kAllMembers);
      property->SetMembers(CTextStyle::kAllMembers);
      style.SetFaceName(u"Arial");
      style.font.lfHeight = -font.points;
      style.font.lfWeight = font.weight;
      style.font.lfItalic = font.italic ? 1 : 0;
      style.color = 0;
      if (font.defaultLog) m_publish->PutMessage(kMessageNotice, FontLine(font.defaultLog, style), 0);
    }
    m_job.SaveFont(font.pid, property.get());
  }
}

bool CPublishDivideChartWA::Load() {
  m_contents.Load(&m_pids);
  m_job.Load();
  m_index.Load(&m_pids);
  return true;
}

bool CPublishDivideChartWA::Save() {
  m_index.Save(&m_pids);
  m_job.Save();
  m_contents.Save(&m_pids);
  return true;
}

bool CPublishDivideChartWA::Execute() {
  Save();
  return IsAnySubchartIncluded(m_job);
}

bool CPublishDivideChartWA::IsActive() {
  return !m_pids.IsPidExists(pubparam::BookOrWall, -1) || m_pids.GetParamLong(pubparam::BookOrWall, -1) == 1;
}

std::vector<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetSubcharts() {
  ListedElements listed;
  XProject* project = m_publish->GetXProject();
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      pubkit::ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
        const LONGLONG id = pubkit::ObjectId(subChart);
        const WCHAR* name = m_job.GetSubchartName(id);
        listed.push_back({id, name ? CString(name) : CString()});
      });
    });
  });
  return listed;
}

std::vector<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetFieldDefinitions() {
  XPtr<XIterator> fields;
  if (XProject* project = m_publish->GetXProject()) project->EnumFieldDefs(&fields);
  ListedElements listed;
  for (const templates::NamedItem& item : templates::ListItems(fields.get())) listed.push_back({item.id, item.name});
  return listed;
}

void CPublishDivideChartWA::NoteProfileParts(vlx::XObj* object) {
  auto* profile = dynamic_cast<XChProfile*>(object);
  if (!profile) return;
  const LONGLONG id = pubkit::ObjectId(object);
  XPtr<XIterator> tabs, parts;
  profile->EnumCompositeParts(true, &tabs, nullptr);
  profile->EnumCompositeParts(false, &parts, nullptr);
  m_profileTabs[id] = Ids(tabs.get());
  m_profileParts[id] = Ids(parts.get());
}

std::vector<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetProfiles() {
  XPtr<XIterator> profiles;
  if (XProject* project = m_publish->GetXProject()) project->EnumProfiles(&profiles);
  const ListedElements listed = Listed(profiles.get());
  m_profileTabs.clear();
  m_profileParts.clear();
  pubkit::ForEach<vlx::XObj>(profiles.get(), [&](vlx::XObj* profile) { NoteProfileParts(profile); });
  return listed;
}

std::vector<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetDirectories() {
  XPtr<XIterator> directories;
  if (XProject* project = m_publish->GetXProject()) project->EnumIndexes(&directories);
  return Listed(directories.get());
}

std::vector<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetReports() {
  XPtr<XIterator> reports;
  if (XProject* project = m_publish->GetXProject()) project->EnumReports(&reports);
  return Listed(reports.get());
}

std::optional<CPublishDivideChartWA::ListedElement> CPublishDivideChartWA::GetSearchItem() {
  XProject* project = m_publish->GetXProject();
  XPtr<XChIndex> search;
  if (!project || !project->GetFirstBuiltInIndex(&search, false) || !search) return std::nullopt;
  return ListedElement{pubkit::ObjectId(search.get()), Text(kSearchPanel)};
}

std::unique_ptr<CZTContent> CPublishDivideChartWA::CreateContentPreview() const { return std::make_unique<CZTContent>(m_holder); }

std::unique_ptr<CZTIndex> CPublishDivideChartWA::CreateIndexPreview() const { return std::make_unique<CZTIndex>(m_holder); }

CString CPublishDivideChartWA::GetPowerPointLibrary() { return CPublishManager::GetTargetDllName(kTargetPowerPoint); }

int CPublishDivideChartWA::GetTargetKind() const { return m_publish->GetTarget(); }

std::vector<LONGLONG> CPublishDivideChartWA::IncludeElement(LONGLONG id, bool include) {
  m_job.ExcludeProjElem(id, !include);
  std::vector<LONGLONG> excluded;
  for (const auto* lists : {&m_profileTabs, &m_profileParts})
    for (const auto& [profile, elements] : *lists)
      if (elements.count(id) && std::find(excluded.begin(), excluded.end(), profile) == excluded.end()) {
        m_job.ExcludeProjElem(profile, true);
        excluded.push_back(profile);
      }
  return excluded;
}

LONG CPublishDivideChartWA::getPrimaryFieldId() { return CPubDocStructure::GetPrimaryFieldID(m_publish->GetXProject()); }
