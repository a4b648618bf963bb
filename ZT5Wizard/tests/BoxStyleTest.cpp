// The box style of a template's box design 0: the box's own formats reach boxes and box
// designs, its branch style never, and of its position layout boxes get the sizing only.
#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "vlx/XChDesign.h"

namespace {

constexpr COLORREF kTemplateFrame = 0x00123456;
constexpr COLORREF kTemplateLine = 0x00654321;
constexpr std::pair<double, double> kMinSize{1.5, 0.75};
constexpr std::pair<double, double> kDisplacement{0.25, 0.5};

struct BoxStyleTest : TemplateFixture {
  static void Give(XProject* project, vlx::XObj* to, XProperty* property) {
    project->ExecuteCommand(XCommand(kSetPropertyCode, property, to));
  }
  static XPtr<XProperty> Frame(COLORREF color) {
    XPtr<XProperty> box;
    XCreateProp(&box, XP_BOX);
    dynamic_cast<CBoxStyle&>(*box).lineColor = color;
    box->SetMembers(CBoxStyle::M_LINE_COLOR);
    return box;
  }
  static XPtr<XProperty> Line(COLORREF color) {
    XPtr<XProperty> line;
    XCreateProp(&line, XP_LINE);
    dynamic_cast<CLineStyle&>(*line).color = color;
    line->SetMembers(CLineStyle::M_COLOR);
    return line;
  }
  static XPtr<XProperty> Layout() {
    XPtr<XProperty> layout;
    XCreateProp(&layout, XP_POS_LAYOUT);
    auto& record = dynamic_cast<CPosLayout&>(*layout);
    record.minSize = kMinSize;
    record.boxDisplacement = kDisplacement;
    layout->SetMembers(CPosLayout::M_MIN_SIZE | CPosLayout::M_BOX_DISPLACEMENT);
    return layout;
  }
  // Box design 0 of the loaded template with a frame colour, a connector line and a position
  // layout of a minimum size and a displacement.
  static void DesignTemplateBox(XProject* look) {
    XPtr<XChBoxDesign> design;
    if (!look->GetBoxDesign(0, &design)) look->CreateBoxDesign(&design, 0);
    ASSERT_TRUE(design);
    XPtr<XChDesignList> own;
    ASSERT_TRUE(design->GetDesignList(-1, &own) && own);
    for (const XPtr<XProperty>& property : {Frame(kTemplateFrame), Line(kTemplateLine), Layout()}) {
      XPtr<XChDesignItem> item;
      ASSERT_TRUE(own->GetOrCreateItem(&item, property->GetPropId(), property->GetMembers()));
      Give(look, item.get(), property.get());
    }
  }
  static XPtr<XProperty> Read(vlx::XObj* of, EXProperty kind) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    property->SetMembers(property->GetAllMembers());
    GetObjectProp(of, property.get());
    return property;
  }
  static XPtr<XChart> ChartOf(XProject* project) {
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    return chart;
  }
};

TEST_F(BoxStyleTest, BoxesTakeTheBoxFormatsAndOnlyTheSizingOfThePositionLayout) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  DesignTemplateBox(applier.GetTemplate());
  XPtr<XChPosition> box;
  ASSERT_TRUE(TopBox(target.get())->Insert(2, &box));
  Give(target.get(), box.get(), Line(0x000000FF).get());
  for (const std::string scope : {"selection", "chart"}) {
    SCOPED_TRACE(scope);
    Give(target.get(), box.get(), Frame(0).get());
    CXObjList selection;
    selection.AddTail(box.get());
    EXPECT_TRUE(scope == "selection" ? applier.ApplyBoxStyleToSelection(selection)
                                                     : applier.ApplyBoxStyleToChart(ChartOf(target.get()).get()));
    EXPECT_EQ(dynamic_cast<CBoxStyle&>(*Read(box.get(), XP_BOX)).lineColor, kTemplateFrame);
    EXPECT_EQ(dynamic_cast<CLineStyle&>(*Read(box.get(), XP_LINE)).color, 0x000000FFu);
    const XPtr<XProperty> layout = Read(box.get(), XP_POS_LAYOUT);
    EXPECT_EQ(dynamic_cast<CPosLayout&>(*layout).minSize, kMinSize);
    EXPECT_NE(dynamic_cast<CPosLayout&>(*layout).boxDisplacement, kDisplacement);
  }
}

TEST_F(BoxStyleTest, BoxDesignsTakeTheLayoutAsCutForTheBoxesBeforeThem) {
  CApplyTemplateFile applier(target.get());
  ASSERT_TRUE(applier.LoadTemplate(source.get()));
  DesignTemplateBox(applier.GetTemplate());
  XPtr<XChart> chart = ChartOf(target.get());
  XPtr<XChBoxDesign> design;
  ASSERT_TRUE(chart->GetBoxDesign(2, &design) && design);
  EXPECT_TRUE(applier.ApplyBoxStyleToChart(chart.get()));
  XPtr<XChDesignList> own;
  ASSERT_TRUE(design->GetDesignList(-1, &own) && own);
  XPtr<XChDesignItem> frame, line, layout;
  ASSERT_TRUE(own->GetItem(XP_BOX, &frame) && frame);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(*Read(frame.get(), XP_BOX)).lineColor, kTemplateFrame);
  EXPECT_FALSE(own->GetItem(XP_LINE, &line) && line && dynamic_cast<CLineStyle&>(*Read(line.get(), XP_LINE)).color == kTemplateLine);
  ASSERT_TRUE(own->GetItem(XP_POS_LAYOUT, &layout) && layout);
  const XPtr<XProperty> kept = Read(layout.get(), XP_POS_LAYOUT);
  EXPECT_EQ(dynamic_cast<CPosLayout&>(*kept).minSize, kMinSize);
  EXPECT_NE(dynamic_cast<CPosLayout&>(*kept).boxDisplacement, kDisplacement);
}

}  // namespace
