#pragma once
// One item of a box-content layout cell: a text, a picture or the value of one field, with the
// format records it is drawn with. Its id is its index in its cell, or its template key.
#include <array>
#include <utility>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataUnknown.h"
#include "objects/records/L6Keys.h"
#include "platform/CString.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
#include "vlx/XVariant.h"

class XChFieldDef;
class CBoxStyle;
class CL6ItemStyle;

namespace vlx {

class CL6Cell;

class CL6Item : public CDataUnknown, public vlxl6::ILSField {
public:
  static constexpr LONG kClassId = kLayoutCellItemClass;
  enum EFlag : DWORD { kTextFlag = 0x1000, kPictureFlag = 0x2000, kLabelFlag = 0x4000, kSeparatedFlag = 0x10000 };
  // The format records, in the order they are written.
  enum ERecord {
    kPictureSource, kPictureFormat, kPictureBack, kPictureFrame, kPictureShadow, kFont, kTextFormat,
    kTextShadow, kLeftEdge, kTopEdge, kRightEdge, kBottomEdge, kBackground, kShadow, kRecordCount
  };

  // A text item, or a field item showing the field.
  CL6Item(CDataUnknown* owner, LONG key, XChFieldDef* field = nullptr);

  LONG GetClassId() override { return kClassId; }
  XDataUnknown* QueryData() override { return this; }  // so that writers reach the item
  bool HasName() override { return true; }
  CString GetName() override { return u"--CL6Item--"; }
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;
  void OnLastRelease() override;
  // The picture source, and for a text-type item its font and text format.
  void Recache(XRecache* recache) override;

  // The element interfaces.
  vlxl6::ILSItem* QueryLayoutItem() override { return this; }
  LONG GetLSType() override { return 0; }
  bool IsEmpty() override;
  bool IsEqual(vlxl6::ILSInfo* other) override;
  bool CopyFrom(vlxl6::ILSInfo* other) override;
  bool GetStyle(CStyle* record) override;
  bool SetStyle(CStyle* record) override;
  vlxl6::ILSInfo* GetParent() override { return XCast<vlxl6::ILSInfo>(m_pOwner); }
  LONG GetItemType() override { return m_type; }
  LONG GetIndex() override { return Index(); }
  bool RemoveFromCell() override;
  void GetCaption(XVariant& out) override { std::as_const(*this).GetCaption(out); }
  vlxl6::ILSItem* GetLSItem() override { return this; }
  bool GetLabelPrefix(XVariant& out) override { return std::as_const(*this).GetLabelPrefix(out); }
  void GetLabelText(XVariant& out) override { std::as_const(*this).GetLabelText(out); }

  LONG ItemType() const { return m_type; }
  DWORD Flags() const { return m_flags; }
  bool IsTextType() const { return m_type == kL6TextItem; }
  CDataUnknown* Record(ERecord which) const { return m_records[which].get(); }
  const CString& LabelText() const { return m_label; }
  // The field shown, with its id; -1 and none for a text.
  LONG GetFieldDef(XChFieldDef** out) override;
  CL6Cell* Cell() const;
  LONG Index() const;
  bool IsEditable() override;
  bool IsEqual(const CL6Item& other) const;
  // Takes everything but the item type; only while editable.
  bool CopyFrom(const CL6Item& other);
  void GetCaption(XVariant& out) const;
  void GetLabelText(XVariant& out) const;
  bool GetLabelPrefix(XVariant& out) const;
  void SetLabelText(const WCHAR* text) override;
  // The border of one edge (1 left, 2 top, 3 right, 4 bottom): style, colour and pen only.
  bool GetEdgeStyle(LONG edge, CBoxStyle& style) override;
  void SetEdgeStyle(LONG edge, const CBoxStyle& style) override;
  LONG GetProfile(XChProfile** profile) override;
  bool GetPictureShadow(CShadowStyle& style) override;
  void SetPictureShadow(const CShadowStyle& style) override;
  bool GetImageStyle(CZtImageStyle& style) override;
  void SetImageStyle(const CZtImageStyle& style) override;
  bool GetBackground(CBoxStyle& style) override;
  void SetBackground(const CBoxStyle& style) override;
  bool GetShadow(CShadowStyle& style) override;
  void SetShadow(const CShadowStyle& style) override;
  // The box-frame record an item starts with on every edge.
  XPtr<CDataUnknown> DefaultFrame() const;
  // A text showing the field shows its name instead; true when it did show it.
  bool ForgetField(XChFieldDef* field);
  // Whether ForgetField would change this item.
  bool Shows(XChFieldDef* field) const;
  // Takes the other item's looks, content and label into this one of another project: its own
  // records, and for a field shown as a text the field of the same name.
  void CopyInto(CL6Item& into) const;
  // Drops the profile when it is this one; true when it was.
  bool ForgetProfile(XDataUnknown* profile);
  void SetKey(LONG key) { m_key = key; }
  void SetOwner(CDataUnknown* owner) { m_pOwner = owner; }

private:
  void takeDefaults();
  XPtr<XProperty> edgeDefaults() const;
  void writeRefs(XAction* visitor, DWORD version) const;
  void writeValues(XAction* visitor, DWORD version) const;
  bool readRecord(LONG valueId, const void* data);
  void setFieldContent(LONG fieldId);
  void takeOldSeparator(LONG lineId);
  void showFieldNamed(const CString& name);
  CString defaultLabel() const;
  void readItemStyle(CL6ItemStyle& style, LONG asked) const;
  void writeItemStyle(const CL6ItemStyle& style);

  LONG m_type;
  DWORD m_flags;
  XVariant m_content;
  CString m_label;
  std::array<XPtr<CDataUnknown>, kRecordCount> m_records;
  XPtr<CDataUnknown> m_profile;
};

}  // namespace vlx
