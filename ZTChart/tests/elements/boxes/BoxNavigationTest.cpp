// Moving from box to box over a real chart with assistants, co-managers, hidden, intermediate
// and collapsed boxes; finding the fields and labels of a box's content; and what a drop at a
// point of a box inserts.
#include "tests/support/BoxContentFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/layout/BranchStyle.h"

using namespace elements;

namespace {

class BoxNavigationTest : public MixedTreeTest {
protected:
  // The chart's filter shows asst, c and m as intermediate boxes.
  BoxNavigationTest() {
    FilterOutLevel(2);
    built.Init(nullptr, nullptr);
  }
  std::string Name(CZTBox* box) { return box ? NameOf(box) : "null"; }
  CZTBox* Box(XChPosition* position) { return BoxOf(built, position); }

  CZTChart built{subChart};
};

TEST_F(BoxNavigationTest, NextAndPreviousRunThroughShownAndHiddenBoxesAndWrapAround) {
  for (XChPosition* intermediate : {assistant, c, m}) ASSERT_TRUE(Box(intermediate)->IsIntermediate());
  ASSERT_FALSE(Box(top)->IsIntermediate());
  // The walk: top asst c h v k m a b <> shared; the co-box is no selectable box and k1 lies in
  // a collapsed branch.
  struct Case {
    XChPosition* from;
    bool skip;
    const char *next, *prev;
  };
  for (const Case& test : {Case{top, false, "asst", "shared"}, Case{top, true, "h", "shared"}, Case{h, true, "v", "top"},
                           Case{a, true, "b", "k"}, Case{b, false, "shared", "a"}, Case{shared, false, "top", "b"}}) {
    CZTBox* from = Box(test.from);
    EXPECT_EQ(Name(from->GetNextBox(test.skip)), test.next) << Name(from) << test.skip;
    EXPECT_EQ(Name(from->GetPrevBox(test.skip)), test.prev) << Name(from) << test.skip;
    EXPECT_EQ(from->GetNextObject(test.skip), from->GetNextBox(test.skip));
    EXPECT_EQ(from->GetPrevObject(test.skip), from->GetPrevBox(test.skip));
  }
}

TEST_F(BoxNavigationTest, SameLevelStopsAtTheEndsAndFirstChildLooksThroughGroups) {
  struct Case {
    XChPosition* from;
    bool skip;
    const char *nextSame, *prevSame, *firstChild;
  };
  // Levels: top 1; asst, c, m 2; h, k, a, b 3; v, shared 4.
  for (const Case& test : {Case{top, false, "null", "null", "asst"},  // the assistants' group comes first
                           Case{top, true, "null", "null", "null"},   // and holds only an intermediate box
                           Case{assistant, false, "c", "null", "null"}, Case{assistant, true, "null", "null", "null"},
                           Case{c, true, "null", "null", "h"}, Case{h, false, "k", "null", "v"},
                           Case{m, false, "null", "c", "a"},      // past the co-box
                           Case{a, false, "b", "k", "shared"},    // a co-manager's children are the co-box's
                           Case{b, true, "null", "a", "shared"}}) {
    CZTBox* from = Box(test.from);
    EXPECT_EQ(Name(from->GetNextSameLevel(test.skip)), test.nextSame) << Name(from) << test.skip;
    EXPECT_EQ(Name(from->GetPrevSameLevel(test.skip)), test.prevSame) << Name(from) << test.skip;
    EXPECT_EQ(Name(from->GetFirstChild(test.skip)), test.firstChild) << Name(from) << test.skip;
  }
}

TEST_F(BoxNavigationTest, NothingToMoveToOutsideTheListOrTheTree) {
  // A box in a collapsed branch is not in the list.
  CZTBox* hidden = dynamic_cast<CZTBox*>(built.FindBox(k1, 7));
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetNextBox(false), nullptr);
  EXPECT_EQ(hidden->GetPrevBox(false), nullptr);
  EXPECT_EQ(hidden->GetNextSameLevel(false), nullptr);
  EXPECT_EQ(hidden->GetPrevSameLevel(false), nullptr);
  // An inner box moves as its head box and has no level of its own in the list.
  CZTBox* head = Box(m);
  head->AddMRBBox(&built, head->GetParent(), k1, head->GetLevel());
  CZTBox* inner = head->GetMRBChildList().GetHead();
  EXPECT_EQ(inner->GetNextBox(false), head->GetNextBox(false));
  EXPECT_EQ(inner->GetPrevBox(false), head->GetPrevBox(false));
  EXPECT_EQ(inner->GetNextSameLevel(false), nullptr);
  // A box of no chart, and a leaf, lead nowhere.
  CZTBox loose(nullptr, nullptr, top, 1);
  EXPECT_EQ(loose.GetNextBox(false), nullptr);
  EXPECT_EQ(loose.GetPrevBox(true), nullptr);
  EXPECT_EQ(loose.GetFirstChild(false), nullptr);
  EXPECT_EQ(Box(shared)->GetFirstChild(false), nullptr);
}

