// The model's operations on boxes, persons and properties: each is one named step that undo takes
// back and redo makes again, and the cases where an operation must leave no step at all.
#include <map>
#include <tuple>

#include "ModelFixture.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "document/SortComparers.h"
#include "document/ZTEditSelection.h"
#include "document/XPropList.h"
#include "document/ZTTransaction.h"
#include "vlx/XChDrawing.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XAction.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

class ModelOperationsTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    manager = Add(top.get());
    first = Add(manager.get());
    second = Add(manager.get());
    Project()->ClearUndoHistory(true, true);
  }

  XPtr<XChPerson> PersonOf(XChPosition* box) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (box->GetOffice(&office) && office) office->GetPerson(&person);
    return person;
  }

  // A shape from (1, 1) to (2, 2) on the sub-chart; null when it could not be made.
  vlx::XObj* InsertShape() {
    CDrawingStyle drawing(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT |
                          CDrawingStyle::M_BOTTOM);
    drawing.drawingType = 2;
    drawing.rect = CDoubleRect{1.0, 1.0, 2.0, 2.0};
    XPtr<XProperty> property = MakeProperty(XP_DRAWING, drawing);
    CXPropList list(property.get());
    return model().InsertFloatingObject(&list, subChart.get(), 0, 0) ? model().GetLastInsertedObject() : nullptr;
  }

  CString SubChartName() {
    auto* named = dynamic_cast<XObject*>(subChart.get());
    return named ? named->GetName() : CString();
  }

  XPtr<XChPosition> manager, first, second;
};

TEST_F(ModelOperationsTest, EachOperationIsOneNamedStepThatUndoAndRedoPlayBack) {
  model().SetContentSizeQuery([](XChSubChart*) { return std::pair{1.0, 1.0}; });
  struct Case {
    const char16_t* step;
    std::function<bool()> run;
  };
  const double size[2] = {2.5, 1.25};
  XPtr<XChScenario> scenario;
  XPtr<XChPerson> spare;  // a person of no office yet
  first->GetScenario(&scenario);
  scenario->CreatePerson(&spare);
  Project()->ClearUndoHistory(true, true);
  const Case cases[] = {
      {u"Create new box", [&] { XPtr<XChPosition> made; return model().CreateNewBox(15, first.get(), &made, false) && made; }},
      {u"Create new box", [&] { XPtr<XChPosition> made; return model().CreateNewBox(17, first.get(), &made, false) && made; }},
      {u"Create new box", [&] { XPtr<XChPosition> made; return model().CreateNewBox(13, first.get(), &made, false) && made; }},
      {u"Rename sub-chart", [&] { return model().RenameSubChart(u"Sales", subChart.get()); }},
      {u"Change order", [&] { return model().ChangeOrder(second.get(), true, first.get()); }},
      {u"Change box size", [&] { return model().ChangeBoxSize(first.get(), size); }},
      {u"Change chart offset", [&] { return model().ChangeChartOffset(subChart.get(), 1.5, 0.5, true, false, 0); }},
      {u"Delete object(s)", [&] {
         CXObjVector boxes;
         boxes.Add(first.get());
         return model().DeleteObjects(&boxes, 4);
       }},
      {u"Collapse", [&] { return model().SetCollapsed(manager.get(), true, 0); }},
      {u"Show branch", [&] { return model().ShowBranch({manager.get(), first.get()}, true); }},
      {u"Do not show symbols", [&] { return model().SetShowSymbols(false); }},
      {u"Change page size", [&] { return model().SetPageSize({subChart.get()}, 11.0, 8.5); }},
      {u"New person", [&] { XPtr<XChPerson> person; return model().NewPerson(first.get(), &person, nullptr) && person; }},
      {u"Insert auxiliary line", [&] { return model().InsertAuxLine(nullptr, first.get(), second.get(), EDGE_TOP, EDGE_LEFT); }},
      {u"Insert floating object", [&] {
         CDrawingStyle drawing(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT |
                               CDrawingStyle::M_BOTTOM);
         drawing.rect = CDoubleRect{1.0, 1.0, 3.0, 2.0};
         XPtr<XProperty> property = MakeProperty(XP_DRAWING, drawing);
         CXPropList list(property.get());
         return model().InsertFloatingObject(&list, subChart.get(), 0, 0) && model().GetLastInsertedObject();
       }},
      {u"Insert sub-chart break(s)", [&] { return model().InsertSubChartBreak(manager.get(), false, nullptr, 1) != nullptr; }},
      {u"Change page size", [&] {
         XPtr<XChart> chart;
         subChart->GetChart(&chart);
         return model().FitPageSizes(chart.get());
       }},
      {u"Change properties", [&] { return model().SetSubChartRect(first.get(), 0.5, 0.5, 0.5, 0.5, 0); }},
      {u"Change properties", [&] {
         XPtr<XIterator> subTitles;
         subChart->EnumSubTitles(&subTitles);
         XPtr<vlx::XObj> title;
         return subTitles && subTitles->GetNext(&title) && model().SetSubTitleValue(title.get(), 2.75, 0);
       }},
      {u"Change contents", [&] { return spare && model().PutIntoBox(static_cast<vlx::XObj*>(spare.get()), first.get()); }},
      {u"Move selected objects", [&] {
         CXObjVector boxes;
         boxes.Add(second.get());
         return model().MoveSelectedObjects(&boxes, first.get(), 1, false);
       }},
  };
  for (const Case& test : cases) {
    const std::string what = ToUtf8(test.step);
    const snapshot::CProjectSnapshot before = Snap();
    const int notices = document.notices;
    ASSERT_TRUE(test.run()) << what;
    const snapshot::CProjectSnapshot after = Snap();
    EXPECT_NE(after, before) << what;
    EXPECT_EQ(LastStep(), test.step) << what;
    EXPECT_EQ(UndoCount(), 1) << what;
    EXPECT_EQ(document.notices, notices + 1) << what;
    EXPECT_TRUE(model().IsModified()) << what;
    ASSERT_TRUE(model().Undo()) << what;
    EXPECT_EQ(Snap(), before) << what << before.DifferenceTo(Snap());
    ASSERT_TRUE(model().Redo()) << what;
    EXPECT_EQ(Snap(), after) << what << after.DifferenceTo(Snap());
    ASSERT_TRUE(model().Undo()) << what;
    Project()->ClearUndoHistory(true, true);
  }
}

