// What the boxes read of the project for a layout is kept from one layout to the next: every
// change the project announces shows in the next layout as in a chart built afresh, and a change
// of one box's text alone leaves the other boxes with what they kept.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChartLayoutFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/ILayoutServices.h"
#include "vlx/XBoxTreeEdits.h"
#include "vlx/XUpdator.h"

using namespace elements;

namespace {

class LayoutInputTest : public ChartLayoutFixture {
protected:
  LayoutInputTest() {
    CProjectGenerator generator(*this, person, 7);
    generator.Grow(40);
    generator.RestyleAsTrees();
    boxes = generator.Boxes();
    Fill(boxes);
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    CLayoutInfo full(CLayoutInfo::kBoxes);
    built->Layout(&full);
  }

  // Makes the change as one step of the project and hands the chart the project's notice of it,
  // as a view does; answers whether the notice named nothing but the content of boxes.
  bool Change(const std::function<void()>& change) {
    project->BeginUpdate(0, 0, true);
    change();
    XUpdator* notice = project->CommitUpdate();
    EXPECT_TRUE(notice);
    if (!notice) return false;
    CViewUpdateInfo info(built.get(), notice);
    const bool contentOnly = info.GetInitInfo().IsContentOnly();
    built->Reconstruct(info);
    notice->Clear();
    return contentOnly;
  }

  // Every shown node's place, size and connector pieces with their widths, as text; with lines
  // also each piece's flags, drawn rectangle (its caps), line with its arrows and piece before.
  static std::string Picture(CZTChart& chart, bool lines = false) {
    std::ostringstream out;
    out.precision(9);
    for (CZTGroupBox* node : AllNodes(chart, kWalkHidden | kWalkInnerBoxes)) {
      out << node->GetID() - chart.GetRootGroupBox()->GetID() << ':';
      if (auto* box = dynamic_cast<CZTBox*>(node)) {
        const CDRect r = box->GetRect(false);
        out << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
      }
      const CZTConnector& connector = node->GetConnector();
      for (int i = 0; i < connector.SegmentCount(); ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        connector.SegmentAt(i)->Start(x1, y1);
        connector.SegmentAt(i)->End(x2, y2);
        out << " [" << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << connector.GetAt(i)->GetLineWidth() << ']';
        if (lines) out << LineOf(connector, i);
      }
      out << '\n';
    }
    return out.str();
  }

  static std::string LineOf(const CZTConnector& connector, int i) {
    const CZTConnectorSegment& piece = *connector.GetAt(i);
    const CDRect drawn = piece.GetDrawRect();
    CLineStyle line;
    piece.GetLineStyle(line);
    int before = -1;
    for (int j = 0; j < connector.SegmentCount(); ++j)
      if (connector.SegmentAt(j) == piece.PrevSegment()) before = j;
    std::ostringstream out;
    out.precision(9);
    out << " {" << piece.GetFlags() << ' ' << drawn.left << ' ' << drawn.top << ' ' << drawn.right << ' ' << drawn.bottom
        << " line " << line.members << ' ' << line.style << ' ' << line.color << ' ' << line.width << ' ' << line.lineKind;
    for (const CArrowStyle& arrow : {line.startArrow, line.endArrow})
      out << " arrow " << arrow.arrowKind << ' ' << arrow.height << ' ' << arrow.length << ' ' << arrow.offset;
    out << " before " << (piece.PrevSegment() && before < 0 ? "elsewhere" : std::to_string(before)) << '}';
    return out.str();
  }

  // The chart comes out as one built afresh, and so once both are laid out again.
  void ExpectAsFresh(const char* what) {
    CZTChart fresh(subChart);
    fresh.Init(nullptr, nullptr);
    EXPECT_EQ(Picture(*built), Picture(fresh)) << what;
    EXPECT_EQ(TreeRead(*built), TreeRead(fresh)) << what;
    CLayoutInfo full(CLayoutInfo::kBoxes);
    built->Layout(&full);
    fresh.Layout(&full);
    EXPECT_EQ(Picture(*built), Picture(fresh)) << what << ", laid out again";
    EXPECT_EQ(TreeRead(*built), TreeRead(fresh)) << what << ", laid out again";
  }

  // The same for the pieces' looks and the pieces before them, laid out as the chart is.
  void ExpectLinesAsFresh(const char* what) {
    CZTChart fresh(subChart);
    fresh.Init(nullptr, nullptr);
    EXPECT_EQ(Picture(*built, true), Picture(fresh, true)) << what;
  }

