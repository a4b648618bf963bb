// The title and the header and footer parts of a real project's chart: how they claim width
// from the chart, their heights and the rectangles they are placed in.
#include "tests/support/ElementFixture.h"
#include "tests/support/SpyDevice.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/view/CZTView.h"
#include "platform/gdi/Graphics.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/richtext/RichHelper.h"

namespace elements {
namespace {

class ChartTitlesTest : public ElementTest {
protected:
  ~ChartTitlesTest() override { CRichHelper::ReleaseRichEdit(); }
  XPtr<XChSubTitle> Part(int type) {
    XPtr<XChSubTitle> part;
    EXPECT_TRUE(subChart->GetSubTitle(type, &part));
    return part;
  }
  void SetText(int type, const char16_t* text) {
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(Part(type).get())));
  }
  void SetWidth(int type, double width) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_SUBTITLE));
    dynamic_cast<CSubTitleStyle&>(*property).width = width;
    property->SetMembers(CSubTitleStyle::M_WIDTH);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(Part(type).get())));
  }
  // A chart of the given width whose seven parts are sized.
  double Sized(CZTChart& built, double width) {
    built.SetSize(CDSize(width, 4.0));
    return built.TitlesLayout(false, false);
  }
  const CZTHeader& Header(CZTChart& built, int type) { return *built.GetHeader(type - 1); }
};

TEST_F(ChartTitlesTest, SidePartsTakeTheirWidthAndTheCentreGetsWhatIsLeft) {
  struct Case {
    double left, right;      // the widths set for the left and right header
    double grown;            // what TitlesLayout answers for a 3-inch chart
    double centreLeftEdge;   // where the centre header starts once placed
  };
  for (const Case& c : {Case{2.0, 2.0, 1.0, 0.0}, Case{0.0, 1.0, 0.0, 0.0}}) {
    SetWidth(1, c.left);
    SetWidth(3, c.right);
    CZTChart built(subChart.get());
    EXPECT_NEAR(Sized(built, 3.0), c.grown, 1e-9) << c.left;
    EXPECT_NEAR(built.GetSize().cx, 3.0 + c.grown, 1e-9);
    // Empty parts are no wider than their text; the sides' widths only hold the centre back.
    EXPECT_EQ(Header(built, 2).GetWidth(), 0.0);
    EXPECT_EQ(Header(built, 1).GetWidth(), 0.0);
    built.SetTitlesRects(false);
    EXPECT_EQ(Header(built, 2).GetRect().left, c.centreLeftEdge);
    // An empty part can still be clicked.
    const CDRect hit = Header(built, 1).GetHitTestRect();
    EXPECT_NEAR(hit.Width(), 0.2, 1e-9);
    EXPECT_GE(hit.Height(), 0.1);
    EXPECT_NEAR(Header(built, 1).GetTextRect(false).Width(), 0.2, 1e-9);
  }
}

TEST_F(ChartTitlesTest, ATextTooWideForItsPartWidensThePartOrTheChart) {
  SetText(0, u"Averyveryverylongtitlewithoutanyspacethatcannotwrap");
  SetText(1, u"Aleftheaderwiderthanhalfaninch");
  SetText(3, u"R");
  CZTChart built(subChart.get());
  const double grown = Sized(built, 1.0);
  EXPECT_GT(grown, 1.0);
  EXPECT_GT(Header(built, 1).GetWidth(), 0.5);
  EXPECT_NEAR(Header(built, 3).GetWidth(), 0.5, 1e-9);
  EXPECT_GT(built.GetTitleHeight(false), 0.0);
  EXPECT_GT(built.GetHeaderHeight(false), 0.0);
  EXPECT_GE(built.GetHeaderHeight(false), Header(built, 1).GetHeight());
  built.SetTitlesRects(false);
  const CDRect title = built.GetTitle(0)->GetRect();
  EXPECT_EQ(title, CDRect(0.0, built.GetHeaderHeight(false), built.GetSize().cx,
                          built.GetHeaderHeight(false) + built.GetTitleHeight(false)));
  // The text sits in the inner 1/1.05 of the laid-out height.
  const CDRect text = built.GetTitle(0)->GetTextRect(false);
  EXPECT_NEAR(text.Height(), title.Height() / 1.05, 1e-9);
  EXPECT_NEAR(text.top - title.top, title.bottom - text.bottom, 1e-9);
}