TEST_F(ModelOperationsTest, MissingOrUnfitArgumentsLeaveNoStep) {
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  auto* root = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  struct Case {
    const char* what;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"a new box from the root", [&] { XPtr<XChPosition> made; return model().CreateNewBox(15, root, &made, false); }},
      {"placement 12", [&] { XPtr<XChPosition> made; return model().CreateNewBox(12, first.get(), &made, false); }},
      {"placement 18", [&] { XPtr<XChPosition> made; return model().CreateNewBox(18, first.get(), &made, false); }},
      {"a line from a box to itself", [&] { return model().InsertAuxLine(nullptr, first.get(), first.get(), EDGE_TOP, EDGE_TOP); }},
      {"an empty name", [&] { return model().RenameSubChart(u"", subChart.get()); }},
      {"nothing to delete", [&] { CXObjVector none; return model().DeleteObjects(&none, 4); }},
      {"drop action 0", [&] { CXObjVector boxes; boxes.Add(second.get()); return model().MoveSelectedObjects(&boxes, first.get(), 0, false); }},
      {"no person", [&] { return model().ChangePerson(nullptr, 1, nullptr); }},
      {"the format of the chart's root", [&] { return model().CopyPositionFormat(first.get(), root); }},
      {"a break with the children of a box that has none",
       [&] { return model().InsertSubChartBreak(first.get(), false, nullptr, 0) != nullptr; }},
  };
  const snapshot::CProjectSnapshot before = Snap();
  for (const Case& test : cases) {
    EXPECT_FALSE(test.run()) << test.what;
    EXPECT_EQ(UndoCount(), 0) << test.what;
    EXPECT_EQ(Project()->GetUpdateLevel(), 0) << test.what;
  }
  EXPECT_EQ(Snap(), before);
  EXPECT_EQ(document.notices, 0);
}

TEST_F(ModelOperationsTest, CurrentProfilesAndDirectoriesAnswerWhatTheirCommandDid) {
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  XPtr<XChProfile> profile;
  Project()->CreateProfile(&profile);
  Project()->ClearUndoHistory(true, true);
  CXPropList notAnObject;
  EXPECT_TRUE(model().SetCurrentProfile(chart.get(), profile.get()));
  XPtr<XChProfile> current;
  chart->GetProfile(&current);
  EXPECT_EQ(current.get(), profile.get());
  Project()->ClearUndoHistory(true, true);
  EXPECT_FALSE(model().SetCurrentProfile(chart.get(), static_cast<vlx::XObj*>(&notAnObject)));
  EXPECT_FALSE(model().SetCurrentDirectory(chart.get(), static_cast<vlx::XObj*>(&notAnObject)));
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ModelOperationsTest, UndoAndRedoForgetTheLastInsertedObject) {
  CDrawingStyle drawing(CDrawingStyle::M_DRAWING_TYPE);
  drawing.drawingType = 2;
  XPtr<XProperty> property = MakeProperty(XP_DRAWING, drawing);
  CXPropList list(property.get());
  ASSERT_TRUE(model().InsertFloatingObject(&list, subChart.get(), 0, 0));
  EXPECT_NE(model().GetLastInsertedObject(), nullptr);
  ASSERT_TRUE(model().Undo());
  EXPECT_EQ(model().GetLastInsertedObject(), nullptr);
  CXPropList none;
  EXPECT_FALSE(model().InsertFloatingObject(&none, subChart.get(), 0, 0));
}

TEST_F(ModelOperationsTest, ABoxTakesItsSiblingsFormatOrItsParentsWhenAlone) {
  XPtr<XChPosition> lone = Add(first.get());
  EXPECT_TRUE(model().CopyFormatFromSibling(lone.get(), true));
  EXPECT_FALSE(model().CopyFormatFromSibling(lone.get(), false));
  EXPECT_TRUE(model().CopyFormatFromSibling(first.get(), false));  // from its sibling
  EXPECT_TRUE(model().CopyFormatFromSibling(second.get(), true));
}

TEST_F(ModelOperationsTest, LineBreaksInASubChartNameBecomeTwoBlanks) {
  for (auto [typed, stored] : {std::pair{u"North\r\nSouth", u"North  South"}, {u"North\nSouth", u"North  South"},
                               {u"North\rSouth", u"North  South"}, {u"A\r\n\nB", u"A    B"}}) {
    ASSERT_TRUE(model().RenameSubChart(typed, subChart.get()));
    EXPECT_EQ(SubChartName(), stored);
  }
}

