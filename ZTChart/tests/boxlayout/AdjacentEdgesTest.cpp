// Items on both sides of a shared edge in box-content layouts of a real project: which items
// touch an edge, across cells and merged cells, and the border copied to them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/BoxContentFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/boxlayout/AdjacentEdges.h"

using namespace elements;
using vlxl6::ILSItem;

namespace {

constexpr LONG kText = -1;
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

class AdjacentEdgesTest : public BoxContentTest {
protected:
  struct Placed {
    LONG row, column;
    std::string name;
  };
  struct Merge {
    LONG row, column, columns, rows;
  };
  // A grid of text items, named; the merges are made after the items are placed.
  void Build(LONG rows, LONG columns, const std::vector<Placed>& items, const std::vector<Merge>& merges = {}) {
    layout = MakeLayout(rows, columns);
    named.clear();
    for (const Placed& p : items) named[p.name] = Place(layout.get(), p.row, p.column, kText);
    for (const Merge& m : merges) Span(layout.get(), m.row, m.column, m.columns, m.rows);
  }
  std::string Names(const std::list<ILSItem*>& items) const {
    std::string out;
    for (ILSItem* item : items)
      for (const auto& [name, placed] : named)
        if (placed == item) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  static void SetBorder(ILSItem* item, EBoxEdge edge, EBorderStyle style, COLORREF colour) {
    CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    border.style = style;
    border.lineColor = colour;
    item->SetEdgeStyle(edge, border);
  }
  static CBoxStyle Border(ILSItem* item, EBoxEdge edge) {
    CBoxStyle border(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR);
    item->GetEdgeStyle(edge, border);
    return border;
  }

  XPtr<vlxl6::ILSBoxLayout> layout;
  std::map<std::string, ILSItem*> named;
};

TEST_F(AdjacentEdgesTest, TheItemsBeyondAnEdgeComeFromTheCellOrTheNeighbouringCells) {
  struct Case {
    std::string what;
    LONG rows, columns;
    std::vector<Placed> items;
    std::vector<Merge> merges;
    std::string item;
    EBoxEdge edge;
    int32_t flags;
    std::string found;
  };
  const Case cases[] = {
      {"beside in one cell", 1, 2, {{0, 0, "a"}, {0, 0, "b"}, {0, 1, "c"}}, {}, "a", EDGE_RIGHT, 3, "b"},
      {"first column", 1, 2, {{0, 0, "a"}, {0, 1, "c"}}, {}, "a", EDGE_LEFT, 1, ""},
      {"last of its cell", 1, 2, {{0, 0, "a"}, {0, 0, "b"}, {0, 1, "c"}}, {}, "b", EDGE_RIGHT, 3, "c"},
      {"left: the neighbour's last item", 1, 2, {{0, 0, "a"}, {0, 0, "b"}, {0, 1, "c"}}, {}, "c", EDGE_LEFT, 3, "b"},
      {"empty neighbour", 1, 3, {{0, 0, "a"}, {0, 2, "c"}}, {}, "a", EDGE_RIGHT, 5, ""},
      {"neighbour covered by a merge",
       2,
       2,
       {{0, 0, "a"}, {1, 0, "b"}, {0, 1, "d"}},
       {{0, 1, 1, 2}},
       "b",
       EDGE_RIGHT,
       3,
       "d"},
      {"merged over two rows", 2, 2, {{0, 0, "a"}, {0, 1, "c"}, {1, 1, "d"}}, {{0, 0, 1, 2}}, "a", EDGE_RIGHT, 3, "c d"},
      {"beside a merge as high",
       2,
       2,
       {{0, 0, "a"}, {0, 1, "e"}},
       {{0, 0, 1, 2}, {0, 1, 1, 2}},
       "a",
       EDGE_RIGHT,
       3,
       "e e"},
      {"below a merge two wide",
       2,
       2,
       {{0, 0, "a"}, {1, 0, "c1"}, {1, 0, "c2"}, {1, 1, "d"}},
       {{0, 0, 2, 1}},
       "a",
       EDGE_BOTTOM,
       3,
       "c1 c2 d"},
      {"empty above", 2, 1, {{1, 0, "a"}}, {}, "a", EDGE_TOP, 5, ""},
      {"top row", 2, 1, {{0, 0, "a"}, {1, 0, "b"}}, {}, "a", EDGE_TOP, 1, ""},
      {"the centre", 1, 2, {{0, 0, "a"}, {0, 1, "c"}}, {}, "a", EDGE_BOTTOM_DOWN, 1, ""},
  };
  for (const Case& k : cases) {
    Build(k.rows, k.columns, k.items, k.merges);
    ILSItem* item = named.at(k.item);
    ASSERT_NE(item, nullptr) << k.what;
    std::list<ILSItem*> found;
    EXPECT_EQ(GetItemsByEdge(item, k.edge, &found), k.flags) << k.what;
    EXPECT_EQ(Names(found), k.found) << k.what;
  }
  std::list<ILSItem*> found;
  EXPECT_EQ(GetItemsByEdge(nullptr, EDGE_LEFT, &found), 0);
  EXPECT_EQ(GetItemsByEdge(named.at("a"), EDGE_LEFT, nullptr), 0);
}

TEST_F(AdjacentEdgesTest, AMergedCellIsItsOwnMasterAndCoversTheCellsItSpans) {
  Build(2, 2, {{0, 0, "a"}}, {{0, 0, 2, 2}});
  XPtr<vlxl6::ILSCell> master, covered, corner;
  ASSERT_TRUE(layout->GetCell(0, 0, &master) && layout->GetCell(0, 1, &covered) && layout->GetCell(1, 1, &corner));
  EXPECT_EQ(GetMasterCell(master.get()), master.get());
  EXPECT_EQ(GetMasterCell(covered.get()), master.get());
  EXPECT_EQ(GetMasterCell(corner.get()), master.get());
  EXPECT_EQ(GetMasterCell(nullptr), nullptr);
}

TEST_F(AdjacentEdgesTest, TheNeighbourTakesTheBorderOnTheSharedEdge) {
  Build(1, 3, {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}});
  SetBorder(named["a"], EDGE_RIGHT, BORDER_DOUBLE, kRed);
  SetBorder(named["b"], EDGE_LEFT, BORDER_SINGLE, kBlue);
  ASSERT_TRUE(setAdjacentEdge(named["a"], EDGE_RIGHT));
  EXPECT_EQ(Border(named["b"], EDGE_LEFT).style, BORDER_DOUBLE);
  EXPECT_EQ(Border(named["b"], EDGE_LEFT).lineColor, kRed);
  // A neighbour without a border there is never given one.
  SetBorder(named["b"], EDGE_RIGHT, BORDER_SINGLE, kBlue);
  ASSERT_TRUE(setAdjacentEdge(named["b"], EDGE_RIGHT));
  EXPECT_EQ(Border(named["c"], EDGE_LEFT).style, BORDER_NONE);

