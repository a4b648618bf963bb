#pragma once
// Grid contents as HTML: a CSS class per text style, a range of a grid as an HTML table in the
// "HTML Format" clipboard form with a tab-separated text of the same cells, and the default page
// of an HTML profile.
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/grid/GridStyle.h"

class CGXGridCore;
class CTextStyle;
class XProject;

// What a grid tells the writer about each cell. The holder keeps every style it hands out.
class IGridTextStyleHolder {
public:
  virtual ~IGridTextStyleHolder() = default;
  // Null for a cell without a style of its own.
  virtual const CTextStyle* GetTextStyle(ROWCOL row, ROWCOL col) = 0;
  // The cell's value stays text in a spreadsheet that pastes the table.
  virtual bool IsTextCell(ROWCOL row, ROWCOL col, bool exporting) = 0;
  virtual bool GetCellBackground(ROWCOL row, ROWCOL col, COLORREF& colour) = 0;
  virtual void ReleaseTextStyle(const CTextStyle* style) = 0;
};

// The CSS class of that name for the style's set members, UTF-8.
std::string MakeStyleCss(const char* className, const CTextStyle& style);

class CGridHtmlWriter {
public:
  // The range is the whole grid when both are given.
  CGridHtmlWriter(CGXGridCore* grid, IGridTextStyleHolder* holder);

  // The grid's selection becomes the range; false, keeping the range, without one.
  bool UseSelection();
  void SetRange(const CGXRange& range) { m_range = range; }
  const CGXRange& GetRange() const { return m_range; }
  // The table of the range and the classes of its styles; the plain text too when asked.
  void WriteTable(bool textFlag, bool collectText);
  // The whole page in UTF-8, with the clipboard header whose offsets count its bytes when asked.
  void GetClipboardHtml(std::string& html, bool header, bool collectText);
  CString GetText() const { return m_text; }
  const std::string& GetTable() const { return m_table; }
  const std::string& GetCss() const { return m_css; }

private:
  void ClampRange();

  CGXGridCore* m_grid;
  IGridTextStyleHolder* m_holder;
  CString m_text;
  std::string m_table;
  std::string m_css;
  CGXRange m_range{0, 0, 0, 0};
};
