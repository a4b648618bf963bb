#include "ZT5Wizard/LineChartSheets.h"

#include "sheets/CXChartPropSheet.h"
#include "sheets/CXFmtConnectors.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/IXPropEvent.h"

namespace {

constexpr UINT IDS_LINE_PROPERTIES = 4067;

int RunLineSheet(CXNewPropSheet& sheet, int start, bool startWithSelection) {
  sheet.setLineSheet(true);
  sheet.setApplyMode(startWithSelection ? eamSelection : eamSubChart);
  sheet.buildPages(EPgType(start));
  sheet.setLineDefaults(true);
  return int(sheet.DoModal());
}

int RunChartSheet(CXChartPropSheet& sheet, int start, IPropPreview* preview) {
  sheet.setPreview(preview);
  sheet.buildPages(EPgType(start));
  return int(sheet.DoModal());
}

}  // namespace

int DoXLinePropSheetModal(CXPropInfo* info, CWnd* parent, int start, UINT caption, bool, bool startWithSelection) {
  CXNewPropSheet sheet(caption ? caption : IDS_LINE_PROPERTIES, info, nullptr, parent, 0, false, nullptr, nullptr);
  return RunLineSheet(sheet, start, startWithSelection);
}

int DoXLinePropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT caption, bool, bool startWithSelection) {
  CXNewPropSheet sheet(caption ? caption : IDS_LINE_PROPERTIES, list, parent, 0, false);
  return RunLineSheet(sheet, start, startWithSelection);
}

int DoXConectorsProp(CStdPropList* list, CWnd* parent) {
  XProperty* line = list ? list->Find(XP_LINE) : nullptr;
  if (!line) return 0;
  CXFmtConnectors dialog(line, parent);
  if (dialog.DoModal() != IDOK) return 0;
  IXPropEvent* sink = list->GetEvent();
  return sink && sink->onApply(list, eamSelection) ? 1 : 0;
}

int DoXChartPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, int start, UINT,
                           IPropPreview* preview) {
  CXChartPropSheet sheet(info, selector, parent);
  return RunChartSheet(sheet, start, preview);
}

int DoXChartPropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT, IPropPreview* preview) {
  CXChartPropSheet sheet(list, parent);
  return RunChartSheet(sheet, start, preview);
}
