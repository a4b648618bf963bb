// The update cycle: what a commit hands to observers, failures rolled back, the closed project,
// and downloads that finish on another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "orgdata/formulas/XTypeChangeHook.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

class UpdateCycleTest : public ::testing::Test {
protected:
  void Empty() { project->ExecuteCommand(XCommand(kEmptyCode, nullptr, nullptr)); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

// A finished download; its completion notes the thread it ran on and whether the queue was free.
class CPicture : public vlx::XPendingItem, public vlx::CObj {
public:
  CPicture(vlx::CProject* project, bool queuesAnother) : m_project(project), m_queuesAnother(queuesAnother) {}
  void CompletePending() override {
    thread = std::this_thread::get_id();
    ++completions;
    if (!m_queuesAnother) return;
    // Another thread can queue while this runs: the queue's lock is not held.
    XPtr<CPicture> next(new CPicture(m_project, false));
    auto queued = std::async(std::launch::async, [&] { m_project->QueuePending(next); });
    queueFree = queued.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  }

  std::thread::id thread;
  int completions = 0;
  bool queueFree = false;

private:
  vlx::CProject* m_project;
  bool m_queuesAnother;
};

}  // namespace

TEST_F(UpdateCycleTest, ObserversReceiveWhatTheCommitChanged) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->BeginUpdate(42, 0, true);
  widget->Set(3);
  XDataUnknown* profile = project->Create(project->GetProjectObject(), kProfileClass, 0, nullptr);
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  EXPECT_TRUE(description->HasChanges());
  EXPECT_EQ(description->GetProject(), static_cast<XProject*>(project.get()));
  EXPECT_EQ(description->GetSource(), 42);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XDataUnknown*>(widget.get())), kValueChanged);
  EXPECT_EQ(description->GetChangeFlags(kWidgetClass), kValueChanged);
  EXPECT_EQ(description->GetChangeFlags(kProfileClass), 1u);
  XPtr<XIterator> created;
  ASSERT_TRUE(description->EnumChanged(1, kProfileClass, &created));
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(created->GetNext(&first));
  EXPECT_EQ(first.get(), static_cast<vlx::XObj*>(profile));
  EXPECT_FALSE(description->EnumChanged(0x4000, -8, &created));  // nothing of that class recorded
  EXPECT_FALSE(created);
  ASSERT_TRUE(description->EnumChanged(1, -38, &created));  // connectors are tracked for deletion only
  EXPECT_EQ(created->GetSize(), 0);

  // Until the description is cleared the project is closed for commands.
  Empty();
  EXPECT_EQ(project->GetResult(), -4);
  description->Clear();
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_EQ(description->GetChangeFlags(kWidgetClass), 0u);
  Empty();
  EXPECT_EQ(project->GetResult(), 0);
}

TEST_F(UpdateCycleTest, DeletedObjectsStayAliveUntilTheDescriptionIsCleared) {
  bool gone = false;
  struct CWatched : CWidget {
    CWatched(vlx::CDataUnknown* owner, bool* gone) : CWidget(owner, 9, kProfileClass), m_gone(gone) {}
    ~CWatched() override { *m_gone = true; }
    bool* m_gone;
  };
  {
    XPtr<CWatched> made(new CWatched(project, &gone));
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->NotifyCreated(made.get());
  }
  project->ClearUndoHistory(true, true);  // no undo step keeps it either
  project->BeginUpdate(0, 0, false);
  project->Delete(Find(project, kProfileClass, 9).get());
  XUpdator* description = project->CommitUpdate();
  ASSERT_TRUE(description);
  EXPECT_FALSE(gone);
  XPtr<XIterator> deleted;
  ASSERT_TRUE(description->EnumChanged(2, kProfileClass, &deleted));
  EXPECT_EQ(deleted->GetSize(), 1);
  deleted.Release();
  description->Clear();
  EXPECT_TRUE(gone);
}

