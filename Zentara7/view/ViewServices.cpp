// The chart view's services to the rest of the program: its answers to the document's update
// hints, the switch into and out of master-page mode, the status text of a dragged rectangle, the
// template made from the current chart and the corrections of the spell checker.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "VLZtxx/CopyExports.h"
#include "VLZtxx/files/ProjectFiles.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTViewCtrl/Selection.h"
#include "document/ProjectCharts.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/WinApp.h"
#include "spelling/SpellItem.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kMasterPageMode = 2;

// The sub-chart of the identities, level by level; null when any level is gone.
XPtr<XChSubChart> FindSubChart(XProject* project, LONG scenarioId, LONG hierarchyId, LONG chartId, LONG subChartId) {
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  if (!project || !project->GetScenario(scenarioId, &scenario) || !scenario) return {};
  if (!scenario->GetHierarchy(hierarchyId, &hierarchy) || !hierarchy) return {};
  if (!hierarchy->GetChart(chartId, &chart) || !chart) return {};
  if (!chart->GetSubChart(subChartId, &subChart)) return {};
  return subChart;
}

}  // namespace

static_assert(CZentaraDoc::kHintBeforeReload == CZentaraView::kHintRememberChart &&
              CZentaraDoc::kHintAfterReload == CZentaraView::kHintShowRememberedChart);

void CZentaraView::OnUpdate(CView*, LPARAM hint, void*) {
  switch (hint) {
    case kHintRedraw:
      if (GetSafeHwnd()) Invalidate(TRUE);
      break;
    case kHintRememberChart: RememberShownChart(); break;
    case kHintShowRememberedChart: ShowRememberedChart(); break;
    case kHintActivateFirstBox: ActivateFirstBox(); break;
    default: break;
  }
}

void CZentaraView::RememberShownChart() {
  CloseEditors();
  ClearSelection(false, false);
  XChSubChart* subChart = GetXSubChart();
  XChart* chart = GetXChart();
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChScenario> scenario;
  if (subChart) {
    subChart->GetHierarchy(&hierarchy);
    subChart->GetScenario(&scenario);
  }
  m_shownChart.subChart = subChart ? subChart->GetId() : 1;
  m_shownChart.chart = chart ? chart->GetId() : 0;
  m_shownChart.hierarchy = hierarchy ? hierarchy->GetId() : 0;
  m_shownChart.scenario = scenario ? scenario->GetId() : 0;
}

void CZentaraView::ShowRememberedChart() {
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  const CShownChartIds& ids = m_shownChart;
  XPtr<XChSubChart> shown = FindSubChart(project, ids.scenario, ids.hierarchy, ids.chart, ids.subChart);
  if (!shown && project) project->GetFirstSubChart(&shown);
  // The selection still refers to the elements of the chart before the refresh.
  ClearSelection(false, false);
  if (shown) Init(shown.get(), nullptr, nullptr);
}

void CZentaraView::ActivateFirstBox() {
  CZTChart* chart = GetZTChart();
  CZTBoxList boxes(false);
  if (chart) chart->GetBoxList(&boxes, 0);
  if (!boxes.IsEmpty()) SetActiveElement(boxes.GetHead(), false, true, true);
}

void CZentaraView::SetMasterPageMode(bool on) {
  XProject* project = GetXProject();
  if (!project || GetMasterPageMode() == on) return;
  {
    CZTViewUpdator update(this);
    CZTSelChanger batch(this);
    CloseEditors();
    ClearSelection(true, false);
    SetTool(ektSelect);
  }
  project->SetMode(on ? kMasterPageMode : 0);
  if (GetZTChart()) {
    RebuildChart();
  } else if (GetSafeHwnd()) {
    Invalidate(TRUE);
    ReOverView();
  }
}

