// The chart layout over real projects made through the commands: margins, the chart frame, the
// title's claim on the width, fitting to printed pages, master-page mode, and that laying out
// changes nothing in the project. The boxes are sized by a stand-in for the box sizing.
#include <map>

#include "tests/support/FreeObjectFixture.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/richtext/RichHelper.h"
#include "vlx/XVariant.h"

namespace elements {
namespace {

// Sizes every box as the test asks (1 x 0.5 unless told), and gives the chart a frame.
class CFakeSizing : public ILayoutServices {
public:
  int CountVisibleLevels(CZTGroupBox& root) override { return root.GetZTChart()->GetLevelCount(); }
  void SizeBoxes(CZTGroupBox& root, CLayoutInfo* /*info*/) override {
    root.ForEachBox(
        [](CZTGroupBox* node, void* self) {
          auto* box = dynamic_cast<CZTBox*>(node);
          if (!box) return;
          const auto& sizes = static_cast<CFakeSizing*>(self)->sizes;
          const auto found = sizes.find(box->GetXPosition());
          const CDSize size = found == sizes.end() ? CDSize(1.0, 0.5) : found->second;
          box->SetAdjustedSize(size.cx, size.cy);
        },
        kWalkHidden, this);
  }
  double GetFrameBorderWidth(CZTChart& /*chart*/, CShadowStyle& shadow) override {
    shadow = frameShadow;
    return frameWidth;
  }

  std::map<XChPosition*, CDSize> sizes;
  double frameWidth = 0.0;
  CShadowStyle frameShadow;
};

class ChartPageLayoutTest : public FreeObjectTest {
protected:
  ChartPageLayoutTest() {
    boss = Add(root, "Boss");
    Add(boss, "A");
    Add(boss, "B");
    attributes.enableViewMargins = false;
  }
  // Lays the sub-chart out and keeps the chart.
  CZTChart& Built() {
    chart_ = std::make_unique<CZTChart>(subChart.get(), &attributes);
    chart_->GetLayoutCache().SetLayoutServices(&sizing);
    chart_->Init(nullptr, nullptr);
    CLayoutInfo full(CLayoutInfo::kBoxes);
    chart_->Layout(&full);
    return *chart_;
  }
  // The page set-up of the chart's master page: paper, printed margins, percentage or fitting.
  void SetPage(double paper, double margin, bool fit, DWORD flags = 0) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_SUBCHART));
    auto& page = dynamic_cast<CSubChartStyle&>(*property);
    page.paperSize = 0;
    page.orientation = 1;
    page.paperExtent = {paper, paper};
    page.printMargins = CDoubleRect{margin, margin, margin, margin};
    page.pageFlags = flags | (fit ? 0 : CSubChartStyle::F_ADJUST_TO_SCALE);
    page.scale = 100;
    page.masterScale = 100;
    page.pageAcross = 1;
    page.pageDown = 1;
    property->SetMembers(CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PRINT_MARGINS |
                         CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_SCALE | CSubChartStyle::M_PAGE_ACROSS |
                         CSubChartStyle::M_PAGE_DOWN | CSubChartStyle::M_MASTER_SCALE |
                         CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(subChart.get())));
  }
  // The chart's title, on the master page too when asked.
  void SetTitle(const char16_t* text, bool masterPage = false) {
    XPtr<XChSubTitle> title;
    ASSERT_TRUE(subChart->GetSubTitle(0, &title));
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(title.get())));
    if (!masterPage) return;
    const LONG mode = project->SetMode(2);
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(title.get())));
    project->SetMode(mode);
  }
  CDPoint BossAt() { return BoxOf(*chart_, boss)->GetPosition(); }

  XChPosition* boss = nullptr;
  CZTChartAttr attributes;
  CFakeSizing sizing;
  std::unique_ptr<CZTChart> chart_;
};