TEST_F(UpdateCycleTest, FailuresRollBackAndLeaveAnEmptyDescription) {
  struct Case {
    LONG result;
    bool rolledBack;
  };
  for (const Case c : {Case{kRollbackResult, true}, Case{12, true}, Case{5, false}, Case{-4, false}}) {
    XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
    widget->Set(1);
    project->ClearUndoHistory(true, true);
    project->BeginUpdate(0, 0, true);
    widget->Set(2);
    project->SetResult(c.result, false);
    XUpdator* description = project->CommitUpdate();
    ASSERT_TRUE(description);
    EXPECT_EQ(widget->value, c.rolledBack ? 1 : 2) << c.result;
    EXPECT_EQ(description->HasChanges(), !c.rolledBack) << c.result;
    EXPECT_EQ(description->GetChangeFlags(kWidgetClass), c.rolledBack ? 0u : kValueChanged) << c.result;
    EXPECT_EQ(project->GetResult(), c.result);
    EXPECT_EQ(project->EnumUndoSteps(nullptr), !c.rolledBack) << c.result;
    description->Clear();
    EXPECT_EQ(project->GetResult(), 0);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(widget.get());
  }
}

TEST_F(UpdateCycleTest, EndUpdateReportsTheResultAndReopens) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->BeginUpdate(0, 0, true);
  widget->Set(8);
  EXPECT_EQ(project->EndUpdate(12, false), 12);
  EXPECT_EQ(widget->value, 0);
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_FALSE(project->GetUpdateCycle().IsClosed());
}

TEST_F(UpdateCycleTest, NestedHintsAndSources) {
  struct Case {
    LONG outer, inner, expected;
  };
  for (const Case c : {Case{5, 3, 3}, Case{0, 4, 4}, Case{4, 0, 4}}) {
    project->BeginUpdate(0, c.outer, true);
    project->BeginUpdate(7, c.inner, true);
    project->CommitUpdate();
    XUpdator* description = project->CommitUpdate();
    EXPECT_EQ(description->GetHint(), c.expected);
    EXPECT_EQ(description->GetSource(), 7);  // taken while the outer one gave none
    description->Clear();
  }
  project->BeginUpdate(0, 5, true);
  project->SetUpdateHint(0, true);
  XUpdator* description = project->CommitUpdate();
  EXPECT_EQ(description->GetHint(), 0);
  description->Clear();
}

TEST_F(UpdateCycleTest, CommitWithoutAnOpenUpdateIsRefused) {
  EXPECT_EQ(project->CommitUpdate(), nullptr);
  EXPECT_EQ(project->GetUpdateLevel(), 0);
}

TEST_F(UpdateCycleTest, UndoAnnouncesWhatItRestoredAndRecordsNothing) {
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    widget->Set(6);
  }
  project->BeginUpdate(0, 0, true);
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_FALSE(project->IsRecording());
  XUpdator* description = project->CommitUpdate();
  EXPECT_TRUE(description->HasChanges());
  EXPECT_EQ(description->GetChangeFlags(kWidgetClass), kValueChanged);
  description->Clear();
  XPtr<XIterator> redo;
  ASSERT_TRUE(project->EnumRedoSteps(&redo));
  EXPECT_EQ(redo->GetSize(), 1);  // the undo itself filed no step
}

TEST_F(UpdateCycleTest, TypeChangesKeepTheFirstOldValue) {
  XPtr<CWidget> fieldDef(Make(project, kWidgetClass, 1));
  project->BeginUpdate(0, 0, true);
  XVariant first, second;
  first.SetTag5(1);
  second.SetString(u"x");
  project->OnVariantChanged(fieldDef.get(), first, false);
  project->OnVariantChanged(fieldDef.get(), second, true);
  XUpdator* description = project->CommitUpdate();
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  ASSERT_TRUE(description->GetTypeChanges(changes));
  ASSERT_EQ(changes.size(), 1u);
  vlx::CTypeChange* change = changes.begin()->second;
  EXPECT_TRUE(change->IsRemoved());
  XVariant old;
  ASSERT_TRUE(change->GetChangeValue(old));
  EXPECT_EQ(old.GetLong(), 1);
  description->Clear();
  changes.clear();
  EXPECT_FALSE(description->GetTypeChanges(changes));
}