class OneBoxNavigationTest : public ElementTest {};

TEST_F(OneBoxNavigationTest, TheOnlyBoxIsItsOwnNeighbour) {
  XChPosition* only = Add(root, "only");
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* box = BoxOf(built, only);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetNextBox(true), box);
  EXPECT_EQ(box->GetPrevBox(true), box);
  EXPECT_EQ(box->GetNextSameLevel(false), nullptr);
  EXPECT_EQ(box->GetPrevSameLevel(false), nullptr);
  EXPECT_EQ(box->GetFirstChild(false), nullptr);
  // Without content there is nothing to find.
  EXPECT_EQ(box->GetFieldOrLabel(box->GetRect(false).CenterPoint(), nullptr, false), nullptr);
}

}  // namespace

namespace {

class BoxContentLookupTest : public BoxContentTest {
protected:
  BoxContentLookupTest() {
    name = NewField(u"Name");
    photo = NewField(u"Photo", efsPicture);
    left = NewField(u"Left");
    right = NewField(u"Right");
  }
  // The box laid out in the layout and placed at (1, 1) in the size it needs.
  CZTBoxLayoutInfo& LayOut(vlxl6::ILSBoxLayout* layout, CZTBox* into = nullptr) {
    box = into ? into : Built(person);
    CDSize size;
    box->FieldsLayout(&request, size, layout);
    box->SetPosition(1, 1);
    const CDRect outer = box->GetOuterRect(CDRect(CDPoint(), box->GetInnerSize()));
    box->SetAdjustedSize(outer.Width(), outer.Height());
    return *box->GetBoxLayoutInfo();
  }
  // A cell holding a sub-box of one row with the two fields side by side.
  vlxl6::ILSBoxLayout* SubBox(vlxl6::ILSBoxLayout* in, LONG row, LONG column) {
    auto* nested = dynamic_cast<vlxl6::ILSBoxLayout*>(Place(in, row, column, -2));
    EXPECT_TRUE(nested);
    if (!nested) return nullptr;
    while (nested->GetCount(0, true) < 1) EXPECT_TRUE(nested->InsertRow(0, 0));
    while (nested->GetCount(0, false) < 2) EXPECT_TRUE(nested->InsertColumn(nested->GetCount(0, false)));
    Place(nested, 0, 0, left);
    Place(nested, 0, 1, right);
    return nested;
  }
  CZTField* FieldOf(CZTBox* in, LONG id) {
    XPtr<XChField> field;
    return in->GetXPosition()->GetField(id, &field) ? in->GetField(field.get()) : nullptr;
  }

