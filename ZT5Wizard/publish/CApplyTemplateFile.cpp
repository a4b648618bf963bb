#include "ZT5Wizard/CApplyTemplateFile.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/ClearProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "Widgetry/FieldAssigner.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/Sync.h"
#include "platform/ui/MessageBox.h"
#include "publish/BlankApplication.h"
#include "publish/CBoxTemplateProcessor.h"
#include "publish/CBranchTemplateProcessor.h"
#include "publish/CChartTemplateProcessor.h"
#include "publish/CDesignTemplateProcessor.h"
#include "publish/CProjectModeScope.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XBacking.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"

namespace {

constexpr bool IsTemplateFileType(LONG type) { return type == 2 || type == 6 || type == 10 || type == 14; }

XBacking* BackingOf(XIFHolder* host) { return host ? host->getBacking() : nullptr; }

CString DesignTemplateFolder(XIFHolder* host) {
  CString folder;
  if (XBacking* backing = BackingOf(host)) backing->GetTemplatesPath(ettDesign, folder, false);
  return folder;
}

// A design template made from the project's current sub-chart; nothing is written to disk
// because the folder path names no file.
bool BuildDesignTemplate(XProject* source, XPtr<XProject>& out) {
  XPtr<XChSubChart> subChart;
  if (!source || !source->GetFirstSubChart(&subChart)) return false;
  XPtr<XChPosition> top = templates::TopBoxOf(subChart.get());
  if (!top) return false;
  const CString folder = DesignTemplateFolder(source->GetIFHolder());
  return XSaveProjectAsTemplate(top.get(), folder.GetString(), &out) == 0 && out;
}

bool HasDuplicate(XIterator* templateItems, XIterator* targetItems, bool allItems) {
  return templates::MatchItemsByName(templateItems, targetItems, true, allItems).duplicates > 0;
}

bool HasSharedConstant(XProject* from, XProject* to) {
  XPtr<XIterator> constants;
  from->EnumConstants(&constants);
  for (const templates::NamedItem& item : templates::ListItems(constants.get()))
    if (to->FindConstant(item.name.GetString(), nullptr, nullptr)) return true;
  return false;
}

// Lets the project settle after it was replaced: an open update takes the new content in.
void Settle(XProject* project) {
  const bool former = project->SetQuietFlag(true);
  if (project->GetUpdateLevel() != 0) {
    project->BeginUpdate(0, 0, false);
    project->EndUpdate(0, false);
  }
  project->SetQuietFlag(former);
}

bool HasSearch(XProject* project) {
  XPtr<XChIndex> index;
  return project->GetFirstBuiltInIndex(&index, false) && index;
}

}  // namespace

LONG CMapDataHolder::AssignField(LONG sourceId) {
  auto found = m_map.find(sourceId);
  return found == m_map.end() ? -1 : found->second;
}

CApplyTemplateFile::CApplyTemplateFile(XProject* target) : m_target(target) {}

CApplyTemplateFile::CApplyTemplateFile(const CApplyTemplateFile& other) = default;

CApplyTemplateFile& CApplyTemplateFile::operator=(const CApplyTemplateFile& other) = default;

CApplyTemplateFile::~CApplyTemplateFile() {
  m_fieldMap.Clear();
  Release();
}

void CApplyTemplateFile::Release() { m_template.Release(); }

bool CApplyTemplateFile::LoadTemplate(const WCHAR* path, bool forBlank) {
  Release();
  if (!path) return false;
  XIFHolder* host = m_target ? m_target->GetIFHolder() : nullptr;
  // The template palette reads previews on another thread through the same reader.
  XChartApp* app = host ? host->getApp() : nullptr;
  CMutex* mutex = app ? app->GetTemplateReadingMutex() : nullptr;
  std::optional<CSingleLock> lock;
  if (mutex) lock.emplace(*mutex);

  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path, 0) != 0) return false;
  // The description's type word: the file type below, a template's kind above.
  const LONG fileType = static_cast<int16_t>(info.fileType & 0xFFFF);
  const bool templateFile = IsTemplateFileType(fileType);
  XPtr<XProject> loaded;
  const int code = templateFile ? XOpenProjectFile(&loaded, host, path, static_cast<EFileType>(fileType),
                                                   static_cast<ETemplateType>(static_cast<DWORD>(info.fileType) >> 16))
                                : XOpenProjectFile(&loaded, host, path, eflAny, ettDesign);
  if (code != 0 || !loaded) return false;
  m_template = loaded;
  if (templateFile && forBlank && GetTemplateType() != ettDesign) {
    XPtr<XProject> fresh;
    XCreateProject(&fresh, host, true, m_template.get());
    Release();
    if (!BuildDesignTemplate(fresh.get(), m_template)) m_template.Release();
  }
  return GetTemplateType() != ettNone;
}

