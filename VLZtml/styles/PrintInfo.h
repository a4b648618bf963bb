#pragma once
// `printInfo`: the page settings of a sub-chart, read as part of the chart record that names it.
#include "VLZtxx/records/CSubChartStyle.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopPrintInfo final : public ChCop {
public:
  explicit ChCopPrintInfo(const CSubChartStyle& style);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "PrintInfo_"; }

private:
  CDoubleRect m_margins;
  bool m_centerHorizontally, m_centerVertically, m_overAndDown, m_uniformMasterScaling;
  double m_pageOverlap;
  int32_t m_pageAcross, m_pageDown, m_paperSize, m_orientation;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

// The print settings of the element into the style, with their mask bits.
void ReadPrintInfo(CStyleReadContext& context, xmlNodePtr node, CSubChartStyle& style);

}  // namespace ZT4
