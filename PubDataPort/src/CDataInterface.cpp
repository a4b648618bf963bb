#include "CDataInterface.h"

#include "CFtpUpload.h"
#include "CGvPublishInterface.h"
#include "CUsedFields.h"
#include "CHtmlPublishInterface.h"
#include "CPdfPublishInterface.h"
#include "CWordPublishInterface.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/ByteIO.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProjectEntries.h"

using namespace pubkit;

namespace {

constexpr LONG kNoIndex = -1;

// The user's runtime folder, else the temporary folder of the environment, else /tmp.
std::string TempRoot() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* folder = getenv(name); folder && *folder && access(folder, W_OK) == 0) return folder;
  return "/tmp";
}

}  // namespace

CDataInterface::CDataInterface(XProject* project, const WCHAR* outputPath, ILocalProgress* local,
                               IGlobalProgress* global, bool publishing, void* module)
    : m_self(this, module, false),
      m_job(project),
      m_index(project),
      m_store(project),
      m_views(project, &m_store),
      m_project(project),
      m_outputPath(outputPath ? outputPath : u""),
      m_local(local),
      m_global(global),
      m_publishing(publishing) {
  m_job.SetPidManager(&m_store);
  m_job.Load();
  if (publishing) {
    if (m_job.GetUseSameBackground()) UpdateBackground();
    m_usedFields = CUsedFields(m_project.get(), m_job).Collect(m_store.GetParamLong(pubparam::RemoveHiddenFields, kNoIndex) != 0);
  }
  CreateTempFolder();
  if (m_store.GetParamLong(pubparam::ExpandChart, kNoIndex) == 1) ExpandChart();
  Prepare();
  CreateTargetInterface();
}

void CDataInterface::CreateTargetInterface() {
  switch (GetPublishTargetType()) {
    case kTargetWord: m_word = std::make_unique<CWordPublishInterface>(*this); break;
    case kTargetViewer: m_gv = std::make_unique<CGvPublishInterface>(*this); break;
    case kTargetHtml: m_html = std::make_unique<CHtmlPublishInterface>(*this); break;
    case kTargetPdf: m_pdf = std::make_unique<CPdfPublishInterface>(*this); break;
  }
}

IGvPublishInterface* CDataInterface::GetGvPublishInterface() { return m_gv.get(); }
IHtmlPublishInterface* CDataInterface::GetHtmlPublishInterface() { return m_html.get(); }
IPdfPublishInterface* CDataInterface::GetPdfPublishInterface() { return m_pdf.get(); }
IWordPublishInterface* CDataInterface::GetWordPublishInterface() { return m_word.get(); }

void CDataInterface::GetMaxHeights(double& first, double& second, double& third) const {
  for (const HeightInfo& record : m_heights) {
    first = std::max(first, record.a);
    second = std::max(second, record.b);
    third = std::max(third, record.c);
  }
}

void CDataInterface::ExpandChart() {
  XPtr<XProperty> uncollapse;
  if (!m_project || !XCreateProp(&uncollapse, XP_POS_LAYOUT)) return;
  uncollapse->SetMembers(CPosLayout::M_COLLAPSED);  // the member itself stays 0: not collapsed
  struct Context {
    XProject* project;
    XProperty* property;
  } context{m_project.get(), uncollapse.get()};
  m_project->ForEachPosition(
      [](XChPosition* box, void* data) {
        auto* c = static_cast<Context*>(data);
        c->project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(c->property), static_cast<vlx::XObj*>(box)));
      },
      &context);
}

void CDataInterface::UpdateBackground() {
  class CBackgroundAssigner : public CViewIterator::IViewIter {
  public:
    CBackgroundAssigner(XProject* project, XProperty* fill) : m_project(project), m_fill(fill) {}
    void OnScenario(XChScenario*, void*) override {}
    void OnChart(XChart*, void*) override {}
    void OnSubchart(XChSubChart* subChart, void*) override {
      m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(m_fill), static_cast<vlx::XObj*>(subChart)));
    }

  private:
    XProject* m_project;
    XProperty* m_fill;
  };
  XPtr<XProperty> fill;
  if (!m_project || !XCreateProp(&fill, XP_BOX)) return;
  fill->SetMembers(CBoxStyle::M_BACKGROUND);
  m_job.LoadBackground(pubparam::Background, dynamic_cast<CBoxStyle&>(*fill).background);
  CBackgroundAssigner assigner(m_project.get(), fill.get());
  m_views.BeginIteration(&assigner, nullptr);
}

