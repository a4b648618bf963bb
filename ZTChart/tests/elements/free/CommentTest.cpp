// Comments over a real project: the frame with the author's band laid out around the stored
// rectangle and grown to author and text, when they are shown and hit, and their drawing, alone
// and among the chart's passes.
#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/support/FreeObjectFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTView.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"

namespace elements {
namespace {

constexpr double kMargin = 1.0 / 36, kPadding = 7.0 / 72;

class CommentTest : public FreeObjectTest {
 protected:
  CommentTest() { boss = Add(root, "Boss"); }
  // A comment (kind 7) on the page with its author and text, the text not wrapped.
  XPtr<XChDrawing> Comment(const CDRect& rect, const char16_t* author, const char16_t* text) {
    XPtr<XChDrawing> drawing = Drawing(7, 0, 0, subChart.get(), rect);
    if (!drawing) return drawing;
    drawing->SetAuthorName(author);
    SetStyle<CTextStyle>(drawing.get(), XP_TEXT, CTextStyle::M_WORD_WRAP, [](CTextStyle& s) { s.wordWrap = 0; });
    if (*text) project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(drawing.get())));
    return drawing;
  }
  void ShowComments(bool on) {
    SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_HIDE_COMMENTS,
                            [on](CProjectStyle& style) { style.hideComments = !on; });
  }
  std::unique_ptr<CZTChart> Build() {
    auto built = std::make_unique<CZTChart>(subChart.get());
    built->Init(nullptr, nullptr);
    return built;
  }
  static CZTComment* CommentIn(CZTChart& built) {
    for (CZTFreeObj* object : built.GetFreeObjList())
      if (auto* comment = dynamic_cast<CZTComment*>(object)) return comment;
    return nullptr;
  }
  // The band and text rectangle together, from the band's top to the text's bottom.
  static CDSize Body(const CZTComment& comment) {
    return {comment.GetTextRect().Width() + 2 * kMargin, comment.GetTextRect().bottom - comment.GetHeaderRect().top};
  }
  static CDSize AuthorSize(const CString& author) {
    CTextStyle style(CTextStyle::kAllMembers);
    style.SetFaceName(u"Arial");
    style.font.lfHeight = -8;
    style.font.lfWeight = 700;
    return CZTChart::GetTextSize(author, style, -1.0);
  }

  XChPosition* boss = nullptr;
};

// The stored rectangle is the least: a low comment becomes 1.25 inch high with its band, a long
// author widens it to the name and its padding, and text that does not fit grows it.
TEST_F(CommentTest, TheFrameGrowsToTheLeastHeightTheAuthorAndTheText) {
  const std::u16string longName = u"Maximiliane Wolkenstein-Trauttmansdorff";
  const std::u16string longText = u"Please check the reporting line of this position before the review";
  struct Case {
    CDRect rect;
    std::u16string author, text;
    double width, height;  // of band and text together, 0 for "grown past the rectangle"
  };
  const double named = AuthorSize(longName.c_str()).cx + 2 * kPadding;
  for (const Case& c : {Case{{0.5, 0.5, 2.5, 1.0}, u"Ann", u"", 2.0, 1.25 + kMargin},
                        Case{{0.5, 0.5, 2.5, 3.5}, u"Ann", u"Short", 2.0, 3.0 + kMargin},
                        Case{{0.5, 0.5, 1.5, 2.0}, longName, u"", named, 1.5 + kMargin},
                        Case{{0.5, 0.5, 1.5, 2.0}, u"Ann", longText, 0, 1.5 + kMargin}}) {
    XPtr<XChDrawing> drawing = Comment(c.rect, c.author.c_str(), c.text.c_str());
    auto built = Build();
    CZTComment* comment = built->FindComment(drawing.get());
    ASSERT_NE(comment, nullptr);
    const CDSize body = Body(*comment);
    if (c.width > 0)
      EXPECT_NEAR(body.cx, c.width + 2 * kMargin, 1e-6) << c.width;
    else
      EXPECT_GT(body.cx, c.rect.Width() + 2 * kMargin + 0.5);
    EXPECT_NEAR(body.cy, c.height, 1e-6) << c.width;
    EXPECT_NEAR(comment->GetHeaderRect().Height(), AuthorSize(c.author.c_str()).cy + 2 * kPadding, 1e-9);
    EXPECT_LE(comment->GetExtRect().left, comment->GetHeaderRect().left);
  }
}

