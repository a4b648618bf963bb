#include "CGvPublishInterface.h"

#include <map>
#include <set>

#include "CDataInterface.h"
#include "PubDataStrings.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/IPublishProgress.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProjectEntries.h"

using namespace pubkit;

namespace {

constexpr LONG kCurrentObject = 16;  // the command that makes its argument the target's current one
constexpr DWORD kCloneBox = 0x4;     // a box that stands for another; it goes with its sub-chart

// Each button of the viewer's tool bar and the index of its command in the command list.
constexpr std::pair<int, LONG> kExportButtons[] = {
    {pubparam::XlsButton, 6}, {pubparam::PowerPointButton, 1}, {pubparam::WordButton, 2},
    {pubparam::ViewerButton, 3}, {pubparam::HtmlButton, 5}, {pubparam::PdfButton, 4},
    {pubparam::ProgramButton, 0},
};

// While it lives, the chart's lookups and walks see all its sub-charts, not only its own one.
class CAllSubCharts {
public:
  explicit CAllSubCharts(XChart* chart) : m_chart(chart), m_was(chart->SetMultiSubCharts(true)) {}
  ~CAllSubCharts() { m_chart->SetMultiSubCharts(m_was); }
  CAllSubCharts(const CAllSubCharts&) = delete;
  CAllSubCharts& operator=(const CAllSubCharts&) = delete;
  bool WasMulti() const { return m_was; }

private:
  XChart* m_chart;
  bool m_was;
};

template <class Visit>
void ForEachChart(XProject* project, Visit visit) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), visit);
  });
}

// Characters that may change in transport, the percent sign, and everything outside printable
// ASCII (as UTF-8) are escaped.
CString EscapeUnsafe(const CString& text) {
  static constexpr char16_t kUnsafe[] = u"<>\"#{}|\\^~[]'% ";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  auto escape = [&](unsigned byte) {
    out += u'%';
    out += static_cast<char16_t>(kHex[byte >> 4]);
    out += static_cast<char16_t>(kHex[byte & 15]);
  };
  const std::u16string& in = text.str();
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size()) c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
    if (c > 0x20 && c < 0x7F && std::u16string_view(kUnsafe).find(static_cast<char16_t>(c)) == std::u16string_view::npos) {
      out += static_cast<char16_t>(c);
    } else if (c < 0x80) {
      escape(c);
    } else if (c < 0x800) {
      escape(0xC0 | (c >> 6)), escape(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      escape(0xE0 | (c >> 12)), escape(0x80 | ((c >> 6) & 0x3F)), escape(0x80 | (c & 0x3F));
    } else {
      escape(0xF0 | (c >> 18)), escape(0x80 | ((c >> 12) & 0x3F)), escape(0x80 | ((c >> 6) & 0x3F)),
          escape(0x80 | (c & 0x3F));
    }
  }
  return CString(out);
}

std::vector<CString> SplitLines(const CString& text) {
  std::vector<CString> parts(1);
  for (char16_t c : text.str()) {
    if (c == u'\n')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

CGvPublishInterface::CGvPublishInterface(CDataInterface& owner) : m_owner(owner) {
  XProject* project = owner.GetProject();
  XPtr<XChExpGroup> all;
  if (!project || !project->GetRefGroup(0, &all)) return;
  ForEachChart(project, [&](XChart* chart) {
    XPtr<XChExpGroup> shown;
    // Without a group of its own the chart answers 0 and hands out the reference group.
    if (chart->GetFilterGroup(&shown) != 0 && shown) m_replaced.emplace_back(chart, shown);
    project->ExecuteCommand(XCommand(kCurrentObject, all.get(), chart));
  });
}

bool CGvPublishInterface::SaveProject(int format, const WCHAR* path) {
  XProject* project = m_owner.GetProject();
  if (!project) return false;
  for (const auto& [chart, group] : m_replaced) project->ExecuteCommand(XCommand(kCurrentObject, group.get(), chart.get()));
  return XSaveProjectFile(project, path, static_cast<EFileType>(format), true) == 0;
}

void CGvPublishInterface::ApplyProjectToSubchart(LONGLONG id) {
  XProject* project = m_owner.GetProject();
  if (auto* subChart = FindById<XChSubChart>(project, id))
    project->ExecuteCommand(XCommand(kCurrentObject, static_cast<vlx::XObj*>(project), subChart));
}

void CGvPublishInterface::PrepareExportCommands() {
  XProject* project = m_owner.GetProject();
  if (!project) return;
  for (const auto& [button, index] : kExportButtons) {
    LONG shown = 0;
    if (XGetProjectLong(project, button, -1, 0, &shown) && shown != 0) {
      XVariant none;
      none.SetString(u"");
      project->SetParameterValue(pubparam::ExportCommands, index, none);
    } else {
      project->RemoveParameter(pubparam::ExportCommands, index);
      project->RemoveParameter(button, -1);
    }
  }
}

void CGvPublishInterface::Delete(XIterator* objects) {
  if (XProject* project = m_owner.GetProject()) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(objects)));
}