CDataInterface::~CDataInterface() {
  CleanupTempFiles();
  m_self.Clear();
}

void CDataInterface::Release() {
  if (--m_refs == 0) delete this;
}

bool CDataInterface::CreateTempFolder() {
  std::string pattern = TempRoot() + "/pubXXXXXX";
  if (!mkdtemp(pattern.data())) return false;
  m_tempFolder = pattern;
  return true;
}

CString CDataInterface::CreateTempFile(const char* extension) {
  std::string path = m_tempFolder + "/AAAXXXXXX";
  const int suffix = extension && *extension ? static_cast<int>(std::strlen(extension)) + 1 : 0;
  if (suffix) path += std::string(".") + extension;
  const int fd = m_tempFolder.empty() ? -1 : mkstemps(path.data(), suffix);
  if (fd < 0) return {};
  close(fd);
  const CString name = FromUtf8(path);
  m_tempFiles.push_back(name);
  return name;
}

void CDataInterface::CleanupTempFiles() {
  std::error_code error;
  std::vector<std::filesystem::path> folders;
  for (const CString& file : m_tempFiles) {
    const std::filesystem::path path(ToUtf8(file.str()));
    if (std::filesystem::is_directory(path, error))
      folders.push_back(path);
    else
      std::filesystem::remove(path, error);
  }
  for (const auto& folder : folders) std::filesystem::remove_all(folder, error);
  m_tempFiles.clear();
  // The private folder holds nothing but what this interface made.
  if (!m_tempFolder.empty()) std::filesystem::remove_all(m_tempFolder, error);
  m_tempFolder.clear();
}

int CDataInterface::ResetTempFolder() {
  CleanupTempFiles();
  return CreateTempFolder() ? 1 : 0;
}

void CDataInterface::Prepare() {
  m_job.Load();
  int scenarios = 0, charts = 0;
  if (m_project) {
    XPtr<XIterator> list;
    m_project->EnumScenarios(&list);
    ForEach<XChScenario>(list.get(), [&](XChScenario* scenario) {
      if (m_job.IsElemExcluded(scenario->GetKey64())) return;
      ++scenarios;
      XPtr<XIterator> chartList;
      scenario->EnumCharts(&chartList);
      ForEach<XChart>(chartList.get(), [&](XChart* chart) { charts += !m_job.IsElemExcluded(ObjectId(chart)); });
    });
  }
  m_severalScenarios = scenarios > 1;
  m_severalCharts = charts > 1;
  m_index.Load(&m_store);
  m_indexListed = false;
  if (!m_publishing) Index();
  m_views.GetContentIterator().Load(&m_store);
  m_contents.Clear();
  int codes[4], count = 0;
  GetSteps(codes, count);
  for (int i = 0; i < count; ++i) {
    switch (codes[i]) {
      case kItemCover: m_contents.Add(kContentCover); break;
      case kItemIndex: m_contents.Add(kContentIndex); break;
      case kItemContents: m_contents.Add(kContentContents); break;
      case kItemCharts: m_views.BeginIteration(&m_contents, nullptr); break;
    }
  }
  std::vector<CString> paths;
  std::vector<LONGLONG> ids;
  m_metafiles.clear();
  m_job.GetMetafilePath(kItemCharts, paths, &ids);
  for (size_t i = 0; i < paths.size() && i < ids.size(); ++i) m_metafiles[ids[i]] = paths[i];
  ReadSizeRecords();
}

CChartIndex& CDataInterface::Index() {
  if (m_indexListed) return m_index;
  m_index.RefreshPosList(&m_job);
  m_index.CleanEmptyAndExcluded();
  m_indexListed = true;
  return m_index;
}

void CDataInterface::ReadSizeRecords() {
  m_sizes.clear();
  CDataBuffer buffer;
  if (!buffer.LoadData(m_project.get(), pubparam::SizeRecords, kNoIndex)) return;
  buffer.BeginRead();
  BYTE bytes[48];
  while (buffer.ReadData(bytes, sizeof bytes)) {
    CByteReader in(bytes, sizeof bytes);
    LONGLONG key = 0;
    SizeRecord record;
    in.I64(key);
    in.F64(record.width);
    in.F64(record.height);
    in.I64(record.chart);
    in.I64(record.subChart);
    in.F64(record.scale);
    m_sizes[key] = record;
  }
}

