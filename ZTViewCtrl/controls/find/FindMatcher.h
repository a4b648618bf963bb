#pragma once
// Which boxes and which text occurrences match a find or replace request, and the walk that
// collects them. The request is read through IXFindData only, so that the Find page and the
// Replace page share one evaluator.
#include <functional>
#include <vector>

#include "ZTViewCtrl/FindHolder.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPtr.h"

class CXFieldArray;
class CXPositionArray;
class XChField;
class XChPosition;
class XChSubChart;
class XIFHolder;

// The ids of the fields a box lists: every field of the project while hidden fields show,
// otherwise those of the box's content layout in content order.
std::vector<LONG> VisitIds(XChPosition* box);

// The matcher of one box: each shown field against the active criteria rows, then "is hidden",
// then the rows combined, "and" before "or".
class CFindMatcher {
public:
  static constexpr int kRows = 4;

  // Replace mode records text occurrences only; dateText shows a date as the Replace page's
  // picker does (none outside replace mode).
  CFindMatcher(XChPosition* box, IXFindData* request, const std::vector<LONG>& pageFieldIds, int replaceMode,
               CXFieldArray* fields, std::vector<int>* offsets, std::function<CString(double)> dateText);

  // The box's shown field for the next id, from the last to the first; end is set after the
  // first id, and asking again starts over.
  XChField* NextField(bool& end);
  void MatchField(XChField* field);
  // Decides the "is hidden" rows from the ids the box shows.
  void MatchHidden();
  bool Evaluate() const;


private:
  struct Row {
    bool active = false;
    bool matched = false;
    int link = -1;
  };
  bool MatchContains(XChField* field, int comparison, const CString& contents, bool& stop);
  void Record(XChField* field, int offset);

  int m_nextField = -2;
  const std::vector<LONG>& m_pageFieldIds;
  int m_replaceMode;
  Row m_rows[kRows];
  IXFindData* m_request;
  XChPosition* m_box;
  CXFieldArray* m_fields;
  std::vector<int>* m_offsets;
  std::function<CString(double)> m_dateText;
  std::vector<LONG> m_visitIds;
  std::vector<LONG> m_shownIds;
  XPtr<XChField> m_current;
};

// The walk of a page over a chart or a sub-chart, collecting what matches.
class CFindCollector {
public:
  CFindCollector(IXFindData* request, int replaceMode) : m_request(request), m_replaceMode(replaceMode) {}

  // The page's field ids ("is hidden" with any field looks for one the box does not show).
  std::vector<LONG> fieldIds;
  // Boxes found (the Find page); null on the Replace page.
  CXPositionArray* positions = nullptr;
  // Fields found and their offsets, one entry per occurrence.
  CXFieldArray* fields = nullptr;
  std::vector<int>* offsets = nullptr;
  // With a selection scope, whether the box is selected in the page's view.
  std::function<bool(XChPosition*)> selected;
  std::function<CString(double)> dateText;

  bool CheckPosition(XChPosition* box);
  static void CheckPosList(XChPosition* box, void* collector);
  // Every box of the sub-chart's chart, or of the sub-chart alone.
  void FillFindList(XChSubChart* subChart, bool wholeChart);

private:
  IXFindData* m_request;
  int m_replaceMode;
};
