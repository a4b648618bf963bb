// A box of a real project laid out again while it is edited in place: it measures its whole
// values, keeps its place on screen and has its old and new areas drawn again; and the scaled
// preview of one box.
#include <QImage>

#include "tests/support/BoxContentFixture.h"

#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/view/CZTView.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

using namespace elements;

namespace {

// A view that records what it is asked to draw again.
class CRecordingView : public CZTView {
public:
  void InvalidateRect(const CRect& rect, bool erase) override { invalidated.push_back({rect, erase}); }
  void RedrawAfterUpdate() override { ++redraws; }
  std::vector<std::pair<CRect, bool>> invalidated;
  int redraws = 0;
};

class BoxEditLayoutTest : public BoxContentTest {
protected:
  BoxEditLayoutTest() {
    title = NewField(u"Title");
    layout = MakeLayout(1, 1);
    item = Place(layout.get(), 0, 0, title);
    CL6ItemStyle truncated(CL6ItemStyle::M_TRUNCATED);
    truncated.itemFlags = CL6ItemStyle::F_TRUNCATED;
    item->SetStyle(&truncated);
    SetStyle<CL6PosStyle>(person, XP_L6_POS, CL6PosStyle::M_LAYOUT,
                          [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(layout.get()); });
    SetValue(person, title, u"Vice president of extraordinarily international operations");
  }
  // The person's box sized as the chart layout sizes it, at (2, 1).
  CZTBox* Laid() {
    CZTBox* box = Built(person);
    CLayoutInfo request(CLayoutInfo::kBoxWidths);
    box->Layout(&request);
    box->SetPosition(2.0, 1.0);
    return box;
  }
  // The title's element; the box lays out its own copy of the position's layout.
  CZTField* Field(CZTBox* box) {
    for (const auto& element : box->GetBoxLayoutInfo()->GetElements())
      if (auto* field = dynamic_cast<CZTField*>(element.get())) return field;
    return nullptr;
  }

