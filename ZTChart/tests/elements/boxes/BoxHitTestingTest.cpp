// What a point over a real box hits: the body with its edges, the selection handles of the box
// and of selected picture fields, the box's marks, the labels and fields inside it; and the
// frame a selected box shows.
#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "tests/support/PngDrawing.h"
#include "RingPosition.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"

using namespace elements;

namespace {

// A view at 96 pixels per inch and its zoom.
class CZoomedView : public CZTView {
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
  CZoomedView view;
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

// A label or field that the layout makes a hot spot of a profile names that profile in its
// record, so that resting on it can show the profile; the others name none.
TEST_F(BoxHitTestingTest, AHotSpotItemNamesItsProfile) {
  XPtr<XChProfile> profile;
  ASSERT_NE(project->CreateProfile(&profile), -1);
  Content();
  CL6ItemStyle hotSpot(CL6ItemStyle::M_ITEM_OBJECT);
  hotSpot.itemObject = XPtr<vlx::XObj>(profile.get());
  ASSERT_TRUE(Element(1)->GetLSItem()->SetStyle(&hotSpot));
  CViewInfo vi(&view);
  for (auto [element, id] : {std::pair{0, -1}, {1, static_cast<int>(profile->GetId())}, {2, -1}})
    EXPECT_EQ(Record(box->GetFieldRect(Element(element)).CenterPoint(), &vi)->GetHotSpotID(), id) << element;
}

// A field whose definition shows hyperlinks is hit as a link once its box laid it out; the
// label and the other fields stay text.
TEST_F(BoxHitTestingTest, AHyperlinkFieldIsHitAsALink) {
  XPtr<XChFieldDef> def;
  ASSERT_TRUE(project->GetFieldDef(name, &def) && def);
  XPtr<XProperty> style;
  ASSERT_TRUE(XCreateProp(&style, XP_FIELD_DEF));
  dynamic_cast<CFieldDefStyle&>(*style).flags = CFieldDefStyle::F_HYPERLINKED;
  style->SetMembers(CFieldDefStyle::M_HYPERLINKED);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  Content();
  EXPECT_TRUE(box->IsLinkFields());
  CViewInfo vi(&view);
  for (auto [element, type] : {std::pair{0, ehtText}, {1, ehtLink}, {2, ehtPicture}})
    EXPECT_EQ(Record(box->GetFieldRect(Element(element)).CenterPoint(), &vi)->GetHitTestType(), type) << element;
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
  EXPECT_EQ(record.GetPartCode(), CSelectionInfo::kInnerBox);  // the marks frame it as a plain rectangle
  EXPECT_EQ(record.GetKind(), CSelectionInfo::kBox);
  EXPECT_EQ(record.GetRect(), inner->GetRect(false));
}

}  // namespace

namespace {

// The marks of boxes in a real chart: boss has a child and a comment, leaf opens a sub-chart.
class BoxMarksTest : public ElementTest {
protected:
  BoxMarksTest() {
    boss = Add(root, "boss");
    leaf = Add(boss, "leaf");
    chart->SetMultiSubCharts(true);
    XPtr<XChSubChart> below;
    EXPECT_TRUE(leaf->CreateSubChart(&below, true) && below);
  }
  void Build() {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    for (auto [position, x] : {std::pair{boss, 1.0}, std::pair{leaf, 4.0}}) {
      BoxOf(*built, position)->SetPosition(x, 1.0);
      BoxOf(*built, position)->SetAdjustedSize(2.0, 1.0);
    }
  }
  void Comment(XChPosition* on) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPtr<XProperty> property;
    ASSERT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
    auto& style = dynamic_cast<CDrawingStyle&>(*property);
    style.drawingType = 7;
    style.binding = BIND_BOX;
    style.anchor = on;
    property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
  }
  EHitTestType TypeAt(XChPosition* position, const CDPoint& point) {
    CViewInfo vi;
    std::unique_ptr<CElHitTestInfo> record(BoxOf(*built, position)->CreateElHitTestInfo(point, ehtNone, &vi));
    return record ? record->GetHitTestType() : EHitTestType(-1);
  }
  CDPoint CollapseMark(XChPosition* position) {
    return BoxOf(*built, position)->GetSymbolRect(nullptr, estExpandCollapse).CenterPoint();
  }