bool CApplyTemplateFile::LoadTemplate(XProject* source) {
  Release();
  return BuildDesignTemplate(source, m_template);
}

ETemplateType CApplyTemplateFile::GetTemplateType() const {
  if (!m_template) return ettNone;
  XVersion* version = m_template->GetVersion();
  return version ? static_cast<ETemplateType>(version->GetTemplateKind()) : ettNone;
}

bool CApplyTemplateFile::MatchFields(int, CWnd* parent, XChart* chart, int) {
  // Every kind of item counts for the fields the template's items need.
  constexpr long kTemplateMode = 5;
  constexpr int kAllParts = 0x1FF;
  CFieldAssigner assigner(m_target.get(), m_template.get(), kTemplateMode);
  if (!assigner.Assign(parent, chart, kAllParts, m_overwriteDups, m_suppressFieldsDialog)) return false;
  m_fieldMap.Clear();
  XPtr<XIterator> fields;
  m_target->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
    if (XChFieldDef* field = next->QueryFieldDef())
      if (const long from = assigner.DstToSrc(field->GetId()); from >= 0) m_fieldMap.Set(LONG(from), field->GetId());
  return true;
}

int CApplyTemplateFile::GetDuplicates(XChart* chart) {
  if (!m_template || !m_target) return 0;
  XProject* from = m_template.get();
  XProject* to = m_target.get();
  int parts = 0;
  auto mark = [&parts](int part, bool found) { parts |= found ? part : 0; };
  mark(etpConstants, HasSharedConstant(from, to));
  XPtr<XIterator> a, b;
  from->EnumRefGroups(&a), to->EnumRefGroups(&b);
  mark(etpExpGroups, HasDuplicate(a.get(), b.get(), false));
  from->EnumProfiles(&a), to->EnumProfiles(&b);
  mark(etpProfiles, HasDuplicate(a.get(), b.get(), true));
  from->EnumReports(&a), to->EnumReports(&b);
  mark(etpReports, HasDuplicate(a.get(), b.get(), true));
  from->EnumIndexes(&a), to->EnumIndexes(&b);
  mark(etpIndexes, HasDuplicate(a.get(), b.get(), true));
  mark(etpSearch, HasSearch(from) && HasSearch(to));
  XPtr<XChart> templateChart = templates::CurrentChart(from);
  if (chart && templateChart) {
    mark(etpCondForms, HasDuplicate(templates::ItemsOf(templates::CondFormatsOf(templateChart.get())).get(),
                                    templates::ItemsOf(templates::CondFormatsOf(chart)).get(), true));
    mark(etpChartRules, HasDuplicate(templates::ItemsOf(templates::ChartRulesOf(templateChart.get())).get(),
                                     templates::ItemsOf(templates::ChartRulesOf(chart)).get(), true));
  }
  return parts;
}

bool CApplyTemplateFile::ApplyToBlank() {
  if (!m_target || !m_template) return true;
  XProject* target = m_target.get();
  XClearProject(target, m_template.get());
  Settle(target);
  XPtr<XChart> chart = templates::CurrentChart(target);
  XPtr<XChExpGroup> everyone, linked;
  target->GetRefGroup(0, &everyone);
  if (chart) {
    chart->GetFilterGroup(&linked);
    target->ExecuteCommand(XCommand(kLinkCode, everyone.get(), chart.get()));
  }
  XBacking* backing = BackingOf(target->GetIFHolder());
  templates::RemovePeople(target, backing && backing->IsAutoCreatePerson());
  if (chart) target->ExecuteCommand(XCommand(kLinkCode, linked.get(), chart.get()));
  return true;
}

template <class F>
bool CApplyTemplateFile::RunProcessor(F&& step) {
  if (!m_target) return true;
  CProjectModeScope scope(m_target.get(), 0);
  CChartTemplateProcessor processor(&m_fieldMap, m_template.get(), m_target.get(),
                                    {m_copyBranchFmt, m_copyBoxLayout, m_copyBoxDesign, m_copyPictStyle});
  step(processor);
  return true;
}

bool CApplyTemplateFile::ApplyToSelection(CXObjList& boxes) {
  return RunProcessor([&boxes](CChartTemplateProcessor& processor) {
    boxes.Restart();
    templates::ForEach<XChPosition>(&boxes, [&processor](XChPosition* box) { processor.ApplyToPosition(box); });
  });
}