  LONG name = -1, photo = -1, left = -1, right = -1;
  CZTBox* box = nullptr;
  CLayoutInfo request;
};

TEST_F(BoxContentLookupTest, FieldsAndLabelsAreFoundByDataIdOrPlaceAsTheyAreDrawn) {
  SetValue(person, name, u"Ada");
  SetValue(person, left, u"L");
  SetValue(person, right, u"R");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 2);
  Place(layout.get(), 0, 0, -1);
  Place(layout.get(), 0, 1, name);
  Place(layout.get(), 1, 0, photo);
  SubBox(layout.get(), 1, 1);
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  auto* label = dynamic_cast<CZTLabel*>(content.GetElements().front().get());
  ASSERT_TRUE(label && label->GetType() == eztLabel);
  CZTField *nameField = FieldOf(box, name), *photoField = FieldOf(box, photo);
  CZTField *leftField = FieldOf(box, left), *rightField = FieldOf(box, right);
  ASSERT_TRUE(nameField && photoField && leftField && rightField);
  EXPECT_NE(leftField->GetBoxLayoutInfo(), &content);  // found inside the sub-box
  EXPECT_EQ(box->GetLabel(label->GetOrder()), label);
  EXPECT_EQ(box->GetLabel(short(label->GetOrder() + 100)), nullptr);
  EXPECT_EQ(box->GetFirstField(), nameField);
  EXPECT_EQ(box->GetLastField(), rightField);

  // Each element is found where it is drawn; a field search passes the label over.
  CInchSurface s;
  content.Render(&s.g, nullptr);
  for (CZTLabel* element : {label, static_cast<CZTLabel*>(nameField), static_cast<CZTLabel*>(photoField),
                            static_cast<CZTLabel*>(leftField), static_cast<CZTLabel*>(rightField)}) {
    const CDRect rect = box->GetFieldRect(element);
    CDRect drawn;
    // The elements inside the sub-box are checked by their hits alone.
    if (element->GetBoxLayoutInfo() == &content && element->GetEditRect(drawn)) {
      EXPECT_NEAR(rect.left, drawn.left, 1e-9);
      EXPECT_NEAR(rect.top, drawn.top, 1e-9);
      EXPECT_NEAR(rect.Width(), drawn.Width(), 1e-9);
      EXPECT_NEAR(rect.Height(), drawn.Height(), 1e-9);
    }
    CDRect found;
    EXPECT_EQ(box->GetFieldOrLabel(rect.CenterPoint(), &found, false), element);
    EXPECT_EQ(found, rect);
    EXPECT_EQ(box->GetField(rect.CenterPoint(), nullptr), element == label ? nullptr : element);
    // The left and top edges belong to the element, the right and bottom ones do not.
    EXPECT_EQ(box->GetFieldOrLabel(rect.TopLeft(), nullptr, false), element);
    EXPECT_NE(box->GetFieldOrLabel(rect.BottomRight(), nullptr, false), element);
  }
  EXPECT_EQ(box->GetFieldOrLabel(CDPoint(0.5, 0.5), nullptr, false), nullptr);
  EXPECT_EQ(box->GetFieldOrLabel(box->GetRect(false).BottomRight(), nullptr, false), nullptr);
}

// The chart finds the element that shows a field of a box; a field no box shows has none.
TEST_F(BoxContentLookupTest, TheChartFindsTheElementOfAField) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  Place(layout.get(), 0, 0, name);
  LayOut(layout.get());
  XPtr<XChField> shown, other;
  ASSERT_TRUE(person->GetField(name, &shown) && person->GetField(left, &other));
  EXPECT_EQ(built->Find(shown.get(), false), FieldOf(box, name));
  EXPECT_EQ(built->FindField(other.get(), 0), nullptr);
  EXPECT_EQ(built->FindPicture(nullptr), nullptr);
}

TEST_F(BoxContentLookupTest, PictureAndTextContentIsToldApart) {
  const LONG second = NewField(u"Badge", efsPicture);
  struct Case {
    std::vector<LONG> own;  // placed in the box's cells
    bool pictureInSubBox;
    bool hasPicture, single, hasText;
  };
  for (const Case& test : {Case{{photo}, false, true, true, false}, Case{{photo, second}, false, true, false, false},
                           Case{{}, true, true, false, true},  // the sub-box's two text fields
                           Case{{photo, -1}, false, true, true, true}, Case{{name}, false, false, false, true}}) {
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
    for (LONG key : test.own) Place(layout.get(), 0, 0, key);
    if (test.pictureInSubBox) Place(SubBox(layout.get(), 0, 0), 0, 0, photo);
    LayOut(layout.get());
    EXPECT_EQ(box->HasPictureField(nullptr), test.hasPicture) << test.own.size();
    EXPECT_EQ(box->getSinglePictureField() != nullptr, test.single) << test.own.size();
    EXPECT_EQ(box->HasTextFieldOrLabel(nullptr), test.hasText) << test.own.size();
  }
  // A box without content has none of them.
  CZTBox loose(nullptr, nullptr, person, 1);
  EXPECT_FALSE(loose.HasPictureField(nullptr));
  EXPECT_EQ(loose.getSinglePictureField(), nullptr);
  EXPECT_EQ(loose.GetFirstField(), nullptr);
  EXPECT_EQ(loose.GetNextLabelOrField(nullptr, true, nullptr, nullptr, 0, true), nullptr);
}

