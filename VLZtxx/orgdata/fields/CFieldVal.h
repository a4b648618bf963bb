#pragma once
// The value of one field definition for one person, office or box, tagged by the field's type,
// with the link address of link fields.
#include <memory>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

class CFieldVal : public XChFieldVal, public CDataHolded {
public:
  static constexpr LONG kPictureValue = 26;
  static constexpr LONG kTextValue = 35;
  static constexpr LONG kMoneyValue = 54;
  static constexpr LONG kNumberValue = 72;  // amounts and dates
  static constexpr LONG kEmptyValue = 92;
  static constexpr LONG kLinkValue = 99;
  static constexpr LONG kRefused = -2;  // the result code of a value that does not fit the field
  static constexpr DWORD kBoxChanged = 0x2000;
  static constexpr DWORD kOwnerChanged = 4;
  static constexpr DWORD kLinkChanged = 0x8000;

  CFieldVal(CDataUnknown* owner, LONG key);
  CFieldVal(CDataUnknown* owner, LONG key, XChFieldDef* fieldDef);

  // XChFieldVal
  LONG GetId() override { return m_key; }
  bool GetFieldDef(XChFieldDef** fieldDef) override;
  bool GetFieldValStyle(CFieldValStyle& style) override;
  EFieldSchema GetSchema() override { return m_fieldDef ? m_fieldDef->GetSchema() : EFieldSchema(0); }
  EFieldType GetType() override { return m_fieldDef ? m_fieldDef->GetType() : eftNone; }
  LONG GetValueTag() override;
  bool SetBoxValue(const XVariant& value) override;
  LONG GetPerson(XChPerson** person) override;
  LONG GetOffice(XChOffice** office) override;
  bool GetShownText(std::u16string_view& text) override;

  // The data object: its name is its field's.
  LONG GetClassId() override { return kFieldValueClass; }
  bool HasName() override;
  CString GetName() override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  // The notices about its field that its person, office or box passes on; a value takes them
  // without the notices interface, which would widen every value by a table pointer. Schema
  // changes convert the value; link-flag changes move the text between value and link.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord);
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord);
  void OnFieldOptionChanging(XDataUnknown* fieldDef);
  void OnFieldOptionChanged(XDataUnknown* fieldDef);

  using CDataUnknown::GetValue;

private:
  bool hasLinkFlag();
  const CString& link() const;
  void refuse();
  void setLink(const WCHAR* text, LONG length);
  void setText(const WCHAR* text, LONG length);
  void setMoney(LONGLONG money);
  void setNumber(double number);
  void setPicture(LONG id);
  void setPictureOrEmpty(LONG id);
  void setEmpty();
  void setFromText(const WCHAR* text);
  void recordSide(bool old);
  void replace(XVariant&& next, bool sameTag, LONG valueId, const void* oldData, const void* newData,
               LONG oldCount, LONG newCount);
  void announce();
  void parseForType(DWORD schema);

  XVariant m_value;
  std::unique_ptr<CString> m_link;  // made for a value that has a link
  XPtr<XChFieldDef> m_fieldDef;
};

}  // namespace vlx