bool CApplyTemplateFile::ApplyToSubchart(CXObjList& subCharts) {
  return RunProcessor([&](CChartTemplateProcessor& processor) {
    subCharts.Restart();
    templates::ForEach<XChSubChart>(&subCharts, [&](XChSubChart* subChart) { processor.ApplyToSubChart(subChart, m_copySubTitles); });
  });
}

bool CApplyTemplateFile::ApplyToSubchart(XChSubChart* subChart) {
  return RunProcessor([&](CChartTemplateProcessor& processor) {
    if (subChart) processor.ApplyToSubChart(subChart, m_copySubTitles);
  });
}

bool CApplyTemplateFile::ApplyToChart(XChart* chart) {
  return RunProcessor([&](CChartTemplateProcessor& processor) {
    if (chart) processor.ApplyToChart(chart, m_copySubTitles);
  });
}

template <class Processor, class F>
bool CApplyTemplateFile::RunStyleProcessor(F&& step) {
  if (!m_target) return true;
  CProjectModeScope scope(m_target.get(), 0);
  Processor processor(m_template.get(), m_target.get());
  step(processor);
  return true;
}

bool CApplyTemplateFile::ApplyBranchStyleToSelection(CXObjList& boxes) {
  return RunStyleProcessor<CBranchTemplateProcessor>([&boxes](CBranchTemplateProcessor& processor) {
    boxes.Restart();
    templates::ForEach<XChPosition>(&boxes, [&processor](XChPosition* box) { processor.ApplyToPosition(box); });
  });
}

bool CApplyTemplateFile::ApplyBranchStyleToSubchart(CXObjList& subCharts) {
  return RunStyleProcessor<CBranchTemplateProcessor>([&subCharts](CBranchTemplateProcessor& processor) {
    subCharts.Restart();
    templates::ForEach<XChSubChart>(&subCharts, [&processor](XChSubChart* subChart) { processor.ApplyToSubChart(subChart); });
  });
}

bool CApplyTemplateFile::ApplyBranchStyleToSubchart(XChSubChart* subChart) {
  return RunStyleProcessor<CBranchTemplateProcessor>([subChart](CBranchTemplateProcessor& processor) {
    if (subChart) processor.ApplyToSubChart(subChart);
  });
}

bool CApplyTemplateFile::ApplyBranchStyleToChart(XChart* chart) {
  return RunStyleProcessor<CBranchTemplateProcessor>([chart](CBranchTemplateProcessor& processor) {
    if (chart) processor.ApplyToChart(chart);
  });
}

bool CApplyTemplateFile::ApplyBoxStyleToSelection(CXObjList& boxes) {
  return RunStyleProcessor<CBoxTemplateProcessor>([&boxes](CBoxTemplateProcessor& processor) {
    boxes.Restart();
    templates::ForEach<XChPosition>(&boxes, [&processor](XChPosition* box) { processor.ApplyToPosition(box); });
  });
}

bool CApplyTemplateFile::ApplyBoxStyleToSubchart(CXObjList& subCharts) {
  return RunStyleProcessor<CBoxTemplateProcessor>([&subCharts](CBoxTemplateProcessor& processor) {
    subCharts.Restart();
    templates::ForEach<XChSubChart>(&subCharts, [&processor](XChSubChart* subChart) { processor.ApplyToSubChart(subChart); });
  });
}

bool CApplyTemplateFile::ApplyBoxStyleToSubchart(XChSubChart* subChart) {
  return RunStyleProcessor<CBoxTemplateProcessor>([subChart](CBoxTemplateProcessor& processor) {
    if (subChart) processor.ApplyToSubChart(subChart);
  });
}

bool CApplyTemplateFile::ApplyBoxStyleToChart(XChart* chart) {
  return RunStyleProcessor<CBoxTemplateProcessor>([chart](CBoxTemplateProcessor& processor) {
    if (chart) processor.ApplyToChart(chart);
  });
}

bool CApplyTemplateFile::ApplyDesignStyleToSelection(CXObjList& boxes) {
  return RunStyleProcessor<CDesignTemplateProcessor>([&boxes](CDesignTemplateProcessor& processor) {
    boxes.Restart();
    templates::ForEach<XChPosition>(&boxes, [&processor](XChPosition* box) { processor.ApplyToPosition(box); });
  });
}

bool CApplyTemplateFile::ApplyDesignStyleToSubchart(CXObjList& subCharts) {
  return RunStyleProcessor<CDesignTemplateProcessor>([&subCharts](CDesignTemplateProcessor& processor) {
    subCharts.Restart();
    templates::ForEach<XChSubChart>(&subCharts, [&processor](XChSubChart* subChart) {
      processor.ApplyToSubChart(subChart);
      processor.FinishSubChart(subChart, 0);
    });
  });
}

