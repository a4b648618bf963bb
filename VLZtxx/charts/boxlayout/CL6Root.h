#pragma once
// A box-content layout: a grid of cells with rows above and below it, separator lines and merged
// ranges. Top layouts are shared format records of the project; a layout standing in a cell of
// another is a nested layout (the sub-box). While a top layout is edited (design mode) it keeps
// templates: one field item per field definition, a text, a picture and the sub-box.
#include <array>
#include <map>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "objects/records/L6Keys.h"
#include "orgdata/boxes/XLayoutDesignMode.h"
#include "vlx/ILSBoxLayout.h"

class CLineStyle;
class CL6BoxLayoutStyle;
class XChFieldDef;

namespace vlx {

class CL6Cell;
class CL6Item;

class CL6Root : public CDataCached, public vlxl6::ILSBoxLayout, public XLayoutDesignMode {
public:
  static constexpr LONG kClassId = kLayoutRootClass;
  // Grids larger than this are refused; a stored count beyond it reads as nothing.
  static constexpr LONG kMaxGridCells = 4096;
  static constexpr LONG kMaxBandRows = 256;
  static constexpr LONG kDefaultLayoutKey = -1;  // the project's default layout
  enum ECount { kAboveRows, kBelowRows, kGridRows, kGridColumns };
  using Range = std::array<LONG, 4>;  // first column, first row, end column, end row

