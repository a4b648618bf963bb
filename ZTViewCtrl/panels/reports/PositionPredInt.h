#pragma once
// The order of a report's rows: its grouping fields, then its sort fields, each a field value or
// the row's relationship to the boxes the report starts from ("Level 2 Manager", "Peers", ...).
#include <map>
#include <vector>

#include "VLZtxx/PositionsList.h"
#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/ReportRows.h"
#include "panels/reports/XARObjList.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

namespace ReportControl {

// The field or relationship id that stands for the relationship.
constexpr LONG kRelationshipId = -2;

// A row's relationship: its text and how many levels it lies above (positive) or below the box it
// relates to.
struct CRelation {
  CString text;
  int levels = 0;
};

// The relationship of a row (a position, or a person in the All Records choice) to the list.
CRelation RelationOf(CXARObjList* list, vlxutils::PosListOptions::EChoices choice, vlx::XObj* row, bool peers);
// Negative when the first text comes first: Top, managers from the highest level, Self, Peers,
// subordinates from the nearest, No manager, then rows without a relationship.
int CompareRelations(const CString& first, const CString& second);
// 0 for none, else one more than its manager's, across sub-chart links.
int DepthOf(XChPosition* position);
// The values of a row's fields: the position's shown fields', or the person's.
class CRowFields {
public:
  explicit CRowFields(vlx::XObj* row);
  XPtr<XChFieldVal> Get(LONG fieldId) const;

private:
  XChPosition* m_position;
  XChPerson* m_person;
};
XPtr<XChFieldVal> RowFieldVal(vlx::XObj* row, LONG fieldId);

class CPositionPredInt {
public:
  struct XCmp {
    LONG fieldId = -1;
    bool descending = false;
  };

  CPositionPredInt(XChReport* report, CXARObjList* list, vlxutils::PosListOptions::EChoices choice, bool peers);
  bool HasKeys() const { return !m_keys.empty(); }
  int Compare(vlx::XObj* a, vlx::XObj* b);
  // The rows, with their reads, in the predicate's order.
  void Sort(CReportRows& rows);

private:
  const CString& RelationText(vlx::XObj* row);
  using CKeyValues = std::vector<CComparer::CSortValue>;
  // The values of the row's field keys, in key order (none for the relationship).
  CKeyValues KeyValues(vlx::XObj* row) const;
  int CompareKeyed(vlx::XObj* a, const CKeyValues& aValues, vlx::XObj* b, const CKeyValues& bValues);

  std::vector<XCmp> m_keys;
  XPtr<CXARObjList> m_list;
  vlxutils::PosListOptions::EChoices m_choice;
  bool m_peers;
  std::map<vlx::XObj*, CString> m_relations;  // computed once per row
};

}  // namespace ReportControl
