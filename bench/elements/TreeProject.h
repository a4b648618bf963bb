#pragma once
// What the chart benches share: a project made through the engine's commands, from a tree as the
// layout bench reads it or as a flat list, and the process's memory.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "NullHost.h"
#include "layout/ContourTree.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// The memory the process holds now, in KiB.
long ResidentKiB();
// The process's resident high-water mark, in KiB, and its reset to what the process holds now.
long PeakResidentKiB();
void ResetPeakResident();

// One timed step of a bench.
struct Step {
  double seconds = 0;
  long peakKiB = 0;  // resident memory the step took at most beyond what the process held before
  bool ok = true;
  long highKiB = 0;  // the process's resident high-water mark during the step
};
Step Measure(const std::function<bool()>& step);

// "FILE" (a tree as the layout bench reads it) or "--random N SEED" from a bench's arguments.
bool LoadTree(int argc, char** argv, CContourTree& tree);

// A field of the project, general, owned by the positions.
LONG MakeField(XProject& project, const WCHAR* name);
// The box's value of the field, set through a command.
void SetValue(XProject& project, XChPosition* box, LONG field, const std::u16string& text);

// The box shows its content in the layout, set through a command.
void ShowLayout(XProject& project, XChPosition* box, vlxl6::ILSBoxLayout* layout);
// A box layout of two rows, one field above the other.
XPtr<vlxl6::ILSBoxLayout> TwoFieldLayout(XProject& project, LONG name, LONG title);

// The project as a project file in memory, and opened again from it.
std::vector<BYTE> SaveToMemory(XProject* project);
XPtr<XProject> OpenFromMemory(CNullHost& host, const std::vector<BYTE>& file);

// The project's main sub-chart with one box for each node of the tree, the tree's root the top.
struct TreeProject {
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  // With a field: each box's value of it, "Box " and the box's number in the walk, shown as its content.
  std::unordered_map<const XChPosition*, std::u16string> texts;
};

// fieldName null: boxes without fields.
TreeProject MakeTreeProject(CNullHost& host, const CContourTree& tree, const WCHAR* fieldName = nullptr);
