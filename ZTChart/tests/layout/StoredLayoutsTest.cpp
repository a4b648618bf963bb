#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/support/LayoutFixture.h"
#include "tests/support/LayoutTreeGenerator.h"

// The layouts of a fixed set of generated charts, stored when the makers were known to be right:
// any change to a rectangle, a connector piece or what a box is told shows here. A chart is
// stored as a digest of everything the makers set, one line a chart:
//   <set> <seed> <boxes> <pieces> <digest>
// ZT_WRITE_STORED_LAYOUTS=<file> writes the lines anew instead of comparing.

namespace {

const char* const kStored = ZT_TESTDATA "/layout/stored-layouts.txt";

// FNV-1a over the values in the order given.
struct CDigest {
  uint64_t value = 14695981039346656037ull;

  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      value ^= (v >> (8 * i)) & 0xff;
      value *= 1099511628211ull;
    }
  }
  void Add(double v) { Add(std::bit_cast<uint64_t>(v + 0.0)); }
  void Add(const CTestContour::Rect& r) {
    for (double v : {r.l, r.t, r.r, r.b})
      Add(v);
  }
};

std::string Describe(const char* set, uint32_t seed, const CContourTree& tree) {
  std::unordered_map<const void*, uint64_t> ids;  // boxes by node, pieces by owner and place
  size_t pieces = 0;
  for (size_t i = 0; i < tree.Size(); ++i) {
    const CTestContour& c = tree.Node(i);
    ids[&c] = i + 1;
    for (size_t k = 0; k < c.segments.size(); ++k, ++pieces)
      ids[c.segments[k]] = ((i + 1) << 20) | (k + 1);
  }
  auto id = [&](const void* p) { return p ? ids.at(p) : 0; };
  CDigest d;
  for (size_t i = 0; i < tree.Size(); ++i) {
    const CTestContour& c = tree.Node(i);
    d.Add(c.extents);
    d.Add(c.childExtents);
    d.Add(c.groupRect);
    for (int v : {c.placed ? 1 : 0, c.layoutStyle, c.fieldsRight ? 1 : 0, c.fieldsLeft ? 1 : 0, c.boxBorder,
                  c.boxFilled ? 1 : 0, c.groupBorder, c.displaced ? 1 : 0, static_cast<int>(c.demoteLevelOut),
                  c.autoWidthCleared ? 1 : 0, c.autoHeightCleared ? 1 : 0})
      d.Add(static_cast<uint64_t>(v));
    d.Add(c.displacementX);
    d.Add(c.displacementY);
    for (const auto* arrows : {&c.startArrows, &c.endArrows})
      for (const auto& [index, on] : *arrows)
        d.Add(static_cast<uint64_t>(index) * 2 + (on ? 1 : 0));
    for (const auto& s : c.segments) {
      for (double v : {s->x1, s->y1, s->x2, s->y2})
        d.Add(v);
      for (int v : {s->kind, s->startCap, s->endCap, s->autoHide ? 1 : 0, s->autoStartArrow, s->autoEndArrow,
                    s->flags})
        d.Add(static_cast<uint64_t>(v));
      for (const void* p : {static_cast<const void*>(s->target), static_cast<const void*>(s->prev),
                            static_cast<const void*>(s->condContour), static_cast<const void*>(s->condSegment),
                            static_cast<const void*>(s->nextContour), static_cast<const void*>(s->nextSegment)})
        d.Add(id(p));
    }
  }
  char line[96];
  std::snprintf(line, sizeof line, "%s %u %zu %zu %016llx", set, seed, tree.Size(), pieces,
                static_cast<unsigned long long>(d.value));
  return line;
}

// A tree of the tree styles only, in one of four orientations.
void GrowTreeOnly(uint32_t seed, CContourTree& tree) {
  CGenerator gen{std::mt19937(seed), true};
  gen.Grow(tree, 5 + seed % 50);
  tree.Outline().orientation = static_cast<int>(seed % 4);
  tree.Outline().alignment = static_cast<int>(gen.rng() % 16);
}

// How a test lays a tree out.
using LayOutTree = void (*)(CContourTree&);

void LayOutDirect(CContourTree& tree) { LayOut(tree); }

void LayOutThroughPackedTree(CContourTree& tree) {
  nsLayout::CPackedTree packed;
  packed.Build(tree.Outline());
  LayOutPacked(packed);
}

