#pragma once
// `fontInfo`: the face name and character set of a text, as the writer shares it and the
// reader takes it.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CTextStyle.h"
#include "document/CXml.h"
#include "platform/CString.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopFontInfo final : public ChCop {
public:
  ChCopFontInfo(const CString& faceName, LONG charset) : m_faceName(faceName), m_charset(charset) {}
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "FontInfo_"; }
  LONG GetCharset() const { return m_charset; }

private:
  CString m_faceName;
  LONG m_charset;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CFnt final : public CXml, public CPropT<CTextStyle, XP_TEXT> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
};

}  // namespace ZT4
