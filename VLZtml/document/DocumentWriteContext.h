#pragma once
// What every writer of a markup document build needs: the skeleton and its sections, the running
// "Record_" counter, and the records already written that later elements refer to. The record
// tables are kept by the contexts of the folders above, one layer per folder.
#include <map>
#include <set>

#include "document/CMarkupElements.h"
#include "document/MarkupNames.h"

class XProject;

namespace ZT4_WRITE {

class DocumentWriteContext : public ZT4::CMarkupElements {
public:
  DocumentWriteContext(xml::CXmlDocument& document, XProject* project);

  XProject* Project() const { return m_project; }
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
  // The numbers of the field definitions written so far.
  std::set<LONG>& WrittenFieldDefs() { return m_fieldDefs; }
  // Position id -> record number of its element, for the references of auxiliary lines.
  std::map<LONG, LONG>& PositionRecords() { return m_positionRecords; }

private:
  XProject* m_project;
  Sections m_sections;
  LONG m_recordCounter = 1;
  std::map<LONG, LONG> m_positionRecords;
  std::set<LONG> m_fieldDefs;
};

}  // namespace ZT4_WRITE