  // What the layout found of the box tree alone.
  static std::string TreeRead(const CZTChart& chart) {
    return "levels " + std::to_string(chart.GetVisibleLevels()) + " free form " +
           std::to_string(chart.HasFreeFormBoxes()) + " records " + std::to_string(chart.HasMRBBoxes());
  }

  // Every box below the top takes the style; co-manager boxes keep theirs.
  void RestyleAll(int style) {
    for (XChPosition* box : boxes) {
      CBranchLayout layout(CBranchLayout::M_STYLE);
      if (box->GetBranchLayout(layout) && layout.style == nsLayout::ebsCoManager) continue;
      SetStyle<CBranchLayout>(box, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE,
                              [&](CBranchLayout& l) { l.style = style; });
    }
  }

  // The sub-chart's page centres the boxes.
  void CentrePage() {
    const LONG both = CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY;
    SetStyle<CSubChartStyle>(subChart, XP_SUBCHART, both, [](CSubChartStyle& page) {
      page.pageFlags = CSubChartStyle::F_CENTER_HORIZONTALLY | CSubChartStyle::F_CENTER_VERTICALLY;
    });
  }

  // The picture with the chart's own size and margins.
  static std::string Page(CZTChart& chart) {
    std::ostringstream out;
    out.precision(17);
    const CDSize size = chart.GetSizeWithMargins();
    out << "size " << chart.GetSize().cx << ' ' << chart.GetSize().cy << " with margins " << size.cx << ' ' << size.cy
        << '\n';
    return out.str() + Picture(chart, true);
  }

  std::vector<XChPosition*> boxes;
};

TEST_F(LayoutInputTest, EveryAnnouncedChangeShowsInTheNextLayout) {
  XChPosition* leaf = boxes.back();
  XChPosition* manager = boxes[1];
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a text", [&] { SetValue(boxes[3], name, u"A name far longer than any other name of the chart"); }},
      {"a border", [&] {
         SetStyle<CBoxStyle>(manager, XP_BOX, CBoxStyle::M_STYLE | CBoxStyle::M_SHAPE, [](CBoxStyle& style) {
           style.style = BORDER_QUAD_SINGLE;
           style.shape = SHAPE_OCTAGON;
         });
       }},
      {"a minimum size", [&] {
         SetStyle<CPosLayout>(manager, XP_POS_LAYOUT, CPosLayout::M_MIN_SIZE, [](CPosLayout& layout) { layout.minSize = {3.5, 1.7}; });
       }},
      {"a spacing", [&] {
         SetStyle<CSpacingStyle>(manager, XP_SPACING, CSpacingStyle::M_VERT_SPACING | CSpacingStyle::M_HORIZ_SPACING,
                                 [](CSpacingStyle& spacing) {
                                   spacing.vertSpacing = 0.9;
                                   spacing.horizSpacing = 0.7;
                                 });
       }},
      {"a line width", [&] { SetStyle<CLineStyle>(manager, XP_LINE, CLineStyle::M_WIDTH, [](CLineStyle& line) { line.width = 0.08; }); }},
      {"a branch style", [&] {
         SetStyle<CBranchLayout>(person, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE, [](CBranchLayout& layout) {
           layout.style = nsLayout::ebsTwoColumn;
         });
       }},
      {"an orientation", [&] {
         SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_MAP_ORIENTATION,
                               [](CChartStyle& style) { style.mapOrientation = 1; });
       }},
      {"a collapsed branch", [&] { Collapse(manager); }},
      {"an inserted box", [&] { Add(leaf, "new"); }},
      {"a removed box", [&] {
         XPtr<XChHierarchy> hierarchy;
         ASSERT_TRUE(leaf->GetHierarchy(&hierarchy) && hierarchy);
         auto* edits = dynamic_cast<XBoxTreeEdits*>(hierarchy.get());
         ASSERT_TRUE(edits);
         edits->RemoveBox(leaf);
       }},
  };
  for (const auto& [what, change] : changes) {
    Change(change);
    ExpectAsFresh(what);
  }
}

// What a layout reads once for all its boxes is kept under its pass: layouts nested in it share
// it, the next layout reads afresh, and outside a layout nothing is kept.
TEST(ChartStampsTest, APassHoldsForOneOutermostLayoutWithTheLayoutsInside) {
  CChartStamps stamps;
  EXPECT_EQ(stamps.Pass(), 0u);
  stamps.BeginLayout();
  const unsigned first = stamps.Pass();
  EXPECT_NE(first, 0u);
  stamps.BeginLayout();
  EXPECT_EQ(stamps.Pass(), first);
  stamps.EndLayout();
  EXPECT_EQ(stamps.Pass(), first);
  stamps.EndLayout();
  EXPECT_EQ(stamps.Pass(), 0u);
  stamps.BeginLayout();
  EXPECT_NE(stamps.Pass(), first);
  EXPECT_NE(stamps.Pass(), 0u);
  stamps.EndLayout();
}

