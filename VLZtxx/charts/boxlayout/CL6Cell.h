#pragma once
// One cell of a box-content layout: its spans and its ordered items (items or a nested layout).
// An empty cell shows its placeholder text item while the layout is edited.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataUnknown.h"
#include "objects/records/L6Keys.h"
#include "vlx/ILSBoxLayout.h"

namespace vlx {

class CL6Root;

class CL6Cell : public CDataUnknown, public vlxl6::ILSCell {
public:
  static constexpr LONG kClassId = kLayoutCellClass;

  CL6Cell(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  XDataUnknown* QueryData() override { return this; }  // so that writers reach the cell
  bool HasName() override { return true; }
  CString GetName() override { return u"--CL6Cell--"; }
  bool FindRelated(LONG classId, LONG index, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // Kind 49: row span, column span and item count.
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;

  // The element interfaces.
  LONG GetLSType() override { return 1; }
  bool IsEmpty() override { return m_items.empty(); }
  bool IsEqual(vlxl6::ILSInfo* other) override;
  bool CopyFrom(vlxl6::ILSInfo* other) override;
  bool GetStyle(CStyle* record) override;
  bool SetStyle(CStyle* record) override;
  vlxl6::ILSInfo* GetParent() override;
  void GetSpan(LONG* columns, LONG* rows) override;
  LONG GetTermCount() override { return m_items.empty() && IsEditable() ? 1 : ItemCount(); }
  nsLayoutBox::ITerm* GetTerm(LONG index) override;
  vlxl6::ILSCell* GetLSCell() override { return this; }
  bool GetItem(LONG index, vlxl6::ILSItem** item) override;
  bool InsertItem(LONG index, vlxl6::ILSItem* item, vlxl6::ILSItem** inserted) override;
  void GetPosition(LONG* row, LONG* columnCode) override;

  CL6Root* Layout() const;
  LONG Row() const { return L6CellRow(m_key); }
  LONG Column() const { return L6CellColumn(m_key); }
  void Rekey(LONG key) { m_key = key; }
  // Its layout let it go; whoever still holds it reads it without a layout.
  void Orphan() { m_pOwner = nullptr; }
  // A nested layout leaves without being emptied: the chart may still be drawing it.
  void LetGoOfNested();
  LONG ColumnSpan() const { return m_columnSpan; }
  LONG RowSpan() const { return m_rowSpan; }
  // Removes the items first when either span is 0.
  void SetSpans(LONG columns, LONG rows);
  LONG ItemCount() const { return static_cast<LONG>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  bool IsEditable() override;
  // The item at the index; index 0 of an empty editable cell is its placeholder.
  CDataUnknown* GetItem(LONG index);
  // Texts and pictures from the templates are copied; fields and the sub-box move here.
  bool InsertItem(LONG index, CDataUnknown* item, CDataUnknown** inserted);
  bool RemoveItem(LONG index) override;
  bool IsEqual(const CL6Cell& other) const;
  bool CopyFrom(const CL6Cell& other);

private:
  void renumber();
  void clearItems();
  void sendBack(CDataUnknown* item, CL6Root* top);
  void takeOut(CDataUnknown* item);
  void readItems(const LONG* keys, LONG count);
  CDataUnknown* place(CDataUnknown* item);
  bool within(const CL6Root* layout) const;

  LONG m_columnSpan = 0;
  LONG m_rowSpan = 0;
  std::vector<XPtr<CDataUnknown>> m_items;
  XPtr<CDataUnknown> m_placeholder;
};

// Template key of an item: its item type, or its field's id for a field item.
LONG L6TemplateKey(CDataUnknown* item);
LONG L6ItemType(CDataUnknown* item);
// An item or nested layout that its holder let go of keeps no link to it: it may outlive it.
void L6Orphan(CDataUnknown* item);

}  // namespace vlx