void CDataInterface::WriteSizeRecords() {
  if (!m_project) return;
  CByteWriter out;
  for (const auto& [key, record] : m_sizes) {
    out.I64(key);
    out.F64(record.width);
    out.F64(record.height);
    out.I64(record.chart);
    out.I64(record.subChart);
    out.F64(record.scale);
  }
  CDataBuffer buffer;
  buffer.AppendData(out.Data().data(), static_cast<int>(out.Data().size()));
  buffer.SaveData(m_project.get(), pubparam::SizeRecords, kNoIndex);
}

bool CDataInterface::LoadFont(int pid, CTextStyle& style) {
  XPtr<XProperty> property(new XPropT<CTextStyle>);
  const bool read = m_job.LoadFont(pid, property);
  const auto& loaded = dynamic_cast<const CTextStyle&>(*property);
  style.align = loaded.align;
  if (read) style = loaded;
  return read;
}

bool CDataInterface::GetCoverPageFont(CTextStyle& style) { return LoadFont(pubparam::CoverPageFont, style); }
bool CDataInterface::GetIndexFont(CTextStyle& style) { return LoadFont(pubparam::IndexFont, style); }
bool CDataInterface::GetContents1Font(CTextStyle& style) { return LoadFont(pubparam::Contents1Font, style); }
bool CDataInterface::GetContents2Font(CTextStyle& style) { return LoadFont(pubparam::Contents2Font, style); }
bool CDataInterface::GetTitleFont(CTextStyle& style) { return LoadFont(pubparam::TitleFont, style); }

void CDataInterface::GetCoverPageText(CString& text) { text = m_store.GetParamStringW(pubparam::CoverPageText, kNoIndex); }

bool CDataInterface::IsUploadTarget() { return CFtpUpload::IsUploadMode(m_store.GetParamLong(pubparam::WebSaveMode, kNoIndex)); }

bool CDataInterface::UploadFiles() { return CFtpUpload(m_store, m_tempFolder, m_local, m_global).Run(m_uploadFiles); }

void CDataInterface::GetOutputPath(CString& path) {
  path = m_outputPath;
  if (!IsUploadTarget()) return;
  // Publishers write below the private folder, also when the path asked for is an absolute one.
  std::filesystem::path output(ToUtf8(m_outputPath.str()));
  if (output.is_absolute()) output = output.filename();
  path = FromUtf8((std::filesystem::path(m_tempFolder) / output).string());
}

void CDataInterface::AddUploadFiles(const std::vector<CString>& files) {
  m_uploadFiles.insert(m_uploadFiles.end(), files.begin(), files.end());
}

void CDataInterface::AddTempFiles(const std::vector<CString>& files) {
  m_tempFiles.insert(m_tempFiles.end(), files.begin(), files.end());
}

bool CDataInterface::GetLaunchAfterPublish() { return m_store.GetParamBool(pubparam::LaunchAfterPublish, kNoIndex); }

bool CDataInterface::IsIndexIncluded() {
  return m_store.GetParamLong(pubparam::IncludeIndexPage, kNoIndex) == 1 && !IsWallPublishMode();
}
bool CDataInterface::IsCoverIncluded() {
  return m_store.GetParamLong(pubparam::IncludeTitlePage, kNoIndex) == 1 && !IsWallPublishMode();
}
bool CDataInterface::IsContentsIncluded() {
  return m_store.GetParamLong(pubparam::IncludeContentsPage, kNoIndex) == 1 && !IsWallPublishMode();
}

void CDataInterface::GetSubchartDisplayName(LONGLONG id, CString& name) {
  XChSubChart* subChart = FindById<XChSubChart>(m_project.get(), id);
  if (!subChart) return;
  const WCHAR* published = m_job.GetSubchartName(id);
  name = published ? published : u"";
  CString qualifier;
  XPtr<XChart> chart;
  XPtr<XChScenario> scenario;
  subChart->GetChart(&chart);
  subChart->GetScenario(&scenario);
  if (m_severalScenarios) qualifier = ObjectName(scenario.get());
  if (m_severalCharts) qualifier = qualifier.IsEmpty() ? ObjectName(chart.get()) : qualifier + u"," + ObjectName(chart.get());
  if (!qualifier.IsEmpty()) name += u" (" + qualifier + u")";
}

bool CDataInterface::IsEmbeddedTypeZero() {
  return m_store.GetParamLong(pubparam::EmbeddedType, kNoIndex) == 0;
}

