#pragma once
// What the Sub-charts palette hands to the parts of the program that do it: the table export of
// the checked sub-charts' boxes, and a search result dropped on a sub-chart pasted as the person of
// one of its boxes. The program puts its own in place; without one the palette exports nothing
// and refuses such drops.
#include <vector>

class COleDataObject;
class XChPosition;
class XChSubChart;
class CChartsViewCtrl;

class ISubchartsOutput {
public:
  // The export settings, then the table of the sub-charts' boxes to the clipboard, a file or
  // the spreadsheet program (`toExcel`).
  virtual void ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel) = 0;
  // The dragged search result as the person of the box; false when it was not taken.
  virtual bool DoPastePersonFromSearch(XChPosition* position, COleDataObject* data) = 0;

  // The process's one, or null.
  static ISubchartsOutput* Get();
  static void Set(ISubchartsOutput* output);

protected:
  ~ISubchartsOutput() = default;
};
