#pragma once
// Box-content layouts as the chart library reads them: the narrow read-only view the box
// layouter works on (nsLayoutBox) and the layout's own elements (vlxl6): the layout, its cells
// and their items. A layout is also an item: a nested layout stands in a cell of another.
// Out parameters receive the object with a reference added, or are cleared. Pointers handed back
// as results point into the same layout and carry no reference.
#include "platform/Types.h"
#include "vlx/XObj.h"

class IXFieldAssigner;
class XIterator;
class XChFieldDef;
class XChProfile;
class XVariant;
class CBoxStyle;
class CLineStyle;
class CShadowStyle;
class CZtImageStyle;
namespace vlx {
class CStyle;
}

namespace vlxl6 {
class ILSCell;
class ILSItem;
class ILSBoxLayout;
}  // namespace vlxl6

namespace nsLayoutBox {

class ITerm : public virtual vlx::XObj {
public:
  virtual vlxl6::ILSItem* GetLSItem() = 0;
};

class ICell : public virtual vlx::XObj {
public:
  virtual void GetSpan(LONG* columns, LONG* rows) = 0;
  // 1 for an empty cell being edited: its placeholder.
  virtual LONG GetTermCount() = 0;
  virtual ITerm* GetTerm(LONG index) = 0;
  virtual bool IsEmpty() = 0;
  virtual vlxl6::ILSCell* GetLSCell() = 0;
};

class IForm : public virtual vlx::XObj {
public:
  // Kinds -4/-3 the rows above the grid, -2/-1 those below (with count false: whether there are
  // any), 0 the grid rows (count false: the columns); other kinds 0.
  virtual LONG GetCount(LONG kind, bool count) = 0;
  virtual ICell* GetFormCell(LONG row, LONG columnCode) = 0;  // also called GetCell
  // One width per column, -1.0 where none is stored; modeOne tells width mode 1; true for mode 0.
  virtual bool GetColumnWidths(double* widths, bool* modeOne) = 0;
  virtual vlxl6::ILSBoxLayout* GetLSBoxLayout() = 0;
};

}  // namespace nsLayoutBox