TEST_F(LayoutInputTest, ATextChangeAloneKeepsWhatTheOtherBoxesRead) {
  EXPECT_TRUE(Change([&] { SetValue(boxes[5], title, u"Head of Operations and of Everything Else Besides"); }));
  ExpectAsFresh("a text");
  EXPECT_FALSE(Change([&] {
    SetValue(boxes[6], title, u"Vice President");
    SetStyle<CLineStyle>(boxes[2], XP_LINE, CLineStyle::M_WIDTH, [](CLineStyle& line) { line.width = 0.05; });
  }));
  ExpectAsFresh("a text and a line width");
}

// What a layout reads of the box tree alone (its levels, whether a box lays out free form) is
// kept over text changes, and read again once the tree or a box's flags change.
TEST_F(LayoutInputTest, TheTreeAsReadFollowsEveryChangeOfItsLevelsAndKinds) {
  XChPosition* manager = boxes[1];
  XChPosition* chain = boxes.back();
  int edits = 0;
  const auto editText = [&] {
    EXPECT_TRUE(Change([&] { SetValue(boxes[2 + edits % 5], name, edits % 2 ? u"Short" : u"A name longer than the rest"); }));
    ++edits;
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a collapsed branch", [&] { Collapse(manager); }},
      {"the branch expanded", [&] { SetLayoutFlags(manager, CPosLayout::M_COLLAPSED, 0); }},
      {"levels added below a leaf", [&] {
         for (int i = 0; i < 6; ++i) chain = Add(chain, "deeper");
       }},
      {"a box laid out free form", [&] { SetLayoutFlags(boxes[4], CPosLayout::M_FREE_FORM, CPosLayout::F_FREE_FORM); }},
      {"the box back in the tree", [&] { SetLayoutFlags(boxes[4], CPosLayout::M_FREE_FORM, 0); }},
  };
  const std::string before = TreeRead(*built);
  for (const auto& [what, change] : changes) {
    editText();
    ExpectAsFresh("a text");
    Change(change);
    ExpectAsFresh(what);
    editText();
    ExpectAsFresh((std::string(what) + ", then a text").c_str());
  }
  // The changes read otherwise at least once.
  EXPECT_NE(TreeRead(*built), before);
}

// Laid out again and again unchanged, a chart of every branch style keeps every box and every
// connector piece as its first layout made them.
TEST_F(LayoutInputTest, RelayoutsOfAnUnchangedChartKeepEveryPieceAsMade) {
  const int styles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24};
  size_t next = 0;
  for (XChPosition* box : boxes) {
    CBranchLayout layout(CBranchLayout::M_STYLE);
    if (box->GetBranchLayout(layout) && layout.style == nsLayout::ebsCoManager) continue;
    const int style = styles[next++ % std::size(styles)];
    SetStyle<CBranchLayout>(box, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE, [&](CBranchLayout& l) { l.style = style; });
  }
  SetStyle<CLineStyle>(boxes[2], XP_LINE, CLineStyle::M_WIDTH | CLineStyle::M_END_ARROW, [](CLineStyle& line) {
    line.width = 0.04;
    line.endArrow.arrowKind = 1;
    line.endArrow.height = line.endArrow.length = 0.1;
  });
  CZTChart chart(subChart);
  chart.Init(nullptr, nullptr);
  const std::string first = Picture(chart, true);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  for (int i = 0; i < 3; ++i) {
    chart.Layout(&full);
    EXPECT_EQ(Picture(chart, true), first) << "relayout " << i + 1;
  }
}

// A layout makes the connector pieces anew, also where it makes them out of the last layout's:
// none keeps what was done to it since, such as a selection.
TEST_F(LayoutInputTest, ALayoutMakesThePiecesAnew) {
  const std::string before = Picture(*built);
  const auto eachPiece = [&](const std::function<void(CZTConnectorSegment&)>& f) {
    for (CZTGroupBox* node : AllNodes(*built, kWalkHidden | kWalkInnerBoxes))
      for (int i = 0; i < node->GetConnector().SegmentCount(); ++i) f(*node->GetConnector().GetAt(i));
  };
  int pieces = 0;
  eachPiece([&](CZTConnectorSegment& piece) {
    piece.SetSelect(true);
    ++pieces;
  });
  ASSERT_GT(pieces, 0);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  eachPiece([](CZTConnectorSegment& piece) { EXPECT_FALSE(piece.IsSelect()); });
  EXPECT_EQ(Picture(*built), before);
}

