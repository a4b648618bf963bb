#pragma once
// Where a printed page or a published page shows the chart: the graphics that draws the chart in
// inches is moved and scaled to the page, and a published wall chart is held to the size a
// published file keeps.
namespace Gdiplus {
class Graphics;
}
class CViewInfo;
class CZTChart;
struct CChartGeometry;

// One printed page (a tile of the chart, or a published page in print mode 0) of the print
// information; nothing without one.
void ApplyPrintPage(const CZTChart& chart, Gdiplus::Graphics& g, CViewInfo* vi, int page);
void ApplyWallChartLimit(const CChartGeometry& drawn, Gdiplus::Graphics& g);
