// Undo and redo through the project: one step per outermost update, played both ways.
#include <gtest/gtest.h>

#include "ProjectFakes.h"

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