// One box's new text in a chart laid out (and laid out again unchanged) shows as in a chart built
// afresh, whatever the branch style of the boxes around it.
TEST_F(LayoutInputTest, AnEditedBoxLaysOutAsInAFreshChartInEveryBranchStyle) {
  const int styles[] = {nsLayout::ebsTree,         nsLayout::ebsTreeStaggerLeft, nsLayout::ebsTwoColumnTree,
                        nsLayout::ebsFourColumn,   nsLayout::ebsOneColumnLeft,   nsLayout::ebsOneColumnEdge,
                        nsLayout::ebsList,         nsLayout::ebsBoxListRight,    nsLayout::ebsSuperiorBoxList};
  size_t edited = 2;
  for (const int style : styles) {
    Change([&] { RestyleAll(style); });
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    CLayoutInfo full(CLayoutInfo::kBoxes);
    built->Layout(&full);
    built->Layout(&full);
    edited = 1 + (edited * 7 + 3) % (boxes.size() - 1);
    EXPECT_TRUE(Change([&] { SetValue(boxes[edited], title, u"A title that makes this box the widest of its row"); }))
        << edited;
    const std::string what = "style " + std::to_string(style);
    ExpectAsFresh(what.c_str());
  }
}

// A box grown by its new text pushes the branches of its siblings aside, and shrunk again draws
// them back: each time every box and piece stands as in a chart built afresh.
TEST_F(LayoutInputTest, AnEditedBoxsNewSizeMovesItsSiblingsBranchesAsInAFreshChart) {
  // Laid out again unchanged first, as a view does before the edit.
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  // A box with a sibling after it that heads a branch of its own.
  CZTBox* edited = nullptr;
  CZTGroupBox* sibling = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, kWalkHidden)) {
    CZTBox* first = nullptr;
    for (CZTGroupBox* child : node->GetChildList()) {
      auto* box = dynamic_cast<CZTBox*>(child);
      if (!first && box && box->GetXPosition() && !box->HasChilds()) first = box;
      else if (first && child->HasChilds()) sibling = child;
    }
    if (first && sibling) {
      edited = first;
      break;
    }
    sibling = nullptr;
  }
  ASSERT_TRUE(edited && sibling);
  XChPosition* position = edited->GetXPosition();
  // The places of the sibling's branch, its own box first.
  const auto branch = [&] {
    std::ostringstream out;
    out.precision(9);
    std::vector<CZTGroupBox*> pending{sibling};
    while (!pending.empty()) {
      CZTGroupBox* node = pending.back();
      pending.pop_back();
      double l = 0, t = 0, r = 0, b = 0;
      node->Extents(l, t, r, b, false);
      out << l << ' ' << t << ' ' << r << ' ' << b << '\n';
      for (CZTGroupBox* child : node->GetChildList()) pending.push_back(child);
    }
    return out.str();
  };
  const std::string before = branch();
  EXPECT_TRUE(Change([&] { SetValue(position, title, u"A title that makes this box far wider than any box beside it"); }));
  const std::string grown = branch();
  EXPECT_NE(grown, before) << "the sibling's branch stayed";
  ExpectLinesAsFresh("a box grown");
  ExpectAsFresh("a box grown");
  EXPECT_TRUE(Change([&] { SetValue(position, title, u"VP"); }));
  EXPECT_NE(branch(), grown) << "the sibling's branch stayed";
  ExpectLinesAsFresh("the box shrunk");
  ExpectAsFresh("the box shrunk");
}

// One box's text made longer, then shorter, at the top, deepest in a branch and among a box's
// assistants: after each edit every box and piece stands as in a fresh layout of the project.
TEST_F(LayoutInputTest, AnEditAnywhereInTheTreeLaysOutAsAFreshLayout) {
  // Laid out again unchanged first, as a view does before the edit.
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  CZTBox* deepest = nullptr;
  CZTBox* assistant = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, 0)) {
    auto* box = dynamic_cast<CZTBox*>(node);
    if (!box || !box->GetXPosition()) continue;
    if (!deepest || box->GetLevel() > deepest->GetLevel()) deepest = box;
    if (!assistant && box->GetXPosition()->GetKind() == CZTGroupBox::kAssistant) assistant = box;
  }
  ASSERT_TRUE(deepest && assistant);
  const struct {
    const char* what;
    XChPosition* box;
  } places[] = {{"the top", boxes.front()}, {"deepest", deepest->GetXPosition()}, {"an assistant", assistant->GetXPosition()}};
  const struct {
    const char* what;
    const char16_t* text;
  } edits[] = {{"longer", u"A title far longer than the title of any other box of this chart"}, {"shorter", u"X"}};
  for (const auto& place : places)
    for (const auto& edit : edits) {
      const std::string what = std::string(place.what) + ", " + edit.what;
      EXPECT_TRUE(Change([&] { SetValue(place.box, title, edit.text); })) << what;
      ExpectLinesAsFresh(what.c_str());
      ExpectAsFresh(what.c_str());
    }
}

