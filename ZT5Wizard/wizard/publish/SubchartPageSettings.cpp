#include "wizard/publish/SubchartPageSettings.h"

#include "PubKit/ProjectLookup.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

void subchartpages::Change(XProject* project, const std::function<void(CPageSettings&)>& change) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  pubkit::ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    pubkit::ForEach<XChart>(charts.get(), [&](XChart* chart) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      pubkit::ForEach<XChSubChart>(subCharts.get(), [&](XChSubChart* subChart) {
        XPtr<XProperty> property;
        if (!XCreateProp(&property, XP_SUBCHART) || !property) return;
        auto& style = dynamic_cast<CSubChartStyle&>(*property);
        style.members = CPageSettings::kStyleMask;
        if (!subChart->GetSubChartStyle(style)) return;
        CPageSettings settings;
        settings.ReadFromSubChartStyle(style, false);
        change(settings);
        settings.WriteToSubChartStyle(style);
        project->ExecuteCommand(XCommand(property.get(), subChart));
      });
    });
  });
}