TEST_F(ModelOperationsTest, HidingTurnsOnlyAnElementInTheStateGiven) {
  CZTChart chart(subChart.get());
  chart.Init(nullptr, nullptr);
  CZTGroupBox* box = chart.FindBox(first.get(), 0);
  ASSERT_NE(box, nullptr);
  const int steps = UndoCount();
  EXPECT_FALSE(model().ToggleElementHidden(box, true));
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_TRUE(model().ToggleElementHidden(box, false));
  EXPECT_TRUE(PosFlags(first.get()) & CPosLayout::F_HIDDEN);
  EXPECT_FALSE(model().ToggleElementHidden(nullptr, false));
}

TEST_F(ModelOperationsTest, ASelectionWithoutMarksStillHandsItsObjectsToTheEngine) {
  CZTChart chart(subChart.get());
  chart.Init(nullptr, nullptr);
  CZTEditSelection selection;
  EXPECT_EQ(selection.GetElementTypes(), 0);
  EXPECT_FALSE(model().ChangeSelectionProperties(&selection, MakeProperty(XP_POS_LAYOUT, CPosLayout()).get()));
  selection.AddElement(chart.FindBox(first.get(), 0), false);
  selection.AddElement(chart.FindBox(second.get(), 0), false);
  selection.ShowSelection(false);
  EXPECT_EQ(selection.GetElementTypes(), eztBox);
  CPosLayout collapsed(CPosLayout::M_COLLAPSED);
  collapsed.flags = CPosLayout::F_COLLAPSED;
  ASSERT_TRUE(model().ChangeSelectionProperties(&selection, MakeProperty(XP_POS_LAYOUT, collapsed).get()));
  EXPECT_EQ(LastStep(), u"Change properties");
  for (XChPosition* box : {first.get(), second.get()}) EXPECT_TRUE(PosFlags(box) & CPosLayout::F_COLLAPSED);
}

TEST_F(ModelOperationsTest, AMovedFreeObjectIsNormalisedAndSnappedToTheGrid) {
  vlx::XObj* inserted = InsertShape();
  ASSERT_NE(inserted, nullptr);
  CZTChart chart(subChart.get());
  chart.Init(nullptr, nullptr);
  auto* element = dynamic_cast<CZTFreeObj*>(chart.Find(inserted, true));
  ASSERT_NE(element, nullptr);
  const CDPoint offset = element->GetObjOffset(&chart);
  const CDRect dragged(4.1, 3.4, 2.2, 1.1);  // dragged up and to the left
  ASSERT_TRUE(model().MoveFreeObject(element, &dragged, 1, 0.5, 0));
  EXPECT_EQ(LastStep(), u"Change object placement");
  XPtr<XProperty> stored = ReadProperty(inserted, XP_DRAWING);
  const CDoubleRect& rect = dynamic_cast<CDrawingStyle*>(stored.get())->rect;
  EXPECT_EQ(rect.left + offset.x, 2.0);
  EXPECT_EQ(rect.top + offset.y, 1.0);
  EXPECT_EQ(rect.right + offset.x, 4.0);
  EXPECT_EQ(rect.bottom + offset.y, 3.5);
  EXPECT_FALSE(model().MoveFreeObject(nullptr, &dragged, 1, 0.0, 0));
}

TEST_F(ModelOperationsTest, ABoundAnewFreeObjectKeepsItsPlace) {
  vlx::XObj* inserted = InsertShape();
  ASSERT_NE(inserted, nullptr);
  CZTChart chart(subChart.get());
  chart.Init(nullptr, nullptr);
  auto* element = dynamic_cast<CZTFreeObj*>(chart.Find(inserted, true));
  ASSERT_NE(element, nullptr);
  const auto placed = [&] {
    XPtr<XProperty> stored = ReadProperty(inserted, XP_DRAWING);
    const CDrawingStyle& style = *dynamic_cast<CDrawingStyle*>(stored.get());
    const CDPoint at = CZTFreeObj::GetObjOffsetSt(&chart, style.binding, style.anchor.get(), style.horBinding, style.vertBinding);
    return std::tuple{style.binding, style.horBinding, style.rect.left + at.x, style.rect.top + at.y};
  };
  const auto [kind, horizontal, x, y] = placed();
  EXPECT_NE(horizontal, BIND_RIGHT);
  {
    CZTTransaction step(&model(), u"Anchor");
    ASSERT_TRUE(model().SetFreeObjectAnchor(&chart, element, nullptr, BIND_SUBCHART, BIND_RIGHT, -1));
  }
  const auto [newKind, newHorizontal, newX, newY] = placed();
  EXPECT_NE(kind, BIND_BOX);
  EXPECT_EQ(newKind, BIND_SUBCHART);
  EXPECT_EQ(newHorizontal, BIND_RIGHT);
  EXPECT_NEAR(newX, x, 1e-9);
  EXPECT_NEAR(newY, y, 1e-9);
  EXPECT_FALSE(model().SetFreeObjectAnchor(&chart, element, nullptr, BIND_BOX, -1, -1));  // no box to bind to
  {
    CZTTransaction step(&model(), u"Anchor");
    ASSERT_TRUE(model().SetFreeObjectAnchor(&chart, element, first.get(), BIND_BOX, -1, -1));
  }
  EXPECT_EQ(std::get<0>(placed()), BIND_BOX);
  CXObjVector drawings;
  drawings.Add(inserted);
  ASSERT_TRUE(model().UnanchorObjects(&drawings, &chart, 0));
  EXPECT_EQ(LastStep(), u"Unanchor object(s)");
  const auto [freedKind, freedHorizontal, freedX, freedY] = placed();
  EXPECT_EQ(freedKind, BIND_SUBCHART);
  EXPECT_NEAR(freedX, x, 1e-9);
  EXPECT_NEAR(freedY, y, 1e-9);
  Project()->ClearUndoHistory(true, true);
  ASSERT_TRUE(model().ChangeObjectPlacement(element, BIND_SUBCHART | BIND_BOTTOM | BIND_CENTER, nullptr));
  EXPECT_EQ(LastStep(), u"Change object placement");
  const auto [placedKind, placedHorizontal, placedX, placedY] = placed();
  EXPECT_EQ(placedHorizontal, BIND_CENTER);
  EXPECT_NEAR(placedX, x, 1e-9);
  EXPECT_NEAR(placedY, y, 1e-9);
  EXPECT_TRUE(model().RebindDrawing(inserted, &chart));
  EXPECT_FALSE(model().RebindDrawing(nullptr, &chart));
}