  CL6Root(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return true; }
  CString GetName() override { return u"--CL6Root--"; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool MatchesProp(XProperty* property) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  // The element interfaces.
  vlxl6::ILSItem* QueryLayoutItem() override { return this; }
  LONG GetLSType() override { return 2; }
  bool IsEmpty() override { return false; }
  bool IsEqual(vlxl6::ILSInfo* other) override;
  bool CopyFrom(vlxl6::ILSInfo* other) override;
  bool GetStyle(CStyle* record) override;
  bool SetStyle(CStyle* record) override;
  vlxl6::ILSInfo* GetParent() override;
  LONG GetItemType() override { return ItemType(); }
  LONG GetFieldDef(XChFieldDef** field) override { return XNoInterface(field), -1; }
  LONG GetIndex() override;
  bool RemoveFromCell() override;
  void GetCaption(XVariant& out) override;
  // A layout has no borders of its own.
  bool GetEdgeStyle(LONG edge, CBoxStyle& style) override;
  void SetEdgeStyle(LONG, const CBoxStyle&) override {}
  LONG GetProfile(XChProfile** profile) override { return XNoInterface(profile), -1; }
  // As an item without records: the defaults of each look; its own kind is the only one it takes.
  bool GetPictureShadow(CShadowStyle& style) override;
  void SetPictureShadow(const CShadowStyle&) override {}
  bool GetImageStyle(CZtImageStyle& style) override;
  void SetImageStyle(const CZtImageStyle&) override {}
  bool GetBackground(CBoxStyle& style) override;
  void SetBackground(const CBoxStyle&) override {}
  bool GetShadow(CShadowStyle& style) override;
  void SetShadow(const CShadowStyle&) override {}
  vlxl6::ILSItem* GetLSItem() override { return this; }
  nsLayoutBox::ICell* GetFormCell(LONG row, LONG columnCode) override;
  bool GetColumnWidths(double* widths, bool* modeOne) override;
  vlxl6::ILSBoxLayout* GetLSBoxLayout() override { return this; }
  bool GetCell(LONG row, LONG columnCode, vlxl6::ILSCell** cell) override;
  bool GetTemplate(LONG key, vlxl6::ILSItem** item) override;

  bool IsTop() const;
  CL6Root* Top();
  // The layout one level up: the one whose cell holds this one, or that keeps it as a template;
  // none for a top layout.
  CL6Root* Holder() const;
  bool IsEditable() override;
  LONG ItemType() const { return m_pOwner && IsTop() ? kL6Top : kL6Nested; }
  LONG Count(ECount which) const { return m_counts[which]; }
  CL6Cell* GetCell(LONG row, LONG column) const;
  CDataUnknown* RowSeparator(LONG index) const;
  CDataUnknown* ColumnSeparator(LONG index) const;
  const std::vector<double>& ColumnWidths() const { return m_widths; }
  const std::vector<Range>& Merges() const { return m_merges; }

  // Grid editing. Bands -4 and -3 are the rows above the grid, -2 and -1 those below it, any other
  // code the grid; every index is checked and merged ranges follow every change.
  bool InsertRow(LONG index, LONG band) override;
  bool DeleteRow(LONG index, LONG band) override;
  bool InsertColumn(LONG index) override;
  bool DeleteColumn(LONG index) override;
  // Merges the range the cell starts with those spans (1 x 1 dissolves); false when it leaves the grid.
  bool SetCellSpans(CL6Cell* cell, LONG columns, LONG rows);
  // Whether spans read for a cell stay inside its band.
  bool SpansFit(const CL6Cell& cell, LONG columns, LONG rows) const;
  void RemoveEmptyLines() override;
  bool GetRowSeparator(LONG index, CLineStyle& out) override { return getSeparator(m_rowSeparators, index, out); }
  bool SetRowSeparator(LONG index, const CLineStyle& style) override { return setSeparator(m_rowSeparators, index, style); }
  bool GetColumnSeparator(LONG index, CLineStyle& out) override { return getSeparator(m_columnSeparators, index, out); }
  bool SetColumnSeparator(LONG index, const CLineStyle& style) override {
    return setSeparator(m_columnSeparators, index, style);
  }
  // One width per column (-1.0 where none is stored); modeOne tells mode 1; true for mode 0.
  bool GetColumnWidths(std::vector<double>& widths, bool& modeOne) const;
  // nsLayoutBox counts: kinds -4/-3 and -2/-1 the side bands (or whether they exist), 0 rows or columns.
  LONG GetCount(LONG kind, bool count) override;
  void WriteProp(XProperty* property) override;
  bool IsEqual(const CL6Root& other) const;
  bool CopyFrom(const CL6Root& other);
  bool CopyTo(vlxl6::ILSBoxLayout* target, IXFieldAssigner* fields) override;
  LONG GetState() override;
  bool Clone(vlxl6::ILSBoxLayout** copy) override;
  void EnumShownFieldDefs(XIterator** fields) override;
  bool AddField(XChFieldDef* field, LONG) override { return PlaceFieldDef(field, nullptr); }
  bool RemoveField(XChFieldDef* field) override { return RemoveFieldDef(field); }
  void Update() override { EndDesign(); }

  void SetDesignMode(bool on) override;
  // A layout filled from a file or a copy is edited meanwhile: its cell records name templates.
  void FinishFill(bool starting) { SetDesignMode(starting); }
  void EndDesign() override { SetDesignMode(false); }
  bool InDesignMode() { return Top() && Top()->m_designMode; }
  // 0 a top layout whose sub-box is not placed, 1 placed, 2 a nested layout.
  LONG GetSubBoxUse() override;
  LONG GetLayoutId() override { return IsTop() ? m_key : -1; }
  // Text, picture, sub-box, then the fields in the project's order; empty outside design mode.
  std::vector<CDataUnknown*> EnumTemplates();
  void EnumTemplates(XIterator** templates) override;
  std::vector<XPtr<XChFieldDef>> EnumPlacedFieldDefs();
  void EnumPlacedFieldDefs(XIterator** fields) override;
  bool PlaceFieldDef(XChFieldDef* field, LONG* cellKey) override;
  bool RemoveFieldDef(XChFieldDef* field) override;
  bool MayRefer(XChFieldDef* field) override;
  bool RemoveProfile(XChProfile* profile) override;
  LONG FindFieldAbove(LONG cellKey) override;
  XPtr<CL6Root> CreateSingleCopy();
  bool CreateSingleCopy(vlxl6::ILSBoxLayout** copy) override;
  XPtr<CL6Root> CreateMultiRecord(bool split);
  bool CreateMultiRecord(vlxl6::ILSBoxLayout** copy, bool split) override;
  // The template of a key, or the item placed in a cell for a field or the sub-box.
  CDataUnknown* GetTemplate(LONG key);
  // A template leaves for a cell, or comes back from one.
  void TakeTemplate(CDataUnknown* item);
  void KeepTemplate(CDataUnknown* item);

  void SetKey(LONG key) { m_key = key; }
  void SetOwner(CDataUnknown* owner) { m_pOwner = owner; }

protected:
  void WriteValues(XAction* writer) override;
  void ReadValue(LONG valueId, const void* data, LONG length) override;

private:
  using Separators = std::vector<XPtr<CDataUnknown>>;
  struct Band {
    ECount rows;
    LONG firstColumn;  // -4 above, -2 below, 0 the grid
    bool IsGrid() const { return rows == kGridRows; }
    bool Holds(const Range& r) const { return IsGrid() ? r[0] >= 0 : r[0] == firstColumn || r[0] == firstColumn + 1; }
  };
  bool readItemDefaults(XProperty* property);
  void copySeparatorsTo(CL6Root& into) const;
  void copyCellTo(CL6Cell& from, CL6Cell& to, IXFieldAssigner* fields);
  Band bandOf(LONG band) const;
  bool roomForRow(const Band& band) const;
  std::vector<Range*> rangesOf(const Band& band);
  void applyRange(const Range& range);
  void resetRange(const Range& range);
  void cutBy(const Range& range);
  bool readRange(const Range& range) const;
  void deleteCell(LONG row, LONG column);
  bool getSeparator(const Separators& lines, LONG index, CLineStyle& out) const;
  bool setSeparator(Separators& lines, LONG index, const CLineStyle& style);
  void writeLayoutStyle(const CL6BoxLayoutStyle& style);
  void setRowCount(LONG band, LONG wanted);
  bool lineIsEmpty(bool row, LONG index);
  void clearAfterRemoval(CL6Cell* cell);
  XPtr<CL6Root> newTop();
  void makeMultiRecord(CL6Root& made);
  void splitInto(CL6Root& outer);
  void makeTemplates();
  void clearTemplates();
  void clearGrid();
  bool addCell(LONG row, LONG column);
  void moveCell(LONG from, LONG to);
  XPtr<CDataUnknown> defaultSeparator(LONG direction);
  void readCounts(const LONG* counts, LONG count);
  void readSeparators(std::vector<XPtr<CDataUnknown>>& separators, const LONG* ids, LONG count);
  CDataUnknown* placed(LONG key);
  CL6Root* asLayoutOf(const XVariant& value);

  std::array<double, 4> m_margins;
  std::array<LONG, 4> m_counts{};
  LONG m_widthMode;
  std::vector<double> m_widths;
  std::map<LONG, XPtr<CL6Cell>> m_cells;
  std::vector<XPtr<CDataUnknown>> m_rowSeparators;
  std::vector<XPtr<CDataUnknown>> m_columnSeparators;
  std::vector<Range> m_merges;
  std::map<LONG, XPtr<CDataUnknown>> m_templates;
  bool m_designMode;
  bool m_templatesMade = false;
};

}  // namespace vlx
