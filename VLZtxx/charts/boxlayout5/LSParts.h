#pragma once
// The parts of a first-generation box layout: cells of rows, rows of items, separators and grid
// lines. Each part is keyed by its place in its owner and follows its layout's sealed state:
// while the layout is open, empty cells and rows show a placeholder and styles may be applied.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "charts/formats/CDataCached.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/ILSBoxLayout5.h"

namespace vlx {

class CBoxLayout;
class CItemsRow;

constexpr LONG kLSPlaceholderKey = 0x7FFF;
constexpr LONG kLSFreeKey = 0x7FFF7FFF;

class CLSPart : public CDataUnknown {
public:
  using CDataUnknown::CDataUnknown;

  XDataUnknown* QueryData() override { return this; }
  bool HasName() override { return false; }
  LONGLONG GetKey64() override { return kNoKey64; }

  void Rekey(LONG key) { m_key = key; }
  // The first owner up the chain that is a layout.
  CBoxLayout* Layout() const;
  // The layout is open to editing (not sealed).
  bool Editable() const;
  // The project's object of the class with the stored id in data; none when there is none.
  XPtr<CDataUnknown> ProjectRecord(LONG classId, const void* data) const;
  XPtr<CDataUnknown> DefaultRecord(XProperty* property, LONG classId) const;
};

// A reference to a shared line record, filled into and applied from line properties.
class CLineRef {
public:
  CDataUnknown* Get() const { return m_record.get(); }
  LONG Id() const { return m_record ? m_record->GetKey() : -1; }
  void Set(XPtr<CDataUnknown> record) { m_record = std::move(record); }
  // Arrows come back absent; pen style, direction, colour and width from the record.
  bool Fill(XProperty* property) const;
  // The owner takes the shared record of the property's pen style, colour and width.
  void Apply(CDataUnknown& owner, XProperty* property, LONG valueId) const;
  void VisitRef(XAction* visitor) const;

private:
  XPtr<CDataUnknown> m_record;
};

// Puts the part's interface into out with a reference.
template <class I>
bool HandOut(CDataUnknown* part, I** out) {
  I* face = dynamic_cast<I*>(part);
  return face ? XObjCopyRef(face, out) : XNoInterface(out);
}

class CGridLine : public CLSPart, public vlxls::ILSLine {
public:
  static constexpr LONG kClassId = kGridLineClass;
  CGridLine(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CGridLine--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  int GetLSType() override { return 0; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  bool GetLineStyle(CLineStyle& style) override;
  bool IsVisible() override { return m_visible & 1; }

private:
  CLineRef m_line;
  BYTE m_visible = 1;
};

class CSeparator : public CLSPart, public vlxls::ILSHSeparator {
public:
  static constexpr LONG kClassId = kSeparatorClass;
  CSeparator(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CSeparator--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  int GetLSType() override { return 2; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetRowKind() override { return 0; }
  bool GetLineStyle(CLineStyle& style) override;
  bool IsVisible() override { return true; }

private:
  CLineRef m_line;
};

class CItemsRow : public CLSPart, public vlxls::ILSItemsRow {
public:
  static constexpr LONG kClassId = kItemsRowClass;
  CItemsRow(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CItemsRow--"; }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  int GetLSType() override { return 2; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetRowKind() override { return 1; }
  bool HasFixedWidths() override { return m_fixed; }
  int GetItemWidth(int index) override;
  int GetItemCount() override;
  bool GetItem(int index, vlxls::ILSItem** item) override;
  bool InsertItem(int pos, int kind, vlxls::ILSItem** item) override;
  int RemoveItem(int index) override;
  bool IsEmpty() override { return m_items.empty(); }

  int Count() const { return static_cast<int>(m_items.size()); }
  CDataUnknown* Item(int index) const { return m_items[index].get(); }
  int IndexOf(const CDataUnknown* item) const;
  // Turns the fixed widths on or off for the whole row; on gives every item width 1.
  void SetFixedWidths(bool on);
  void SetWidth(int index, LONG width);

private:
  void rekeyFrom(size_t index);

  std::vector<LONG> m_widths;
  bool m_fixed = false;
  std::vector<XPtr<CDataUnknown>> m_items;
  XPtr<CDataUnknown> m_placeholder;
};

class CRowsCell : public CLSPart, public vlxls::ILSCell {
public:
  static constexpr LONG kClassId = kRowsCellClass;
  CRowsCell(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CRowsCell--"; }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  int GetLSType() override { return 3; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetRowCount() override;
  bool IsEmpty() override { return m_rows.empty(); }
  bool GetRow(int index, vlxls::ILSRow** row) override;
  bool InsertRow(int pos, int kind, vlxls::ILSRow** row) override;
  int RemoveRow(int index) override;

  int Count() const { return static_cast<int>(m_rows.size()); }
  CDataUnknown* Row(int index) const { return m_rows[index].get(); }
  // Removes emptied items rows and separators that end the cell or follow another separator.
  void Tidy();

private:
  void rekeyFrom(size_t index);

  std::vector<XPtr<CDataUnknown>> m_rows;
  XPtr<CDataUnknown> m_placeholder;
};

}  // namespace vlx
