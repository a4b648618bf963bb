#pragma once
// `chartInfo`: a sub-chart's box style, title, print settings and spacing.
#include <string>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "document/CXml.h"
#include "platform/CString.h"
#include "styles/ChCop.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "vlx/XPtr.h"

class XChSubChart;

namespace ZT4_WRITE {

class ChCopChartInfo final : public ChCop {
public:
  ChCopChartInfo(std::string title, std::string textId, std::string boxId, std::string printId, std::string spaceId,
                 LONG charset, std::string formats);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "chart_"; }

private:
  std::string m_title;  // in the code page of the character set
  std::string m_textId, m_boxId, m_printId, m_spaceId;
  LONG m_charset;
  std::string m_formats;  // of the title's fields, as the title lists them
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CBox;
class CSpc;
class CTxt;

class CSub final : public CXml, public CPropT<CSubChartStyle, XP_SUBCHART> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  // The centring, title, name and spacing onto a sub-chart.
  void ApplyTo(CStyleReadContext& context, XChSubChart* subChart);
  // The print settings and the box style, which every sub-chart of the chart shares.
  void ApplyDesign(CStyleReadContext& context, XChSubChart* subChart);

private:
  CString m_title;
  std::vector<std::u16string> m_formats;  // of the title's fields
  XPtr<CTxt> m_text;
  XPtr<CBox> m_box;
  XPtr<CSpc> m_space;
};

}  // namespace ZT4