// Edits follow one another with no other layout between them, some naming two boxes or one box
// twice in one step, under a branch of a maker of its own: after each, every box's rectangle and
// every piece stand as in a fresh layout of the project.
TEST_F(LayoutInputTest, EditsInARowEachLayOutAsAFreshLayout) {
  // A branch under one column, whose boxes another maker places than the trees around it.
  XChPosition* column = nullptr;
  for (XChPosition* box : boxes)
    if (!column && box != boxes.front() && box->GetChildCount(nullptr) >= 2) column = box;
  ASSERT_TRUE(column);
  Change([&] {
    SetStyle<CBranchLayout>(column, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE,
                            [](CBranchLayout& layout) { layout.style = nsLayout::ebsOneColumnLeft; });
  });
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  XPtr<XChPosition> inColumn;
  ASSERT_TRUE(column->GetChild(0, &inColumn) >= 0 && inColumn);
  CZTBox* deepest = nullptr;
  CZTBox* assistant = nullptr;
  CZTBox* leaf = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, 0)) {
    auto* box = dynamic_cast<CZTBox*>(node);
    if (!box || !box->GetXPosition()) continue;
    if (!deepest || box->GetLevel() > deepest->GetLevel()) deepest = box;
    if (!assistant && box->GetXPosition()->GetKind() == CZTGroupBox::kAssistant) assistant = box;
    if (!box->HasChilds() && box->GetLevel() > 1) leaf = box;
  }
  ASSERT_TRUE(deepest && assistant && leaf);
  const std::u16string longer = u"A title far longer than the title of any other box of this chart";
  using CEdit = std::pair<XChPosition*, std::u16string>;
  const struct {
    const char* what;
    std::vector<CEdit> edits;  // made in one step
  } cases[] = {
      {"a leaf grown", {{leaf->GetXPosition(), longer}}},
      {"the leaf shrunk", {{leaf->GetXPosition(), u"X"}}},
      {"the deepest box grown", {{deepest->GetXPosition(), longer}}},
      {"the top box grown", {{boxes.front(), longer}}},
      {"an assistant grown", {{assistant->GetXPosition(), longer}}},
      {"a box in the column grown", {{inColumn.get(), longer}}},
      {"the top and the deepest box shrunk", {{boxes.front(), u"Y"}, {deepest->GetXPosition(), u"Z"}}},
      {"the leaf grown and shrunk again", {{leaf->GetXPosition(), longer}, {leaf->GetXPosition(), u"W"}}},
      {"the column's box and the assistant shrunk", {{inColumn.get(), u"V"}, {assistant->GetXPosition(), u"U"}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Change([&] {
      for (const auto& [box, text] : c.edits) SetValue(box, title, text.c_str());
    })) << c.what;
    CZTChart fresh(subChart);
    fresh.Init(nullptr, nullptr);
    EXPECT_EQ(Picture(*built, true), Picture(fresh, true)) << c.what;
  }
}

// The chart of a sub-chart split off a branch: its top box and its deepest box made longer, then
// shorter, lay out as a fresh chart of that sub-chart.
TEST_F(LayoutInputTest, AnEditInASubChartLaysOutAsAFreshLayoutOfTheSubChart) {
  XChPosition* head = nullptr;
  size_t most = 0;
  for (XChPosition* box : boxes) {
    if (box == boxes.front()) continue;
    LONG assistants = 0;
    const size_t count = size_t(std::max<LONG>(0, box->GetChildCount(&assistants)));
    if (count > most) head = box, most = count;
  }
  ASSERT_TRUE(head);
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> branch;
  ASSERT_TRUE(head->CreateSubChart(&branch, true) && branch);
  subChart = branch;
  built = std::make_unique<CZTChart>(subChart);
  built->Init(nullptr, nullptr);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  built->Layout(&full);
  CZTBox* top = nullptr;
  CZTBox* deepest = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, 0)) {
    auto* box = dynamic_cast<CZTBox*>(node);
    if (!box || !box->GetXPosition()) continue;
    if (!top || box->GetLevel() < top->GetLevel()) top = box;
    if (!deepest || box->GetLevel() > deepest->GetLevel()) deepest = box;
  }
  ASSERT_TRUE(top && deepest && deepest->GetLevel() > top->GetLevel());
  const struct {
    const char* what;
    XChPosition* box;
  } places[] = {{"its top", top->GetXPosition()}, {"its deepest", deepest->GetXPosition()}};
  for (const auto& place : places)
    for (const char16_t* text : {u"A title far longer than the title of any other box of this chart", u"X"}) {
      const std::string what = std::string(place.what) + (text[1] ? ", longer" : ", shorter");
      EXPECT_TRUE(Change([&] { SetValue(place.box, title, text); })) << what;
      ExpectLinesAsFresh(what.c_str());
      ExpectAsFresh(what.c_str());
    }
}

