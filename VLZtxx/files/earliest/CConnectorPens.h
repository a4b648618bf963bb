#pragma once
// Which connectors of a branch an old connector-line record gives its pen: the record names
// either the whole branch (child number 0) or one child, and the branch's old layout code
// decides which of the children's connectors that touches.
#include <climits>
#include <utility>
#include <vector>

namespace ZTX {

// (child index, connector id) pairs; the index kOwner stands for the owner's own connector.
using CConnectorList = std::vector<std::pair<int, int>>;
constexpr int kOwner = INT_MIN;

// n children, child number m, k entries of the node, and whether asking for child 0 answers 1.
CConnectorList ConnectorsOfPen(int layoutCode, int n, int m, int k, bool shifted);

}  // namespace ZTX