bool CDataInterface::SetEmbeddedTypeZero(bool value) {
  const bool was = IsEmbeddedTypeZero();
  if (value != was && m_project) XSetProjectLong(m_project.get(), pubparam::EmbeddedType, kNoIndex, value ? 0 : 1);
  return was;
}

bool CDataInterface::GetSubchartAspect(LONGLONG id, double& ratio) {
  auto found = m_sizes.find(id);
  if (found == m_sizes.end() || found->second.height == 0) return false;
  ratio = found->second.width / found->second.height;
  return true;
}

int CDataInterface::GetContentsItemType(int position) {
  CContentHolder::Entry entry;
  return m_contents.GetEntry(position, entry) ? entry.type : 0;
}

bool CDataInterface::GetContentsItemText(int position, CString& text) {
  CContentHolder::Entry entry;
  if (!m_contents.GetEntry(position, entry)) return false;
  switch (entry.type) {
    case kContentSubchart: {
      if (!FindById<XChSubChart>(m_project.get(), entry.id)) return false;
      const WCHAR* name = m_job.GetSubchartName(entry.id);
      text = name ? name : u"";
      return true;
    }
    case kContentChart: {
      auto* chart = FindById<XChart>(m_project.get(), entry.id);
      if (!chart) return false;
      text = ObjectName(chart);
      return true;
    }
    case kContentScenario: {
      XPtr<XChScenario> scenario;
      if (!m_project || !m_project->GetScenario(static_cast<LONG>(entry.id), &scenario) || !scenario) return false;
      text = ObjectName(scenario.get());
      return true;
    }
    case kContentCover: GetCoverPageText(text); return true;
    case kContentContents: return GetContentsTitle(text);
    case kContentIndex: return GetIndexTitle(text);
  }
  return false;
}

bool CDataInterface::GetContentsItemLevel(int position, int& level) {
  CContentHolder::Entry entry;
  if (!m_contents.GetEntry(position, entry) || entry.type != kContentSubchart) return false;
  level = entry.level;
  return true;
}

bool CDataInterface::GetContentsItemSubcharts(int position, std::vector<LONGLONG>& ids) {
  ids.clear();
  CContentHolder::Entry entry;
  if (!m_contents.GetEntry(position, entry) || entry.type != kContentSubchart) return false;
  ids.push_back(entry.id);
  return true;
}

bool CDataInterface::GetMargins(CPubMargins& margins) {
  for (int pid : {pubparam::MarginLeft, pubparam::MarginTop, pubparam::MarginRight, pubparam::MarginBottom})
    if (!m_store.IsPidExists(pid, kNoIndex)) return false;
  margins.left = m_store.GetParamLong(pubparam::MarginLeft, kNoIndex) * 0.001;
  margins.top = m_store.GetParamLong(pubparam::MarginTop, kNoIndex) * 0.001;
  margins.right = m_store.GetParamLong(pubparam::MarginRight, kNoIndex) * 0.001;
  margins.bottom = m_store.GetParamLong(pubparam::MarginBottom, kNoIndex) * 0.001;
  return true;
}

bool CDataInterface::GetPDFPaperSize(double (&size)[2]) {
  CDSize paper;
  if (!m_job.GetPDFPaperSize(paper)) return false;
  size[0] = paper.cx;
  size[1] = paper.cy;
  return true;
}

int CDataInterface::GetIndexColumnsCount() {
  LONG count = 2;
  m_job.GetIndexColumnsCount(count);
  return count;
}

bool CDataInterface::GetIndexText(int entry, CString& text, std::vector<LONGLONG>& subCharts, bool textOnly) {
  CChartIndex& index = Index();
  if (entry < 0 || entry >= index.GetRecordsCount()) return false;
  if (!textOnly) {
    index.GetValidSubcharts(&m_job, entry, subCharts);
    // In the order the publisher was given them; one never given counts as the first.
    auto order = [this](LONGLONG id) {
      auto found = m_publicationOrder.find(id);
      return found == m_publicationOrder.end() ? 0 : found->second;
    };
    // Most entries are on one sub-chart: the sort would still make its buffer for each of them.
    if (subCharts.size() > 1)
      std::stable_sort(subCharts.begin(), subCharts.end(), [&](LONGLONG a, LONGLONG b) { return order(a) < order(b); });
  }
  return index.GetIndexText(entry, text);
}

bool CDataInterface::IsWallPublishMode() { return m_store.GetParamLong(pubparam::BookOrWall, kNoIndex) == 0; }

bool CDataInterface::GetProjectFlag() { return false; }

