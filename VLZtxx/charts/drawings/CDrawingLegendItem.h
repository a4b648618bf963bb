#pragma once
// One entry of a legend: a swatch and a text, its own or taken in chosen parts from a rule item
// (a conditional format) of the chart. Toward the chart library it answers as a text drawing.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CDrawingLegend;

class CDrawingLegendItem : public XChDrawingLegendItem, public CDataTNamed {
public:
  static constexpr LONG kClassId = kLegendItemClass;
  enum EValue : LONG { kInheritValue = 84, kRuleValue = 106 };
  // Inherit flags beyond the box-style bits 0x1 to 0x10.
  static constexpr LONG kInheritText = 0x4000;
  static constexpr LONG kInheritShadow = 0x8000;
  // Records, in their stored order.
  enum ERecord { kFont, kTextFormat, kTextShadow, kBackground, kBoxFrame, kBoxShadow, kRecordCount };

  using CDataTNamed::CDataTNamed;

  // XChDrawing
  bool GetDrawingStyle(CDrawingStyle& style) override;
  bool IsOptionB() override { return false; }
  void SetSize(CDSize) override {}
  void SetRect(CDRect) override {}
  bool SetAuthorName(const WCHAR*) override { return false; }
  void GetAuthorName(CString& name) override { name = CString(); }
  bool GetLineShadow(CShadowStyle& style) override;
  bool GetLineStyle(CLineStyle& style) override;
  bool GetBoxShadow(CShadowStyle& style) override;
  bool GetBoxStyle(CBoxStyle& style) override;
  bool GetStoredTextStyle(CTextStyle& style) override { return GetTextStyle(style); }
  bool GetTextShadow(CShadowStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;
  bool GetRichText(XVariant& text, XChSubChart*) override { return GetDisplayText(text), true; }
  bool GetPlainText(XVariant& text, XChSubChart*) override { return GetDisplayText(text), true; }
  bool GetPictureShadow(CShadowStyle& style) override;
  bool GetImageStyle(CZtImageStyle& style) override;
  bool GetPicture(vlxpu::IPUPicture** picture) override { return XNoInterface(picture); }
  bool GetDateTimeStyle(CDateTimeStyle& style) override;
  XChart* GetChart() override;
  XChDrawingTable* GetTable() override { return nullptr; }
  XChDrawingLegend* GetLegend() override { return nullptr; }
  // XChDrawingLegendItem
  LONG GetId() override { return m_key; }
  bool GetLegendItemStyle(CDrawingLegendItemStyle& style) override;
  void GetDisplayText(XVariant& text) override { text.SetString(GetName()); }

  // The data object
  LONG GetClassId() override { return kClassId; }
  CString GetName() override;
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  // The font and the text format are mapped; the other records stay.
  void Recache(XRecache* mapper) override;

  // The legend keeps the entry's id equal to its place in the list.
  void SetPosition(LONG position) { m_key = position; }
  // The id of the rule item the entry stands for, or -1.
  LONG RuleId() const { return m_rule ? m_rule->GetKey() : -1; }

private:
  CDrawingLegend* legend() const;
  CDataUnknown* ruleGroup() const;
  void readInherited(XProperty& property, LONG asked, LONG inheritable, LONG& defined);
  LONG fill(ERecord record, XProperty& property, LONG asked, LONG& defined);
  void apply(XProperty& property, ERecord record, LONG mask);
  void setRule(LONG id);
  void setRecord(ERecord record, LONG id);
  void takeDefaults();
  void takeSwatch();

  LONG m_inherit = 0;
  XPtr<CDataUnknown> m_rule;
  XPtr<CDataUnknown> m_records[kRecordCount];
};

}  // namespace vlx