TEST_F(ModelOperationsTest, ASubChartBreakWithoutANameIsNumbered) {
  XChSubChart* made = model().InsertSubChartBreak(manager.get(), false, u"", 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<XObject*>(made)->GetName(), u"Sub-chart2");
  EXPECT_EQ(LastStep(), u"Insert sub-chart break(s)");
  EXPECT_EQ(model().InsertSubChartBreak(nullptr, false, u"", 1), nullptr);
}

TEST_F(ModelOperationsTest, DeletingAManagerWithItsSubordinatesDeletesEachOnce) {
  const snapshot::CProjectSnapshot before = Snap();
  CXObjVector boxes;
  for (XChPosition* box : {second.get(), first.get(), manager.get()}) boxes.Add(box);
  ASSERT_TRUE(model().DeleteObjects(&boxes, 4));
  EXPECT_EQ(LastStep(), u"Delete object(s)");
  XPtr<XIterator> left;
  top->EnumChildren(&left);
  EXPECT_EQ(XIterCount(left), 0);
  ASSERT_TRUE(model().Undo());
  EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
}

TEST_F(ModelOperationsTest, UncollapsingClearsOnlyTheCollapseBit) {
  CPosLayout hidden(CPosLayout::M_HIDDEN | CPosLayout::M_COLLAPSED);
  hidden.flags = CPosLayout::F_HIDDEN | CPosLayout::F_COLLAPSED;
  ASSERT_TRUE(model().ChangeObjectProperties(first.get(), MakeProperty(XP_POS_LAYOUT, hidden).get(), 6, 0));
  ASSERT_TRUE(model().SetCollapsed(first.get(), false, 0));
  EXPECT_EQ(LastStep(), u"Uncollapse");
  EXPECT_EQ(PosFlags(first.get()) & (CPosLayout::F_HIDDEN | CPosLayout::F_COLLAPSED), DWORD(CPosLayout::F_HIDDEN));
}

TEST_F(ModelOperationsTest, AnInnerBoxExchangesItsLayoutsWithTheNextRecordOrTheLastWithThePrevious) {
  XPtr<XChPosition> third = Add(manager.get());
  XPtr<XIterator> fields;
  Project()->EnumFieldDefs(&fields);
  std::vector<XPtr<XChFieldDef>> shown;
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && shown.size() < 2;)
    if (XPtr<XChFieldDef> field(item.get()); field) shown.push_back(field);
  ASSERT_EQ(shown.size(), 2u);
  for (XChPosition* record : {first.get(), second.get(), third.get()}) {
    CPosLayout multi(CPosLayout::M_MULTI_RECORD);
    multi.flags = CPosLayout::F_MULTI_RECORD;
    ASSERT_TRUE(model().ChangeObjectProperties(record, MakeProperty(XP_POS_LAYOUT, multi).get(), 6, 0));
  }
  // The two further records show other fields, so that their layouts differ.
  for (size_t index = 0; index < 2; ++index) {
    XPtr<vlxl6::ILSBoxLayout> layout;
    ASSERT_TRUE(Project()->CreateL6Layout(&layout));
    layout->PlaceFieldDef(shown[index].get(), nullptr);
    CL6PosStyle own(CL6PosStyle::M_LAYOUT);
    own.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
    XChPosition* record = index == 0 ? second.get() : third.get();
    ASSERT_TRUE(model().ChangeObjectProperties(record, MakeProperty(XP_L6_POS, own).get(), 6, 0));
  }
  Project()->ClearUndoHistory(true, true);
  const auto layoutOf = [](XChPosition* record) {
    XPtr<XProperty> read = ReadProperty(record, XP_L6_POS);
    return read ? dynamic_cast<CL6PosStyle*>(read.get())->layout.get() : nullptr;
  };
  vlx::XObj* const firstLayout = layoutOf(first.get());
  vlx::XObj* const secondLayout = layoutOf(second.get());
  vlx::XObj* const thirdLayout = layoutOf(third.get());
  ASSERT_NE(secondLayout, thirdLayout);
  CZTChart chart(subChart.get());
  chart.Init(nullptr, nullptr);
  auto* head = dynamic_cast<CZTBox*>(chart.Find(static_cast<vlx::XObj*>(first.get()), true));
  ASSERT_TRUE(head && head->GetMRBChildList().GetCount() == 2);

  EXPECT_FALSE(model().MoveInnerBox(head));
  EXPECT_EQ(UndoCount(), 0);
  const snapshot::CProjectSnapshot before = Snap();
  for (CZTBox* moved : {head->GetMRBChildList().GetAt(0), head->GetMRBChildList().GetAt(1)}) {
    ASSERT_TRUE(model().MoveInnerBox(moved));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastStep(), u"Change properties");
    EXPECT_EQ(layoutOf(second.get()), thirdLayout);
    EXPECT_EQ(layoutOf(third.get()), secondLayout);
    EXPECT_EQ(layoutOf(first.get()), firstLayout);
    ASSERT_TRUE(model().Undo());
    EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
    Project()->ClearUndoHistory(true, true);
  }
}