// The boxes' sizing as the chart's own, counted.
class CCountedSizing : public ILayoutServices {
public:
  int CountVisibleLevels(CZTGroupBox& root) override { return DefaultLayoutServices().CountVisibleLevels(root); }
  void SizeBoxes(CZTGroupBox& root, CLayoutInfo* info) override {
    ++sized;
    DefaultLayoutServices().SizeBoxes(root, info);
  }
  double GetFrameBorderWidth(CZTChart& chart, CShadowStyle& shadow) override {
    return DefaultLayoutServices().GetFrameBorderWidth(chart, shadow);
  }
  int sized = 0;
};

// A box's new text that leaves it the size it was placed in leaves the tree as it stands, the
// boxes neither sized nor placed again; a text that changes its size sizes them all. Each time the
// chart comes out as one built afresh.
TEST_F(LayoutInputTest, AnEditedBoxThatKeepsItsSizeLeavesTheTreeAsItStands) {
  XChPosition* edited = boxes[5];
  // A box of its own size, which its minimum size holds for any short text.
  Change([&] {
    SetLayoutFlags(edited, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT, 0);
    SetStyle<CPosLayout>(edited, XP_POS_LAYOUT, CPosLayout::M_MIN_SIZE, [](CPosLayout& layout) { layout.minSize = {3.5, 1.7}; });
  });
  CCountedSizing sizing;
  built->GetLayoutCache().SetLayoutServices(&sizing);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  // Laid out again unchanged, as a view does before the edit.
  built->Layout(&full);
  const struct {
    const char* what;
    const char16_t* text;
    bool sized;
  } cases[] = {
      {"a short text for another", u"Ben", false},
      {"a text that widens the box", u"A title that makes this box far wider than any box beside it", true},
      {"a short text again", u"Ann", true},
      {"another short text", u"Lee", false},
  };
  for (const auto& c : cases) {
    const int before = sizing.sized;
    EXPECT_TRUE(Change([&] { SetValue(edited, title, c.text); })) << c.what;
    EXPECT_EQ(sizing.sized != before, c.sized) << c.what;
    ExpectLinesAsFresh(c.what);
    ExpectAsFresh(c.what);
  }
  built->GetLayoutCache().SetLayoutServices(nullptr);
}

