// The formats the import's "format" column named: each source box's format goes to its target
// box, and the chart formats to the project, through the import's own format application.
#include "ZT5Wizard/ImportMaps.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XData.h"

namespace Refresh {

void CRefreshChart::RefreshFormats(CRefreshChart& source) {
  IRfImportData* data = m_owner ? m_owner->GetImportData() : nullptr;
  if (!data) return;
  if (CMapFormat* formats = data->GetMapFormat(); formats && !formats->Values().empty())
    source.ForEachNumberedPosition([&](XChPosition* position) {
      const auto format = formats->Values().find(position->GetId());
      if (format == formats->Values().end()) return;
      auto* target = dynamic_cast<XObject*>(MatchOf(position, source));
      if (target && data->ApplySpecialValue(target, format->second))
        LogPosition(evFormatUpdated, dynamic_cast<XChPosition*>(target), true);
    });
  auto* project = dynamic_cast<XObject*>(m_project.get());
  CMapSpecial* chartFormats = data->GetMapSpecial();
  if (!project || !chartFormats) return;
  bool changed = false;
  for (const auto& [name, format] : chartFormats->Values())
    if (data->ApplySpecialValue(project, name, format)) changed = true;
  if (changed) Log(evChartProperties, {});
}

}  // namespace Refresh
