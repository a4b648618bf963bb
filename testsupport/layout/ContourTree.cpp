#include "layout/ContourTree.h"

#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <unordered_map>

CTestContour& CContourTree::Add(CTestContour* parent, double width, double height) {
  m_nodes.push_back(std::make_unique<CTestContour>());
  CTestContour& node = *m_nodes.back();
  node.id = static_cast<int>(m_nodes.size()) - 1;
  node.store = &m_segments;
  node.width = width;
  node.height = height;
  if (parent)
    parent->AddChild(&node);
  else
    m_outline.root = &node;
  return node;
}

size_t CContourTree::ConnectorBytes() const {
  size_t bytes = m_segments.Bytes();
  for (const auto& node : m_nodes)
    bytes += node->segments.capacity() * sizeof(CTestSegment*);
  return bytes;
}

bool CContourTree::Read(std::istream& in, std::string& error) {
  struct Line {
    long long id, parent;
    double w, h;
  };
  std::vector<Line> lines;
  std::unordered_map<long long, size_t> index;
  std::string text;
  size_t number = 0;
  long long root = -1;
  while (std::getline(in, text)) {
    ++number;
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#')
      continue;
    std::istringstream fields(text);
    Line l{};
    if (!(fields >> l.id >> l.parent >> l.w >> l.h) || l.id < 0 || l.parent < -1) {
      error = "line " + std::to_string(number) + ": expected \"id parent width height\"";
      return false;
    }
    if (!index.emplace(l.id, lines.size()).second) {
      error = "line " + std::to_string(number) + ": node " + std::to_string(l.id) + " given twice";
      return false;
    }
    if (l.parent == -1) {
      if (root != -1) {
        error = "more than one root";
        return false;
      }
      root = l.id;
    }
    lines.push_back(l);
  }
  if (root == -1) {
    error = "no root";
    return false;
  }
  std::vector<std::vector<size_t>> kids(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].parent == -1)
      continue;
    auto p = index.find(lines[i].parent);
    if (p == index.end()) {
      error = "node " + std::to_string(lines[i].id) + " has an unknown parent";
      return false;
    }
    kids[p->second].push_back(i);
  }
  m_nodes.clear();
  std::vector<std::pair<size_t, CTestContour*>> work{{index[root], nullptr}};
  while (!work.empty()) {
    auto [i, parent] = work.back();
    work.pop_back();
    CTestContour& node = Add(parent, lines[i].w, lines[i].h);
    for (auto it = kids[i].rbegin(); it != kids[i].rend(); ++it)
      work.emplace_back(*it, &node);
  }
  if (m_nodes.size() != lines.size()) {
    error = "some nodes are not below the root";
    return false;
  }
  // The nodes are numbered anew in walk order; children keep the order of their lines.
  return true;
}

void CContourTree::Write(std::ostream& out) const {
  for (const auto& node : m_nodes)
    out << node->id << ' ' << (node->parent ? node->parent->id : -1) << ' ' << node->width << ' ' << node->height
        << '\n';
}

void CContourTree::MakeRandom(size_t n, uint32_t seed) {
  m_nodes.clear();
  if (n == 0)
    return;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> size(0.3, 2.0);
  Add(nullptr, size(rng), size(rng) / 2);
  for (size_t i = 1; i < n; ++i) {
    // Mostly near the newest nodes, so that the tree has depth as well as breadth.
    std::uniform_int_distribution<size_t> back(0, std::min<size_t>(i - 1, 8));
    const size_t parent = rng() % 4 == 0 ? rng() % i : i - 1 - back(rng);
    Add(m_nodes[parent].get(), size(rng), size(rng) / 2);
  }
}
