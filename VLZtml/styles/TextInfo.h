#pragma once
// `textInfo`: size, weight, colour and alignment of a text, with its font and shadow records.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "styles/ShadowInfo.h"
#include "vlx/XPtr.h"

namespace ZT4_WRITE {

class ChCopTextInfo final : public ChCop {
public:
  ChCopTextInfo(const CTextStyle& style, const std::string& fontId, const std::string& shadowId, LONG charset,
                bool showLabel);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "TextInfo_"; }
  // The character set of its font record, in which names and values that use it are written.
  LONG GetCharset() const { return m_charset; }

private:
  LONG m_flags;
  std::string m_fontId, m_shadowId;
  LONG m_size;
  COLORREF m_color;
  bool m_wordWrap;
  LONG m_align;
  bool m_showLabel;
  LONG m_charset;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CTxt final : public CXml, public CPropT<CTextStyle, XP_TEXT> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  CShd* Shadow() const { return m_shadow.get(); }
  LONG NameFormat() const { return m_nameFormat; }
  bool ShowLabel() const { return m_showLabel; }

private:
  void readDefault(CStyleReadContext& context);
  void readStyleWords(const std::string& words);

  XPtr<CShd> m_shadow;
  LONG m_nameFormat = 0;
  bool m_showLabel = false;
};

}  // namespace ZT4
