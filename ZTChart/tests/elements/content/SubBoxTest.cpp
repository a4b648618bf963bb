// Sub-boxes and box pictures in real layouts: the further records of a multi-record box stacked
// below the sub-box's own content, columns made equal across records, and picture sizes.
#include "tests/support/BoxContentFixture.h"

#include "tests/support/RecordedDrawing.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"

using namespace elements;

namespace {

class SubBoxTest : public BoxContentTest {
protected:
  SubBoxTest() {
    left = NewField(u"Left");
    right = NewField(u"Right");
  }
  // A layout whose one cell holds a sub-box of one row with the two fields side by side.
  void Prepare(int32_t widthMode) {
    layout = MakeLayout(1, 1);
    nested = dynamic_cast<vlxl6::ILSBoxLayout*>(Place(layout.get(), 0, 0, -2));
    ASSERT_TRUE(nested);
    while (nested->GetCount(0, true) < 1) ASSERT_TRUE(nested->InsertRow(0, 0));
    while (nested->GetCount(0, false) < 2) ASSERT_TRUE(nested->InsertColumn(nested->GetCount(0, false)));
    Place(nested, 0, 0, left);
    Place(nested, 0, 1, right);
    WidthMode(nested, widthMode);
  }
  // The person's box with one further record per value pair.
  CZTBox* Head(const std::vector<std::pair<const WCHAR*, const WCHAR*>>& records) {
    SetValue(person, left, u"L");
    SetValue(person, right, u"R");
    std::vector<XChPosition*> positions;
    for (const auto& [l, r] : records) {
      XChPosition* record = Add(root, "record");
      SetValue(record, left, l);
      SetValue(record, right, r);
      positions.push_back(record);
    }
    CZTBox* box = Built(person);
    for (XChPosition* record : positions) box->AddMRBBox(built.get(), box->GetParent(), record, box->GetLevel());
    return box;
  }
  // Puts the laid-out box at (1, 1) as large as its content.
  void SetDown(CZTBox* box) {
    box->SetPosition(1.0, 1.0);
    const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
    box->SetAdjustedSize(outer.Width(), outer.Height());
  }
  CZTSubBox& LayOut(CZTBox* box) {
    CDSize size;
    box->FieldsLayout(&request, size, layout.get());
    return *box->GetBoxLayoutInfo()->GetSubBox();
  }

  LONG left = -1, right = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSBoxLayout* nested = nullptr;
  CLayoutInfo request;
};

TEST_F(SubBoxTest, EachRecordAddsAGapAndItsContent) {
  Prepare(2);
  for (size_t records : {0u, 3u}) {
    std::vector<std::pair<const WCHAR*, const WCHAR*>> values(records, {u"Some", u"Values"});
    CZTBox* box = Head(values);
    CZTSubBox& subBox = LayOut(box);
    double expected = subBox.GetSubBoxLayoutInfo()->GetSize().cy;
    for (CZTBox* record : box->GetMRBChildList()) {
      expected += 1.0 / 24;
      // The record's own position is its offset in the sub-box.
      EXPECT_NEAR(record->CZTGroupBox::GetPosition().y, expected, 1e-9);
      expected += record->GetInnerSize().cy;
    }
    EXPECT_EQ(box->GetMRBChildList().GetCount(), static_cast<int>(records));
    EXPECT_NEAR(subBox.GetSize().cy, expected, 1e-9) << records;
  }
}

TEST_F(SubBoxTest, EqualColumnsEndEquallyWideInEveryRecord) {
  Prepare(1);
  CZTBox* box = Head({{u"A rather long left value", u"x"}, {u"y", u"An even longer right-hand value"}, {u"z", u"w"}});
  CZTSubBox& subBox = LayOut(box);
  CZTSubBoxLayoutInfo& own = *subBox.GetSubBoxLayoutInfo();
  ASSERT_TRUE(own.GetIsPeerColWidth());
  for (int c = 0; c < 2; ++c) {
    double widest = own.GetColumnWidth(c);
    for (CZTBox* record : box->GetMRBChildList()) widest = std::max(widest, record->GetBoxLayoutInfo()->GetColumnWidth(c));
    EXPECT_NEAR(own.GetColumnWidth(c), widest, 1e-9) << c;
    for (CZTBox* record : box->GetMRBChildList())
      EXPECT_NEAR(record->GetBoxLayoutInfo()->GetColumnWidth(c), widest, 1e-9) << c;
  }
  // Without equal columns each record keeps its own widths.
  Prepare(2);
  box = Head({{u"A rather long left value", u"x"}, {u"y", u"z"}});
  LayOut(box);
  const CZTBoxList& records = box->GetMRBChildList();
  EXPECT_GT((*records.begin())->GetBoxLayoutInfo()->GetColumnWidth(0),
            (*std::next(records.begin()))->GetBoxLayoutInfo()->GetColumnWidth(0) + 0.1);
}

// The sub-box lists its own record's fields, or those of every record, filtered by field id;
// tab order runs from field to field and on into the further records.
TEST_F(SubBoxTest, FieldListsAndTabOrderSpanTheRecords) {
  Prepare(2);
  CZTBox* box = Head({{u"Some", u"Values"}});
  CZTSubBox& subBox = LayOut(box);
  const auto ids = [](const CZTElementList& list) {
    std::vector<DWORD> out;
    for (CZTElement* element : list) out.push_back(static_cast<CZTField*>(element)->GetID());
    return out;
  };
  CZTElementList own(false), all(false), lefts(false), labels(false);
  subBox.GetMainBoxFieldList(own);
  subBox.GetFieldList(all);
  subBox.GetFieldList(lefts, [&](DWORD id) { return id == DWORD(left); });
  subBox.GetLabelList(labels);
  const DWORD l = DWORD(left), r = DWORD(right);
  EXPECT_EQ(ids(own), (std::vector<DWORD>{l, r}));
  EXPECT_EQ(ids(all), (std::vector<DWORD>{l, r, l, r}));
  EXPECT_EQ(ids(lefts), (std::vector<DWORD>{l, l}));
  EXPECT_EQ(labels.GetCount(), 0);
  auto* first = static_cast<CZTField*>(*own.begin());
  auto* second = static_cast<CZTField*>(*std::next(own.begin()));
  EXPECT_EQ(first->GetNext(), second);
  EXPECT_EQ(second->GetPrev(), first);
  CZTLabel* next = second->GetNext();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next, *std::next(all.begin(), 2));  // the further record's first field
}

