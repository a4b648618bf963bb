#pragma once
// One build of a markup document: the skeleton and its sections, the running "Record_" counter
// and the record tables through which equal style records are written once.
#include <map>
#include <set>

#include "document/CMarkupElements.h"
#include "document/MarkupNames.h"
#include "styles/MarkupRecordTables.h"

class XProject;
class XChSubChart;
class XChPosition;

namespace ZT4_WRITE {

class MarkupWriteContext : public ZT4::CMarkupElements {
public:
  MarkupWriteContext(xml::CXmlDocument& document, XProject* project);

  XProject* Project() const { return m_project; }
  // The whole document; false when a part fails.
  bool WriteDocument();
  bool BuildSkeleton();

  // "Record_" + the next record number; answers the number used.
  LONG SetRecordId(xmlNodePtr element);
  LONG NextRecordNumber() const { return m_recordCounter; }

  struct Sections {
    xmlNodePtr parameters = nullptr, people = nullptr, fieldDefs = nullptr, styles = nullptr, titles = nullptr,
               layouts = nullptr, hierarchy = nullptr;
    xmlNodePtr texts = nullptr, fonts = nullptr, shadows = nullptr, photos = nullptr, files = nullptr,
               branches = nullptr, backgrounds = nullptr, boxes = nullptr, charts = nullptr, lines = nullptr,
               arrows = nullptr, prints = nullptr, spaces = nullptr, amounts = nullptr;
  };
  Sections& Section() { return m_sections; }
  CMarkupRecordTables& Records() { return m_records; }
  // The stored records for an element's styles, with the records they refer to stored first.
  const ChCopTextInfo& TextRecord(const CTextStyle& style, const CShadowStyle& shadow, bool showLabel);
  const ChCopBoxInfo& BoxRecord(const CBoxStyle& style, const CShadowStyle& shadow);
  const ChCopLineInfo& LineRecord(const CLineStyle& style, const CShadowStyle& shadow);
  // The sub-chart's box, title, print and spacing records, then its chart record.
  const ChCopChartInfo& ChartRecord(XChSubChart* subChart, XChPosition* top);
  // The numbers of the field definitions written so far.
  std::set<LONG>& WrittenFieldDefs() { return m_fieldDefs; }
  // Position id -> record number of its element, for the references of auxiliary lines.
  std::map<LONG, LONG>& PositionRecords() { return m_positionRecords; }

private:
  bool writeStyles();
  std::string chartBoxRecord(XChSubChart* subChart);
  std::string chartTitleRecord(XChSubChart* subChart, std::string& title, LONG& charset, std::string& formats);

  XProject* m_project;
  Sections m_sections;
  LONG m_recordCounter = 1;
  CMarkupRecordTables m_records;
  std::map<LONG, LONG> m_positionRecords;
  std::set<LONG> m_fieldDefs;
};

}  // namespace ZT4_WRITE
