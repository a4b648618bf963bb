// The branch style of a template by level: boxes deeper than the template's deepest level take
// that level's style, and a whole-chart template is read without keeping what reading it made.
#include "TemplateFixture.h"
#include "VLZtxx/records/CLineStyle.h"
#include "vlx/XChDesign.h"

namespace {

constexpr COLORREF kLevelLine[] = {0x000000AA, 0x0000BB00, 0x00CC0000};

struct BranchStyleTest : TemplateFixture {
  static std::vector<XPtr<XChPosition>> Chain(XProject* project, size_t depth) {
    std::vector<XPtr<XChPosition>> chain;
    XPtr<XChPosition> above = TopBox(project);
    for (size_t level = 1; level <= depth; ++level) {
      XPtr<XChPosition> box;
      EXPECT_TRUE(above->Insert(2, &box));
      chain.push_back(box);
      above = box;
    }
    return chain;
  }
  static void GiveLine(XProject* project, vlx::XObj* to, COLORREF color) {
    XPtr<XProperty> line;
    XCreateProp(&line, XP_LINE);
    dynamic_cast<CLineStyle&>(*line).color = color;
    line->SetMembers(CLineStyle::M_COLOR);
    project->ExecuteCommand(XCommand(kSetPropertyCode, line.get(), to));
  }
  static COLORREF Line(vlx::XObj* of) {
    XPtr<XProperty> line;
    XCreateProp(&line, XP_LINE);
    line->SetMembers(CLineStyle::M_COLOR);
    return GetObjectProp(of, line.get()) ? dynamic_cast<CLineStyle&>(*line).color : 0xFFFFFFFF;
  }
  static std::vector<COLORREF> Lines(const std::vector<XPtr<XChPosition>>& chain) {
    std::vector<COLORREF> colors;
    for (const XPtr<XChPosition>& box : chain) colors.push_back(Line(box.get()));
    return colors;
  }
  static LONG EasyDesigns(XProject* project) {
    XPtr<XIterator> items;
    project->EnumEasyDesigns(&items);
    return XIterCount(items);
  }
};

TEST_F(BranchStyleTest, DeeperBoxesTakeTheDeepestLevelsStyle) {
  std::vector<XPtr<XChPosition>> model = Chain(source.get(), 3);
  for (size_t level = 0; level < model.size(); ++level) GiveLine(source.get(), model[level].get(), kLevelLine[level]);
  const fs::path path = root / "branch" / "lines.ztxt";
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(TopBox(source.get()).get(), Wide(path).GetString(), &made), 0);
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(Wide(path).GetString(), false));
  ASSERT_EQ(applier.GetTemplateType(), ettBranch);
  // What the template keeps for each level (the builder's own choice for the top level).
  COLORREF kept[4] = {};
  for (LONG level = 1; level <= 3; ++level) {
    XPtr<XChEasyDesign> design;
    ASSERT_TRUE(applier.GetTemplate()->GetEasyDesign((XP_LINE << 16) | level, &design) && design);
    kept[level] = Line(design.get());
  }
  ASSERT_EQ(kept[3], kLevelLine[2]);
  const std::vector<XPtr<XChPosition>> chain = Chain(target.get(), 5);
  const struct {
    const char* scope;
    std::vector<COLORREF> lines;
  } cases[] = {
      {"selection", {kept[1], kept[2], Line(chain[2].get()), Line(chain[3].get()), Line(chain[4].get())}},
      {"chart", {kept[1], kept[2], kept[3], kept[3], kept[3]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    XPtr<XChSubChart> subChart;
    target->GetFirstSubChart(&subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    CXObjList selection;
    selection.AddTail(chain[0].get());
    selection.AddTail(chain[1].get());
    EXPECT_TRUE(std::string(c.scope) == "selection" ? applier.ApplyBranchStyleToSelection(selection)
                                                     : applier.ApplyBranchStyleToChart(chart.get()));
    EXPECT_EQ(Lines(chain), c.lines);
  }
}

TEST_F(BranchStyleTest, AWholeChartTemplateKeepsNothingOfItsReading) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  XProject* look = applier.GetTemplate();
  XPtr<XChSubChart> lookSubChart;
  look->GetFirstSubChart(&lookSubChart);
  XPtr<XChart> lookChart;
  lookSubChart->GetChart(&lookChart);
  for (LONG level = 1; level <= 3; ++level) {
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> own;
    XPtr<XChDesignItem> item;
    ASSERT_TRUE(lookChart->GetBoxDesign(level, &design) && design->GetDesignList(-1, &own));
    ASSERT_TRUE(own->GetOrCreateItem(&item, XP_LINE, CLineStyle::M_COLOR));
    GiveLine(look, item.get(), kLevelLine[level - 1]);
  }
  const LONG easy = EasyDesigns(look);
  const std::vector<XPtr<XChPosition>> chain = Chain(target.get(), 4);
  XPtr<XChSubChart> subChart;
  target->GetFirstSubChart(&subChart);
  EXPECT_TRUE(applier.ApplyBranchStyleToSubchart(subChart.get()));
  EXPECT_EQ(Lines(chain), (std::vector<COLORREF>{kLevelLine[0], kLevelLine[1], kLevelLine[2], kLevelLine[2]}));
  EXPECT_EQ(EasyDesigns(look), easy);
  XVariant entry;
  for (LONG index = 0; index < 3; ++index) EXPECT_FALSE(look->GetParameterValue(1216, index, entry)) << index;
}

}  // namespace