int CDataInterface::GetPublishTargetType() {
  return m_store.IsPidExists(pubparam::PublishTarget, kNoIndex) ? m_store.GetParamLong(pubparam::PublishTarget, kNoIndex) : -1;
}

void CDataInterface::CollectIds(XIterator* list, std::vector<int>& ids) {
  ids.clear();
  ForEach<vlx::XObj>(list, [&](vlx::XObj* object) {
    if (!m_job.IsElemExcluded(ObjectId(object))) ids.push_back(static_cast<int>(ObjectId(object)));
  });
}

void CDataInterface::GetDirectoryIds(std::vector<int>& ids) {
  XPtr<XIterator> list;
  if (m_project) m_project->EnumIndexes(&list);
  CollectIds(list.get(), ids);
}

void CDataInterface::GetProfileIds(std::vector<int>& ids) {
  XPtr<XIterator> list;
  if (m_project) m_project->EnumProfiles(&list);
  CollectIds(list.get(), ids);
}

void CDataInterface::GetReportIds(std::vector<int>& ids) {
  XPtr<XIterator> list;
  if (m_project) m_project->EnumReports(&list);
  CollectIds(list.get(), ids);
}

bool CDataInterface::GetCountField(int& field) {
  field = m_store.GetParamLong(pubparam::CountField, kNoIndex);
  return m_store.IsPidExists(pubparam::CountField, kNoIndex);
}

double CDataInterface::GetSubchartScale(LONGLONG id, const double pageSize[2]) {
  auto found = m_sizes.find(id);
  if (found == m_sizes.end()) return 1.0;
  if (IsAutoBoxSize()) {
    double widest = 0, tallest = 0;
    for (const auto& entry : m_sizes) {
      widest = std::max(widest, entry.second.width);
      tallest = std::max(tallest, entry.second.height);
    }
    return std::min(pageSize[0] / widest, pageSize[1] / tallest);
  }
  return std::min({pageSize[1] / found->second.height, pageSize[0] / found->second.width, 1.0});
}

CDSize CDataInterface::GetSubchartSize(LONGLONG id) {
  auto found = m_sizes.find(id);
  return found == m_sizes.end() ? CDSize(0, 0) : CDSize(found->second.width, found->second.height);
}

bool CDataInterface::IsMaximizeChartArea() { return m_store.GetParamLong(pubparam::MaximizeChartArea, kNoIndex) == 1; }

void CDataInterface::EnumerateSubcharts(IZTPublishInterface* publisher, IGlobalProgress* progress) {
  class CDataReciever : public CViewIterator::IViewIter {
  public:
    CDataReciever(CDataInterface& owner, IZTPublishInterface* publisher, IGlobalProgress* progress)
        : m_owner(owner), m_publisher(publisher), m_progress(progress) {}
    void OnScenario(XChScenario*, void*) override {}
    void OnChart(XChart*, void*) override {}
    void OnSubchart(XChSubChart* subChart, void*) override {
      if (m_progress && m_progress->IsCancelled()) return;
      XPtr<XChart> chart;
      subChart->GetChart(&chart);
      const LONGLONG id = ObjectId(subChart);
      if (m_publisher) m_publisher->AddSubchart(id, ObjectName(subChart), ObjectId(chart.get()));
      m_owner.m_publicationOrder.emplace(id, static_cast<int32_t>(m_owner.m_publicationOrder.size()));
    }

  private:
    CDataInterface& m_owner;
    IZTPublishInterface* m_publisher;
    IGlobalProgress* m_progress;
  } reciever(*this, publisher, progress);
  m_views.BeginIteration(&reciever, nullptr);
}

void CDataInterface::GetSteps(int (&codes)[4], int& count) {
  EItemType order[4];
  m_job.GetPageOrder(order);
  count = 0;
  for (EItemType item : order)
    if (!m_job.IsItemExcluded(item)) codes[count++] = item;
}

int CDataInterface::GetStepCount() {
  int steps = 0;
  if (m_project) {
    XPtr<XIterator> scenarios;
    m_project->EnumScenarios(&scenarios);
    ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
      if (m_job.IsElemExcluded(scenario->GetKey64())) return;
      XPtr<XIterator> charts;
      scenario->EnumCharts(&charts);
      ForEach<XChart>(charts.get(), [&](XChart* chart) {
        if (m_job.IsElemExcluded(ObjectId(chart))) return;
        XPtr<XIterator> subCharts;
        chart->EnumSubCharts(&subCharts);
        ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) { steps += !m_job.IsElemExcluded(ObjectId(subChart)); });
      });
    });
  }
  return steps + GetExtraStepCount() + (IsIndexIncluded() ? 1 : 0) + (IsCoverIncluded() ? 1 : 0);
}

