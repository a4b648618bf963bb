#pragma once
// The import project's chart as the hierarchy code walks and edits it: the first scenario's first
// chart, its root box, branches in depth-first order (without recursion, so that deep charts do
// not exhaust the stack), and the commands that move, delete and mark boxes.
#include <vector>

#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace hierarchy {

constexpr DWORD kTopMark = 0x200;

XPtr<XChScenario> FirstScenario(XProject* project);
XPtr<XChHierarchy> FirstHierarchy(XChScenario* scenario);
XPtr<XChart> FirstChart(XChScenario* scenario);
// The chart's root box; null without one.
XChPosition* RootOf(XChart* chart);
XChPosition* RootOf(XChPosition* box);

// Boxes of kinds 2 to 4, the ordinary ones.
bool IsRealBox(XChPosition* box);
std::vector<XPtr<XChPosition>> Children(XChPosition* box);
// The box and everything under it, each before its children.
std::vector<XPtr<XChPosition>> Branch(XChPosition* box);
// The records a box shows: those of a multi-record box, else its own.
std::vector<XPtr<XChRecord>> RecordsOf(XChPosition* box);
// The box above; null for a top-level box.
XPtr<XChPosition> Superior(XChPosition* box);

void SetTopMark(XChPosition* box, bool on);
bool HasTopMark(XChPosition* box);
// One command for all; nothing when the list is empty.
void DeleteAll(XProject* project, const std::vector<XPtr<XChPosition>>& boxes);
void MoveUnder(XProject* project, XChPosition* box, XChPosition* parent);

}  // namespace hierarchy