  XChPosition *boss, *leaf;
  std::unique_ptr<CZTChart> built;
};

TEST_F(BoxMarksTest, TheMarksAnswerBeforeWhatLiesBelowThem) {
  Comment(boss);
  Build();
  CZTBox* box = BoxOf(*built, boss);
  ASSERT_TRUE(XHasKind7Item(boss));
  ASSERT_TRUE(box->GetRect(false).PtInRect(CollapseMark(boss)));
  EXPECT_EQ(TypeAt(boss, CollapseMark(boss)), ehtCollapse);
  EXPECT_EQ(TypeAt(boss, box->GetCommentRect(nullptr).CenterPoint()), ehtComment);
  EXPECT_EQ(TypeAt(leaf, BoxOf(*built, leaf)->GetDrillRect(false, nullptr).CenterPoint()), ehtDrillDown);
  EXPECT_EQ(TypeAt(boss, box->GetRect(false).TopLeft()), ehtNone);
  EXPECT_FALSE(XHasKind7Item(leaf));
  // While the box is edited, or the chart hides its symbols, the marks are not there.
  box->SetEditMode(true);
  EXPECT_EQ(TypeAt(boss, CollapseMark(boss)), ehtNone);
  box->SetEditMode(false);
  built->EnableShowSymbols(false);
  EXPECT_EQ(TypeAt(boss, CollapseMark(boss)), ehtNone);
  // A collapsed box's mark expands it.
  Collapse(boss);
  Build();
  EXPECT_EQ(TypeAt(boss, CollapseMark(boss)), ehtExpand);
}

// A box with a comment shows a red corner on screen, where the comment is hit; metafiles, views
// that hide comments and boxes without one show none.
TEST_F(BoxMarksTest, ACommentedBoxShowsItsRedCornerOnScreen) {
  Comment(boss);
  Build();
  struct Case {
    XChPosition* box;
    bool metafile, comments, red;
  };
  for (const Case& c : {Case{boss, false, true, true}, Case{boss, true, true, false}, Case{boss, false, false, false},
                        Case{leaf, false, true, false}}) {
    CZTBox* box = BoxOf(*built, c.box);
    const QImage drawn = PngOf(700, 300, [&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      vi.SetRenderChildren(false);
      vi.SetDCMetafile(c.metafile, false);
      vi.SetDrawComments(c.comments);
      box->Render(&g, &vi);
    });
    // Inside the corner's triangle, near its right angle.
    const CDRect mark = box->GetCommentRect(nullptr);
    const QColor at = drawn.pixelColor(int((mark.right - 0.02) * 96), int((mark.top + 0.02) * 96));
    EXPECT_EQ(at == QColor(255, 0, 0), c.red) << names[c.box->GetId()] << c.metafile << c.comments;
  }
}

TEST_F(BoxMarksTest, ABoxNamesTheElementOfItsComment) {
  Comment(boss);
  Build();
  CZTComment* comment = BoxOf(*built, boss)->GetComment();
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment, built->FindComment(XGetKind7Item(boss).get()));
  EXPECT_EQ(BoxOf(*built, leaf)->GetComment(), nullptr);
}

TEST_F(BoxMarksTest, ACoBoxIsThereOnlyOnItsCollapseMark) {
  XChPosition* first = Add(boss, "first");
  XChPosition* second = Add(boss, "second");
  Add(first, "shared");
  Arrange({first, second}, nsLayout::ebsCoManager);
  Build();
  CZTBox* coBox = nullptr;
  for (CZTGroupBox* node : AllNodes(*built))
    if (node->GetPositionKind() == CZTGroupBox::kCoBox) coBox = dynamic_cast<CZTBox*>(node);
  ASSERT_TRUE(coBox && coBox->HasChilds());
  coBox->SetPosition(1.0, 3.0);
  coBox->SetAdjustedSize(2.0, 1.0);
  const CDPoint mark = coBox->GetSymbolRect(nullptr, estExpandCollapse).CenterPoint();
  ASSERT_TRUE(coBox->GetRect(false).PtInRect(mark));
  EXPECT_TRUE(coBox->PtIn(mark, nullptr));
  EXPECT_FALSE(coBox->PtIn(coBox->GetRect(false).CenterPoint(), nullptr));
}

// The list of further managers inside a box: with n of them, the point's share of the list's
// height names the one hit.
class DottedMarkTest : public ChartLayoutFixture {
protected:
  DottedMarkTest() {
    for (const char* name : {"x", "m1", "m2", "m3"}) places.push_back(Add(person, name));
    Fill(places);
    for (XChPosition* place : places) ring.push_back(XPtr<CRingPosition>(new CRingPosition(place, 0x80)));
    for (size_t i = 0; i < ring.size(); ++i) ring[i]->SetNext(ring[(i + 1) % ring.size()].get());
    SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_DOTTED_REPORT,
                          [](CChartStyle& style) { style.dottedReport = CChartStyle::DOTTED_IN_BOX; });
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
  }
  ~DottedMarkTest() override {
    for (const auto& place : ring) place->SetNext(nullptr);
  }
  std::vector<XChPosition*> places;
  std::vector<XPtr<CRingPosition>> ring;
};

TEST_F(DottedMarkTest, ThePointsShareOfTheListNamesTheManager) {
  CZTBox box(built.get(), nullptr, ring[0].get(), 2);
  box.Layout(nullptr);
  box.SetPosition(1, 1);
  ASSERT_EQ(box.GetAllDottedCount(), 3);
  CZTSelection selection;
  CViewInfo vi(1.0, &selection);
  const CDRect list = box.GetSymbolRect(&vi, estDotReport);
  ASSERT_GT(list.Height(), 1e-6);
  const auto at = [&](double share) {
    std::unique_ptr<CElHitTestInfo> record(box.CreateElHitTestInfo({list.CenterPoint().x, list.top + share * list.Height()}, ehtNone, &vi));
    return std::pair{record->GetHitTestType(), record->GetDotReportOrder()};
  };
  EXPECT_NE(at(0.1).first, ehtDotReport);  // only a selected box answers for its list
  selection.AddElement(&box, false);
  struct Case {
    double share;
    int order;
  };
  for (const Case& c : {Case{0.0, 0}, Case{0.3, 0}, Case{0.5, 1}, Case{0.7, 2}, Case{0.99, 2}}) {
    EXPECT_EQ(at(c.share).first, ehtDotReport) << c.share;
    EXPECT_EQ(at(c.share).second, c.order) << c.share;
  }
  selection.Clear();
}

}  // namespace
