#pragma once
// The first-generation box-content layout: a grid of cells, each a list of rows (rows of labels and
// fields side by side, or separator lines), with grid lines between the grid rows and columns and
// two cells above and two below the box. Older files keep their box layouts in it; the host's
// converter turns it into a second-generation layout and back. Out parameters receive the element
// with a reference added, or are cleared.
#include "platform/Types.h"
#include "vlx/XObj.h"

class XChFieldDef;
class XIterator;
class XVariant;
class CLineStyle;
class CLSBoxLayoutStyle;
class CLSItemStyle;
class CShadowStyle;
class CTextStyle;

namespace vlxls {

class ILSItemsRow;

class ILSInfo : public virtual vlx::XObj {
public:
  // 0 grid line, 1 item, 2 row, 3 cell, 4 layout.
  virtual int GetLSType() = 0;
  virtual bool IsEqual(ILSInfo* other) = 0;
  // Takes the other's contents when it is of the same class.
  virtual bool CopyFrom(ILSInfo* other) = 0;
};

class ILSLine : public virtual ILSInfo {
public:
  virtual bool GetLineStyle(CLineStyle& style) = 0;
  virtual bool IsVisible() = 0;
};

class ILSRow : public virtual ILSInfo {
public:
  // 1 a row of items, 0 a separator.
  virtual int GetRowKind() = 0;
};

class ILSHSeparator : public virtual ILSRow, public virtual ILSLine {};

class ILSItem : public virtual ILSInfo {
public:
  // 0 a field, 1 a label.
  virtual int GetItemKind() = 0;
  virtual bool GetFirstLine(CLineStyle& style) = 0;
  virtual bool GetSecondLine(CLineStyle& style) = 0;
  virtual bool GetItemStyle(CLSItemStyle& style) = 0;
  virtual void GetText(XVariant& text) = 0;
  virtual bool GetOwnerRow(ILSItemsRow** row) = 0;
};

class ILSLabel : public virtual ILSItem {
public:
  virtual bool GetShadow(CShadowStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
};

class ILSField : public virtual ILSItem {
public:
  // The field definition's id, -1 without one.
  virtual int GetFieldDef(XChFieldDef** field) = 0;
  // The field's name and ": " when the caption flag is set.
  virtual bool GetCaption(XVariant& caption) = 0;
};

class ILSItemsRow : public virtual ILSRow {
public:
  virtual bool HasFixedWidths() = 0;
  virtual int GetItemWidth(int index) = 0;
  // 1 for an empty row of a layout being edited: its placeholder.
  virtual int GetItemCount() = 0;
  virtual bool GetItem(int index, ILSItem** item) = 0;
  // Kind 0 a field, 1 a label.
  virtual bool InsertItem(int pos, int kind, ILSItem** item) = 0;
  virtual int RemoveItem(int index) = 0;
  virtual bool IsEmpty() = 0;
};

class ILSCell : public virtual ILSInfo {
public:
  // 1 for an empty cell of a layout being edited: its placeholder.
  virtual int GetRowCount() = 0;
  virtual bool IsEmpty() = 0;
  virtual bool GetRow(int index, ILSRow** row) = 0;
  // Kind 1 an items row, 0 a separator.
  virtual bool InsertRow(int pos, int kind, ILSRow** row) = 0;
  virtual int RemoveRow(int index) = 0;
};

class ILSBoxLayout : public virtual ILSInfo {
public:
  virtual int GetLayoutId() = 0;
  virtual bool GetStyle(CLSBoxLayoutStyle& style) = 0;
  virtual bool GetColumnLine(int index, ILSLine** line) = 0;
  virtual bool GetRowLine(int index, ILSLine** line) = 0;
  // Row -2 the cells above the box, -1 those below, columns 0 and 1.
  virtual bool GetCell(int row, int column, ILSCell** cell) = 0;
  virtual bool InsertRow(int pos) = 0;
  virtual bool InsertColumn(int pos) = 0;
  virtual bool DeleteRow(int pos) = 0;
  virtual bool DeleteColumn(int pos) = 0;
  virtual bool CreateLabel(ILSLabel** label, const WCHAR* text) = 0;
  virtual bool CreateField(ILSField** field, XChFieldDef* fieldDef) = 0;
  virtual bool CreateSeparator(ILSHSeparator** separator) = 0;
  virtual void GetUsedFieldDefs(XIterator** fields) = 0;
  // A new, unattached layout of the same cache with the same contents.
  virtual void Duplicate(vlx::XObj** copy) = 0;
  virtual bool RemoveFieldItems(XChFieldDef* fieldDef) = 0;
  // The key of the cell that received the field.
  virtual int AddField(XChFieldDef* fieldDef) = 0;
  // The id of the nearest field shown above the cell in its column, -1 for none.
  virtual int FindFieldAbove(int cellKey) = 0;
  virtual void Seal() = 0;
};

}  // namespace vlxls