TEST_F(ModelOperationsTest, APageSizeBelowTheContentTakesTheContentSize) {
  model().SetContentSizeQuery([](XChSubChart*) { return std::pair{12.0, 9.0}; });
  struct Case {
    double width, height, storedWidth, storedHeight;
  };
  for (const Case& test : {Case{2.0, 3.0, 12.0, 9.0}, Case{20.0, 3.0, 20.0, 9.0}, Case{14.0, 10.0, 14.0, 10.0}}) {
    ASSERT_TRUE(model().SetPageSize({subChart.get()}, test.width, test.height));
    XPtr<XProperty> read = ReadProperty(subChart.get(), XP_SUBCHART);
    ASSERT_TRUE(read);
    const auto stored = dynamic_cast<CSubChartStyle*>(read.get())->paperExtent;
    EXPECT_EQ(stored, (std::pair{test.storedWidth, test.storedHeight})) << test.width << " x " << test.height;
  }
}

TEST_F(ModelOperationsTest, ANegativeChartOffsetIsStoredAsZero) {
  ASSERT_TRUE(model().ChangeChartOffset(subChart.get(), -2.0, 1.5, false, false, 0));
  XPtr<XProperty> read = ReadProperty(subChart.get(), XP_SUBCHART);
  EXPECT_EQ(dynamic_cast<CSubChartStyle*>(read.get())->chartOffset, (std::pair{0.0, 1.5}));
}

TEST_F(ModelOperationsTest, AnInnerStepThatFailsUndoesTheWholeStep) {
  const snapshot::CProjectSnapshot before = Snap();
  {
    CZTTransaction outer(&model(), u"Outer");
    ASSERT_TRUE(model().SetCollapsed(first.get(), true, 0));
    // A box cannot be placed before a sub-chart: the command fails.
    EXPECT_FALSE(model().ChangeOrder(first.get(), true, subChart.get()));
  }
  EXPECT_EQ(Snap(), before) << before.DifferenceTo(Snap());
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_FALSE(model().IsModified());
}

}  // namespace

namespace {

class FieldValuesTest : public ModelOperationsTest {
protected:
  XPtr<XChFieldDef> MakeField(const WCHAR* name, EFieldSchema schema, DWORD flags) {
    XPtr<XChFieldDef> field;
    Project()->CreateFieldDef(&field, -1);
    CFieldDefStyle style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | (flags ? CFieldDefStyle::M_HYPERLINKED : 0));
    style.schema = schema;
    style.owner = efoPerson;
    style.flags = flags;
    Project()->BeginUpdate(0, 0, false);
    Project()->ExecuteCommand(XCommand(name, field.get()));
    Project()->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, style).get(), field.get()));
    Project()->EndUpdate(0, false);
    Project()->ClearUndoHistory(true, true);
    return field;
  }
  XPtr<XChPerson> NewPersonIn(XChPosition* box) {
    XPtr<XChPerson> person;
    EXPECT_TRUE(model().NewPerson(box, &person, nullptr));
    return person;
  }
  XPtr<XChFieldVal> ValueOf(XChPerson* person, XChFieldDef* field) {
    XPtr<XChFieldVal> value;
    person->GetFieldVal(field->GetId(), &value);
    return value;
  }
  XVariant Read(XChPerson* person, XChFieldDef* field) {
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(ValueOf(person, field).get())) data->GetValue(&value);
    return value;
  }
};

// Source field ids to the destination's, as the paste maps them.
class CAssigner : public IXFieldAssigner {
public:
  std::map<LONG, LONG> map;
  LONG AssignField(LONG id) override { return map.count(id) ? map[id] : -1; }
};