TEST_F(ChartPageLayoutTest, TheChartIsTheTreeWithAThreePercentRoomBesideAndBelowIt) {
  CZTChart& built = Built();
  // Three boxes of 1 x 0.5: the two subordinates side by side below the boss.
  const CDSize size = built.GetSize();
  const CDRect inner = built.GetInnerMargins();
  EXPECT_GT(size.cx, 2.0);
  EXPECT_NEAR(inner.left, inner.right, 1e-9);
  EXPECT_NEAR(inner.left, (size.cx - inner.left - inner.right) * 0.03, 1e-9);
  EXPECT_EQ(inner.top, 0.0);  // no room is added above
  EXPECT_GT(inner.bottom, 0.0);
  EXPECT_EQ(built.GetPageMargins().top, 0.0);
  EXPECT_NEAR(BossAt().x, inner.left + (size.cx - inner.left - inner.right - 1.0) / 2, 1e-6);
  // A second layout starts afresh.
  built.Layout(nullptr);
  EXPECT_EQ(built.GetSize(), size);
  EXPECT_EQ(built.GetInnerMargins(), inner);
}

TEST_F(ChartPageLayoutTest, MarginsOfThreePercentOrMoreGetNoRoom) {
  SetPage(40.0, 1.0, false);
  CZTChart& built = Built();
  EXPECT_EQ(built.GetInnerMargins(), CDRect());
  EXPECT_EQ(built.GetPageMargins(), CDRect(1.0, 1.0, 1.0, 1.0));
}

TEST_F(ChartPageLayoutTest, AFrameTakesItsBorderAndTheShadowBeyondIt) {
  SetPage(40.0, 1.0, false);
  const CDPoint plainBoss = (Built(), BossAt());
  sizing.frameWidth = 0.1;
  sizing.frameShadow.style = SHADOW_DROP;
  sizing.frameShadow.offsetHorizontal = 0.1;
  CZTChart& built = Built();
  const CDRect margins = built.GetPageMargins();
  EXPECT_NEAR(margins.left, 1.0 + 0.11, 1e-9);
  EXPECT_NEAR(margins.right, 1.0 + 0.11 + 0.1, 1e-9);
  EXPECT_NEAR(built.GetInnerMargins().left, 0.11, 1e-9);
  EXPECT_NEAR(BossAt().y - plainBoss.y, 0.11, 1e-9);
}

// An empty title keeps one line of its font, so the boxes move down only by what the text adds.
TEST_F(ChartPageLayoutTest, ATitleWiderThanTheBoxesWidensTheChartAndTheBoxesStayUnderIt) {
  const CDSize plain = Built().GetSize();
  const double emptyTitle = chart_->GetTitleHeight(false);
  EXPECT_GT(emptyTitle, 0.0);
  const CDPoint plainBoss = BossAt();
  SetTitle(u"Atitlethatismuchwiderthanthethreeboxesbelowitandcannotwrap");
  CZTChart& built = Built();
  const double t = built.GetSize().cx - plain.cx;
  EXPECT_GT(t, 1.0);
  EXPECT_NEAR(BossAt().x - plainBoss.x, t / 2, 1e-6);
  EXPECT_NEAR(BossAt().y - plainBoss.y, built.GetTitleHeight(false) - emptyTitle, 1e-6);
  EXPECT_GE(BossAt().y, built.GetTitle(0)->GetRect().bottom - 1e-6);
  EXPECT_GT(built.GetTitle(0)->GetRect().Width(), t);
  CRichHelper::ReleaseRichEdit();
}

TEST_F(ChartPageLayoutTest, PercentagePagesAreWholePagesAndFittedPagesKeepTheirShape) {
  // What the boxes' shadows add to the right of the tree.
  CZTChart& plain = Built();
  const double shadow = plain.GetShadowsRect(false).right - plain.GetBoxSizes(false, false, nullptr).right;
  struct Case {
    double pages;  // the chart's width in pages of 8 printed inches (10-inch paper, 1-inch margins)
    bool fit;
    CDSize size;
  };
  for (const Case& c : {Case{2.5, false, {24.0, 8.0}}, Case{2.0, false, {16.0, 8.0}}, Case{2.5, true, {20.0, 20.0}}}) {
    SetPage(10.0, 1.0, c.fit);
    subChart->SetPoint(0.0, 0.0);  // no root position kept from the case before
    sizing.sizes[boss] = CDSize(c.pages * 8.0 - shadow, 0.5);
    CZTChart& built = Built();
    EXPECT_NEAR(built.GetSize().cx, c.size.cx, 1e-9) << c.pages << " " << c.fit;
    EXPECT_NEAR(built.GetSize().cy, c.size.cy, 1e-9) << c.pages << " " << c.fit;
  }
}