bool CApplyTemplateFile::ApplyDesignStyleToSubchart(XChSubChart* subChart) {
  return RunStyleProcessor<CDesignTemplateProcessor>([subChart](CDesignTemplateProcessor& processor) {
    if (!subChart) return;
    processor.ApplyToSubChart(subChart);
    processor.FinishSubChart(subChart, 0);
  });
}

bool CApplyTemplateFile::ApplyDesignStyleToChart(XChart* chart) {
  return RunStyleProcessor<CDesignTemplateProcessor>([chart](CDesignTemplateProcessor& processor) {
    if (chart) processor.ApplyToChart(chart);
  });
}

namespace {

// What the objects handed to DoXApplyTemplate are (the low four bits of its mode).
constexpr LONG kApplyToBoxes = 0;
constexpr LONG kApplyToSubChart = 6;
constexpr LONG kApplyToSubCharts = 7;
constexpr LONG kApplyToChart = 8;

vlx::XObj* FirstOf(CXObjList& objects) {
  XPtr<vlx::XObj> first;
  objects.Restart();
  objects.GetNext(&first);
  objects.Restart();
  return first.get();  // the list's caller holds it
}

// The style operations of one template type, for the four kinds of objects.
struct StyleOperations {
  bool (CApplyTemplateFile::*boxes)(CXObjList&);
  bool (CApplyTemplateFile::*subChart)(XChSubChart*);
  bool (CApplyTemplateFile::*subCharts)(CXObjList&);
  bool (CApplyTemplateFile::*chart)(XChart*);
};

const StyleOperations* OperationsFor(ETemplateType type) {
  static const StyleOperations design{&CApplyTemplateFile::ApplyDesignStyleToSelection,
                                      &CApplyTemplateFile::ApplyDesignStyleToSubchart,
                                      &CApplyTemplateFile::ApplyDesignStyleToSubchart,
                                      &CApplyTemplateFile::ApplyDesignStyleToChart};
  static const StyleOperations box{&CApplyTemplateFile::ApplyBoxStyleToSelection,
                                   &CApplyTemplateFile::ApplyBoxStyleToSubchart,
                                   &CApplyTemplateFile::ApplyBoxStyleToSubchart,
                                   &CApplyTemplateFile::ApplyBoxStyleToChart};
  static const StyleOperations branch{&CApplyTemplateFile::ApplyBranchStyleToSelection,
                                      &CApplyTemplateFile::ApplyBranchStyleToSubchart,
                                      &CApplyTemplateFile::ApplyBranchStyleToSubchart,
                                      &CApplyTemplateFile::ApplyBranchStyleToChart};
  switch (type) {
    case ettDesign: return &design;
    case ettBox: return &box;
    case ettBranch: return &branch;
    default: return nullptr;
  }
}

bool ApplyStyle(CApplyTemplateFile& applier, const StyleOperations& operations, CXObjList& objects, LONG mode) {
  vlx::XObj* first = FirstOf(objects);
  switch (mode) {
    case kApplyToBoxes: {
      CXObjList boxes;
      templates::ForEach<XChPosition>(&objects, [&boxes](XChPosition* box) { boxes.AddTail(box); });
      return (applier.*operations.boxes)(boxes);
    }
    case kApplyToSubChart: {
      auto* subChart = dynamic_cast<XChSubChart*>(first);
      return subChart && (applier.*operations.subChart)(subChart);
    }
    case kApplyToSubCharts: return (applier.*operations.subCharts)(objects);
    case kApplyToChart: {
      auto* chart = dynamic_cast<XChart*>(first);
      return chart && (applier.*operations.chart)(chart);
    }
    default: return false;
  }
}

}  // namespace

bool DoXApplyTemplate(CXObjList* objects, const WCHAR* path, EApplyMode mode, bool blank) {
  if (!objects || !path || objects->GetCount() == 0) return false;
  XProject* target = XGetProject(FirstOf(*objects));
  if (!target) return false;
  CApplyTemplateFile applier(target);
  if (!applier.LoadTemplate(path, blank)) return false;
  if (blank) {
    const bool kept = target->SetNotifyFlag(false);
    const bool applied = applier.ApplyToBlank();
    target->SetNotifyFlag(kept);
    return applied;
  }
  const StyleOperations* operations = OperationsFor(applier.GetTemplateType());
  return operations && ApplyStyle(applier, *operations, *objects, mode & eamScopeMask);
}
