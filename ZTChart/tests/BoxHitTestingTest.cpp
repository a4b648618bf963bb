// What a point over a real box hits: the body with its edges, the selection handles of the box
// and of selected picture fields, the box's marks, the labels and fields inside it; and the
// frame a selected box shows.
#include "BoxContentFixture.h"
#include "FrameDrawingFixture.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTSelection.h"
#include "ZTChart/view/CZTView.h"

using namespace elements;

namespace {

// A view at 96 pixels per inch and its zoom.
class CZoomView : public CZTView {
public:
  CDSize DPtoABS(int cx, int cy) const override { return {cx / (96.0 * GetZoom()), cy / (96.0 * GetZoom())}; }
};

class BoxHitTestingTest : public BoxContentTest {
protected:
  BoxHitTestingTest() {
    name = NewField(u"Name");
    photo = NewField(u"Photo", efsPicture);
    SetValue(person, name, u"Ada");
    view.SetSelection(&selection);
  }
  // The box laid out with a label over the name and the photo, placed at (1, 1) and drawn once.
  CZTBox* Content() {
    layout = MakeLayout(3, 1);
    Place(layout.get(), 0, 0, -1);
    Place(layout.get(), 1, 0, name);
    Place(layout.get(), 2, 0, photo);
    box = Built(person);
    CDSize size;
    box->FieldsLayout(&request, size, layout.get());
    box->SetPosition(1, 1);
    const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
    box->SetAdjustedSize(outer.Width(), outer.Height());
    CInchSurface s;
    box->GetBoxLayoutInfo()->Render(&s.g, nullptr);
    return box;
  }
  CZTLabel* Element(int index) { return dynamic_cast<CZTLabel*>(box->GetBoxLayoutInfo()->GetElements()[index].get()); }
  // The record the box makes for the point, owned.
  std::unique_ptr<CBoxHitTestInfo> Record(const CDPoint& point, CViewInfo* vi, EHitTestType type = ehtNone) {
    auto* made = dynamic_cast<CBoxHitTestInfo*>(box->CreateElHitTestInfo(point, type, vi));
    EXPECT_NE(made, nullptr);
    return std::unique_ptr<CBoxHitTestInfo>(made);
  }