void CGvPublishInterface::ShowProgress(UINT text) {
  if (ILocalProgress* progress = m_owner.GetLocalProgress()) progress->SetText(PubString(text).GetString());
}

void CGvPublishInterface::RemoveUnusedFieldDefs() {
  XProject* project = m_owner.GetProject();
  if (!project) return;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  CXObjList unused;
  ForEach<XChFieldDef>(fields.get(), [&](XChFieldDef* field) {
    if (!m_owner.GetUsedFields().count(field->GetId())) unused.AddTail(field);
  });
  if (unused.GetCount() > 0) Delete(&unused);
}

void CGvPublishInterface::RemoveExcludedObjects() {
  ShowProgress(IDS_REMOVING_EXCLUDED_OBJECTS);
  XProject* project = m_owner.GetProject();
  if (!project) return;
  CPubDocStructure& job = m_owner.GetJob();
  CXObjList excluded;
  std::vector<XPtr<vlx::XObj>> held;
  auto collect = [&](vlx::XObj* object) {
    if (!job.IsElemExcluded(ObjectId(object))) return;
    held.emplace_back(object);
    excluded.AddTail(object);
  };
  XPtr<XIterator> profiles, reports, indexes;
  project->EnumProfiles(&profiles);
  project->EnumReports(&reports);
  project->EnumIndexes(&indexes);
  for (XIterator* list : {profiles.get(), reports.get(), indexes.get()}) ForEach<vlx::XObj>(list, collect);
  XPtr<XChIndex> builtIn;
  if (project->GetFirstBuiltInIndex(&builtIn, true) && builtIn) {
    bool listed = false;
    for (const auto& object : held) listed = listed || object.get() == static_cast<vlx::XObj*>(builtIn.get());
    if (!listed) collect(builtIn.get());
  }
  Delete(&excluded);
}

void CGvPublishInterface::RemoveUnpublishedSubcharts(const std::set<LONGLONG>& keep) {
  XProject* project = m_owner.GetProject();
  if (!project) return;
  ShowProgress(IDS_COLLECTING_EXCLUDE_INFO);
  // The numbers of each chart's sub-charts that go, charts whose sub-charts all stay included.
  std::vector<std::pair<XPtr<XChart>, std::vector<LONG>>> removals;
  ForEachChart(project, [&](XChart* chart) {
    CAllSubCharts all(chart);
    std::vector<LONG> numbers;
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
      if (!keep.count(ObjectId(subChart))) numbers.push_back(subChart->GetId());
    });
    removals.emplace_back(chart, std::move(numbers));
  });

  // A chart loses its boxes only in a copy on the same hierarchy, which takes the chart's place.
  ShowProgress(IDS_COPYING_SHARED_CHARTS);
  CXObjList oldCharts;
  std::vector<XPtr<XChart>> heldCharts;
  for (auto& [chart, numbers] : removals) {
    if (numbers.empty()) continue;
    XPtr<XChScenario> scenario;
    XPtr<XChart> copy;
    chart->GetScenario(&scenario);
    if (!scenario || scenario->CreateChart(&copy, chart.get(), chart.get(), nullptr, false) == -1 || !copy) continue;
    // The copy shows the sub-charts the chart showed.
    copy->SetMultiSubCharts(CAllSubCharts(chart.get()).WasMulti());
    for (LONG& number : numbers)
      if (number == chart->GetId()) number = copy->GetId();
    heldCharts.push_back(chart);
    oldCharts.AddTail(chart.get());
    chart = copy;
  }
  Delete(&oldCharts);

  ShowProgress(IDS_REMOVING_EXCLUDED_SUBCHARTS);
  for (const auto& [chart, numbers] : removals) {
    if (numbers.empty()) continue;
    CAllSubCharts all(chart.get());
    CXObjList subCharts, boxes;
    std::vector<XPtr<vlx::XObj>> held;
    std::set<vlx::XObj*> going;
    for (LONG number : numbers) {
      XPtr<XChSubChart> subChart;
      if (!chart->GetSubChart(number, &subChart) || !subChart) continue;
      going.insert(subChart.get());
      held.emplace_back(subChart.get());
      subCharts.AddTail(subChart.get());
    }
    // A sub-chart's boxes are those the chart's walk finds in it; the boxes that stand for
    // others go with their sub-chart.
    struct Context {
      std::set<vlx::XObj*>* going;
      CXObjList* boxes;
      std::vector<XPtr<vlx::XObj>>* held;
    } context{&going, &boxes, &held};
    chart->ForEachBox(
        [](XChPosition* box, void* data) {
          auto* c = static_cast<Context*>(data);
          XPtr<XChSubChart> in;
          if ((box->GetFlags(0) & kCloneBox) || !box->GetSubChart(&in) || !c->going->count(in.get())) return;
          c->held->emplace_back(box);
          c->boxes->AddTail(box);
        },
        &context, 0, 0);
    Delete(&subCharts);
    Delete(&boxes);
  }

  // A chart left without any sub-chart goes as well.
  CXObjList emptyCharts;
  std::vector<XPtr<XChart>> heldEmpty;
  ForEachChart(project, [&](XChart* chart) {
    CAllSubCharts all(chart);
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    if (subCharts && subCharts->GetSize() > 0) return;
    heldEmpty.emplace_back(chart);
    emptyCharts.AddTail(chart);
  });
  Delete(&emptyCharts);
}

