#pragma once
// One of the seven texts of a sub-chart: 0 the title, 1 to 6 the headers and footers. It holds a
// rich text with field tags, a font, a text format, a shadow and one number.
#include <string>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChart.h"

class XRichText;

namespace vlx {

class CSubTitle : public XChSubTitle, public CDataHolded {
public:
  static constexpr LONG kNumberValue = 24, kShadowValue = 42, kFontValue = 58, kTextFmtValue = 74, kTextValue = 83;
  static constexpr DWORD kChanged = 0x80;

  using CDataHolded::CDataHolded;

  // XChSubTitle
  LONG GetId() override { return m_key; }
  bool GetSubTitleStyle(CSubTitleStyle& style) override;
  void GetTextProp(XProperty* text) override;
  bool GetShadowStyle(CShadowStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;
  // Converted through the host's rich-text service; without one the text is handed out as stored.
  void GetRichText(XVariant& text, bool withSubChart) override;
  void GetPlainText(XVariant& text, bool withSubChart) override;

  // The data object
  LONG GetClassId() override { return kSubTitleClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(u"--SubTitle--"); }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void ChildRemoved(CDataUnknown*) override {}
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;

  using CDataUnknown::GetValue;

private:
  using Held = XPtr<CDataUnknown>;
  // The chart's sub-chart design keeps the defaults of each sub-title.
  XPtr<CDataUnknown> designList() const;
  XPtr<CDataUnknown> designItem(LONG kind) const;
  bool masterPage() const;
  void takeDesignDefaults();
  LONG setReference(LONG valueId, Held& place, LONG classId, const void* data);
  std::u16string writtenText(XAction* visitor);
  void convertedText(XVariant& text, bool withSubChart, bool rich);
  XRichText* richText() const;
  bool readTextStyle(XProperty* property);
  void deriveTextRecords();

  double m_number = 0.0;
  Held m_font;
  Held m_textFmt;
  Held m_shadow;
  std::u16string m_text;
};

}  // namespace vlx
