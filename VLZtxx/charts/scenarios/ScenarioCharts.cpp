// The scenario's new charts: empty ones, and copies of a chart, a sub-chart or a branch of boxes,
// each in a hierarchy of its own unless a chart is copied beside itself.
#include "charts/chart/CChart.h"
#include "charts/copies/CBranchCopy.h"
#include "charts/copies/CChartCopy.h"
#include "charts/copies/CPropCopier.h"
#include "charts/copies/CSubChartCopy.h"
#include "charts/copies/CopyHelpers.h"
#include "charts/designs/CSetDesignSelector.h"
#include "charts/scenarios/CScenario.h"
#include "charts/subcharts/CSubChart.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "orgdata/tree/CHierarchy.h"
#include "platform/ResModule.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr UINT kFirstSubChartName = 7041;

XPtr<CChart> AsChart(XObj* object) { return XPtr<CChart>(dynamic_cast<CChart*>(DataObject(object))); }

XPtr<CDataUnknown> SubObject(CDataUnknown* owner, LONG classId, LONG id) {
  XPtr<XDataUnknown> found;
  if (owner) owner->GetSubObject(classId, id, &found);
  return XPtr<CDataUnknown>(DataObject(found.get()));
}

XPtr<XChSubChart> MainOf(XChart* chart) {
  XPtr<XChSubChart> main;
  if (chart) chart->GetMainSubChart(&main);
  return main;
}

void CopyOnto(CDataUnknown* target, CDataUnknown* source) {
  if (target && source) CFullCopy(static_cast<XDataUnknown*>(target)).Prepare(static_cast<XDataUnknown*>(source));
}

}  // namespace

void CScenario::deleteObject(CDataUnknown* object) {
  if (object && m_pFactory) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(object));
}

// A new chart in a new hierarchy, with the look of the page's chart when a page is given.
XPtr<CChart> CScenario::makeChart(bool firstBox, XChSubChart* lookOf) {
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  if (CreateHierarchy(&hierarchy) == -1 || !hierarchy || hierarchy->CreateChart(&chart) == -1) return {};
  XProject* project = m_pFactory->GetProject();
  if (lookOf) takeLook(lookOf, AsChart(chart.get()).get());
  XPtr<XChSubChart> main = MainOf(chart.get());
  if (firstBox && main) {
    CString text;
    AfxLoadString(kFirstSubChartName, text);
    project->ExecuteCommand(XCommand(text.GetString(), static_cast<XObj*>(main.get())));
    // The first box, with an office of its own, below the invisible top box.
    if (auto* tree = dynamic_cast<CHierarchy*>(hierarchy.get()); tree && main->GetTopBox())
      CTreeEdits(*tree).InsertSubordinate(nullptr, main->GetTopBox(), -1);
  }
  return AsChart(chart.get());
}

XPtr<CChart> CScenario::copyOfChart(CChart* source, bool sameHierarchy) {
  XPtr<CChart> chart;
  if (sameHierarchy) {
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChart> made;
    if (source->GetHierarchy(&hierarchy) != -1 && hierarchy && hierarchy->CreateChart(&made) != -1) chart = AsChart(made.get());
  } else {
    chart = makeChart(false);
  }
  if (chart) CChartCopy(static_cast<XChart*>(chart.get())).CopyChart(source);
  return chart;
}

// What a chart made from part of another shares with it: copies of the hierarchy's rules and of
// the chart's sub-chart design and rules, and the same profile, report and directory. Those of
// another project are translated as the copy's other references are: without a match, none.
void CScenario::takeSettings(CChart* from, CChart* to) {
  CopyOnto(SubObject(FindOwnerOfClass(static_cast<XChart*>(to), kHierarchyClass), kClampingClass, 0).get(),
           SubObject(FindOwnerOfClass(static_cast<XChart*>(from), kHierarchyClass), kClampingClass, 0).get());
  takeFormats(from, to);
  XPtr<XChProfile> profile;
  XPtr<XChReport> report;
  XPtr<XChIndex> index;
  from->GetProfile(&profile);
  from->GetReport(&report);
  from->GetIndex(&index);
  CCopyTranslator translator(m_pFactory->GetProject(), nullptr);
  for (auto [valueId, shared] : {std::pair<LONG, XObj*>{CChart::kProfileValue, profile.get()},
                                 {CChart::kReportValue, report.get()},
                                 {CChart::kIndexValue, index.get()}}) {
    const XPtr<XObj> kept = translator.Translate(shared);
    CDataUnknown* const data = DataObject(kept.get());
    const LONG id = data ? data->GetKey() : -1;
    to->SetValueById(valueId, &id, 0);
  }
}

// The chart's sub-chart design and its rules.
void CScenario::takeFormats(CChart* from, CChart* to) {
  CopyOnto(SubObject(to, kDefaultsClass, -41).get(), SubObject(from, kDefaultsClass, -41).get());
  XPtr<XChClamping> fromRules, toRules;
  from->GetClamping(&fromRules);
  to->GetClamping(&toRules);
  CopyOnto(DataObject(toRules.get()), DataObject(fromRules.get()));
}

