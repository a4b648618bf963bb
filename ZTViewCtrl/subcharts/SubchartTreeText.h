#pragma once
// The sub-charts tree as plain text: one line per item, indented by tabs to its depth, each ended
// by CR LF; put on the clipboard, written to a text file (UTF-8, through a temporary file beside
// it, so a failed export leaves the old file), or printed as lines of 18 screen pixels spread over
// as many pages as they need.
#include <vector>

#include "platform/CString.h"
#include "platform/ui/TreeCtrl.h"

class CDC;
class CPrinterDC;
class CWnd;

// Appends the text of the item and of every item below it; items without text give no line.
void getTextForClipboard(const CTreeCtrl& tree, CString& out, HTREEITEM item, int depth);
// The text of the whole tree, from its root item.
CString GetSubchartTreeText(const CTreeCtrl& tree);

// The text as printed lines: tabs become four spaces, empty lines are dropped.
std::vector<CString> SplitTreePrintLines(const CString& text);

// One printed page: a run of lines from the shared list.
class CTreePrintPage {
public:
  static constexpr int kLineHeight = 18;  // screen pixels

  CTreePrintPage(const std::vector<CString>* lines, int first, int last, int screenResX);
  int GetFirstLine() const { return m_first; }
  int GetLastLine() const { return m_last; }
  // Draws the lines from the top of the page, each as wide as `printableWidth` printer pixels.
  bool Draw(CDC& dc, int printerResX, int printableWidth);

private:
  const std::vector<CString>* m_lines;
  int m_first;
  int m_last;
  double m_scale = 1.0;
  int m_screenResX;
};

// The pages for a printable height in screen pixels: as many whole lines as fit on each; none
// when not one line fits.
std::vector<CTreePrintPage> MakeTreePages(const std::vector<CString>* lines, int printableHeight, int screenResX);

// Prints the pages as one document; false when the job could not be run to its end.
bool PrintTreePages(CPrinterDC& dc, std::vector<CTreePrintPage>& pages, const WCHAR* documentName);

// Writes the text as a UTF-8 file; shows "File creating error" and answers false on failure.
bool WriteSubchartTreeFile(const CString& path, const CString& text);
// Puts the text on the clipboard as Unicode text; nothing for an empty text.
void CopySubchartTreeText(const CString& text);
