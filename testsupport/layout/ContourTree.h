#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "layout/SegmentStore.h"
#include "layout/TestContour.h"
#include "layout/TestOutline.h"

// An in-memory tree of test contours with its chart root. It reads and writes the text form of
// a tree, one node a line "id parent width height" (the root's parent is -1, sizes in inches,
// lines in any order, "#" starting a comment line), and makes random trees.
class CContourTree {
public:
  CContourTree() = default;
  CContourTree(const CContourTree&) = delete;
  CContourTree& operator=(const CContourTree&) = delete;

  CTestContour& Add(CTestContour* parent, double width = 1.0, double height = 0.5);
  CTestContour& Root() const { return *m_nodes.front(); }
  CTestOutline& Outline() { return m_outline; }
  size_t Size() const { return m_nodes.size(); }
  CTestContour& Node(size_t i) const { return *m_nodes[i]; }
  // Heap bytes the tree holds for connector pieces: the store and every box's list of them.
  size_t ConnectorBytes() const;

  // False with a message for text that is not one tree.
  bool Read(std::istream& in, std::string& error);
  void Write(std::ostream& out) const;
  // A random tree of n nodes: every node's parent is an earlier node, mostly a recent one.
  void MakeRandom(size_t n, uint32_t seed);

private:
  CSegmentStore m_segments;  // before the nodes, which hand their pieces back to it
  std::vector<std::unique_ptr<CTestContour>> m_nodes;
  CTestOutline m_outline;
};