TEST_F(ChartPageLayoutTest, MasterPageObjectsKeepTheirSizeOnPagesTheChartIsShrunkTo) {
  SetTitle(u"Title", true);
  CZTChart& plain = Built();
  const double shadow = plain.GetShadowsRect(false).right - plain.GetBoxSizes(false, false, nullptr).right;
  struct Case {
    bool fit;
    double pages;  // the chart's width in pages of 8 printed inches
    bool uniform;
    double scale;
  };
  // Printed at half size, the objects are drawn twice as large; percentage printing never
  // scales them.
  for (const Case& c : {Case{true, 2.0, true, 2.0}, Case{true, 1.0, true, 1.0}, Case{false, 2.0, false, 1.0}}) {
    SetPage(10.0, 1.0, c.fit, CSubChartStyle::F_UNIFORM_MASTER_SCALING);
    subChart->SetPoint(0.0, 0.0);
    sizing.sizes[boss] = CDSize(c.pages * 8.0 - shadow, 0.5);
    CZTChart& built = Built();
    EXPECT_EQ(built.IsUniformMPO(), c.uniform) << c.fit << " " << c.pages;
    if (!c.uniform) continue;
    EXPECT_NEAR(built.GetUniformMPOScale(), c.scale, 1e-9) << c.pages;
    // Only a scale other than 1 places the titles for the master page apart.
    const CDRect master = built.GetTitle(0)->GetMPRect(), drawn = built.GetTitle(0)->GetRect();
    EXPECT_NEAR(master.right, drawn.right / c.scale, 1e-9) << c.pages;
  }
  CRichHelper::ReleaseRichEdit();
  EXPECT_FALSE(chart_->IsBookModeLayout());  // without a publishing job
}

// Printed at half size, a master-page object bound to the right edge is drawn twice as large and
// still ends at that edge; the element is where it was afterwards.
TEST_F(ChartPageLayoutTest, AMasterPageObjectIsDrawnAtTheUniformScaleFromItsBindingEdge) {
  SetPage(10.0, 1.0, true, CSubChartStyle::F_UNIFORM_MASTER_SCALING);
  subChart->SetPoint(0.0, 0.0);
  sizing.sizes[boss] = CDSize(16.0, 0.5);
  XPtr<XChDrawing> drawing = Drawing(2, 2, 0, nullptr, {-1.0, 0.25, 0.0, 0.5});
  SetStyle<CBoxStyle>(drawing.get(), XP_BOX, CBoxStyle::M_BACKGROUND, [](CBoxStyle& s) {
    s.background.style = CBackground::STYLE_SIMPLE;
    s.background.color = RGB(255, 0, 0);
  });
  CZTChart& built = Built();
  ASSERT_TRUE(built.IsUniformMPO());
  const double s = built.GetUniformMPOScale(), width = built.GetSize().cx;
  ASSERT_GT(s, 1.5);
  ASSERT_EQ(built.GetFreeMPObjList().GetCount(), 1);
  auto* object = dynamic_cast<CZTFreeObjBox*>(built.GetFreeMPObjList().GetHead());
  ASSERT_NE(object, nullptr);
  const CDRect laidOut = object->GetExtRect();
  EXPECT_NEAR(laidOut.right, width, 0.02);  // its border stands out a little
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  CViewInfo vi;
  built.DrawFreeObjects(&g, &vi);
  EXPECT_FALSE(vi.IsScaleMPO());
  EXPECT_EQ(object->GetExtRect(), laidOut);
  float left = 1e9f, right = -1e9f;
  for (const CSpyDevice::Op& op : device.ops)
    if (!op.stroke && op.color == 0xFFFF0000)
      for (const Gdiplus::PointF& p : op.points) left = std::min(left, p.X), right = std::max(right, p.X);
  EXPECT_NEAR(right, laidOut.right * 96 + (laidOut.right - width) * (s - 1) * 96, 1.0);
  EXPECT_NEAR(right - left, laidOut.Width() * s * 96, 1.0);

  // The same set-up for a caller that draws the object itself.
  CDPoint offset;
  const unsigned state = object->AdjustContentUniformMPO(&g, offset);
  EXPECT_NE(state, 0u);
  EXPECT_FLOAT_EQ(g.GetPageScale(), float(s));
  EXPECT_LT(offset.x, 0.0);  // towards the origin, which the scale takes back out
  EXPECT_NEAR(object->GetExtRect().left - laidOut.left, offset.x, 1e-9);
  g.Restore(state);
  object->Offset(CDPoint(-offset.x, -offset.y));
  CRichHelper::ReleaseRichEdit();
}

