#pragma once
// The chart rules: the enabled items of a chart's conditional formats whose box design holds a
// group layout. The subordinates of a box that a rule accepts are grouped and arranged together.
class XChart;

namespace vlxutils {

// Applies every rule of the chart through the project's commands, so that one undo step of the
// caller removes it. A later rule takes a box that an earlier one accepts too. Drops the
// project's entry 1179 first, even for a chart without rules.
void DoChartRules(XChart* chart);
// Whether one of the chart's rules is switched on; false without a chart.
bool HasActiveChartRules(XChart* chart);

}  // namespace vlxutils
