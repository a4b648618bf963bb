// The texts a publish job prepares before the project goes to the publisher.
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "publish/CProjectModeScope.h"
#include "publish/output/CPublishOutputWA.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

using pubkit::ForEach;

namespace {

constexpr LONG kChartsMode = 0, kMasterPagesMode = 2;

bool IsTextDrawing(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing->GetDrawingStyle(style) && style.drawingType >= 3 && style.drawingType <= 5;
}

// A text with tags gets its values by a command, so that the change is the project's own.
void ExposeText(XProject* project, XChSubChart* subChart, const XVariant& text, vlx::XObj* target) {
  if (text.Tag() != XVariant::kText || !text.GetText()[0]) return;
  CString rtf(text.GetText());
  if (CRichHelper::ExposePublishTags(rtf, subChart, GetHFTargetList())) project->ExecuteCommand(XCommand(rtf.GetString(), target));
}

void ExposeSubChartTexts(XProject* project, XChSubChart* subChart) {
  XPtr<XIterator> titles, drawings;
  subChart->EnumSubTitles(&titles);
  ForEach<XChSubTitle>(titles.get(), [&](XChSubTitle* title) {
    XVariant text;
    title->GetRichText(text, false);
    ExposeText(project, subChart, text, title);
  });
  subChart->EnumDrawings(&drawings);
  ForEach<XChDrawing>(drawings.get(), [&](XChDrawing* drawing) {
    XVariant text;
    if (IsTextDrawing(drawing) && drawing->GetRichText(text, nullptr)) ExposeText(project, subChart, text, drawing);
  });
}

template <class T>
XPtr<T> First(XIterator* list) {
  XPtr<vlx::XObj> item;
  if (!list || !list->GetNext(&item)) return {};
  return XPtr<T>(dynamic_cast<T*>(item.get()));
}

// The sub-chart whose values the cover's tags take: the first chart's current one.
XPtr<XChSubChart> CoverSubChart(XProject* project) {
  XPtr<XIterator> scenarios, charts;
  project->EnumScenarios(&scenarios);
  const XPtr<XChScenario> scenario = First<XChScenario>(scenarios.get());
  if (scenario) scenario->EnumCharts(&charts);
  const XPtr<XChart> chart = First<XChart>(charts.get());
  XPtr<XChSubChart> subChart;
  if (!chart || !chart->GetMainSubChart2(&subChart)) return {};
  return subChart;
}

}  // namespace

void CPublishOutputWA::SetCoverPageTitle(XProject* project) {
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  CString title;
  if (!project || job.IsItemExcluded(kItemCover) || !job.GetCoverPageTitleRTF(title) || title.IsEmpty()) return;
  const XPtr<XChSubChart> subChart = CoverSubChart(project);
  ExposeAutoTextRTF(title, subChart.get());
  CRichHelper::ConvertRTFToText(title);
  job.SetPageTitle(kItemCover, title.GetString());
}

void CPublishOutputWA::ExposeProjectPublishTags(XProject* project) {
  if (!project) return;
  for (LONG mode : {kChartsMode, kMasterPagesMode}) {
    CProjectModeScope scope(project, mode);
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
      XPtr<XIterator> charts;
      scenario->EnumCharts(&charts);
      ForEach<XChart>(charts.get(), [&](XChart* chart) {
        XPtr<XIterator> subCharts;
        chart->EnumSubCharts2(&subCharts);
        // A chart has one master page, which every sub-chart shows.
        if (mode == kMasterPagesMode) {
          if (const XPtr<XChSubChart> first = First<XChSubChart>(subCharts.get())) ExposeSubChartTexts(project, first.get());
          return;
        }
        ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) { ExposeSubChartTexts(project, subChart); });
      });
    });
  }
}
