#pragma once
// The copy of a pasted project's boxes into the view's project, one paste at a time: each box
// anew under its target with its look, position layout, shown values and person, its assistants
// and subordinates, and the sub-charts it heads (renamed where the chart has the name already)
// with their floating objects, auxiliary lines and titles.
// Field references go through the field assigner. Every change is a command inside the caller's
// step, so the whole paste is undone at once.
#include <map>
#include <vector>

#include "platform/CString.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class CFieldAssigner;
class CZTModel;

// The boxes of the pasted project and the boxes made for them.
using CPositionMap = std::map<XChPosition*, XChPosition*>;

class CPasteContext {
public:
  CPasteContext(CZTModel* model, CFieldAssigner* assigner, CPositionMap& map, CXObjList& pasted)
      : m_model(model), m_assigner(assigner), m_map(&map), m_pasted(&pasted) {}

  // The source's assistants and subordinates under the target; unless top, the target also
  // becomes a copy of the source. False when a box could not be made: the caller rolls back.
  bool CopyPositionTree(XChPosition* target, XChPosition* source, bool top);
  void CopyShownFields(XChPosition* target, XChPosition* source);
  // The box made for a source box; null when none was.
  XChPosition* CopyOf(XChPosition* source) const {
    const auto made = m_map->find(source);
    return made == m_map->end() ? nullptr : made->second;
  }
  bool CopyPerson(XChPosition* target, XChPosition* source);

private:
  // A new box in the relation to the target (2 subordinate, 3 assistant), copied from the source;
  // the copy is handed out when asked.
  bool CopyRelative(XChPosition* target, LONG relation, XChPosition* source, XChPosition** copy = nullptr);
  // Side groups under the source become groups of the target with their members; the nested ones
  // go left of the target's other groups until one that is not nested, and right after it.
  bool CopySideGroups(XChPosition* target, const std::vector<XPtr<XChPosition>>& groups);
  void PlaceSideGroup(XChPosition* target, XChPosition* group, bool left);
  // Co-managers under the source (a co-manager group first, holding their shared subordinates)
  // become co-managers of the target sharing copies of those subordinates.
  bool CopyCoManagers(XChPosition* target, const std::vector<XPtr<XChPosition>>& children);
  bool CopySubChart(XChPosition* target, XChPosition* source);
  // What a copied sub-chart holds besides its boxes; the boxes are copied first, so that
  // anchors and line ends follow them.
  void CopySubChartDrawings(XChSubChart* target, XChSubChart* source);
  void CopyAuxLines(XChSubChart* target, XChSubChart* source);
  void CopySubTitles(XChSubChart* target, XChSubChart* source);
  // The record of the copy of a line's end in the source, as a new line's end; null when the
  // end's box was not copied.
  XPtr<vlx::XObj> CopiedLineEnd(vlx::XObj* end, XChSubChart* source) const;
  void CopyPositionLayout(XChPosition* target, XChPosition* source);

  CZTModel* m_model;
  CFieldAssigner* m_assigner;
  CPositionMap* m_map;
  CXObjList* m_pasted;
};

// The sub-chart's floating objects, each once: those bound to it or its boxes, then the page's.
std::vector<XPtr<XChDrawing>> FloatingObjectsOf(XChSubChart* subChart);
// The box the sub-chart hangs from: its root box, or for a chart's main sub-chart the chart's root.
XPtr<XChPosition> SubChartRoot(XChSubChart* subChart);
// The sub-chart's root has a box below it.
bool HoldsBoxes(XChSubChart* subChart);

// The name of a sub-chart copied into a chart whose sub-charts (the copy among them) have the
// names given: the name itself while it is free, else the name with "_Copy", then with "_Copy"
// and the first free number from 2; names compare in any letter case.
CString CopiedSubChartName(const CString& name, const std::vector<CString>& names);
