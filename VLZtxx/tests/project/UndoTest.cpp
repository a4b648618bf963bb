// Undo and redo through the project: one step per outermost update, played both ways.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "charts/designs/CDesignItem.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/XChDrawing.h"

using namespace projectfakes;

namespace {

class UndoTest : public ::testing::Test {
protected:
  void Run(LONG code, LONG count) {
    XCommand command(code, nullptr, nullptr);
    command.value.SetTag5(count);
    project->ExecuteCommand(command);
  }
  LONG Steps(bool undo) {
    XPtr<XIterator> steps;
    if (!(undo ? project->EnumUndoSteps(&steps) : project->EnumRedoSteps(&steps))) return -1;
    return steps->GetSize();
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(UndoTest, NestedUpdatesFileOneStep) {
  XPtr<CWidget> a(Make(project, kWidgetClass, 1)), b(Make(project, kWidgetClass, 2));
  project->ClearUndoHistory(true, true);

  project->BeginUpdate(0, 0, true);
  project->BeginUpdate(0, 0, true);
  a->Set(10);
  EXPECT_EQ(project->CommitUpdate(), nullptr);  // the inner commit changes nothing
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  b->Set(20);
  project->SetStepTexts(u"Edit", u"two values", false);
  XUpdator* description = project->CommitUpdate();
  ASSERT_NE(description, nullptr);
  description->Clear();

  ASSERT_EQ(Steps(true), 1);
  XPtr<XIterator> steps;
  project->EnumUndoSteps(&steps);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(steps->GetNext(&first));
  auto* step = dynamic_cast<XChDoing*>(first.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(std::u16string(step->GetName()), u"Edit");

  Run(11, -1);  // the one step holds both changes
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(b->value, 0);
}

TEST_F(UndoTest, UndoRestoresValuesBeforeItDeletesWhatWasCreated) {
  project->BeginUpdate(0, 0, true);
  XPtr<CWidget> made(dynamic_cast<CWidget*>(project->Create(project->GetProjectObject(), kWidgetClass, 7, nullptr)));
  ASSERT_TRUE(made);
  made->Set(5);
  ASSERT_EQ(project->EndUpdate(0, false), 0);
  made->log.clear();

  Run(11, -1);
  EXPECT_FALSE(Find(project, kWidgetClass, 7));
  EXPECT_TRUE(made->IsDeleted());
  EXPECT_EQ(made->log, (std::vector<std::string>{"value 0"}));  // restored while still attached
  EXPECT_EQ(made->value, 0);
  EXPECT_EQ(Steps(true), 0);
  EXPECT_EQ(Steps(false), 1);

  Run(11, 1);  // redo replays forward: back in the project, then the value
  EXPECT_EQ(Find(project, kWidgetClass, 7).get(), made.get());
  EXPECT_FALSE(made->IsDeleted());
  EXPECT_EQ(made->value, 5);
  EXPECT_EQ(Steps(true), 1);
  EXPECT_EQ(Steps(false), 0);
}

TEST_F(UndoTest, UndoOfADeletionBringsTheSameObjectBack) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 3));
  widget->Set(4);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(widget.get());
  }
  EXPECT_FALSE(Find(project, kWidgetClass, 3));
  Run(11, -1);
  EXPECT_EQ(Find(project, kWidgetClass, 3).get(), widget.get());
  EXPECT_EQ(widget->value, 4);
  Run(11, 1);
  EXPECT_FALSE(Find(project, kWidgetClass, 3));
}

TEST_F(UndoTest, UndoCountsStopAtTheEndOfTheList) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->ClearUndoHistory(true, true);
  for (LONG value : {1, 2}) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(value);
  }
  Run(11, -3);
  EXPECT_EQ(widget->value, 0);
  EXPECT_EQ(Steps(true), 0);
  EXPECT_EQ(Steps(false), 2);
  Run(11, 1);  // the older step is at the front of the redo list
  EXPECT_EQ(widget->value, 1);
}

TEST_F(UndoTest, ChangesAfterAnUndoDropTheRedoList) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(1);
  }
  Run(11, -1);
  ASSERT_EQ(Steps(false), 1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(2);
  }
  EXPECT_EQ(Steps(false), 0);
}

TEST_F(UndoTest, UndoInsideAnUpdateFirstDropsItsUnfiledChanges) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->ClearUndoHistory(true, true);
  project->BeginUpdate(0, 0, true);
  widget->Set(9);
  Run(11, 0);  // plays the open step back and files nothing
  EXPECT_EQ(widget->value, 0);
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  // Observers hear nothing of the change that was taken back.
  EXPECT_FALSE(description->HasChanges());
  EXPECT_EQ(description->GetChangeFlags(kWidgetClass), 0u);
  description->Clear();
  EXPECT_EQ(Steps(true), 0);
}