// The page's chart lends its style, formats, level designs and drawings, the page its own look.
void CScenario::takeLook(XChSubChart* placement, CChart* to) {
  XPtr<CChart> from = AsChart(FindOwnerChart(placement));
  XPtr<XChSubChart> main = MainOf(to);
  if (!from || !to || !main) return;
  constexpr LONG kLookFields = 0x3C;
  XPtr<XProperty> style;
  if (XCreateProp(&style, XP_CHART) && style) {
    style->SetMembers(kLookFields);
    if (from->ReadProp(style.get(), 0) && style->GetMembers()) to->CallWriteProp(style.get());
  }
  takeFormats(from.get(), to);
  for (LONG level : from->BoxDesignLevels()) {
    XPtr<XChBoxDesign> design;
    to->GetBoxDesign(level, &design);
    CopyOnto(DataObject(design.get()), SubObject(from.get(), kBoxDesignClass, level).get());
  }
  XPtr<XIterator> drawings;
  from->GetSubObjects(kDrawingClass, &drawings);
  for (XPtr<XObj> item; drawings && drawings->GetNext(&item) && item;)
    if (CDataUnknown* drawing = DataObject(item.get()))
      CopyOnto(CFullCopy::ObtainChild(to, kDrawingClass, drawing->GetKey()).get(), drawing);
  CPropCopier(nullptr, nullptr).propcpy(main.get(), placement);
  // The sub-titles' texts are given again as the chart's design holds them.
  XProject* project = m_pFactory->GetProject();
  for (LONG id = 0; id < CSubChart::kSubTitles; ++id) {
    XPtr<XChSubTitle> subTitle;
    XPtr<XProperty> text;
    if (!main->GetSubTitle(id, &subTitle) || !XCreateProp(&text, XP_TEXT) || !text) continue;
    const LONG mode = project->SetMode(2);
    subTitle->GetTextProp(text.get());
    project->SetMode(mode);
    if (CDataUnknown* data = DataObject(subTitle.get())) data->CallWriteProp(text.get());
  }
}

XPtr<CChart> CScenario::chartOfSubChart(XChSubChart* source, bool withoutLinked) {
  XPtr<CChart> owner = AsChart(FindOwnerChart(source));
  if (!owner) return {};
  XPtr<CChart> duplicate;
  XPtr<XChSubChart> from(source);
  if (withoutLinked) {
    duplicate = copyOfChart(owner.get(), true);
    const LONG id = source->GetId() == owner->GetId() && duplicate ? duplicate->GetId() : source->GetId();
    from = XPtr<XChSubChart>(static_cast<XObj*>(static_cast<XDataUnknown*>(SubObject(duplicate.get(), kSubChartClass, id).get())));
    // Deleting a linked sub-chart can bring others up to this one: until none is left.
    for (int round = 0; from && round < 64; ++round) {
      XPtr<XIterator> linked;
      std::vector<XPtr<CDataUnknown>> below;
      if (from->EnumChildSubCharts(&linked))
        for (XPtr<XObj> item; linked && linked->GetNext(&item) && item;) below.emplace_back(DataObject(item.get()));
      if (below.empty()) break;
      for (const XPtr<CDataUnknown>& subChart : below) deleteObject(subChart.get());
    }
  }
  XPtr<CChart> chart = from ? makeChart(false) : XPtr<CChart>();
  if (chart) {
    takeSettings(owner.get(), chart.get());
    if (XPtr<XChSubChart> main = MainOf(chart.get())) {
      CSubChartCopy(main.get()).CopySubChart(from.get());
      vlxutils::SetBoxDesigns(main.get(), nullptr, nullptr, false);
    }
  }
  deleteObject(duplicate.get());
  return chart;
}

XPtr<CChart> CScenario::chartOfBranch(CPosition* source, bool ownSubChartOnly) {
  XPtr<CChart> owner = AsChart(source->Chart());
  if (!owner) return {};
  XPtr<CChart> duplicate;
  CPosition* from = source;
  if (ownSubChartOnly) {
    duplicate = copyOfChart(owner.get(), true);
    if (duplicate) duplicate->DeleteExtraSubCharts();
    from = duplicate ? source->FindCounterpart(duplicate.get()) : nullptr;
  }
  XPtr<CChart> chart = from ? makeChart(false) : XPtr<CChart>();
  XPtr<XChSubChart> main = MainOf(chart.get());
  if (main && main->GetTopBox()) {
    takeSettings(owner.get(), chart.get());
    XPtr<XChSubChart> shown;
    if (source->GetSubChart(&shown) && shown) CPropCopier(nullptr, nullptr).propcpy(main.get(), shown.get());
    CBranchCopy(static_cast<XChPosition*>(main->GetTopBox())).CopyBranch(from, true, true);
    vlxutils::SetBoxDesigns(main.get(), nullptr, nullptr, false);
  }
  deleteObject(duplicate.get());
  return chart;
}

LONG CScenario::CreateChart(XChart** out, XObj* source, XObj* placement, const WCHAR* name, bool option) {
  XNoInterface(out);
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  CDataUnknown* from = DataObject(source);
  if (!project || (source && !from)) return -1;
  CAutoUpdate update(project);
  XPtr<CChart> chart;
  switch (from ? from->GetClassId() : 0) {
    case 0: chart = makeChart(option, dynamic_cast<XChSubChart*>(DataObject(placement))); break;
    case kChartClass:
      chart = copyOfChart(dynamic_cast<CChart*>(from), DataObject(placement) == from);
      if (chart && option) chart->DeleteExtraSubCharts();
      break;
    case kSubChartClass: chart = chartOfSubChart(dynamic_cast<XChSubChart*>(from), option); break;
    case kPositionClass: chart = chartOfBranch(dynamic_cast<CPosition*>(from), option); break;
    default: return -1;
  }
  if (!chart) return -1;
  if (name) {
    XVariant value;
    value.SetString(name);
    chart->CallSetValue(value);
  }
  XObjCopyRef(static_cast<XChart*>(chart.get()), out);
  return chart->GetId();
}

}  // namespace vlx