TEST_F(ChartTitlesTest, ATitleThatWouldWrapIntoATallColumnWidensTheChart) {
  SetText(0, u"one two three four five six seven eight nine ten eleven twelve");
  CZTChart built(subChart.get());
  const double grown = Sized(built, 0.3);
  EXPECT_GT(grown, 0.0);
  // No taller than wide, in pixels of the screen.
  const CSize dpi = CZTChart::GetDCResolution();
  EXPECT_LE(built.GetTitleHeight(false) / 1.05 * dpi.cy, built.GetSize().cx * dpi.cx + 1.0);
}

TEST_F(ChartTitlesTest, OnlyAMasterPageLayoutPlacesTheTitlesMasterPageRectangle) {
  SetText(0, u"Title");
  CZTChart built(subChart.get());
  Sized(built, 3.0);
  built.SetTitlesRects(false);
  EXPECT_EQ(built.GetTitle(0)->GetMPRect(), built.GetTitle(0)->GetRect());  // none yet: the rectangle
  built.GetTitle(0)->SetMPRect(CDRect(1, 1, 2, 2));
  built.SetTitlesRects(false);
  EXPECT_EQ(built.GetTitle(0)->GetMPRect(), CDRect(1, 1, 2, 2));
  built.SetTitlesRects(true);
  EXPECT_EQ(built.GetTitle(0)->GetMPRect(), built.GetTitle(0)->GetRect());
}

TEST_F(ChartTitlesTest, EmptyPartsOfZeroHeightKeepATextRectangleToClickInto) {
  CZTChart built(subChart.get());
  struct Case {
    int type;
    CDRect placed, text;
  };
  for (const Case& c : {Case{1, {0, 0, 0, 0}, {0, 0, 0.2, 0.1}}, Case{6, {3, 4, 3, 4}, {2.8, 3.9, 3, 4}},
                        Case{0, {0, 0, 3, 0}, {0, 0.1, 3, 0.2}}}) {
    CZTTitle* part = built.GetTitle(c.type);
    part->SetRect(c.placed);
    const CDRect text = part->GetTextRect(false);
    const double inset = 0.1 * (1 - 1 / 1.05) / 2;
    EXPECT_NEAR(text.left, c.text.left, 1e-9) << c.type;
    EXPECT_NEAR(text.right, c.text.right, 1e-9) << c.type;
    EXPECT_NEAR(text.top, c.text.top + inset, 1e-9) << c.type;
    EXPECT_NEAR(text.bottom, c.text.bottom - inset, 1e-9) << c.type;
  }
}

TEST_F(ChartTitlesTest, PartsAreHitOnTheirTextAndTheSidePartsOnTheirInnerEdge) {
  CZTChart built(subChart.get());
  Sized(built, 3.0);
  built.SetTitlesRects(false);
  for (int type = 1; type <= 6; ++type) built.GetTitle(type)->SetRect(CDRect(1.0, 1.0, 2.0, 2.05));
  struct Case {
    int type;
    CDPoint at;
    EHitTestType hit;
  };
  for (const Case& c : {Case{1, {2.0, 1.5}, ehtRight}, Case{1, {1.5, 1.5}, ehtText}, Case{3, {1.0, 1.5}, ehtLeft},
                        Case{2, {2.0, 1.5}, ehtText}, Case{2, {1.0, 1.5}, ehtText}, Case{6, {1.0, 1.5}, ehtLeft}}) {
    CZTTitle* part = built.GetTitle(c.type);
    std::unique_ptr<CElHitTestInfo> hit(part->CreateElHitTestInfo(c.at, ehtNone, nullptr));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestType(), c.hit) << c.type << " " << c.at.x;
  }
  EXPECT_TRUE(built.GetTitle(2)->PtIn({1.0, 1.5}, nullptr));
  EXPECT_FALSE(built.GetTitle(2)->PtIn({2.0, 1.5}, nullptr));
  // Navigation runs through the seven parts and wraps.
  EXPECT_EQ(built.GetTitle(0)->GetPrevObject(), built.GetTitle(6));
  EXPECT_EQ(built.GetTitle(6)->GetNextObject(), built.GetTitle(0));
  EXPECT_EQ(built.GetTitle(2)->GetNextObject(), built.GetTitle(3));
}

