#pragma once
// Computes the formula fields of a chart into its boxes: every formula field of the project, a
// field after the formula fields it reads, each combining the values of the boxes its range
// covers. Formula fields that read each other in a ring get the empty value.
class XChart;
class XChPosition;
class XProject;

namespace vlx {
class XChartTree;
}

namespace vlxutils {

void RecalcChartFormulas(XChart* chart);
// The same from a root box; the tree answers the dotted-line rings and may be null.
void RecalcBoxFormulas(XProject* project, XChPosition* root, vlx::XChartTree* tree);

}  // namespace vlxutils