  LONG name = -1, photo = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  CZTBox* box = nullptr;
  CLayoutInfo request;
  CZTSelection selection;
  CZoomView view;
};

TEST_F(BoxHitTestingTest, TheBodyHoldsItsLeftAndTopEdgesOnly) {
  CZTBox* target = Built(person);
  const CDRect r = target->GetRect(false);
  ASSERT_GT(r.Width(), 0.0);
  struct Case {
    CDPoint at;
    bool in;
  };
  for (const Case& c : {Case{r.TopLeft(), true}, Case{r.CenterPoint(), true}, Case{{r.right, r.top}, false},
                        Case{{r.left, r.bottom}, false}, Case{{r.right - 1e-9, r.bottom - 1e-9}, true},
                        Case{{r.left - 1e-9, r.top}, false}})
    EXPECT_EQ(target->PtIn(c.at, nullptr), c.in) << c.at.x << "," << c.at.y;
  // A rubber band takes the box when both corners lie in it, the far one short of its edges.
  EXPECT_FALSE(target->InRect(r, nullptr));
  CDRect band = r;
  band.InflateRect(0.01, 0.01);
  EXPECT_TRUE(target->InRect(band, nullptr));
  band.left = r.CenterPoint().x;
  EXPECT_FALSE(target->InRect(band, nullptr));
}

TEST_F(BoxHitTestingTest, HandlesOfASelectedBoxNeverShrinkBelowAThirtySixthOfAnInch) {
  CZTBox* target = Built(person);
  target->SetAdjustedSize(2.0, 1.0);
  const CDRect r = target->GetRect(false);
  CViewInfo vi(&view);
  EXPECT_EQ(target->PtInSelector(r.TopLeft(), &vi, nullptr), ehtNone);  // not selected
  selection.AddElement(target, false);
  ASSERT_TRUE(target->IsSelect(&selection));
  const CDPoint c = r.CenterPoint();
  const CDPoint points[] = {r.TopLeft(), {c.x, r.top}, {r.right, r.top},    {r.right, c.y},
                            r.BottomRight(), {c.x, r.bottom}, {r.left, r.bottom}, {r.left, c.y}};
  for (int handle = 1; handle <= 8; ++handle)
    EXPECT_EQ(target->PtInSelector(points[handle - 1], &vi, nullptr), handle) << handle;
  EXPECT_EQ(target->PtInSelector(c, &vi, nullptr), ehtNone);
  EXPECT_EQ(target->PtInSelector(r.TopLeft(), nullptr, nullptr), ehtNone);  // no view
  struct Case {
    double zoom, offset;
    EHitTestType hit;
  };
  // At zoom 1 three pixels are 1/32 inch; zoomed in, the handle stays 1/36 inch.
  for (const Case& z : {Case{1.0, 1.0 / 33, ehtTopLeft}, Case{1.0, 1.0 / 31, ehtNone}, Case{8.0, 1.0 / 37, ehtTopLeft},
                        Case{8.0, 1.0 / 35, ehtNone}}) {
    view.SetZoom(z.zoom);
    CViewInfo zoomed(&view);
    EXPECT_EQ(target->PtInSelector({r.left - z.offset, r.top - z.offset}, &zoomed, nullptr), z.hit) << z.zoom << " " << z.offset;
  }
}

TEST_F(BoxHitTestingTest, InFieldSelectionOnlyTheHandlesOfSelectedPicturesCount) {
  Content();
  CZTField* picture = dynamic_cast<CZTField*>(Element(2));
  ASSERT_TRUE(picture && picture->IsPicture());
  selection.SetSelectionType(eslFields);
  CViewInfo vi(&view);
  const CDRect frame = picture->GetRealPictureRect();
  ASSERT_GT(frame.Width(), 0.0);
  CZTField* found = nullptr;
  EXPECT_EQ(box->PtInSelector(frame.BottomRight(), &vi, &found), ehtNone);  // the picture is not selected
  selection.AddElement(picture, false);
  EXPECT_EQ(box->PtInSelector(frame.BottomRight(), &vi, &found), ehtBottomRight);
  EXPECT_EQ(found, picture);
  // The box's own handles do not count here, even with the box selected.
  selection.AddElement(box, false);
  EXPECT_EQ(box->PtInSelector(box->GetRect(false).TopLeft(), &vi, nullptr), ehtNone);
}

TEST_F(BoxHitTestingTest, TheRecordNamesTheLabelOrFieldUnderThePoint) {
  Content();
  CViewInfo vi(&view);
  struct Case {
    int element;  // -1 a point on no element
    ESelectionType selectionType;
    EHitTestType type;
    bool named;
  };
  for (const Case& c : {Case{0, eslElements, ehtText, true}, Case{1, eslElements, ehtText, true},
                        Case{2, eslElements, ehtPicture, true}, Case{-1, eslElements, ehtNone, false},
                        Case{0, eslFields, ehtText, true},  // a label is a label in any selection
                        Case{1, eslFields, ehtNone, false}, Case{2, eslFields, ehtPicture, true}}) {
    selection.SetSelectionType(c.selectionType);
    const CDRect rect = c.element < 0 ? CDRect() : box->GetFieldRect(Element(c.element));
    const CDPoint at = c.element < 0 ? box->GetRect(false).TopLeft() : rect.CenterPoint();
    auto record = Record(at, &vi);
    EXPECT_EQ(record->GetHitTestType(), c.type) << c.element << " " << c.selectionType;
    EXPECT_EQ(record->GetElement(), c.named ? Element(c.element) : nullptr) << c.element << " " << c.selectionType;
    if (c.named) EXPECT_EQ(record->GetRect(), rect);
    EXPECT_EQ(record->GetHotSpotID(), -1);
  }
  // A handle the caller found is kept as it is.
  auto handle = Record(box->GetFieldRect(Element(0)).CenterPoint(), &vi, ehtBottom);
  EXPECT_EQ(handle->GetHitTestType(), ehtBottom);
  EXPECT_EQ(handle->GetElement(), nullptr);
}

TEST_F(BoxHitTestingTest, ASelectedBoxFramesItsBodyAndAnInnerBoxOnlyAsARecord) {
  CZTBox* target = Built(person);
  CSelectionInfo info(&selection);
  ASSERT_TRUE(target->GetSelInfo(info));
  EXPECT_EQ(info.GetRect(), target->GetRect(false));
  target->AddMRBBox(built.get(), target->GetParent(), root, target->GetLevel());
  CZTBox* inner = target->GetMRBChildList().GetHead();
  inner->SetAdjustedSize(1.0, 0.5);
  CSelectionInfo plain(&selection);
  EXPECT_FALSE(inner->GetSelInfo(plain));
  selection.SetSelectionType(eslInnerBoxes);
  CSelectionInfo record(&selection);
  ASSERT_TRUE(inner->GetSelInfo(record));
  EXPECT_EQ(record.GetKind(), CSelectionInfo::kInnerBox);
  EXPECT_EQ(record.GetRect(), inner->GetRect(false));
}

}  // namespace