TEST_F(FieldValuesTest, ValuesCopyBetweenMoneyAndAmountFields) {
  XPtr<XChFieldDef> money = MakeField(u"Budget", efsMoney, 0), amount = MakeField(u"Head count", efsNumber, 0);
  XPtr<XChPerson> from = NewPersonIn(first.get()), to = NewPersonIn(second.get());
  ASSERT_TRUE(from && to);
  CAssigner crossed;
  crossed.map = {{money->GetId(), amount->GetId()}, {amount->GetId(), money->GetId()}};
  struct Case {
    const char* what;
    XVariant money, amount;        // the source's values
    DWORD toAmountTag;             // what the amount field receives
    double toAmount;
    LONGLONG toMoney;
  };
  XVariant twelveFifty, emptyMoney, big, small;
  twelveFifty.SetMoney(LONGLONG(125000));
  emptyMoney.SetMoney(static_cast<LONGLONG>(0x8000000000000000ULL));
  big.SetDouble(1e16);
  small.SetDouble(2.25);
  const Case cases[] = {
      {"12.5 and an amount of 2.25", twelveFifty, small, XVariant::kNumber, 12.5, 22500},
      {"the empty money amount and 1e16", emptyMoney, big, XVariant::kNumber, 1e16, static_cast<LONGLONG>(0x8000000000000000ULL)},
  };
  for (const Case& test : cases) {
    ASSERT_TRUE(model().ChangeContents(test.money, ValueOf(from.get(), money.get()).get(), 6, 0)) << test.what;
    ASSERT_TRUE(model().ChangeContents(test.amount, ValueOf(from.get(), amount.get()).get(), 6, 0)) << test.what;
    {
      CZTTransaction step(&model(), u"Paste");
      EXPECT_TRUE(model().CopyPersonFieldValues(to.get(), from.get(), &crossed)) << test.what;
    }
    const XVariant gotAmount = Read(to.get(), amount.get()), gotMoney = Read(to.get(), money.get());
    EXPECT_EQ(gotAmount.Tag(), test.toAmountTag) << test.what;
    EXPECT_EQ(gotAmount.GetDouble(), test.toAmount) << test.what;
    EXPECT_EQ(gotMoney.GetMoney(), test.toMoney) << test.what;
  }
  EXPECT_FALSE(model().CopyPersonFieldValues(to.get(), from.get(), nullptr));
}

TEST_F(FieldValuesTest, AValueTheDestinationFieldCannotTakeLeavesTheDestinationsValue) {
  XPtr<XChFieldDef> note = MakeField(u"Note", efsGeneral, 0), start = MakeField(u"Start", efsDate, 0),
                    budget = MakeField(u"Budget", efsMoney, 0);
  XPtr<XChPerson> from = NewPersonIn(first.get()), to = NewPersonIn(second.get());
  ASSERT_TRUE(from && to);
  XVariant text, date, money;
  text.SetString(u"Every other week");
  date.Reset(XVariant::kDate);
  date.SetDouble(38000);
  money.SetMoney(LONGLONG(125000));
  ASSERT_TRUE(model().ChangeContents(text, ValueOf(from.get(), note.get()).get(), 6, 0));
  ASSERT_TRUE(model().ChangeContents(date, ValueOf(to.get(), start.get()).get(), 6, 0));
  ASSERT_TRUE(model().ChangeContents(money, ValueOf(to.get(), budget.get()).get(), 6, 0));
  for (auto [target, what] : {std::pair{start.get(), "a date field"}, std::pair{budget.get(), "a money field"}}) {
    SCOPED_TRACE(what);
    CAssigner onto;
    onto.map = {{note->GetId(), target->GetId()}};
    const XVariant before = Read(to.get(), target);
    {
      CZTTransaction step(&model(), u"Paste");
      EXPECT_TRUE(model().CopyPersonFieldValues(to.get(), from.get(), &onto));
    }
    const XVariant after = Read(to.get(), target);
    EXPECT_EQ(after.Tag(), before.Tag());
    EXPECT_TRUE(after == before);
  }
}

TEST_F(FieldValuesTest, ANewPersonTakesTheEditedValuesAndLinksInTheSameStep) {
  XPtr<XChFieldDef> note = MakeField(u"Note", efsGeneral, 0), page = MakeField(u"Page", efsGeneral, 0x8);
  // A fresh value of every person field; only the edited ones reach the person.
  XPtr<CXFieldValVector> values(new CXFieldValVector(Project(), efoPerson));
  for (int i = 0; i < values->getCount(); ++i) {
    CXFieldVal* value = values->getAt(i);
    if (value->getFieldDef() == note.get()) value->setStr(u"On leave");
    if (value->getFieldDef() == page.get()) value->setLink(u"https://example.org");
  }
  XPtr<XChPerson> person;
  ASSERT_TRUE(model().NewPerson(first.get(), &person, values.get()));
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastStep(), u"New person");
  EXPECT_EQ(CString(Read(person.get(), note.get()).GetText()), u"On leave");
  CFieldValStyle link;
  ASSERT_TRUE(ValueOf(person.get(), page.get())->GetFieldValStyle(link));
  EXPECT_EQ(CString(link.value.GetText()), u"https://example.org");
  XPtr<XChPerson> bare;
  ASSERT_TRUE(model().NewPerson(second.get(), &bare, nullptr));
  EXPECT_TRUE(Read(bare.get(), note.get()).IsEmpty() || CString(Read(bare.get(), note.get()).GetText()).IsEmpty());
}