TEST_F(UndoTest, WithoutUndoOrOutsideUndoableUpdatesTheListsEmpty) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  ASSERT_GT(Steps(true), 0);
  project->BeginUpdate(0, 0, false);
  widget->Set(1);
  project->EndUpdate(0, false);
  EXPECT_EQ(Steps(true), 0);

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(2);
  }
  ASSERT_EQ(Steps(true), 1);
  project->SetNotifyFlag(false);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(3);
  }
  EXPECT_EQ(Steps(true), 0);
  EXPECT_EQ(Steps(false), 0);
}

TEST_F(UndoTest, AnUpdateThatChangesNothingFilesNothing) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(1);
  }
  Run(11, -1);
  project->BeginUpdate(0, 0, true);
  XUpdator* description = project->CommitUpdate();
  EXPECT_FALSE(description->HasChanges());
  description->Clear();
  EXPECT_EQ(Steps(false), 1);  // the redo list stays
}

namespace {

// Undo and redo of real edits: values, definitions and deletions in a chart's tree.
class UndoEditsTest : public chartfixture::ChartBoxesTest {
protected:
  void Run(LONG code, LONG count) {
    XCommand command(code, nullptr, nullptr);
    command.value.SetTag5(count);
    project->ExecuteCommand(command);
  }
  void DeleteByCommand(vlx::XObj* target) {
    XCommand command(target);
    project->ExecuteCommand(command);
  }
  XPtr<vlx::CFieldDef> Field(DWORD schema) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    XPtr<vlx::CFieldDef> def(dynamic_cast<vlx::CFieldDef*>(made.get()));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->SetValueById(vlx::CFieldDef::kSchemaValue, &schema, 0);
    return def;
  }
  static vlx::CDataUnknown* ValueOf(XChPerson* person, vlx::CFieldDef* def) {
    XPtr<XChFieldVal> value;
    person->GetFieldVal(def->GetId(), &value);
    return dynamic_cast<vlx::CDataUnknown*>(value.get());
  }
  static XVariant Read(vlx::CDataUnknown* value) {
    XVariant read;
    value->CDataUnknown::GetValue(&read);
    return read;
  }
  static bool Bound(vlx::CPosition* box) {
    XPtr<XChOffice> office;
    return box->GetOffice(&office) && office;
  }
};

}  // namespace

TEST_F(UndoEditsTest, OneStepOfValuesSchemaAndKindPlaysBackBothWays) {
  auto box = Box(top);
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  ASSERT_TRUE(box->GetOffice(&office) && office->GetPerson(&person));
  auto pay = Field(efsMoney), share = Field(efsNumber), start = Field(efsGeneral);
  XPtr<XChDesignItem> keep;
  auto* shadow = dynamic_cast<vlx::CDesignItem*>(vlx::FindDesignItem(chart.get(), -1, -1, XP_BOX_SHADOW, keep));
  ASSERT_TRUE(shadow);
  project->ClearUndoHistory(true, true);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    // The odd name leaves the later values at unaligned places of the step's log.
    start->SetValueById(3, u"Day", 3);
    XVariant money, amount;
    money.SetMoney(LONGLONG{125000});
    amount.SetDouble(2.5);
    ValueOf(person.get(), pay.get())->CallSetValue(money);
    ValueOf(person.get(), share.get())->CallSetValue(amount);
    const DWORD date = efsDate;
    start->SetValueById(vlx::CFieldDef::kSchemaValue, &date, 0);
    const LONG lineShadow = XP_LINE_SHADOW;
    shadow->SetValueById(vlx::CDesignItem::kKindId, &lineShadow, 0);
  }
  Run(11, -1);
  EXPECT_TRUE(Read(ValueOf(person.get(), pay.get())).IsEmpty());
  EXPECT_TRUE(Read(ValueOf(person.get(), share.get())).IsEmpty());
  EXPECT_EQ(start->GetSchema(), efsGeneral);
  EXPECT_EQ(shadow->Kind(), XP_BOX_SHADOW);
  Run(11, 1);
  EXPECT_EQ(Read(ValueOf(person.get(), pay.get())).GetMoney(), 125000);
  EXPECT_EQ(Read(ValueOf(person.get(), share.get())).GetDouble(), 2.5);
  EXPECT_EQ(start->GetSchema(), efsDate);
  EXPECT_EQ(shadow->Kind(), XP_LINE_SHADOW);
}

