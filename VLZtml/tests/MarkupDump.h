#pragma once
// What a markup document carries of a project, one line per box: its place in the tree, its kind
// and display switches, its box style and the values it shows.
#include <string>

class XProject;

namespace markupfixture {

std::string DumpChart(XProject* project);

}  // namespace markupfixture