TEST_F(FieldValuesTest, TextTypedIntoAnEmptyLinkFieldSetsItsLink) {
  XPtr<XChFieldDef> link = MakeField(u"Web page", efsGeneral, 0x8);
  XPtr<XChPerson> person = NewPersonIn(first.get());
  ASSERT_TRUE(person);
  XVariant typed;
  typed.SetString(u"https://example.org/ann");
  ASSERT_TRUE(model().ChangePerson(person.get(), link->GetId(), &typed));
  EXPECT_EQ(LastStep(), u"Change person");
  CFieldValStyle stored;
  ASSERT_TRUE(ValueOf(person.get(), link.get())->GetFieldValStyle(stored));
  EXPECT_EQ(CString(stored.value.GetText()), u"https://example.org/ann");
  EXPECT_EQ(UndoCount(), 2);  // the new person and the change
  // A field with a link keeps it.
  typed.SetString(u"Ann's page");
  ASSERT_TRUE(model().ChangePerson(person.get(), link->GetId(), &typed));
  ASSERT_TRUE(ValueOf(person.get(), link.get())->GetFieldValStyle(stored));
  EXPECT_EQ(CString(stored.value.GetText()), u"https://example.org/ann");
}

}  // namespace

namespace {

class SortTest : public FieldValuesTest {
protected:
  void Name(XChPosition* box, const WCHAR* name, const WCHAR* title) {
    XPtr<XChPerson> person = NewPersonIn(box);
    for (auto [schema, text] : {std::pair{efsName, name}, {efsTitle, title}}) {
      XVariant value;
      value.SetString(text);
      ASSERT_TRUE(model().ChangeContents(value, ValueOf(person.get(), Field(schema).get()).get(), 6, 0));
    }
  }
  XPtr<XChFieldDef> Field(EFieldSchema schema) {
    XPtr<XIterator> fields;
    Project()->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (XPtr<XChFieldDef> field(item.get()); field && field->GetSchema() == schema) return field;
    return {};
  }
  CString FieldName(EFieldSchema schema) { return dynamic_cast<XObject*>(Field(schema).get())->GetName(); }
  std::vector<XChPosition*> Order() {
    std::vector<XChPosition*> order;
    XPtr<XIterator> children;
    manager->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) order.push_back(XPtr<XChPosition>(item.get()).get());
    return order;
  }
};

TEST_F(SortTest, MarkingALayoutItemShowsItsLabelWithoutAStep) {
  XPtr<vlxl6::ILSBoxLayout> layout;
  ASSERT_TRUE(Project()->CreateL6Layout(&layout));
  XPtr<XChFieldDef> name = Field(efsName), title = Field(efsTitle);
  layout->PlaceFieldDef(name.get(), nullptr);
  Project()->ClearUndoHistory(true, true);
  EXPECT_FALSE(model().MarkL6Item(layout.get(), title->GetId() + 1000));
  EXPECT_FALSE(model().MarkL6Item(layout.get(), -1));
  EXPECT_FALSE(model().MarkL6Item(nullptr, name->GetId()));
  const auto labelled = [&] {
    CCellWalk walk(layout.get());
    for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) {
      XPtr<XChFieldDef> field;
      if (item->GetItemType() != 0 || item->GetFieldDef(&field) < 0 || field.get() != name.get()) continue;
      XPtr<XProperty> read = ReadProperty(item, XP_L6_ITEM);
      return read && (dynamic_cast<CL6ItemStyle*>(read.get())->itemFlags & CL6ItemStyle::F_LABEL_SHOWN) != 0;
    }
    return false;
  };
  EXPECT_FALSE(labelled());
  ASSERT_TRUE(model().MarkL6Item(layout.get(), name->GetId()));
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_TRUE(labelled());
}

TEST_F(SortTest, ALinkLeadsToTheFirstMatchingBoxThatAWindowShows) {
  Name(first.get(), u"Cy", u"Lead");
  Name(second.get(), u"Al", u"Lead");
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  const LONG title = Field(efsTitle)->GetId(), name = Field(efsName)->GetId();
  struct Case {
    const char* what;
    CLinkTarget target;
    bool shown;
    XChPosition* box;
  };
  const Case cases[] = {
      {"no names, no criteria: the first box below the top", {}, true, top.get()},
      {"a title that two boxes show: the first in the tree", {u"", u"", {{title, u"Lead"}}}, true, first.get()},
      {"name and title", {u"", u"", {{title, u"Lead"}, {name, u"Al"}}}, true, second.get()},
      {"letter case counts", {u"", u"", {{name, u"al"}}}, true, nullptr},
      {"another chart's name", {u"No such chart", u"", {}}, true, nullptr},
      {"no window shows the chart", {}, false, nullptr},
  };
  for (const Case& test : cases) {
    document.shownCharts = test.shown ? std::vector<XChart*>{chart.get()} : std::vector<XChart*>{};
    document.shown = nullptr;
    EXPECT_EQ(model().GoToLinkTarget(&test.target), test.box != nullptr) << test.what;
    EXPECT_EQ(document.shown, test.box) << test.what;
  }
  EXPECT_FALSE(model().GoToLinkTarget(nullptr));
}