TEST_F(UndoEditsTest, UndoneBoxDeletionBindsTheBoxToItsOfficeAgain) {
  auto boss = Box(top), aide = Box(boss.get());
  const std::u16string name = aide->GetName().GetString();
  project->ClearUndoHistory(true, true);
  DeleteByCommand(static_cast<XChPosition*>(aide.get()));
  ASSERT_FALSE(scenario->GetOffice(aide->GetKey(), nullptr));
  for (int round = 0; round < 2; ++round) {
    Run(11, -1);
    EXPECT_TRUE(Bound(aide.get()));
    EXPECT_TRUE(scenario->GetOffice(aide->GetKey(), nullptr));
    EXPECT_EQ(std::u16string(aide->GetName().GetString()), name);
    EXPECT_EQ(Walk(), (std::vector<LONG>{boss->GetKey(), aide->GetKey()}));
    Run(11, 1);
    EXPECT_FALSE(scenario->GetOffice(aide->GetKey(), nullptr));
  }
}

TEST_F(UndoEditsTest, UndoneChartOrScenarioDeletionBringsTheChartBackWhole) {
  auto boss = Box(top), aide = Box(boss.get());
  NewChart();  // the hierarchy keeps another chart
  const std::vector<LONG> boxes = Walk();
  const std::vector<LONG> subCharts = chart->SubChartIds(false);
  ASSERT_EQ(boxes, (std::vector<LONG>{boss->GetKey(), aide->GetKey()}));
  for (vlx::XObj* target : {static_cast<vlx::XObj*>(static_cast<XChart*>(chart.get())),
                            static_cast<vlx::XObj*>(scenarioIf.get())}) {
    project->ClearUndoHistory(true, true);
    DeleteByCommand(target);
    ASSERT_TRUE(chart->IsDeleted());
    Run(11, -1);
    EXPECT_FALSE(chart->IsDeleted());
    EXPECT_EQ(chart->SubChartIds(false), subCharts);
    EXPECT_EQ(Walk(), boxes);
    EXPECT_TRUE(Bound(boss.get()) && Bound(aide.get()));
  }
}

// The project's ordered lists: a deleted member comes back in its place, from every place.
TEST_F(UndoEditsTest, UndoneDeletionPutsAProjectListMemberBackInItsPlace) {
  struct List {
    const char* name;
    std::function<void(XProject*)> make;
    std::function<void(XProject*, XIterator**)> enumerate;
  };
  const List lists[] = {
      {"scenarios", [](XProject* p) { p->CreateScenario(nullptr, nullptr); },
       [](XProject* p, XIterator** out) { p->EnumScenarios(out); }},
      {"box designs", [](XProject* p) { p->CreateBoxDesign(nullptr, -1); },
       [](XProject* p, XIterator** out) { p->EnumBoxDesigns(out); }},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    const auto members = [&] {
      std::vector<vlx::XObj*> found;
      XPtr<XIterator> items;
      list.enumerate(project.get(), &items);
      for (XPtr<vlx::XObj> item; items && items->GetNext(&item) && item;) found.push_back(item.get());
      return found;
    };
    while (members().size() < 3) list.make(project.get());
    const std::vector<vlx::XObj*> order = members();
    const std::vector<XPtr<vlx::XObj>> held(order.begin(), order.end());
    for (size_t at = 0; at < order.size(); ++at) {
      DeleteByCommand(order[at]);
      std::vector<vlx::XObj*> without = order;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
      ASSERT_EQ(members(), without);
      Run(11, -1);
      EXPECT_EQ(members(), order) << "place " << at;
      Run(11, 1);
      EXPECT_EQ(members(), without) << "place " << at;
      Run(11, -1);
    }
  }
}

// A new box keeps its connectors as values until they are asked for: undoing and redoing its
// insert brings it back with all of them, asked for before the undo or not.
TEST_F(UndoEditsTest, AnInsertPlayedBackBothWaysLeavesTheBoxItsConnectors) {
  constexpr LONG kConnectors = 7;  // ids 0 to 6
  for (const bool askedBefore : {false, true}) {
    SCOPED_TRACE(askedBefore ? "asked before the undo" : "never asked");
    project->ClearUndoHistory(true, true);
    XPtr<XChPosition> inserted;
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      top->Insert(2, &inserted);
    }
    ASSERT_TRUE(inserted);
    std::vector<XPtr<XChConnector>> before(kConnectors);
    if (askedBefore)
      for (LONG id = 0; id < kConnectors; ++id) inserted->GetConnector(id, &before[id]);
    Run(11, -1);
    Run(11, 1);
    for (LONG id = 0; id < kConnectors; ++id) {
      XPtr<XChConnector> connector;
      EXPECT_TRUE(inserted->GetConnector(id, &connector) && connector) << "connector " << id;
      if (askedBefore) EXPECT_EQ(connector.get(), before[id].get()) << "connector " << id;
    }
  }
}