TEST_F(ChartPageLayoutTest, TheOptionsDropTheTitleBandsOrTheSpaceAroundTheBoxes) {
  SetTitle(u"Title");
  const CZTChart& plain = Built();
  const CDSize size = plain.GetSize();
  const double top = plain.GetTitleHeight(false) + plain.GetHeaderHeight(false), bands = top + plain.GetFooterHeight(false);
  ASSERT_GT(bands, 0.0);
  const CDPoint plainBoss = BossAt();

  attributes.removeTitle = attributes.removeHeadersFooters = true;
  Built();
  EXPECT_NEAR(chart_->GetSize().cy, size.cy - bands, 1e-9);
  EXPECT_NEAR(BossAt().y, plainBoss.y - top, 1e-9);
  EXPECT_EQ(chart_->GetTitleHeight(false), 0.0);
  EXPECT_TRUE(chart_->IsRemoveTitle());  // the options are as they were

  attributes.removeTitle = attributes.removeHeadersFooters = false;
  attributes.enableViewMargins = true;
  Built();
  EXPECT_NEAR(chart_->GetViewMargin().cx, size.cx * 0.02, 1e-9);
  EXPECT_NEAR(chart_->GetPageMargins().top, size.cy * 0.02, 1e-9);

  // Without spaces the chart is the boxes with 2 % room, the title band and nothing around.
  attributes.removeSpaces = true;
  Built();
  EXPECT_EQ(chart_->GetPageMargins(), CDRect());
  EXPECT_EQ(chart_->GetViewMargin(), CDSize());
  const CDRect boxes = chart_->GetBoxSizes(true, true, nullptr);
  EXPECT_NEAR(boxes.left, boxes.Width() * 0.02, 1e-9);
  EXPECT_NEAR(chart_->GetSize().cx, boxes.Width() * 1.04, 1e-9);
  EXPECT_LT(chart_->GetSize().cx, size.cx);
  CRichHelper::ReleaseRichEdit();
}

