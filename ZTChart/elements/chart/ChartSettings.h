#pragma once
// Settings of the chart and the project a chart root shows, read on demand.
class CChartStyle;
class CZTChart;
class IElementChart;

// False without a chart or when the style cannot be read.
bool ReadChartStyle(const IElementChart* chart, CChartStyle& style);
// The project's show-grid switch, off without a project.
bool IsShowGrid(const CZTChart& chart);