// With comments hidden for the chart a comment is neither drawn nor hit unless it is selected or
// forced visible; forcing does nothing while the chart shows comments.
TEST_F(CommentTest, HiddenCommentsShowOnlyWhenSelectedOrForced) {
  XPtr<XChDrawing> drawing = Comment({0.5, 0.5, 2.5, 2.0}, u"Ann", u"See me");
  ShowComments(true);
  auto built = Build();
  CZTComment* comment = CommentIn(*built);
  ASSERT_NE(comment, nullptr);
  ASSERT_TRUE(built->IsShowComments());
  comment->ForceShowComment();
  EXPECT_FALSE(comment->IsForceShowComment());
  const CDRect frame = comment->GetExtRect();
  const CDPoint inside(frame.CenterPoint());
  CViewInfo vi;
  EXPECT_TRUE(comment->PtIn(inside, &vi));

  ShowComments(false);
  const auto drawn = [&] {
    CViewInfo context;
    const CRecordedDrawing recorded([&](Gdiplus::Graphics& g) { comment->Render(&g, &context); });
    return recorded.AllText().find(u"Ann") != std::u16string::npos;
  };
  EXPECT_FALSE(comment->PtIn(inside, &vi));
  EXPECT_FALSE(drawn());
  comment->SetSelect(true);
  EXPECT_TRUE(comment->PtIn(inside, &vi));
  EXPECT_TRUE(drawn());
  comment->SetSelect(false);
  comment->ForceShowComment();
  EXPECT_TRUE(comment->IsForceShowComment());
  EXPECT_TRUE(comment->PtIn(inside, &vi));
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(comment->PtIn(CDPoint(frame.right, inside.y), &vi));  // right edge outside
}

// The band in its colour with the author, the frame, and the text below; the render layer stays
// at the boxes.
TEST_F(CommentTest, TheBandShowsTheAuthorAboveTheText) {
  Comment({0.5, 0.5, 2.5, 2.0}, u"", u"Budget owner");
  ShowComments(true);
  auto built = Build();
  CZTComment* comment = CommentIn(*built);
  ASSERT_NE(comment, nullptr);
  CViewInfo vi;
  vi.SetRenderLayer(ezrlShadows);
  const CRecordedDrawing recorded([&](Gdiplus::Graphics& g) { comment->Render(&g, &vi); });
  EXPECT_EQ(vi.GetRenderLayer(), ezrlBoxes);
  EXPECT_FALSE(vi.IsDrawFailed());
  EXPECT_NE(recorded.AllText().find(u"Budget owner"), std::u16string::npos);
  EXPECT_EQ(recorded.AllText().find(u"Author"), std::u16string::npos);  // an empty name is only measured
  EXPECT_NEAR(comment->GetHeaderRect().Width(), comment->GetTextRect().Width() + 2 * kMargin, 1e-9);
  Gdiplus::Bitmap pixels(300, 300);
  {
    Gdiplus::Graphics g(&pixels);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo screen;
    comment->Render(&g, &screen);
  }
  const CDPoint band = comment->GetHeaderRect().CenterPoint();
  Gdiplus::Color colour;
  pixels.GetPixel(int(band.x * 96), int(band.y * 96), &colour);
  EXPECT_EQ(colour.GetValue() & 0xFFFFFF, 0xFF8284u);  // red 255, green 130, blue 132
}

// A point within 1.5 pixels of the frame's rim moves the comment, even over the text; inside the
// text it edits; a selected comment in a view answers its handles.
TEST_F(CommentTest, TheRimMovesTheTextEditsAndTheHandlesResize) {
  Comment({0.5, 0.5, 2.5, 2.0}, u"Ann", u"Text");
  auto built = Build();
  CZTComment* comment = CommentIn(*built);
  ASSERT_NE(comment, nullptr);
  CInchView view(built.get());
  CViewInfo vi(&view);
  const CDRect frame = comment->GetExtRect(), text = comment->GetTextRect();
  const double pixel = 1.0 / 96;
  struct Case {
    CDPoint point;
    EHitTestType type;
  };
  for (const Case& c : {Case{{text.CenterPoint().x, text.CenterPoint().y}, ehtText},
                        Case{{text.CenterPoint().x, comment->GetHeaderRect().CenterPoint().y}, EHitTestType(14)},
                        Case{{frame.left + pixel, text.CenterPoint().y}, EHitTestType(14)},
                        Case{{text.CenterPoint().x, frame.bottom - pixel}, EHitTestType(14)}}) {
    std::unique_ptr<CElHitTestInfo> hit(comment->CreateElHitTestInfo(c.point, ehtNone, &vi));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetHitTestType(), c.type) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(comment->PtInSelector(CDPoint(frame.left, frame.top), &vi), 0);
  comment->SetSelect(true);
  EXPECT_EQ(comment->PtInSelector(CDPoint(frame.left, frame.top), &vi), ehtTopLeft);
  EXPECT_EQ(comment->PtInSelector(CDPoint(frame.right, frame.bottom), &vi), 5);
  EXPECT_EQ(comment->PtInSelector(text.CenterPoint(), &vi), 0);
  CSelectionInfo selection;
  ASSERT_TRUE(comment->GetSelInfo(selection));
  EXPECT_EQ(selection.GetRect(), frame);
}

