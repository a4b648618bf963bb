#pragma once
// The steps a table export of boxes shares, whichever command starts it: the boxes collected,
// sorted and written as a table, and the table delivered to the clipboard, the spreadsheet
// program, the word processor or a file chosen in the save dialog (workbook, document,
// comma-separated or tab-separated text, ANSI or Unicode).
#include <list>
#include <vector>

#include "platform/CString.h"
#include "vlx/XPtr.h"

struct CAdvExportExcelInfo;
class CChartsViewCtrl;
class CCopyTableInfo;
class CWnd;
class CXPositionList;
class XChart;
class XChPosition;
class XChSubChart;

class CTableExport {
public:
  // The save dialog's types by the installed programs (version 0: none; 12 and later offer the
  // 2007 type too): the filter, each entry's target, the entries with an encoding choice and the
  // proposed extension.
  struct CFileTypes {
    CString filter;
    std::vector<int> targets;
    std::vector<int> encoded;
    CString defaultExtension;
  };
  static CFileTypes FileTypes(int excelVersion, int wordVersion);
  // The save dialog; false on Cancel. The target is the chosen entry's, -1 outside the list.
  static bool AskFile(CWnd* owner, bool overwritePrompt, int& target, CString& path, bool& unicode);

  // Sorts the boxes by the settings and writes the table; an empty table says "Nothing to copy"
  // and gives false.
  static bool BuildTable(CCopyTableInfo& info, CXPositionList& positions, CString& text,
                         std::list<CAdvExportExcelInfo>& cells);
  // The text as the clipboard's only content; false when the clipboard then holds no text.
  static bool PutOnClipboard(const CString& text);
  // The table to the clipboard (0), the spreadsheet program (2), the word processor (3), or a
  // file of the save dialog's choice (1); false when it did not get there.
  static bool Deliver(CWnd* owner, int target, const CString& text, std::list<CAdvExportExcelInfo>& cells,
                      bool overwritePrompt);
  // A file target: workbook (2), document (3), comma-separated (4) or tab-separated (5) text.
  // A file that cannot be written says so ("File creating error") and gives false; a file that
  // was there stays whole.
  static bool ToFile(int target, const CString& path, std::list<CAdvExportExcelInfo>* cells, const CString& text,
                     bool unicode, bool leaveOpen);

  // The cells separated by the separator and a blank; a cell that holds the separator or a
  // double quote is quoted, its quotes doubled.
  static CString CommaSeparated(const CString& text, WCHAR separator);
  // The first character of the user's list separator; "," when the locale gives none.
  static WCHAR ListSeparator();

  // The root box of the chart's main sub-chart, where the chart's own root box stands when the
  // main sub-chart names none; null without a chart.
  static XPtr<XChPosition> RootPosition(XChart* chart);
  // The checked sub-charts' boxes in each one's order, without co-manager groups, and a linked
  // box only once per linked object.
  static void CollectSubchartPositions(const std::vector<XChSubChart*>& subCharts, CXPositionList& positions);
  // Export Data (toExcel false) and Send Sub-charts to Excel of the Sub-charts palette.
  static bool ExportSubcharts(CChartsViewCtrl& palette, const std::vector<XChSubChart*>& subCharts, bool toExcel);
};