TEST_F(BoxContentLookupTest, TabOrderRunsThroughTheRecordsOfAMultiRecordBox) {
  SetValue(person, left, u"L");
  SetValue(person, right, u"R");
  std::vector<XChPosition*> records;
  for (const WCHAR* value : {u"one", u"two"}) {
    records.push_back(Add(root, "record"));
    SetValue(records.back(), left, value);
    SetValue(records.back(), right, value);
  }
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  SubBox(layout.get(), 0, 0);
  CZTBox* head = Built(person);
  for (XChPosition* record : records) head->AddMRBBox(built.get(), head->GetParent(), record, head->GetLevel());
  LayOut(layout.get(), head);
  std::vector<CZTLabel*> order{FieldOf(head, left), FieldOf(head, right)};
  for (CZTBox* record : head->GetMRBChildList()) {
    order.push_back(record->GetFirstField());
    order.push_back(record->GetLastField());
  }
  for (CZTLabel* field : order) ASSERT_NE(field, nullptr);
  // Each step is asked of the box that shows the field, as the field's own next and previous do.
  for (size_t i = 0; i < order.size(); ++i) {
    CZTBox* owner = order[i]->GetZTBox();
    CZTLabel* next = i + 1 < order.size() ? order[i + 1] : nullptr;
    CZTLabel* prev = i > 0 ? order[i - 1] : nullptr;
    EXPECT_EQ(owner->GetNextLabelOrField(order[i], true, nullptr, nullptr, 0, true), next) << i;
    EXPECT_EQ(owner->GetPrevLabelOrField(order[i], true, nullptr, nullptr, 0, true), prev) << i;
  }
  // Without crossing records the head box's content ends at its own last field.
  EXPECT_EQ(head->GetNextLabelOrField(order[1], false, nullptr, nullptr, 0, true), nullptr);
  // A field of a further record is found from the head box.
  XPtr<XChField> recordField;
  ASSERT_TRUE(records[1]->GetField(left, &recordField));
  EXPECT_EQ(head->GetField(recordField.get()), order[4]);
}

TEST_F(BoxContentLookupTest, AnInnerBoxTakesRecordsBeforeAndAfterItselfUnlessRecordsAreOff) {
  XChPosition* record = Add(root, "record");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  SubBox(layout.get(), 0, 0);
  CZTBox* head = Built(person);
  head->AddMRBBox(built.get(), head->GetParent(), record, head->GetLevel());
  LayOut(layout.get(), head);
  CZTBox* inner = head->GetMRBChildList().GetHead();
  EXPECT_FALSE(inner->IsInsertMRBChildEnable());
  const CDRect r = inner->GetRect(false);
  ASSERT_GT(r.Height(), 0.0);
  const double middle = r.top + r.Height() / 2;
  EXPECT_EQ(inner->GetDropAction(CDPoint(r.CenterPoint().x, middle), false), edaRecordBefore);  // the middle is the upper half's
  EXPECT_EQ(inner->GetDropAction(CDPoint(r.CenterPoint().x, middle + 0.01), false), edaRecordAfter);
  EXPECT_NE(inner->GetDropAction(CDPoint(r.CenterPoint().x, middle), true), edaRecordBefore);
  EXPECT_EQ(inner->GetDropAction(CDPoint(r.right, middle), false), edaNone);
}

}  // namespace