// The chart draws its comments over the boxes and the highlight, a selected one on top of the
// others, and a hidden one not at all; the caller's render layer is kept.
TEST_F(CommentTest, TheChartDrawsShownCommentsOverTheBoxesTheSelectedOneLast) {
  constexpr COLORREF kColours[] = {RGB(0, 0, 255), RGB(255, 255, 0)};
  constexpr Gdiplus::ARGB kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00, kHighlight = 0x5000FF00;
  std::vector<XPtr<XChDrawing>> drawings;
  for (int i = 0; i < 2; ++i) {
    drawings.push_back(Comment({0.5 + 3 * i, 2.5, 2.5 + 3 * i, 4.0}, u"Ann", u""));
    SetStyle<CBoxStyle>(drawings.back().get(), XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& s) {
      s.background.style = CBackground::STYLE_SIMPLE;
      s.background.color = kColours[i];
    });
  }
  struct Case {
    bool shown;
    int selected;  // -1 for none
    std::vector<Gdiplus::ARGB> expected;
  };
  for (const Case& c : {Case{true, -1, {kBlue, kYellow}}, Case{true, 0, {kYellow, kBlue}},
                        Case{false, 1, {kYellow}}, Case{false, -1, {}}}) {
    ShowComments(c.shown);
    auto built = Build();
    built->SetHighlightRect({0.1, 0.1, 0.2, 0.2});
    if (c.selected >= 0) built->FindComment(drawings[c.selected].get())->SetSelect(true);
    CSpyDevice device;
    CViewInfo vi;
    vi.SetRenderLayer(ezrlShadows);
    {
      Gdiplus::Graphics g(&device);
      g.SetPageUnit(Gdiplus::UnitInch);
      built->Render(&g, &vi);
    }
    EXPECT_EQ(vi.GetRenderLayer(), ezrlShadows);
    std::vector<Gdiplus::ARGB> fills;
    for (const CSpyDevice::Op& op : device.ops)
      if (!op.stroke) fills.push_back(op.color);
    const auto highlight = std::find(fills.begin(), fills.end(), kHighlight);
    ASSERT_NE(highlight, fills.end());
    std::vector<Gdiplus::ARGB> after;
    std::copy_if(highlight, fills.end(), std::back_inserter(after),
                 [&](Gdiplus::ARGB colour) { return colour == kBlue || colour == kYellow; });
    EXPECT_EQ(after, c.expected) << c.shown << " " << c.selected;
    EXPECT_EQ(std::count(fills.begin(), highlight, kBlue) + std::count(fills.begin(), highlight, kYellow), 0);
  }
}

// Bound to a box, a comment keeps its place beside the box wherever the layout puts the box.
TEST_F(CommentTest, ACommentAnchoredToABoxMovesWithIt) {
  XPtr<XChDrawing> drawing = Drawing(7, 0, 0, boss, {0.2, 0.1, 2.2, 1.6});
  ShowComments(true);
  const auto placeBeside = [&](CDPoint& box) {
    auto built = Build();
    CZTComment* comment = built->FindComment(drawing.get());
    const CDRect at = BoxOf(*built, boss)->GetRect(false);
    box = CDPoint(at.left, at.top);
    return comment ? comment->GetTextRect().TopLeft() - box : CDPoint(-99, -99);
  };
  CDPoint first, second;
  const CDPoint before = placeBeside(first);
  for (int i = 0; i < 4; ++i) Add(boss, "Staff " + std::to_string(i));  // centred over its staff now
  const CDPoint after = placeBeside(second);
  ASSERT_GT(std::abs(second.x - first.x) + std::abs(second.y - first.y), 0.01);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
}

// The editor's new text rectangle rebuilds band and frame around it.
TEST_F(CommentTest, EditingMovesBandAndFrameWithTheText) {
  Comment({0.5, 0.5, 2.5, 2.0}, u"Ann", u"Text");
  auto built = Build();
  CZTComment* comment = CommentIn(*built);
  ASSERT_NE(comment, nullptr);
  const double band = comment->GetHeaderRect().Height();
  const CDRect moved(3.0, 3.0, 5.0, 4.0);
  comment->SetEditRect(moved);
  CDRect edit;
  ASSERT_TRUE(comment->GetEditRect(edit));
  EXPECT_EQ(edit, moved);
  EXPECT_NEAR(comment->GetHeaderRect().top, 3.0 - band - kMargin, 1e-9);
  EXPECT_NEAR(comment->GetHeaderRect().bottom, 3.0 - kMargin, 1e-9);
  EXPECT_NEAR(comment->GetHeaderRect().left, 3.0 - kMargin, 1e-9);
  EXPECT_GE(comment->GetDrawRect().bottom, 4.0 + kMargin);
}

}  // namespace
}  // namespace elements