void CDataInterface::StoreSubchartSize(const LONGLONG& id, const double size[2], double scale) {
  m_sizes[id] = {size[0], size[1], 0, 0, scale};
  WriteSizeRecords();
}

bool CDataInterface::GetFirstPublishedSubchart(LONGLONG& subChartId, LONGLONG& chartId) {
  m_job.Load();
  if (!m_project) return false;
  XPtr<XIterator> scenarios;
  m_project->EnumScenarios(&scenarios);
  bool found = false;
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    if (found || m_job.IsElemExcluded(scenario->GetKey64())) return;
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), [&](XChart* chart) {
      if (found || m_job.IsElemExcluded(ObjectId(chart))) return;
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
        if (found || m_job.IsElemExcluded(ObjectId(subChart))) return;
        subChartId = ObjectId(subChart);
        chartId = ObjectId(chart);
        found = true;
      });
    });
  });
  return found;
}

bool CDataInterface::IsLargestInChart(const LONGLONG& subChart, const LONGLONG& chart) {
  auto own = m_sizes.find(subChart);
  if (own == m_sizes.end()) return false;
  double widest = 0, tallest = 0;
  LONGLONG last = -1;
  for (const auto& [key, record] : m_sizes) {
    if (record.chart != chart) continue;
    if (record.width > widest) widest = record.width, last = record.subChart;
    if (record.height > tallest) tallest = record.height, last = record.subChart;
  }
  return (std::fabs(own->second.width - widest) < 1e-6 && std::fabs(own->second.height - tallest) < 1e-6) ||
         last == subChart;
}

bool CDataInterface::IsAutoBoxSize() { return m_store.GetParamLong(pubparam::AutoBoxSize, kNoIndex) != 0; }

bool CDataInterface::ComputeRelativeSizes(const LONGLONG& chart) {
  double widest = 0, tallest = 0;
  bool matched = false;
  for (const auto& entry : m_sizes)
    if (entry.second.chart == chart) {
      matched = true;
      widest = std::max(widest, entry.second.width);
      tallest = std::max(tallest, entry.second.height);
    }
  auto& relative = m_relativeSizes[chart];
  relative.clear();
  for (const auto& entry : m_sizes)
    if (entry.second.chart == chart && widest > 0 && tallest > 0)
      relative[entry.second.subChart] = {entry.second.width / widest, entry.second.height / tallest};
  return matched;
}

bool CDataInterface::GetRelativeSize(LONGLONG chart, LONGLONG subChart, double (&size)[2]) {
  auto map = m_relativeSizes.find(chart);
  if (map == m_relativeSizes.end()) return false;
  auto found = map->second.find(subChart);
  if (found == map->second.end()) return false;
  size[0] = found->second.first;
  size[1] = found->second.second;
  return true;
}

void CDataInterface::StoreRect(LONGLONG key, double a, double b, double c, double d) { m_rects[key] = {a, b, c, d}; }

bool CDataInterface::GetRect(LONGLONG key, double& a, double& b, double& c, double& d) {
  auto found = m_rects.find(key);
  if (found != m_rects.end()) {
    a = found->second[0];
    b = found->second[1];
    c = found->second[2];
    d = found->second[3];
  }
  return true;
}

bool CDataInterface::IsOrderDownOver() { return m_store.GetParamBool(pubparam::DownOverOrder, kNoIndex); }
bool CDataInterface::GetLinkToContents() { return m_store.GetParamBool(pubparam::LinkToContent, kNoIndex); }
bool CDataInterface::GetLinkToIndex() { return m_store.GetParamBool(pubparam::LinkToIndex, kNoIndex); }

extern "C" __attribute__((visibility("default"))) IZTPubAdvancedDataInterface* CreateDataInterface(
    XProject* project, const WCHAR* outputPath, ILocalProgress* local, IGlobalProgress* global, bool publishing) {
  Dl_info self{};
  void* module = nullptr;
  if (dladdr(reinterpret_cast<void*>(&CreateDataInterface), &self) && self.dli_fname)
    module = dlopen(self.dli_fname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (module) dlclose(module);  // only the handle is kept: the host holds the library open
  return new (std::nothrow) CDataInterface(project, outputPath, local, global, publishing, module);
}