// Every feature in four orientations, and trees of the tree styles only.
std::vector<std::string> LayOutTheCharts(LayOutTree layOut = LayOutDirect) {
  std::vector<std::string> lines;
  for (uint32_t seed = 1; seed <= 240; ++seed) {
    CContourTree tree;
    GrowChart(seed, tree);
    layOut(tree);
    lines.push_back(Describe("chart", seed, tree));
  }
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CContourTree tree;
    GrowTreeOnly(seed, tree);
    layOut(tree);
    lines.push_back(Describe("tree", seed, tree));
  }
  return lines;
}

std::vector<std::string> ReadStored() {
  std::ifstream in(kStored);
  std::vector<std::string> stored;
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#')
      stored.push_back(l);
  return stored;
}

}  // namespace

TEST(StoredLayouts, MakersLayTheChartsOutAsStored) {
  const std::vector<std::string> lines = LayOutTheCharts();
  if (const char* out = std::getenv("ZT_WRITE_STORED_LAYOUTS")) {
    std::ofstream file(out);
    for (const std::string& l : lines)
      file << l << '\n';
    ASSERT_TRUE(file.good()) << out;
    GTEST_SKIP() << "written to " << out;
  }
  const std::vector<std::string> stored = ReadStored();
  ASSERT_EQ(stored.size(), lines.size()) << kStored;
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], stored[i]);
}

// The chart lays its boxes out through a packed copy of its tree: every box and piece as stored.
TEST(StoredLayouts, PackedTreeLaysTheChartsOutAsStored) {
  const std::vector<std::string> lines = LayOutTheCharts(LayOutThroughPackedTree);
  const std::vector<std::string> stored = ReadStored();
  ASSERT_EQ(stored.size(), lines.size()) << kStored;
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], stored[i]);
}

// A second layout through the packed copy kept from the first comes out as a second layout
// straight through the boxes (which the first changed: widened heads, grown sizes), also when the
// chart turned in between, so that the first set-up cannot be told again.
TEST(StoredLayouts, KeptPackedTreeLaysOutAgainAsTheBoxesDo) {
  for (uint32_t seed = 1; seed <= 240; ++seed) {
    const bool turn = seed % 2 == 0;
    CContourTree direct, packedTree;
    GrowChart(seed, direct);
    GrowChart(seed, packedTree);
    LayOut(direct);
    if (turn) direct.Outline().orientation = (direct.Outline().orientation + 1) % 4;
    LayOut(direct);
    nsLayout::CPackedTree packed;
    packed.Build(packedTree.Outline());
    LayOutPacked(packed);
    if (turn) packedTree.Outline().orientation = (packedTree.Outline().orientation + 1) % 4;
    LayOutPacked(packed);
    EXPECT_EQ(Describe("chart", seed, packedTree), Describe("chart", seed, direct));
  }
}

// Laid out again with the sizes it had, a kept packed copy tells the boxes the pass it recorded
// instead of running the makers; a box grown in between makes them run again. Either way every
// box and piece comes out as a layout straight through the boxes.
TEST(StoredLayouts, KeptPackedTreeTellsAnUnchangedPassAgainAsTheMakersLayItOut) {
  int told = 0;
  // The charts, then the trees without free-form boxes (whose finishing needs the makers).
  for (uint32_t seed = 1; seed <= 280; ++seed) {
    CContourTree direct, packedTree;
    for (CContourTree* tree : {&direct, &packedTree})
      seed <= 240 ? GrowChart(seed, *tree) : GrowTreeOnly(seed - 240, *tree);
    nsLayout::CPackedTree packed;
    packed.Build(packedTree.Outline());
    for (int layout = 0; layout < 4; ++layout) {
      if (layout == 3 && seed % 2) {
        size_t grown = seed % direct.Size();
        while (direct.Node(grown).group) grown = (grown + 1) % direct.Size();
        direct.Node(grown).width += 0.25;
        packedTree.Node(grown).width += 0.25;
      }
      LayOut(direct);
      const bool replayed = LayOutPacked(packed);
      if (layout == 3 && seed % 2) EXPECT_FALSE(replayed) << seed;
      told += replayed;
      ASSERT_EQ(Describe("chart", seed, packedTree), Describe("chart", seed, direct)) << seed << " layout " << layout;
    }
  }
  EXPECT_GT(told, 0);
}

