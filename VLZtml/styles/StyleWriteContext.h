#pragma once
// A markup document build as far as the style records: the record tables through which equal
// style records are written once, and the records an element's styles are written as.
#include "document/DocumentWriteContext.h"
#include "styles/MarkupRecordTables.h"

class XChSubChart;
class XChPosition;

namespace ZT4_WRITE {

class StyleWriteContext : public DocumentWriteContext {
public:
  using DocumentWriteContext::DocumentWriteContext;

  CMarkupRecordTables& Records() { return m_records; }
  // The stored records for an element's styles, with the records they refer to stored first.
  const ChCopTextInfo& TextRecord(const CTextStyle& style, const CShadowStyle& shadow, bool showLabel);
  const ChCopBoxInfo& BoxRecord(const CBoxStyle& style, const CShadowStyle& shadow);
  const ChCopLineInfo& LineRecord(const CLineStyle& style, const CShadowStyle& shadow);
  // The sub-chart's box, title, print and spacing records, then its chart record.
  const ChCopChartInfo& ChartRecord(XChSubChart* subChart, XChPosition* top);

protected:
  // Every style table into its section; false when a record fails.
  bool WriteStyleRecords();

private:
  std::string chartBoxRecord(XChSubChart* subChart);
  std::string chartTitleRecord(XChSubChart* subChart, std::string& title, LONG& charset, std::string& formats);

  CMarkupRecordTables m_records;
};

}  // namespace ZT4_WRITE
