#pragma once
// Free drawings on a chart page with their embedded legends and tables, the auxiliary (dotted)
// lines between boxes and the connectors of a box. Style readers fill the fields the record's mask
// names (0: all); false clears the mask.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XObj.h"

class XVariant;
class XIterator;
class XChPosition;
class XChSubChart;
class XChDrawingTable;
class XChDrawingTableItem;
class XChDrawingLegend;
class XChDrawingLegendItem;
class CDrawingLegendItemStyle;
class CDrawingTableStyle;
class CDrawingTableItemStyle;
class CDrawingStyle;
class CShadowStyle;
class CLineStyle;
class CBoxStyle;
class CTextStyle;
class CZtImageStyle;
class CDateTimeStyle;
class CAuxLineStyle;
class XChart;
namespace vlxpu {
class IPUPicture;
}

// A line, text, date field, picture, comment, or a box holding an embedded legend or table.
class XChDrawing : public virtual vlx::XObj {
public:
  virtual bool GetDrawingStyle(CDrawingStyle& style) = 0;
  virtual bool IsOptionB() = 0;
  // Both record the old geometry for undo (in inches).
  virtual void SetSize(CDSize size) = 0;
  virtual void SetRect(CDRect rect) = 0;
  virtual bool SetAuthorName(const WCHAR* name) = 0;  // a comment's author, inside an update
  virtual void GetAuthorName(CString& name) = 0;
  virtual bool GetLineShadow(CShadowStyle& style) = 0;
  virtual bool GetLineStyle(CLineStyle& style) = 0;
  virtual bool GetBoxShadow(CShadowStyle& style) = 0;
  virtual bool GetBoxStyle(CBoxStyle& style) = 0;
  // The text kinds' font and format records as stored, without the rich text.
  virtual bool GetStoredTextStyle(CTextStyle& style) = 0;
  virtual bool GetTextShadow(CShadowStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  // The text kinds only; field tags are expanded for the sub-chart.
  virtual bool GetRichText(XVariant& text, XChSubChart* subChart) = 0;
  virtual bool GetPlainText(XVariant& text, XChSubChart* subChart) = 0;
  virtual bool GetPictureShadow(CShadowStyle& style) = 0;
  virtual bool GetImageStyle(CZtImageStyle& style) = 0;
  virtual bool GetPicture(vlxpu::IPUPicture** picture) = 0;
  virtual bool GetDateTimeStyle(CDateTimeStyle& style) = 0;
  // The three answer without adding a reference; null when there is none.
  virtual XChart* GetChart() = 0;
  virtual XChDrawingTable* GetTable() = 0;
  virtual XChDrawingLegend* GetLegend() = 0;

  // What the drawing holds, in the codes of XChart::CreateDrawing's content argument. The one rule
  // for every code that recreates or copies drawings: the legend is asked first, and any answer
  // that is not null counts.
  static constexpr LONG kPlainContent = 0, kLegendContent = 1, kTableContent = 2;
  LONG GetContentKind() {
    if (GetLegend()) return kLegendContent;
    return GetTable() ? kTableContent : kPlainContent;
  }
};

// The legend embedded in a drawing. Editing happens on a working copy (a child legend) that leaves
// no undo records; committing copies it back into the legend as one change.
class XChDrawingLegend : public virtual vlx::XObj {
public:
  virtual bool BeginEdit(XChDrawingLegend** copy) = 0;
  virtual bool CancelEdit(XChDrawingLegend* copy) = 0;
  virtual bool CommitEdit(XChDrawingLegend* copy) = 0;
  virtual void EnumItems(XIterator** items) = 0;
  virtual bool AddItem(XChDrawingLegendItem** item) = 0;  // at the end (also called CreateItem)
  virtual bool RemoveItem(XChDrawingLegendItem* item) = 0;
  virtual bool GetItem(LONG id, XChDrawingLegendItem** item) = 0;  // the id is the position
};

// A legend entry answers as a text drawing, with three operations of its own.
class XChDrawingLegendItem : public XChDrawing {
public:
  virtual LONG GetId() = 0;
  virtual bool GetLegendItemStyle(CDrawingLegendItemStyle& style) = 0;  // also called GetStyle
  // The rule item's display name when the entry inherits it, else the entry's own name.
  virtual void GetDisplayText(XVariant& text) = 0;
};

// The table embedded in a drawing; a cell's id is (column << 16) | row.
class XChDrawingTable : public virtual vlx::XObj {
public:
  virtual bool GetTableStyle(CDrawingTableStyle& style) = 0;  // also called GetStyle
  virtual bool GetLineStyle(CLineStyle& style) = 0;           // the grid line
  virtual bool GetItem(int row, int column, XChDrawingTableItem** cell) = 0;  // also called GetCell
  virtual void MoveColumn(int from, int to) = 0;
  virtual void MoveRow(int from, int to) = 0;
};

class XChDrawingTableItem : public virtual vlx::XObj {
public:
  virtual bool GetItemStyle(CDrawingTableItemStyle& style) = 0;
  // The cell's text; with expand its placeholders are replaced.
  virtual void GetText(XVariant& text, bool expand) = 0;
  virtual bool GetTextShadow(CShadowStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
};

// One chart's part of an auxiliary line between two records of the hierarchy.
class XChAuxLine : public virtual vlx::XObj {
public:
  virtual bool GetAuxLineStyle(CAuxLineStyle& style) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;
  virtual bool GetLineStyle(CLineStyle& style) = 0;
};

// One of the seven connector lines of a box. The setters change the state word directly: they
// record nothing for undo and send no change notice.
class XChConnector : public virtual vlx::XObj {
public:
  virtual int GetId() = 0;  // 0 to 6 (also called GetKey)
  virtual bool GetPosition(XChPosition** box) = 0;
  virtual unsigned IsHidden() = 0;   // state & 1
  virtual unsigned GetArrows() = 0;  // state & 12: 4 start arrow, 8 end arrow
  virtual void SetHidden(bool hidden) = 0;
  virtual void ShowStartArrow(bool show) = 0;
  virtual void ShowEndArrow(bool show) = 0;
};
