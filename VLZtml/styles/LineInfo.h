#pragma once
// `lineInfo` and `arrowInfo`: a line or connector with its shadow, and its arrow ends.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "styles/ShadowInfo.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

namespace ZT4_WRITE {

class ChCopArrowInfo final : public ChCop {
public:
  explicit ChCopArrowInfo(const CArrowStyle& arrow) : m_arrow(arrow) {}
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "ArrowInfo_"; }

private:
  CArrowStyle m_arrow;
};

class ChCopLineInfo final : public ChCop {
public:
  ChCopLineInfo(const CLineStyle& style, const std::string& shadowId, const std::string& startId,
                const std::string& endId);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "LineInfo_"; }

private:
  bool m_secondWay;
  ELineStyle m_pen;
  double m_width;
  COLORREF m_color;
  std::string m_shadowId, m_startId, m_endId;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

// The pen-style keywords that boxes and lines share.
const char* PenWord(ELineStyle pen);
bool PenOf(const std::string& word, ELineStyle& pen);

class CArw final : public CXml, public vlx::CObj {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  const CArrowStyle& Arrow() const { return m_arrow; }

private:
  CArrowStyle m_arrow;
};

class CLin final : public CXml, public CPropT<CLineStyle, XP_LINE> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  CShd* Shadow() const { return m_shadow.get(); }

private:
  XPtr<CShd> m_shadow;
};

}  // namespace ZT4
