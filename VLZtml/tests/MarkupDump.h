#pragma once
// What a markup document carries of a project, one line per box: its place in the tree, its kind
// and display switches, its box style and the values it shows.
#include <string>

class XProject;

namespace markupfixture {

std::string DumpChart(XProject* project);
// The root sub-chart's headers and footers that have text, and every sub-chart's name, page
// settings and title.
std::string DumpSubCharts(XProject* project);

}  // namespace markupfixture
