#pragma once

#include <vector>

namespace nsLayout {

class CLayoutMaker;

// Steps shared by the makers that set the subordinates in a grid of columns below the box: the
// multi-column and the banding makers.

// Distributes an amount g over two widths so that they end up as even as the amount allows; the
// sum always grows by g.
void Balance(int& a, int& b, int g);

// Lines one grid row up below y = top by the pass's row alignment (1 top, 2 middle, 3 bottom); a
// member with a subtree lengthens its stem so that its subordinates start below the row's
// tallest box. Answers the row's height: its tallest box and its deepest subtree.
int PlaceGridRow(const std::vector<CLayoutMaker*>& row, int top, int alignment);

}  // namespace nsLayout