namespace vlxl6 {

class ILSInfo : public virtual vlx::XObj {
public:
  virtual LONG GetLSType() = 0;  // 0 item, 1 cell, 2 layout
  virtual bool IsEmpty() = 0;
  virtual bool IsEditable() = 0;
  virtual bool IsEqual(ILSInfo* other) = 0;
  virtual bool CopyFrom(ILSInfo* other) = 0;
  virtual ILSInfo* GetParent() = 0;
  // The element's property of the record's kind, chosen by the record's type: the record's mask
  // says which fields are wanted, and is cleared when none is given. False for a record of a type
  // the element does not take.
  virtual bool GetStyle(vlx::CStyle* record) = 0;
  virtual bool SetStyle(vlx::CStyle* record) = 0;
};

class ILSItem : public ILSInfo, public nsLayoutBox::ITerm {
public:
  virtual LONG GetItemType() = 0;  // -1 text or picture, 0 field, -2 nested layout, -4 top layout
  virtual LONG GetFieldDef(XChFieldDef** field) = 0;
  virtual LONG GetIndex() = 0;
  virtual bool RemoveFromCell() = 0;
  virtual void GetCaption(XVariant& out) = 0;
  // The border of one edge (1 left, 2 top, 3 right, 4 bottom): style, colour and pen.
  virtual bool GetEdgeStyle(LONG edge, CBoxStyle& style) = 0;
  virtual void SetEdgeStyle(LONG edge, const CBoxStyle& style) = 0;
  // The profile shown with its id; -1 and none without one.
  virtual LONG GetProfile(XChProfile** profile) = 0;
  // The getters answer the fields the record asks for (all of the look when it asks for none);
  // the setters apply the record's set fields. A layout answers defaults and takes nothing.
  virtual bool GetPictureShadow(CShadowStyle& style) = 0;
  virtual void SetPictureShadow(const CShadowStyle& style) = 0;
  virtual bool GetImageStyle(CZtImageStyle& style) = 0;
  virtual void SetImageStyle(const CZtImageStyle& style) = 0;
  virtual bool GetBackground(CBoxStyle& style) = 0;  // the fill of the box look only
  virtual void SetBackground(const CBoxStyle& style) = 0;
  virtual bool GetShadow(CShadowStyle& style) = 0;
  virtual void SetShadow(const CShadowStyle& style) = 0;
};

class ILSField : public ILSItem {
public:
  virtual bool GetLabelPrefix(XVariant& out) = 0;
  virtual void GetLabelText(XVariant& out) = 0;
  virtual void SetLabelText(const WCHAR* text) = 0;
};

class ILSCell : public ILSInfo, public nsLayoutBox::ICell {
public:
  virtual bool GetItem(LONG index, ILSItem** item) = 0;
  virtual bool InsertItem(LONG index, ILSItem* item, ILSItem** inserted) = 0;
  virtual bool RemoveItem(LONG index) = 0;
  virtual void GetPosition(LONG* row, LONG* columnCode) = 0;
};

class ILSBoxLayout : public ILSItem, public nsLayoutBox::IForm {
public:
  virtual LONG GetSubBoxUse() = 0;  // 2 nested; 1 its sub-box is placed; else 0
  virtual void RemoveEmptyLines() = 0;
  virtual LONG GetLayoutId() = 0;  // -1 for a nested layout
  virtual bool GetCell(LONG row, LONG columnCode, ILSCell** cell) = 0;
  virtual bool InsertRow(LONG index, LONG band) = 0;
  virtual bool DeleteRow(LONG index, LONG band) = 0;
  virtual bool InsertColumn(LONG index) = 0;
  virtual bool DeleteColumn(LONG index) = 0;
  virtual bool GetTemplate(LONG key, ILSItem** item) = 0;
  virtual bool PlaceFieldDef(XChFieldDef* field, LONG* cellKey) = 0;
  virtual bool RemoveFieldDef(XChFieldDef* field) = 0;
  // False when RemoveFieldDef of the field would change nothing here.
  virtual bool MayRefer(XChFieldDef* field) = 0;
  virtual LONG FindFieldAbove(LONG cellKey) = 0;
  virtual void EndDesign() = 0;
  // Copies this layout into an editable layout of another project, whose own records, templates
  // and fields it uses; the assigner maps field ids (none: the same ids), -1 leaving a field out.
  virtual bool CopyTo(ILSBoxLayout* target, IXFieldAssigner* fields) = 0;
  // 0 for a shared layout of the project, 2 for one owned by something else (a private copy).
  virtual LONG GetState() = 0;
  // A private copy to adapt, handed out with a reference; the layout itself stays as it is.
  virtual bool Clone(ILSBoxLayout** copy) = 0;
  // The field definitions that the layout shows: those placed in it.
  virtual void EnumShownFieldDefs(XIterator** fields) = 0;
  // Field edits of a private copy; Update finishes the copy after them.
  virtual bool AddField(XChFieldDef* field, LONG option) = 0;
  virtual bool RemoveField(XChFieldDef* field) = 0;
  virtual void Update() = 0;
  // New top layouts handed out with a reference; none from a nested layout, nor a single-record
  // copy of a layout whose sub-box is placed.
  virtual bool CreateSingleCopy(ILSBoxLayout** copy) = 0;
  virtual bool CreateMultiRecord(ILSBoxLayout** copy, bool split) = 0;
  // The line between grid columns (rows) index and index + 1.
  virtual bool GetColumnSeparator(LONG index, CLineStyle& out) = 0;
  virtual bool SetColumnSeparator(LONG index, const CLineStyle& style) = 0;
  virtual bool GetRowSeparator(LONG index, CLineStyle& out) = 0;
  virtual bool SetRowSeparator(LONG index, const CLineStyle& style) = 0;
  // Text, picture, sub-box, then the fields in the project's order; empty unless editable.
  virtual void EnumTemplates(XIterator** templates) = 0;
  // The project's field definitions placed in the layout, in the project's order.
  virtual void EnumPlacedFieldDefs(XIterator** fields) = 0;
  // Takes the profile off every item that shows it, nested layouts included.
  virtual bool RemoveProfile(XChProfile* profile) = 0;
};

}  // namespace vlxl6