  LONG title = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSItem* item = nullptr;
};

TEST_F(BoxEditLayoutTest, ABoxInEditModeShowsItsWholeValuesAndStaysCentred) {
  CZTBox* box = Laid();
  const double width = box->GetAdjustedSize().cx;
  box->SetEditMode(true);
  CRecordingView view;
  view.SetOwnRenderObjects(false);
  view.AddRenderObject(built.get());
  const CDRect before = box->GetDrawRect();
  box->SetInitialLayout(&view, true, nullptr);
  const double growth = box->GetAdjustedSize().cx - width;
  ASSERT_GT(growth, 1.0);  // the whole title in place of the ellipsis
  EXPECT_NEAR(box->GetPosition().x, 2.0 - 0.5 * growth, 1e-9);
  EXPECT_DOUBLE_EQ(box->GetPosition().y, 1.0);
  const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
  EXPECT_EQ(box->GetAdjustedSize(), box->GetFullSize());
  EXPECT_DOUBLE_EQ(box->GetFullSize().cx, outer.Width());

  // The new and the old area are drawn again, each two pixels larger, in one update.
  ASSERT_EQ(view.invalidated.size(), 2u);
  EXPECT_EQ(view.redraws, 1);
  for (auto [rect, area] : {std::pair(view.invalidated[0], box->GetDrawRect()), std::pair(view.invalidated[1], before)}) {
    view.ABStoDP(area);
    CRect expected = ToCRect(area);
    expected.InflateRect(2, 2);
    EXPECT_EQ(CDRect(rect.first.left, rect.first.top, rect.first.right, rect.first.bottom),
              CDRect(expected.left, expected.top, expected.right, expected.bottom));
    EXPECT_TRUE(rect.second);
  }

  // Each later change puts the box back where the edit started.
  box->SetPosition(7.0, 7.0);
  box->SetInitialLayout(nullptr, false, nullptr);
  EXPECT_EQ(box->GetPosition(), CDPoint(2.0, 1.0));
}

TEST_F(BoxEditLayoutTest, AFixedSizeBoxKeepsTheTextWidthTheEditStartedWith) {
  for (bool fixed : {false, true}) {
    PosLayout(person, CPosLayout::M_FIXED_SIZE | CPosLayout::M_MIN_SIZE, fixed ? CPosLayout::F_FIXED_SIZE : 0, {2.0, 0.5});
    CZTBox* box = Laid();
    CDPoint at, text;
    CDSize size, textSize;
    box->GetBoxAndTextPosition(at, size, text, textSize);
    box->SetEditMode(true);
    box->SetInitialLayout(nullptr, true, nullptr);
    box->SetInitialLayout(nullptr, false, nullptr);
    if (fixed) EXPECT_NEAR(box->GetInnerSize().cx, textSize.cx, 1e-9);
    else EXPECT_GT(box->GetInnerSize().cx, textSize.cx + 1.0);
  }
}

TEST_F(BoxEditLayoutTest, TheBoxFollowsTheEditorOfItsField) {
  CZTBox* box = Laid();
  CZTField* field = Field(box);
  ASSERT_TRUE(field);
  CDRect edit;
  ASSERT_TRUE(field->GetEditRect(edit));
  const double width = box->GetAdjustedSize().cx;
  CDRect moved = edit;
  moved.OffsetRect(0.0, 0.1);
  box->SetEditLayout(nullptr, field, moved, true, nullptr);
  const double growth = box->GetAdjustedSize().cx - width;
  EXPECT_NEAR(box->GetPosition().y, 1.1, 1e-9);
  EXPECT_NEAR(box->GetPosition().x, 2.0 - 0.5 * growth, 1e-9);
  EXPECT_GE(field->GetSize().cx, moved.Width() - 1e-9);  // the field takes the editor's size

  // Without a field the first call keeps the place and a later one returns to it.
  box->SetPosition(3.0, 3.0);
  CDRect none;
  box->SetEditLayout(nullptr, nullptr, none, true, nullptr);
  EXPECT_EQ(box->GetPosition(), CDPoint(3.0, 3.0));
  box->SetPosition(5.0, 5.0);
  box->SetEditLayout(nullptr, nullptr, none, false, nullptr);
  EXPECT_EQ(box->GetPosition(), CDPoint(3.0, 3.0));
}

TEST_F(BoxEditLayoutTest, ReleasingTheLayoutsKeepsTheContent) {
  CZTBox* box = Laid();
  CZTBoxLayoutInfo* content = box->GetBoxLayoutInfo();
  ASSERT_TRUE(content && content->GetLSBoxLayout());
  box->ReleaseBoxLayoutInfo();
  EXPECT_EQ(box->GetBoxLayoutInfo(), content);
  EXPECT_FALSE(content->GetLSBoxLayout());
  EXPECT_TRUE(Field(box));
}

// The rows and columns of the image that are not white.
CRect InkOf(const QImage& image) {
  CRect ink(image.width(), image.height(), -1, -1);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != 0xFFFFFFFFu) ink = CRect(std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                                                       std::max<LONG>(ink.right, x), std::max<LONG>(ink.bottom, y));
  return ink;
}

TEST_F(BoxEditLayoutTest, APreviewFitsTheBoxIntoTheTargetAndCentresIt) {
  CZTBox* box = Laid();
  box->SetPosition(0.0, 0.0);
  box->SetAdjustedSize(2.0, 1.0);
  const CDRect draw = box->GetDrawRect();
  QImage image(240, 240, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    CRect target(20, 20, 220, 220);
    box->DrawPreview(&dc, target);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);  // the context is left as it was
  }
  const CRect ink = InkOf(image);
  ASSERT_LT(ink.left, ink.right);
  // As wide as the target; equal empty bands above and below.
  EXPECT_NEAR(ink.left, 20, 2);
  EXPECT_NEAR(ink.right, 219, 2);
  EXPECT_NEAR(ink.top - 20, 219 - ink.bottom, 2);
  EXPECT_NEAR(ink.bottom - ink.top, 200 * draw.Height() / draw.Width(), 3);

  // An empty target has no room for a picture.
  image.fill(Qt::white);
  CPainterDevice device(&image, 96, 96);
  CDC dc(&device);
  CRect empty(20, 20, 20, 220);
  box->DrawPreview(&dc, empty);
  EXPECT_GT(InkOf(image).left, InkOf(image).right);
}

}  // namespace