// A box whose answers changed after the copy was made is read again, and the next layout through
// the kept copy comes out as one straight through the boxes; a box outside the tree is not found.
TEST(StoredLayouts, KeptPackedTreeReadsAChangedBoxAgain) {
  using Change = void (*)(CTestContour&);
  const Change changes[] = {
      [](CTestContour& box) { box.collapsed = !box.collapsed; },
      // Its own branch style; an assistant style would count among its owner's answers too.
      [](CTestContour& box) {
        if ((box.style & 0x1f) != nsLayout::ebsAssistants) box.style = nsLayout::ebsOneColumn;
      },
      [](CTestContour& box) { box.space[2] += 0.5; },
  };
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const Change change = changes[seed % std::size(changes)];
    CContourTree direct, packedTree;
    GrowChart(seed, direct);
    GrowChart(seed, packedTree);
    nsLayout::CPackedTree packed;
    packed.Build(packedTree.Outline());
    LayOut(direct);
    LayOutPacked(packed);
    // The first box looked for is found otherwise than those after it: a foreign one comes first
    // on every other chart.
    if (seed % 2) EXPECT_FALSE(packed.Renew(&direct.Root())) << seed;
    for (size_t k : {seed % direct.Size(), (7 * seed + 3) % direct.Size()}) {
      change(direct.Node(k));
      change(packedTree.Node(k));
      ASSERT_TRUE(packed.Renew(&packedTree.Node(k))) << seed;
    }
    EXPECT_FALSE(packed.Renew(&direct.Root())) << seed;
    LayOut(direct);
    LayOutPacked(packed);
    ASSERT_EQ(Describe("chart", seed, packedTree), Describe("chart", seed, direct)) << seed;
  }
}

// A packed node answers what making its maker asks at once as its single answers give it, for
// every kind of box the charts hold.
TEST(StoredLayouts, APackedNodeAnswersTheMakerInputAsItsSingleAnswers) {
  const auto fields = [](const nsLayout::IContour::CMakerInput& in) {
    return std::vector<int>{in.style,  in.regular,   in.assistants, in.freeFormFlags, in.group,
                            in.hidden, in.collapsed, in.downDrill,  in.freeForm};
  };
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CContourTree tree;
    GrowChart(seed, tree);
    nsLayout::CPackedTree packed;
    packed.Build(tree.Outline());
    std::vector<nsLayout::IContour*> nodes{packed.RootContour()};
    for (size_t i = 0; i < nodes.size(); ++i) {
      for (int k = 0; k < nodes[i]->ContourCount(); ++k) nodes.push_back(nodes[i]->ContourAt(k));
      nsLayout::IContour::CMakerInput at, single;
      nodes[i]->MakerInput(at);
      nodes[i]->IContour::MakerInput(single);
      ASSERT_EQ(fields(at), fields(single)) << seed << " node " << i;
    }
  }
}

// Within a pass a packed piece keeps the hiding it is told and answers it; the box's piece hears
// only the last one, when the pass ends. Outside a pass the piece tells it at once.
TEST(StoredLayouts, APackedPieceTellsItsBoxsPieceTheLastHidingWhenThePassEnds) {
  CContourTree tree;
  GrowChart(1, tree);
  nsLayout::CPackedTree packed;
  packed.Build(tree.Outline());
  packed.BeginPass();
  nsLayout::IContour* root = packed.RootContour();
  nsLayout::ISegment* shown = root->NewSegment(root, 1);
  nsLayout::ISegment* hidden = root->NewSegment(root, 1);
  ASSERT_TRUE(shown && hidden);
  const auto innerOf = [](nsLayout::ISegment* piece) {
    return static_cast<CTestSegment*>(static_cast<nsLayout::CPackedSegment*>(piece)->Inner());
  };
  innerOf(hidden)->autoHide = true;
  EXPECT_TRUE(hidden->AutoHide());  // told nothing yet, it answers as the box's piece
  hidden->AutoHide(false);
  EXPECT_FALSE(hidden->AutoHide());
  EXPECT_TRUE(innerOf(hidden)->autoHide);
  hidden->AutoHide(true);
  shown->AutoHide(true);
  shown->AutoHide(false);
  packed.TakeBack();
  EXPECT_TRUE(innerOf(hidden)->autoHide);
  EXPECT_FALSE(innerOf(shown)->autoHide);
  shown->AutoHide(true);
  EXPECT_TRUE(innerOf(shown)->autoHide);
  EXPECT_TRUE(shown->AutoHide());
}