TEST_F(ChartPageLayoutTest, TheBoxesStandAtTheStoredRootPositionOrCentredOnThePage) {
  SetPage(20.0, 1.0, false);
  CZTChart& plain = Built();
  const CDPoint root = plain.GetRootPosition(), at = BossAt();
  const CDSize size = plain.GetSize();
  // A root position stored further right and down moves the boxes there.
  subChart->SetPoint(root.x + 1.0, root.y + 0.5);
  Built();
  EXPECT_NEAR(BossAt().x - at.x, 1.0, 1e-9);
  EXPECT_NEAR(BossAt().y - at.y, 0.5, 1e-9);
  EXPECT_EQ(chart_->GetSize(), size);  // still on one page

  // Centred across, and also down, between the title bands.
  struct Case {
    DWORD flags;
    bool centredY;
  };
  for (const Case& c : {Case{CSubChartStyle::F_CENTER_HORIZONTALLY, false},
                        Case{CSubChartStyle::F_CENTER_HORIZONTALLY | CSubChartStyle::F_CENTER_VERTICALLY, true}}) {
    SetPage(20.0, 1.0, false, c.flags);
    Built();
    const CDRect boxes = chart_->GetBoxSizes(false, false, nullptr);
    const CDSize page = chart_->GetSize();
    const double top = chart_->GetTitleHeight(false) + chart_->GetHeaderHeight(false);
    const double bottom = chart_->GetFooterHeight(false);
    EXPECT_NEAR(boxes.CenterPoint().x, page.cx / 2, 1e-9) << c.flags;
    EXPECT_EQ(std::abs(boxes.CenterPoint().y - (top + (page.cy - top - bottom) / 2)) < 1e-9, c.centredY) << c.flags;
  }
}

TEST_F(ChartPageLayoutTest, InMasterPageModeTheBoxesTakeNoRoomAndNoRootPositionIsStored) {
  sizing.sizes[boss] = CDSize(20.0, 0.5);
  const LONG before = project->SetMode(2);
  CZTChart& built = Built();
  project->SetMode(before);
  EXPECT_LT(built.GetSize().cx, 20.0);
  EXPECT_EQ(built.GetInnerMargins(), CDRect());
  CSubChartStyle stored(CSubChartStyle::M_CHART_OFFSET);
  ASSERT_TRUE(subChart->GetSubChartStyle(stored));
  EXPECT_EQ(stored.chartOffset, (std::pair<double, double>{0.0, 0.0}));

  Built();
  ASSERT_TRUE(subChart->GetSubChartStyle(stored));
  const CDPoint root = chart_->GetRootPosition();
  EXPECT_EQ(stored.chartOffset, (std::pair<double, double>{root.x, root.y}));
}

TEST_F(ChartPageLayoutTest, LayingOutChangesNothingInTheProject) {
  SetPage(10.0, 1.0, false);
  SetTitle(u"Title");
  Collapse(boss);
  const LONG undo = UndoSteps();
  XPtr<XIterator> redo;
  project->EnumRedoSteps(&redo);
  const LONG redoSteps = XIterCount(redo);
  CZTChart& built = Built();
  built.Layout(nullptr);
  EXPECT_EQ(UndoSteps(), undo);
  project->EnumRedoSteps(&redo);
  EXPECT_EQ(XIterCount(redo), redoSteps);
  CRichHelper::ReleaseRichEdit();
}

// Asks the chart to rebuild itself while its boxes are being sized, as a change notice arriving
// in the middle of a layout would.
class CInterruptingSizing : public CFakeSizing {
public:
  void SizeBoxes(CZTGroupBox& root, CLayoutInfo* info) override {
    CFakeSizing::SizeBoxes(root, info);
    if (asked++ > 0) return;
    CViewUpdateInfo rebuild;
    rebuild.GetInitInfo().SetInitKind(1);
    auto* chart = dynamic_cast<CZTChart*>(root.GetZTChart());
    chart->Reconstruct(rebuild);
    instanceDuring = chart->GetChartInstance();
  }
  int asked = 0;
  int instanceDuring = 0;
};

TEST_F(ChartPageLayoutTest, AChangeArrivingWhileTheChartIsLaidOutIsFollowedAfterwards) {
  CInterruptingSizing interrupting;
  CZTChart built(subChart.get(), &attributes);
  built.GetLayoutCache().SetLayoutServices(&interrupting);
  built.Init(nullptr, nullptr);
  EXPECT_EQ(interrupting.instanceDuring, 1);  // not rebuilt under the layout
  EXPECT_EQ(built.GetChartInstance(), 2);     // but right after it
  EXPECT_EQ(interrupting.asked, 2);
  EXPECT_NE(BoxOf(built, boss), nullptr);
}

}  // namespace
}  // namespace elements
