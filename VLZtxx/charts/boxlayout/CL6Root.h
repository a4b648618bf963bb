#pragma once
// A box-content layout: a grid of cells with rows above and below it, separator lines and merged
// ranges. Top layouts are shared format records of the project; a layout standing in a cell of
// another is a nested layout (the sub-box). While a top layout is edited (design mode) it keeps
// templates: one field item per field definition, a text, a picture and the sub-box.
#include <array>
#include <map>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/boxlayout/L6Keys.h"
#include "charts/formats/CDataCached.h"

namespace vlx {

class CL6Cell;

class CL6Root : public CDataCached {
public:
  static constexpr LONG kClassId = kLayoutRootClass;
  // Grids larger than this are refused; a stored count beyond it reads as nothing.
  static constexpr LONG kMaxGridCells = 4096;
  static constexpr LONG kMaxBandRows = 256;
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

  bool IsTop() const;
  CL6Root* Top();
  bool IsEditable();
  LONG ItemType() const { return m_pOwner && IsTop() ? kL6Top : kL6Nested; }
  LONG Count(ECount which) const { return m_counts[which]; }
  CL6Cell* GetCell(LONG row, LONG column) const;
  CDataUnknown* RowSeparator(LONG index) const;
  CDataUnknown* ColumnSeparator(LONG index) const;
  const std::vector<double>& ColumnWidths() const { return m_widths; }
  const std::vector<Range>& Merges() const { return m_merges; }

  bool InsertRow(LONG index, LONG band);
  bool InsertColumn(LONG index);
  bool IsEqual(const CL6Root& other) const;
  bool CopyFrom(const CL6Root& other);

  void SetDesignMode(bool on);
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