void CZentaraView::ChangePageSettings(XChSubChart* subChart, XProperty* property, bool all) {
  CZTModel* model = GetModel();
  XProject* project = GetXProject();
  if (!model || !project || !subChart || !property) return;
  {
    CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PAGE_SETUP));
    std::vector<XPtr<XChSubChart>> held;
    XPtr<XChScenario> scenario;
    if (!all) {
      held.emplace_back(subChart);
    } else if (FirstScenario(project, scenario)) {
      XPtr<XIterator> charts;
      scenario->EnumCharts(&charts);
      ForEachOf<XChart>(charts.get(), [&](XChart* chart) {
        XPtr<XChSubChart> own;
        if (chart->GetMainSubChart(&own) && own) held.push_back(own);
      });
    }
    CXObjList targets;
    for (const XPtr<XChSubChart>& each : held) targets.AddTail(each.get());
    constexpr LONG kPageSetupHint = 6;
    model->ChangeProperties(&targets, property, kPageSetupHint, 0);
  }
  // The chart keeps the page set-up it was laid out for: no change notice tells it of a new one.
  if (CZTChart* chart = GetZTChart()) {
    chart->GetPageSettings(true);
    RebuildChart();
  }
}

CString CZentaraView::FormatRectText(double left, double top, double right, double bottom, bool line) {
  double values[4] = {left, top, right, bottom};
  for (double& value : values) value = std::max(value, 0.0);
  char text[128];
  if (line) {
    std::snprintf(text, sizeof text, "(%.2f, %.2f) - (%.2f, %.2f)", values[0], values[1], values[2], values[3]);
  } else {
    if (values[2] < values[0]) std::swap(values[0], values[2]);
    if (values[3] < values[1]) std::swap(values[1], values[3]);
    std::snprintf(text, sizeof text, "%.2f, %.2f   (%.2f x %.2f)", values[0], values[1], values[2] - values[0],
                  values[3] - values[1]);
  }
  return FromUtf8(text);
}

void CZentaraView::ShowTrackerRect(const CRect* rect, bool line) {
  if (!rect) return;
  CDRect chartRect(rect->left, rect->top, rect->right, rect->bottom);
  DPtoABS(chartRect);
  ShowPlace(chartRect, line);
}

void CZentaraView::ShowPlace(const CDRect& rect, bool line) {
  auto* panes = dynamic_cast<IStatusPanes*>(AfxGetMainWnd());
  if (!m_viewport.GetController() || !panes) return;
  panes->SetPaneText(IStatusPanes::kCountPane, FormatRectText(rect.left, rect.top, rect.right, rect.bottom, line));
}

bool CZentaraView::SaveCurrentAsTemplate() {
  CZTSelection* selection = GetSelection();
  if (!GetZTChart() || !selection || selection->IsEmpty()) return false;
  CSelection selected(this);
  XPtr<XProject> copied;
  if (XCopySelection(&copied, &selected) > kFailureAbove || !copied) return false;
  // The template lives with the user's data, not beside the program, and is replaced atomically.
  const CString path = CZentaraDoc::CurrentChartTemplatePath();
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(ToUtf8(path.str())).parent_path(), ignored);
  // Outside the box and branch template folders a template is a design template.
  XSetFileType(copied.get(), eflTemplate7, ettDesign);
  return XSaveProjectFile(copied.get(), path.GetString(), eflTemplate7, false) <= kFailureAbove;
}

void CZentaraView::ReplaceSpellText(vlx::XObj* object, const CString& text, CSpellItem* item) {
  CZTModel* model = GetModel();
  XProject* project = model ? model->GetProject() : nullptr;
  if (!project || !object) return;
  const LONG mode = project->GetMode();
  CString rich;
  if (item) {
    const CTextStyle base = item->ranges.empty() ? CTextStyle() : item->ranges.front().style;
    CRichHelper::CreateRichTextFromRichRangeList(rich, text, base, item->ranges);
    if (item->kind == CSpellItem::kSecondTitlePass) project->SetMode(kMasterPageMode);
  }
  CZTTransaction step(model, ViewString(IDS_STEP_REPLACE_SPELLING));
  XVariant value;
  value.SetString(rich.IsEmpty() ? text.GetString() : rich.GetString());
  constexpr LONG kValueEndHint = 6;
  model->DoCommand(CZTCommand(value, object, 0, kValueEndHint));
  // Restored whether the value was taken or not.
  project->SetMode(mode);
}

void CZentaraView::ReleaseSpellObject(vlx::XObj* object) {
  if (object) object->Release();
}