// The first sub-box is the head record alone; a box that is not a multi-record box highlights
// as a whole even in sub-box mode.
TEST_F(SubBoxTest, TheFirstSubBoxIsTheHeadRecordInItsCell) {
  Prepare(2);
  CZTBox* box = Head({{u"Some", u"Values"}, {u"More", u"Values"}});
  EXPECT_EQ(box->GetFirstSubBoxRect(), CDRect());  // no content layout yet
  CZTSubBox& subBox = LayOut(box);
  box->SetPosition(1.0, 2.0);
  const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
  box->SetAdjustedSize(outer.Width(), outer.Height());
  const CDRect head = box->GetFirstSubBoxRect();
  EXPECT_NEAR(head.Height(), subBox.GetSubBoxLayoutInfo()->GetSize().cy, 1e-9);
  EXPECT_LT(head.Height() + 1.0 / 24, subBox.GetSize().cy);  // the further records stay outside
  const CDRect inner = box->GetInnerRect();
  EXPECT_NEAR(head.left, inner.left, 1e-9);
  EXPECT_NEAR(head.top, inner.top, 1e-9);
  EXPECT_LE(head.right, inner.right + 1e-9);
  box->SetSubboxMode(true);
  ASSERT_FALSE(box->IsMultiRecord());
  EXPECT_EQ(box->GetHighlightRect(), box->GetRect(false));
}

