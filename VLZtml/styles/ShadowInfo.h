#pragma once
// `shadowInfo`: a shadow of a text, a box or a line. Every shadowless object shares one record.
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopShadowInfo final : public ChCop {
public:
  explicit ChCopShadowInfo(const CShadowStyle& style);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "ShadowInfo_"; }

private:
  CShadowStyle m_style;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

// One record serves boxes (kind 1), lines (3) and texts (5); its user sets the kind.
class CShd final : public CXml, public XPropT<CShadowStyle> {
public:
  using CXml::CXml;
  EXProperty GetPropId() const override { return m_kind; }
  bool Duplicate(XProperty** out) const override;
  void SetKind(EXProperty kind) { m_kind = kind; }
  void Read(CStyleReadContext& context);

private:
  EXProperty m_kind = XP_BOX_SHADOW;
};

}  // namespace ZT4
