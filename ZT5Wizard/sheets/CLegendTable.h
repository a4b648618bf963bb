#pragma once
// The table of a legend's entries on the "Legend" page: one row per entry, produced from the
// legend on request, with the link mark, the key and the entry's text.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XPtr.h"

class CXLegendProp;
class XChDrawingLegendItem;

class ZT5WIZARD_API CLegendTable : public CGXGridWnd {
public:
  enum : ROWCOL { kLinkCol = 1, kKeyCol = 2, kEntryCol = 3 };
  // Controls of the key and link cells; the entry cells use the kit's edit and static controls.
  static constexpr WORD kKeyCtl = 5414, kLinkCtl = 5413;
  static constexpr int kLinkColWidth = 28;

  explicit CLegendTable(CXLegendProp* page) : m_page(page) {}
  // Takes the place of the page's placeholder window.
  bool CreateOver(CWnd* placeholder);
  void OnGridInitialUpdate() override;

  ROWCOL GetRowCount() override;
  ROWCOL GetColCount() override { return 3; }
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnChangedSelection() override;

  XPtr<XChDrawingLegendItem> getItemAt(ROWCOL row) const;
  // The entry of the current cell and its row; null without one.
  XPtr<XChDrawingLegendItem> getCurrentItem(ROWCOL* row = nullptr) const;
  void openKeyProperties(ROWCOL row);
  CXLegendProp* getPage() const { return m_page; }

private:
  // Gives the focus to the page's next (or previous) control.
  void leave(bool backwards);

  CXLegendProp* m_page;
};

// The key cell: the entry's key drawn as a box; a click opens the key's sheet.
class CLegendFmtCtl : public CGXControl {
public:
  explicit CLegendFmtCtl(CLegendTable* table) : CGXControl(table), m_table(table) {}
  const char* GetControlClass() const override { return "CLegendFmtCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  BOOL LButtonUp(UINT flags, CPoint point, UINT hit) override;

private:
  CLegendTable* m_table;
};

// The link cell: a mark for an entry linked to a conditional format; a click opens the key's
// sheet.
class CLegendIconCtl : public CGXControl {
public:
  explicit CLegendIconCtl(CLegendTable* table) : CGXControl(table), m_table(table) {}
  const char* GetControlClass() const override { return "CLegendIconCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  BOOL LButtonUp(UINT flags, CPoint point, UINT hit) override;

private:
  CLegendTable* m_table;
};