// An inner box lies in the head box's sub-box at its own offset; without a head box it is
// nowhere, and editing it edits the head box.
TEST_F(SubBoxTest, AnInnerBoxLiesInTheHeadBoxsSubBox) {
  Prepare(2);
  CZTBox* box = Head({{u"Some", u"Values"}, {u"More", u"Values"}});
  CZTSubBox& subBox = LayOut(box);
  box->SetPosition(1.0, 2.0);
  const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
  box->SetAdjustedSize(outer.Width(), outer.Height());
  const CDPoint area = subBox.GetOwnerRect().TopLeft();
  for (CZTBox* record : box->GetMRBChildList()) {
    const CDPoint offset = record->CZTGroupBox::GetPosition();
    const CDRect expected(CDPoint(area.x + offset.x, area.y + offset.y), record->GetInnerSize());
    EXPECT_EQ(record->GetRect(false), expected);
    EXPECT_EQ(record->GetDrawRect(), expected);
    EXPECT_EQ(record->GetPosition(), expected.TopLeft());
    CDPoint at, text;
    CDSize size, textSize;
    record->GetBoxAndTextPosition(at, size, text, textSize);
    EXPECT_EQ(at, expected.TopLeft());
    EXPECT_EQ(text, expected.TopLeft());
    EXPECT_EQ(size, expected.Size());
    EXPECT_EQ(textSize, expected.Size());
  }
  // Editing a record lays the head box out again.
  CZTBox* record = *box->GetMRBChildList().begin();
  box->SetAdjustedSize(0.5, 0.5);
  record->SetInitialLayout(nullptr, true, nullptr);
  EXPECT_NE(box->GetAdjustedSize(), CDSize(0.5, 0.5));
  EXPECT_EQ(box->GetAdjustedSize(), box->GetFullSize());

  CZTMRBInnerBox orphan(nullptr, nullptr, person, 1);
  orphan.SetPosition(1.0, 2.0);
  EXPECT_EQ(orphan.GetPosition(), CDPoint());
  EXPECT_EQ(orphan.GetRect(true), CDRect());
  EXPECT_EQ(orphan.GetDrawRect(), CDRect());
  // A box without a sub-box in its content places no inner box.
  EXPECT_EQ(Built(person)->GetMRBChildRect(&orphan), CDRect());
}

TEST_F(SubBoxTest, ABoxPictureTakesItsSizeFromItsImageStyle) {
  struct Case {
    int32_t sizeMode;
    CDoubleRect rect;
    double width, height;
  };
  const CDoubleRect someRect{0.0, 0.0, 1.5, 0.75};
  for (const Case& c : {Case{1, someRect, 20.0 / 72, 25.0 / 72}, Case{2, someRect, 1.5, 0.75}}) {
    layout = MakeLayout(1, 1);
    vlxl6::ILSItem* picture = Place(layout.get(), 0, 0, -3);
    CZtImageStyle image(CZtImageStyle::M_SIZE);
    image.sizeMode = c.sizeMode;
    image.rect = c.rect;
    picture->SetImageStyle(image);
    CZTBox* box = Built(person);
    CDSize size;
    box->FieldsLayout(&request, size, layout.get());
    CZTBoxElement* element = box->GetBoxLayoutInfo()->Find(picture);
    ASSERT_TRUE(element && element->GetType() == eztBoxPicture);
    bool multiLine = true;
    CDSize text;
    static_cast<CZTBoxPicture*>(element)->GetPictureSize(&text, nullptr, false);
    element->GetItemSize(multiLine, 5.0, &request);
    EXPECT_FALSE(multiLine);
    // Without a frame the text area is the picture.
    EXPECT_NEAR(text.cx, c.width, 1e-9) << c.sizeMode;
    EXPECT_NEAR(text.cy, c.height, 1e-9) << c.sizeMode;
  }
}

// The head record's values and then every further record's are drawn; the caller's dimming is
// kept.
TEST_F(SubBoxTest, ASubBoxDrawsItsOwnRecordAndEveryFurtherOne) {
  Prepare(2);
  CZTBox* box = Head({{u"Some", u"Values"}, {u"More", u"Data"}});
  LayOut(box);
  SetDown(box);
  CViewInfo vi;
  vi.SetDCMetafile(true, false);
  vi.SetFadedDrawing(true);
  const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) { box->GetBoxLayoutInfo()->Render(&g, &vi); });
  EXPECT_EQ(drawing.AllText(), u"LRSomeValuesMoreData");
  EXPECT_TRUE(vi.IsFadedDrawing());
}

// A box picture whose item has no picture draws its cell's background and no text.
TEST_F(SubBoxTest, ABoxPictureWithoutAPictureDrawsOnlyItsBackground) {
  layout = MakeLayout(1, 1);
  vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -3);
  CZtImageStyle style(CZtImageStyle::M_SIZE);
  style.sizeMode = 1;
  item->SetImageStyle(style);
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.SetStyle(CBackground::STYLE_SIMPLE);
  fill.background.color = 0x00FF00;
  item->SetBackground(fill);
  CZTBox* box = Built(person);
  CDSize size;
  box->FieldsLayout(&request, size, layout.get());
  SetDown(box);
  const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) { box->GetBoxLayoutInfo()->Render(&g, nullptr); });
  EXPECT_TRUE(drawing.texts.empty()) << QString::fromStdU16String(drawing.AllText()).toStdString();
  EXPECT_EQ(drawing.Count(62), 1u);  // FILLPATH: the cell
}

}  // namespace
