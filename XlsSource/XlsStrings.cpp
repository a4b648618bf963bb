#include "XlsStrings.h"

#include <algorithm>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_XLS_ADAPTER, u"Zentara xls-Adapter"},
    {IDS_XLS_FILTER, u"Microsoft Excel Worksheets (*.xls);Microsoft Excel 2007 Workbook(*.xlsx)"},
    {IDS_XLS_ONE_COLUMN, u"The selected spreadsheet contains only one column. Please select another spreadsheet."},
    {IDS_XLS_SHEET_OPEN,
     u"XLS document \"%s\", sheet %d open. It have %d columns and %d rows (number of rows may vary, since empty rows "
     u"are excluded)."},
    {IDS_XLS_REFERENCE_CAPTION, u"Reference Data Wizard - XLS Sheet Selection"},
    {IDS_XLS_PAGE_HINT, u"Specify the worksheet for import."},
    {IDS_XLS_HEADER_KEYS, u"name\rtitle\rposition\rphone\rreportsto\rreport to\rreports to\r"},
    {IDS_XLS_HEADERS, u"Field Headers detected in first row."},
    {IDS_XLS_CANT_OPEN, u"Can't open file\n%s"},
};

constinit CResModule g_xlsModule("XlsSource", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString XlsString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_xlsModule.FindString(id, text);
  return text;
}

CString XlsString(UINT id, std::initializer_list<CString> arguments) {
  CString text = XlsString(id);
  int from = 0;
  for (const CString& argument : arguments) {
    const int s = text.Find(u"%s", from), d = text.Find(u"%d", from);
    const int at = s < 0 ? d : d < 0 ? s : std::min(s, d);
    if (at < 0) break;
    text = text.Left(at) + argument + text.Mid(at + 2);
    from = at + argument.GetLength();
  }
  return text;
}
