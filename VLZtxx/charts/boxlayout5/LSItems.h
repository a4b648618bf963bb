#pragma once
// The items of a first-generation layout's rows: fixed text labels and fields of the organisation
// data. Both carry two lines, a picture with its size and placement, and flags.
#include "charts/boxlayout5/LSParts.h"
#include "vlx/XVariant.h"

namespace vlx {

class CLSItem : public CLSPart {
public:
  static constexpr DWORD kCaptionFlag = 0x4000;
  static constexpr DWORD kPictureFlag = 0x2000;
  static constexpr DWORD kTextFlag = 0x1000;
  static constexpr DWORD kPlacementBits = 0x3FF;

  CLSItem(CDataUnknown* owner, LONG key, DWORD clearedFlags);

  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void OnLastRelease() override;

  CItemsRow* Row() const;
  bool InRow() const { return Row() != nullptr; }
  virtual bool IsField() const = 0;

protected:
  enum : LONG { kWidthId = 16, kFirstLineId = 42, kSecondLineId = 58 };
  // The ids of the value's picture, its number, the picture size and the flags.
  struct ValueIds {
    LONG picture, number, size, flags;
  };
  virtual ValueIds Ids() const = 0;

  bool fillItemStyle(XProperty* property) const;
  void applyItemStyle(XProperty* property);
  bool fillLine(XProperty* property) const;
  bool sameCommon(const CLSItem& other) const;
  void copyCommon(const CLSItem& other);
  void visitCommonRefs(XAction* visitor) const;
  void writeWidth(XAction* visitor) const;
  void writeValue(XAction* visitor) const;

  CLineRef m_lines[2];
  XVariant m_value;
  double m_size[2] = {0.0, 0.0};
  DWORD m_flags = 0;
};

class CItemField : public CLSItem, public vlxls::ILSField {
public:
  static constexpr LONG kClassId = kItemFieldClass;
  CItemField(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CItemField--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;
  bool IsField() const override { return true; }

  int GetLSType() override { return 1; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetItemKind() override { return 0; }
  bool GetFirstLine(CLineStyle& style) override;
  bool GetSecondLine(CLineStyle& style) override;
  bool GetItemStyle(CLSItemStyle& style) override;
  void GetText(XVariant& text) override;
  bool GetOwnerRow(vlxls::ILSItemsRow** row) override;
  int GetFieldDef(XChFieldDef** field) override;
  bool GetCaption(XVariant& caption) override;

  CDataUnknown* FieldDef() const { return m_field.get(); }
  // Stored directly: the layout's list of used fields is not told.
  void SetFieldDef(XPtr<CDataUnknown> field) { m_field = std::move(field); }

protected:
  ValueIds Ids() const override { return {106, 116, 137, 84}; }

private:
  enum : LONG { kFieldId = 74 };
  XPtr<CDataUnknown> m_field;
};

class CItemLabel : public CLSItem, public vlxls::ILSLabel {
public:
  static constexpr LONG kClassId = kItemLabelClass;
  CItemLabel(CDataUnknown* owner, LONG key);

  LONG GetClassId() override { return kClassId; }
  CString GetName() override { return u"--CItemLabel--"; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;
  bool IsField() const override { return false; }

  int GetLSType() override { return 1; }
  bool IsEqual(vlxls::ILSInfo* other) override;
  bool CopyFrom(vlxls::ILSInfo* other) override;
  int GetItemKind() override { return 1; }
  bool GetFirstLine(CLineStyle& style) override;
  bool GetSecondLine(CLineStyle& style) override;
  bool GetItemStyle(CLSItemStyle& style) override;
  void GetText(XVariant& text) override;
  bool GetOwnerRow(vlxls::ILSItemsRow** row) override;
  bool GetShadow(CShadowStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;

  const CString& Text() const { return m_text; }
  void SetText(const CString& text) { m_text = text; }

protected:
  ValueIds Ids() const override { return {154, 164, 185, 132}; }

private:
  enum : LONG { kShadowId = 74, kFontId = 90, kFormatId = 106, kTextId = 115 };
  XPtr<CDataUnknown> m_shadow, m_font, m_format;
  CString m_text;
};

}  // namespace vlx