namespace {

class BoxDropTest : public ElementTest {
protected:
  BoxDropTest() {
    top = Add(root, "top");
    box = Add(top, "box");
    Add(top, "peer");
  }
  CZTBox* Built() {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    return BoxOf(*built, box);
  }
  // The point at fractions of the box's width and height.
  static CDPoint At(const CDRect& r, double fx, double fy) { return {r.left + fx * r.Width(), r.top + fy * r.Height()}; }
  void Arrange(int style) {
    SetStyle<CBranchLayout>(top, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE, [&](CBranchLayout& layout) { layout.style = style; });
  }

  XChPosition *top, *box;
  std::unique_ptr<CZTChart> built;
};

TEST_F(BoxDropTest, TheQuarterAndHalfOfTheBoxDecideAlongThePeersAxis) {
  struct Case {
    double fx, fy;
    EDropAction sideBySide, oneAboveOther;
  };
  const Case cases[] = {{0.1, 0.1, edaBeforeSide, edaBeforeAbove}, {0.5, 0.5, edaChild, edaChild},
                        {0.9, 0.9, edaAfterSide, edaAfterBelow},   {0.25, 0.25, edaChild, edaChild},  // the quarter is the child's
                        {0.1, 0.9, edaBeforeSide, edaAfterBelow},  {1.0, 0.5, edaNone, edaNone}};      // the right edge is outside
  for (const int style : {nsLayout::ebsTree, nsLayout::ebsTwoColumn}) {
    Arrange(style);
    CZTBox* target = Built();
    ASSERT_EQ(target->IsHorizontalBeforeAfter(), style == nsLayout::ebsTree);
    const CDRect r = target->GetRect(false);
    ASSERT_GT(r.Width(), 0.0);
    for (const Case& c : cases)
      EXPECT_EQ(target->GetDropAction(At(r, c.fx, c.fy), false), style == nsLayout::ebsTree ? c.sideBySide : c.oneAboveOther)
          << style << " " << c.fx << "," << c.fy;
  }
}

TEST_F(BoxDropTest, ABoxThatOpensASubChartTakesNoChildAndItsMiddleGoesBefore) {
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(box->CreateSubChart(&below, true) && below);
  for (const int style : {nsLayout::ebsTree, nsLayout::ebsTwoColumn}) {
    Arrange(style);
    CZTBox* target = Built();
    ASSERT_FALSE(target->IsInsertAsChildEnable());
    ASSERT_TRUE(target->IsInsertAfterEnable());
    const CDRect r = target->GetRect(false);
    const bool side = style == nsLayout::ebsTree;
    EXPECT_EQ(target->GetDropAction(At(r, 0.5, 0.5), false), side ? edaBeforeSide : edaBeforeAbove);
    EXPECT_EQ(target->GetDropAction(At(r, 0.6, 0.6), false), side ? edaAfterSide : edaAfterBelow);
  }
}

// Co-managers share their subordinates: once the shared branch is split off into a sub-chart,
// neither takes a child.
TEST_F(BoxDropTest, CoManagersTakeNoChildOnceTheirSharedBranchIsSplitOff) {
  XChPosition* second = Add(top, "second");
  Add(box, "shared");
  CTestProject::Arrange({box, second}, nsLayout::ebsCoManager);
  chart->SetMultiSubCharts(true);
  for (const bool split : {false, true}) {
    if (split) {
      XPtr<XChSubChart> below;
      ASSERT_TRUE(box->CreateSubChart(&below, true) && below);
    }
    Built();
    for (XChPosition* coManager : {box, second}) {
      ASSERT_EQ(coManager->GetKind(), CZTGroupBox::kCoManager);
      EXPECT_EQ(BoxOf(*built, coManager)->IsInsertAsChildEnable(), !split) << names[coManager->GetId()] << split;
    }
  }
}

TEST_F(BoxDropTest, ABoxThatCannotBeSelectedTakesNothing) {
  CZTBox loose(nullptr, nullptr, nullptr, 1);
  loose.SetAdjustedSize(1.0, 1.0);
  EXPECT_FALSE(loose.IsInsertAfterEnable() || loose.IsInsertAsChildEnable() || loose.IsInsertMRBChildEnable());
  EXPECT_EQ(loose.GetDropAction(CDPoint(0.5, 0.5), false), edaNone);
}

}  // namespace