void CGvPublishInterface::GetHtmlDimensions(int (&size)[2]) {
  IPidMgr& store = m_owner.GetStore();
  if (!store.IsPidExists(pubparam::ViewerHtmlDimensions, -1)) return;
  int32_t stored[2] = {0, 0};
  if (store.GetParamBinary(pubparam::ViewerHtmlDimensions, sizeof stored, stored, -1) != sizeof stored) {
    size[0] = size[1] = 100;
    return;
  }
  size[0] = stored[0];
  size[1] = stored[1];
}

CString CGvPublishInterface::RelativeLink(const CString& query) {
  CString output;
  m_owner.GetOutputPath(output);
  const int slash = output.ReverseFind(u'/');
  CString name = slash >= 0 ? output.Mid(slash + 1) : output;
  if (!query.IsEmpty()) name += u"?" + query;
  return EscapeUnsafe(name);
}

bool CGvPublishInterface::BuildLink(CString& link) {
  XProject* project = m_owner.GetProject();
  XVariant stored;
  link = project && project->GetParameterValue(pubparam::ViewerLinkParameter, -1, stored) && stored.Tag() == XVariant::kText
             ? CString(stored.GetText())
             : CString();
  const std::vector<CString> parts = SplitLines(link);
  link.Empty();
  // Parameter name, its value, chart and sub-chart: a shorter text names no link.
  if (parts.size() < 4) return false;
  CString query;
  if (!parts[2].IsEmpty()) query += u"chart=" + parts[2] + u"&";
  if (!parts[3].IsEmpty()) query += u"subchart=" + parts[3] + u"&";
  if (!parts[0].IsEmpty() && !parts[1].IsEmpty()) query += parts[0] + u"=" + parts[1];
  while (!query.IsEmpty() && query[query.GetLength() - 1] == u'&') query = query.Left(query.GetLength() - 1);
  link = RelativeLink(query);
  return true;
}

bool CGvPublishInterface::GetHtmlParamPlugin(CString& value) {
  value.Empty();
  XProject* project = m_owner.GetProject();
  XVariant stored;
  if (!project || !project->GetParameterValue(pubparam::ViewerHtmlPlugin, -1, stored) || stored.Tag() != XVariant::kText)
    return false;
  value = stored.GetText();
  return true;
}

bool CGvPublishInterface::ProjectLongIsOne(int pid) {
  LONG value = 0;
  return XGetProjectLong(m_owner.GetProject(), pid, -1, 0, &value) && value == 1;
}

bool CGvPublishInterface::IsHtmlContainers() { return ProjectLongIsOne(pubparam::HtmlContainers); }
bool CGvPublishInterface::IsAutoUpdateEnabled() { return ProjectLongIsOne(pubparam::AutoUpdateEnabled); }
bool CGvPublishInterface::IsAutoActivation() { return ProjectLongIsOne(pubparam::ViewerAutoActivation); }