TEST_F(UpdateCycleTest, DownloadQueuedFromAnotherThreadIsProcessedByTheNextCommit) {
  XPtr<CPicture> picture(new CPicture(project, true));
  std::thread([&] { project->QueuePending(picture); }).join();
  EXPECT_TRUE(project->HasPendingItems());

  Empty();
  EXPECT_EQ(picture->completions, 1);
  EXPECT_EQ(picture->thread, std::this_thread::get_id());
  EXPECT_TRUE(picture->queueFree);
  // What was queued meanwhile waits for the commit after.
  EXPECT_TRUE(project->HasPendingItems());
  Empty();
  EXPECT_EQ(picture->completions, 1);
  EXPECT_FALSE(project->HasPendingItems());
}

TEST_F(UpdateCycleTest, AChartCreatedAndDeletedInOneUpdateLeavesNoTrace) {
  CWidget kept(project, 1, -42), passing(project, 2, -42);
  kept.AddRef();
  passing.AddRef();
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->BeginUpdate(0, 0, true);
  widget->Set(1);  // a recorded change, so the update has something to announce
  vlx::CUpdateInfo& info = project->GetUpdateCycle().Info();
  info.AddObjectFlags(&kept, 0x100);
  info.AddDeleted(&kept);
  info.AddCreated(&passing);
  info.AddDeleted(&passing);
  XUpdator* description = project->CommitUpdate();
  EXPECT_EQ(description->GetObjectFlags(static_cast<XDataUnknown*>(&kept)), 2u);
  EXPECT_EQ(description->GetObjectFlags(static_cast<XDataUnknown*>(&passing)), 0u);
  EXPECT_EQ(description->GetChangeFlags(-42), 2u);  // the changed-then-deleted chart only
  XPtr<XIterator> deleted;
  ASSERT_TRUE(description->EnumChanged(2, -42, &deleted));
  EXPECT_EQ(deleted->GetSize(), 1);
  deleted.Release();
  description->Clear();
}

TEST_F(UpdateCycleTest, TheChartClassMaskIsReplacedByWhatTheChartsReport) {
  CWidget passing(project, 2, -42);
  passing.AddRef();
  XPtr<CWidget> widget(Make(project, kWidgetClass, 1));
  project->BeginUpdate(0, 0, true);
  widget->Set(1);
  vlx::CUpdateInfo& info = project->GetUpdateCycle().Info();
  info.AddCreated(&passing);
  info.AddDeleted(&passing);
  XUpdator* description = project->CommitUpdate();
  EXPECT_EQ(description->GetChangeFlags(-42), 0u);
  description->Clear();
}

TEST_F(UpdateCycleTest, TypeChangesReachTheObjectsHoldingExpressionsUnlessAStepPlays) {
  // A field definition whose value is its type: it reports each change with the type before it.
  struct CTypedField : CWidget {
    using CWidget::CWidget;
    LONG SetValueById(LONG valueId, const void* data, LONG length) override {
      XVariant before;
      before.SetTag5(value);
      const LONG answer = CWidget::SetValueById(valueId, data, length);
      m_pFactory->OnVariantChanged(this, before, false);
      return answer;
    }
  };
  struct CFormulaHolder : CWidget, vlx::XTypeChangeHook {
    using CWidget::CWidget;
    void ApplyTypeChanges(const vlx::CTypeChangeMap& changes) override { calls += static_cast<int>(changes.size()); }
    int calls = 0;
  };
  XPtr<CTypedField> field(new CTypedField(project, 1, kWidgetClass));
  XPtr<CFormulaHolder> holder(new CFormulaHolder(project, 2, kWidgetClass));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->NotifyCreated(field.get());
    project->NotifyCreated(holder.get());
  }
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    field->Set(5);
  }
  EXPECT_EQ(holder->calls, 1);

  project->BeginUpdate(0, 0, true);
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_EQ(field->value, 0);
  EXPECT_EQ(holder->calls, 1);  // recorded while the step played, not handed on
  XUpdator* description = project->CommitUpdate();
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  EXPECT_TRUE(description->GetTypeChanges(changes));
  description->Clear();
}