// A box of automatic width and height takes its level's size: a new text that leaves the level as
// wide and high leaves the tree as it stands, sized once and placed by no makers; a text that
// widens the level, or narrows it again, lays the chart out anew; so does a collapsed or expanded
// branch and a new border, while a box hidden in a collapsed branch may take any text. Each time
// the chart comes out as one built afresh.
TEST_F(LayoutInputTest, AnEditedBoxThatKeepsItsLevelsSizeLeavesTheTreeAsItStands) {
  Change([&] {
    for (XChPosition* box : boxes)
      SetLayoutFlags(box, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT,
                     CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT);
  });
  CZTBox* third = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, 0))
    if (auto* box = dynamic_cast<CZTBox*>(node); !third && box && box->GetXPosition() && box->GetLevel() == 3) third = box;
  ASSERT_TRUE(third);
  XChPosition* edited = third->GetXPosition();
  // The box's content the smallest of its level.
  Change([&] {
    SetValue(edited, name, u"Jo");
    SetValue(edited, title, u"Kim");
  });
  CCountedSizing sizing;
  built->GetLayoutCache().SetLayoutServices(&sizing);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  built->Layout(&full);
  XChPosition* manager = third->GetParentBox(false)->GetXPosition();
  const auto retitle = [&](const char16_t* text) { return [&, text] { SetValue(edited, title, text); }; };
  const struct {
    const char* what;
    std::function<void()> change;
    bool content;
    bool stands;
  } cases[] = {
      {"a short text for another", retitle(u"Ann"), true, true},
      {"a text that widens the level", retitle(u"A title that makes this box far wider than any box of the chart"), true, false},
      // The level's widest box narrows the level again.
      {"a short text again", retitle(u"Ben"), true, false},
      {"another short text", retitle(u"Lee"), true, true},
      {"its branch collapsed", [&] { Collapse(manager); }, false, false},
      // A hidden box is not sized.
      {"a wide text under the collapsed branch", retitle(u"A title far wider than any box this chart shows"), true, true},
      {"its branch expanded", [&] { SetLayoutFlags(manager, CPosLayout::M_COLLAPSED, 0); }, false, false},
      {"a short text under the expanded branch", retitle(u"Sam"), true, false},
      {"a short text once more", retitle(u"Kai"), true, true},
      // Every box measures anew in another border.
      {"a border for every box", [&] {
         for (XChPosition* box : boxes)
           SetStyle<CBoxStyle>(box, XP_BOX, CBoxStyle::M_STYLE, [](CBoxStyle& style) { style.style = BORDER_QUAD_SINGLE; });
       }, false, false},
      {"a text after the border", retitle(u"Ivo"), true, true},
  };
  for (const auto& c : cases) {
    const int before = sizing.sized;
    EXPECT_EQ(Change(c.change), c.content) << c.what;
    // Sized once, to learn whether the tree stands and to place the boxes when it does not.
    EXPECT_EQ(sizing.sized - before, 1) << c.what;
    EXPECT_EQ(built->GetLayoutCache().TreeFollowed(), c.stands) << c.what;
    ExpectLinesAsFresh(c.what);
    ExpectAsFresh(c.what);
  }
  built->GetLayoutCache().SetLayoutServices(nullptr);
}

// Auto-width boxes take the widths their levels reached over the boxes sized before them: a box
// grown by its new text widens the boxes of its level and the levels above that are sized after
// it, and shrunk again lets them go back, as in a chart built afresh; so too where the columns of
// sibling boxes take the widest one's width, which sizes those boxes once more.
TEST_F(LayoutInputTest, AnEditedAutoWidthBoxSizesTheBoxesAfterItAsInAFreshChart) {
  Change([&] {
    for (XChPosition* box : boxes)
      SetLayoutFlags(box, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT,
                     CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT);
  });
  const struct {
    const char* what;
    int columns;  // the content's column mode
  } cases[] = {{"columns alone", 2}, {"peer columns", 1}};
  for (const auto& c : cases) {
    WidthMode(content.get(), c.columns);
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    CLayoutInfo full(CLayoutInfo::kBoxes);
    built->Layout(&full);
    // The first shown box of the third level, which most boxes of its level and above follow.
    CZTBox* edited = nullptr;
    for (CZTGroupBox* node : AllNodes(*built, 0))
      if (auto* box = dynamic_cast<CZTBox*>(node); !edited && box && box->GetXPosition() && box->GetLevel() == 3)
        edited = box;
    ASSERT_TRUE(edited) << c.what;
    XChPosition* position = edited->GetXPosition();
    const auto widths = [&] {
      std::vector<double> all;
      for (CZTGroupBox* node : AllNodes(*built, 0))
        if (auto* box = dynamic_cast<CZTBox*>(node); box && box->GetXPosition() != position)
          all.push_back(box->GetAdjustedSize().cx);
      return all;
    };
    const std::vector<double> before = widths();
    EXPECT_TRUE(Change([&] { SetValue(position, title, u"A title that makes this box far wider than any box of the chart"); }));
    const std::vector<double> grown = widths();
    EXPECT_NE(grown, before) << c.what << ": no other box widened";
    ExpectAsFresh((std::string(c.what) + ", a box grown").c_str());
    EXPECT_TRUE(Change([&] { SetValue(position, title, u"VP"); }));
    EXPECT_NE(widths(), grown) << c.what << ": no other box narrowed";
    ExpectAsFresh((std::string(c.what) + ", the box shrunk").c_str());
  }
}

