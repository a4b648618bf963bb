#pragma once
// One cell of a drawing table: a content type, a text in which named constants can be placed as
// [$name], an optional field definition and four format records.
#include <string>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CDrawingTableItem : public XChDrawingTableItem, public CDataHolded {
public:
  static constexpr LONG kClassId = kTableCellClass;
  enum EValue : LONG { kTypeValue = 0x54, kTextValue = 0x63, kFieldValue = 0x7A };
  enum ERecord { kFont, kTextFormat, kTextShadow, kBackground, kRecordCount };

  using CDataHolded::CDataHolded;

  // XChDrawingTableItem
  bool GetItemStyle(CDrawingTableItemStyle& style) override;
  void GetText(XVariant& text, bool expand) override;
  bool GetTextShadow(CShadowStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--DrawingTableItem--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  // The font and the text format are mapped; the text shadow and the background stay.
  void Recache(XRecache* mapper) override;

  // The table keeps the id equal to the cell's place in the grid.
  void SetId(LONG id) { m_key = id; }
  // The text with each [$name] of a named constant replaced by the constant's value as plain
  // text; nothing in a value is read as a placeholder again.
  std::u16string ExpandedText() const;

private:
  std::u16string constantText(const std::u16string& name, bool& found) const;
  void setType(LONG type);
  void setText(const void* data, LONG length);
  void setReference(XPtr<CDataUnknown>& held, LONG valueId, LONG classId, LONG id);
  void notifyDrawing();

  LONG m_type = 0;
  std::u16string m_text;
  XPtr<CDataUnknown> m_field;
  XPtr<CDataUnknown> m_records[kRecordCount];
};

}  // namespace vlx