  EXPECT_FALSE(setAdjacentEdge(named["a"], EDGE_BOTTOM_DOWN));
  EXPECT_FALSE(setAdjacentEdge(nullptr, EDGE_LEFT));
}

TEST_F(AdjacentEdgesTest, ACellsTopIsCopiedOnlyAsFarAsItsItemsAgree) {
  Build(2, 1, {{0, 0, "c"}, {1, 0, "a1"}, {1, 0, "a2"}});
  SetBorder(named["c"], EDGE_BOTTOM, BORDER_SINGLE, kGreen);
  SetBorder(named["a1"], EDGE_TOP, BORDER_TRIPLE, kRed);
  SetBorder(named["a2"], EDGE_TOP, BORDER_TRIPLE, kBlue);
  ASSERT_TRUE(setAdjacentEdge(named["a1"], EDGE_TOP));
  // Both items have a triple border on top, in different colours: the colour stays the neighbour's.
  EXPECT_EQ(Border(named["c"], EDGE_BOTTOM).style, BORDER_TRIPLE);
  EXPECT_EQ(Border(named["c"], EDGE_BOTTOM).lineColor, kGreen);
}

TEST_F(AdjacentEdgesTest, AMergedNeighbourThatDiffersLosesItsBorderOnTheSharedEdge) {
  Build(2, 2, {{0, 0, "a"}, {1, 0, "b"}, {0, 1, "e"}}, {{0, 1, 1, 2}});
  SetBorder(named["a"], EDGE_RIGHT, BORDER_SINGLE, kRed);
  SetBorder(named["e"], EDGE_LEFT, BORDER_DOUBLE, kBlue);
  ASSERT_TRUE(setAdjacentEdge(named["a"], EDGE_RIGHT));
  EXPECT_EQ(Border(named["e"], EDGE_LEFT).style, BORDER_NONE);
  // One that already agrees keeps its border.
  SetBorder(named["e"], EDGE_LEFT, BORDER_SINGLE, kRed);
  ASSERT_TRUE(setAdjacentEdge(named["a"], EDGE_RIGHT));
  EXPECT_EQ(Border(named["e"], EDGE_LEFT).style, BORDER_SINGLE);
}

}  // namespace