// Boxes of automatic width take the width their level reached, those sized before the widest
// too, whether every box of the chart is of automatic width or only two boxes of one level are.
TEST_F(LayoutInputTest, BoxesOfAutomaticWidthTakeTheWidthTheirLevelReached) {
  // The first and the last shown box of the third level, as the chart sizes them.
  CZTBox* first = nullptr;
  CZTBox* last = nullptr;
  for (CZTGroupBox* node : AllNodes(*built, 0))
    if (auto* box = dynamic_cast<CZTBox*>(node); box && box->GetXPosition() && box->GetLevel() == 3) {
      if (!first) first = box;
      last = box;
    }
  ASSERT_TRUE(first && last && first != last);
  XChPosition* narrow = first->GetXPosition();
  XChPosition* wide = last->GetXPosition();
  const struct {
    const char* what;
    bool everyBox;
  } cases[] = {{"every box", true}, {"two boxes of a level", false}};
  for (const auto& c : cases) {
    Change([&] {
      for (XChPosition* box : boxes) {
        const bool automatic = c.everyBox || box == narrow || box == wide;
        SetLayoutFlags(box, CPosLayout::M_AUTO_WIDTH, automatic ? CPosLayout::F_AUTO_WIDTH : 0);
      }
      SetValue(narrow, title, u"VP");
      SetValue(wide, title, u"A title that makes this box far wider than any box of the chart");
    });
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    const auto widthOf = [&](XChPosition* position) {
      auto* box = dynamic_cast<CZTBox*>(built->FindBox(position, 0));
      return box ? box->GetAdjustedSize().cx : -1.0;
    };
    EXPECT_GT(widthOf(wide), 3.0) << c.what;
    EXPECT_NEAR(widthOf(narrow), widthOf(wide), 1e-6) << c.what;
    ExpectAsFresh(c.what);
  }
}

// A relayout asked otherwise than the one before, or of boxes moved since, comes out as the same
// layout of a chart built afresh.
TEST_F(LayoutInputTest, ARelayoutAfterTheBoxesOrTheRequestChangedComesOutAsFresh) {
  const auto request = [](int kind, bool minimum) {
    CLayoutInfo info(kind);
    if (minimum) info.SetMinSize(CDSize(40.0, 30.0));
    return info;
  };
  const struct {
    const char* what;
    int kind;
    bool minimum;
    std::function<void(CZTChart&)> between;
  } cases[] = {
      {"the same request", CLayoutInfo::kBoxes, false, [](CZTChart&) {}},
      {"page set-up asked", CLayoutInfo::kBoxes | CLayoutInfo::kPageSetup, false, [](CZTChart&) {}},
      {"everything asked", CLayoutInfo::kEverything, false, [](CZTChart&) {}},
      {"a minimum size", CLayoutInfo::kBoxes, true, [](CZTChart&) {}},
      {"a branch moved", CLayoutInfo::kBoxes, false,
       [](CZTChart& chart) { chart.GetRootGroupBox()->GetChildList().GetHead()->Offset(CDPoint(0.5, 0.25)); }},
      // The page read afresh places the boxes elsewhere (the chart is not told; the last cases
      // keep it so).
      {"a centred page", CLayoutInfo::kBoxes, false, [&](CZTChart&) { CentrePage(); }},
      {"a centred page made larger", CLayoutInfo::kBoxes, true, [](CZTChart&) {}},
  };
  for (const auto& c : cases) {
    CZTChart chart(subChart);
    chart.Init(nullptr, nullptr);
    CLayoutInfo full(CLayoutInfo::kBoxes);
    chart.Layout(&full);
    chart.Layout(&full);
    c.between(chart);
    CLayoutInfo asked = request(c.kind, c.minimum);
    chart.Layout(&asked);
    CZTChart fresh(subChart);
    fresh.Init(nullptr, nullptr);
    CLayoutInfo freshAsked = request(c.kind, c.minimum);
    fresh.Layout(&freshAsked);
    EXPECT_EQ(Page(chart), Page(fresh)) << c.what;
    // And back to the request of before.
    chart.Layout(&full);
    fresh.Layout(&full);
    EXPECT_EQ(Page(chart), Page(fresh)) << c.what << ", then as before";
  }
}

// After one box's text changed, layouts over boxes moved in between (the makers over the new
// input, then over the same again, then what they told recorded and told again) each come out as
// the layout of a chart built afresh.
TEST_F(LayoutInputTest, AnEditedChartLaidOutAgainOverMovedBoxesComesOutAsFresh) {
  EXPECT_TRUE(Change([&] { SetValue(boxes[5], title, u"A title that makes this box the widest of its row"); }));
  CZTChart fresh(subChart);
  fresh.Init(nullptr, nullptr);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  fresh.Layout(&full);
  for (int i = 0; i < 4; ++i) {
    built->GetRootGroupBox()->GetChildList().GetHead()->Offset(CDPoint(0.5, 0.25));
    built->Layout(&full);
    EXPECT_EQ(Page(*built), Page(fresh)) << "layout " << i;
  }
}

}  // namespace