// Keeps the text runs that reach it, with the device transform they were drawn under.
class CTextSpy : public CSpyDevice {
public:
  void DrawText(const CTextRun& run) override { runs.push_back(run); }
  std::vector<CTextRun> runs;
};

TEST_F(ChartTitlesTest, APartDrawsTheMasterPagesTextAndItsOwnUnlessTheViewShowsOnlyTheMasterPage) {
  SetText(0, u"Title");
  const LONG mode = project->SetMode(2);  // the master page's text of the title
  SetText(0, u"Cover");
  project->SetMode(mode);
  CZTChart built(subChart.get());
  Sized(built, 3.0);
  built.SetTitlesRects(false);
  struct Case {
    bool masterPageOnly, editing, removed;
    size_t draws;
  };
  for (const Case& c : {Case{false, false, false, 2}, Case{true, false, false, 1}, Case{false, true, false, 0},
                        Case{false, false, true, 0}}) {
    CTextSpy spy;
    Gdiplus::Graphics g(&spy);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo view(1.0, nullptr);
    view.SetMasterPageOnly(c.masterPageOnly);
    CZTChartAttr attributes;
    attributes.removeTitle = c.removed;
    CZTChart shown(subChart.get(), &attributes);
    Sized(shown, 3.0);
    shown.SetTitlesRects(false);
    CZTTitle* title = c.removed ? shown.GetTitle(0) : built.GetTitle(0);
    title->SetEditMode(c.editing);
    title->Render(&g, &view);
    title->SetEditMode(false);
    std::u16string drawn;
    for (const CTextRun& run : spy.runs) drawn += run.text;
    EXPECT_EQ(drawn, std::u16string(u"CoverTitle").substr(0, 5 * c.draws)) << c.masterPageOnly << c.editing << c.removed;
  }
}

// A view at 96 pixels per inch.
class CInchView : public CZTView {
public:
  CDSize DPtoABS(int cx, int cy) const override { return {cx / 96.0, cy / 96.0}; }
};

TEST_F(ChartTitlesTest, TheMarginsAreDottedLinesAtTheChartsEdgesThatCanBeGrabbed) {
  CZTChart built(subChart.get());
  built.SetSize(CDSize(4.0, 3.0));
  built.SetPageMargins(CDRect(1.0, 1.0, 1.0, 1.0));
  CZTMargins margins(&built);
  CSpyDevice spy;
  {
    Gdiplus::Graphics g(&spy);
    g.SetPageUnit(Gdiplus::UnitInch);
    margins.Render(&g, nullptr);
  }
  ASSERT_EQ(spy.ops.size(), 4u);
  for (const CSpyDevice::Op& op : spy.ops) EXPECT_EQ(op.dash, Gdiplus::DashStyleDot);
  struct Case {
    CDPoint at;
    int margin;
  };
  for (const Case& c : {Case{{0.0, 2.0}, 8}, Case{{4.0, -0.5}, 4}, Case{{2.0, 0.0}, 2}, Case{{-0.5, 3.0}, 6},
                        Case{{2.0, 1.5}, 0}}) {
    CInchView inches;
    CViewInfo view(&inches);
    EXPECT_EQ(margins.PtIn(c.at, &view), c.margin != 0) << c.margin;
    EXPECT_EQ(view.GetMarginHit(), c.margin);
  }
}

}  // namespace
}  // namespace elements