TEST_F(SortTest, AChartLinkFollowsItsQueryHereOrInTheProjectItNames) {
  Name(first.get(), u"A+B", u"Lead");
  Name(second.get(), u"Al", u"Lead");
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  document.shownCharts = {chart.get()};
  document.path = u"/charts/own.ztx";
  // The chart's name with its first character escaped.
  const CString chartName = dynamic_cast<XObject*>(chart.get())->GetName();
  ASSERT_FALSE(chartName.IsEmpty());
  ASSERT_LT(unsigned(chartName[0]), 0x80u);
  const char* hex = "0123456789ABCDEF";
  CString escapedChart(u"%");
  escapedChart += WCHAR(hex[chartName[0] >> 4]);
  escapedChart += WCHAR(hex[chartName[0] & 15]);
  escapedChart += chartName.Mid(1);
  const CString name = FieldName(efsName), title = FieldName(efsTitle);
  struct Case {
    const char* what;
    CString link;
    XChPosition* shown;
    std::vector<CString> opened;
  };
  const Case cases[] = {
      {"the scheme in capitals", u"  ZENTARA:?" + name + u"=Al ", second.get(), {}},
      {"only the scheme", u"Zentara:", nullptr, {}},
      {"no scheme", name + u"=Al", nullptr, {}},
      {"an escaped chart name; a plus stays a plus", u"Zentara:?chart=" + escapedChart + u"&" + name + u"=A+B", first.get(), {}},
      {"an escaped field value", u"Zentara:?" + name + u"=%41l", second.get(), {}},
      {"another chart's name", u"Zentara:?chart=No%20such&" + name + u"=Al", nullptr, {}},
      {"a name that is no field is dropped", u"Zentara:?Nothing=1&" + title + u"=Lead", first.get(), {}},
      {"two values for one field must both match", u"Zentara:?" + name + u"=Al&" + name + u"=A+B", nullptr, {}},
      {"the own file by its full path", u"Zentara:/CHARTS/Own.ztx?" + name + u"=Al", second.get(), {}},
      {"the own file by its bare name", u"Zentara:own.ztx?" + name + u"=Al", second.get(), {}},
      {"another file in the same folder", u"Zentara:other.ztx?" + name + u"=Al", nullptr, {u"/charts/other.ztx"}},
      {"another file by its full path", u"Zentara:/else/other.ztx?" + name + u"=Al", nullptr, {u"/else/other.ztx"}},
  };
  for (const Case& test : cases) {
    document.shown = nullptr;
    document.opened.clear();
    EXPECT_EQ(model().OpenChartLink(test.link), test.shown != nullptr) << test.what;
    EXPECT_EQ(document.shown, test.shown) << test.what;
    EXPECT_EQ(document.opened, test.opened) << test.what;
  }
  // The other project's model follows the query alone, so it never opens a file again.
  document.other = &model();
  document.shown = nullptr;
  document.opened.clear();
  EXPECT_TRUE(model().OpenChartLink(u"Zentara:other.ztx?" + name + u"=Al"));
  EXPECT_EQ(document.shown, second.get());
  EXPECT_EQ(document.opened.size(), 1u);
}

TEST_F(SortTest, KeysDecideInTurnAndADescendingKeyReversesOnlyItsOwnDecisions) {
  XPtr<XChPosition> third = Add(manager.get());
  Name(first.get(), u"Cy", u"B");
  Name(second.get(), u"Al", u"B");
  Name(third.get(), u"Bo", u"A");
  struct Case {
    const char* what;
    CSortInfo keys;
    std::vector<XChPosition*> order;
  };
  CSortInfo byName, byTitleThenName, byTitleDescending, missingFirst;
  byName.setStrInfo(0, FieldName(efsName), true);
  byTitleThenName.setStrInfo(0, FieldName(efsTitle), true);
  byTitleThenName.setStrInfo(1, FieldName(efsName), true);
  byTitleDescending.setStrInfo(0, FieldName(efsTitle), false);
  byTitleDescending.setStrInfo(1, FieldName(efsName), true);
  missingFirst.setStrInfo(0, u"No such field", true);
  missingFirst.setStrInfo(1, FieldName(efsName), false);
  const Case cases[] = {
      {"by name", byName, {second.get(), third.get(), first.get()}},
      {"by title, then name", byTitleThenName, {third.get(), second.get(), first.get()}},
      {"by title descending, then name", byTitleDescending, {second.get(), first.get(), third.get()}},
      {"a missing field ties, the next key decides", missingFirst, {first.get(), third.get(), second.get()}},
  };
  for (const Case& test : cases) {
    CXObjVector target;
    for (XChPosition* box : {first.get(), second.get(), third.get()}) target.Add(box);
    {
      CZTTransaction step(&model(), u"Sort");
      ASSERT_TRUE(model().SortBoxes(&target, &test.keys)) << test.what;
    }
    EXPECT_EQ(Order(), test.order) << test.what;
  }
  EXPECT_FALSE(model().SortBoxes(nullptr, &byName));
}

TEST_F(SortTest, ABoxWithoutTheKeysFieldSortsAfterEveryBoxWithItInEitherDirection) {
  Name(first.get(), u"Cy", u"B");
  Name(second.get(), u"Al", u"B");
  XPtr<XChPosition> group;
  ASSERT_TRUE(manager->CreateGroup(&group, false) && group);
  XPtr<XIterator> shown;
  group->EnumFields(&shown);
  ASSERT_TRUE(!shown || shown->GetSize() == 0) << "a grouping node shows no fields";
  for (const bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    CSortInfo byName;
    byName.setStrInfo(0, FieldName(efsName), ascending);
    XPtr<XSortBoxCompare> compare(new XSortBoxCompare(&byName));
    for (XChPosition* box : {first.get(), second.get()}) {
      EXPECT_LT(compare->Compare(box, group.get()), 0);
      EXPECT_GT(compare->Compare(group.get(), box), 0);
    }
    EXPECT_EQ(compare->Compare(group.get(), group.get()), 0);
    EXPECT_EQ(compare->Compare(second.get(), first.get()) < 0, ascending);
  }
}

}  // namespace
