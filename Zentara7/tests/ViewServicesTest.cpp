// The chart view's services: the calls it queues behind waiting messages, the switch into
// master-page mode, the status text of a dragged rectangle, the document's update hints, the
// template made from the current chart, the spell checker's corrections and the field-id lists of
// the format-fields helper.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ChartWindowFixture.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZtCommon/MemMgr.h"
#include "sheets/FormatFieldPropHelper.h"
#include "spelling/SpellItem.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

// A window that counts the calls queued for it.
class CCallCounter : public CWnd {
public:
  void Count(DWORD by) { calls += int(by); }
  int calls = 0;
};

TEST(DeferredCallTest, ACancelledCallIsNotMadeAndEveryRecordIsFreed) {
  CCallCounter window;
  MemMgr owner;
  BYTE pending = 1;
  for (bool cancel : {false, true}) {
    CDeferredCall* record = AllocateDeferredCall(owner);
    record->call = &CDeferredCall::Thunk<&CCallCounter::Count>;
    record->argument = 5;
    record->pending = &pending;
    pending = cancel ? 0 : 1;
    EXPECT_TRUE(DeliverDeferredCall(window, owner, record));
    EXPECT_EQ(owner.GetCount(), 0);
  }
  EXPECT_EQ(window.calls, 5);
  // A record the owner does not hold is never touched.
  CDeferredCall stranger;
  EXPECT_FALSE(DeliverDeferredCall(window, owner, &stranger));
  // Records still queued go with their owner (the leak check of the sanitizer watches).
  AllocateDeferredCall(owner);
  AllocateDeferredCall(owner);
  EXPECT_EQ(owner.GetCount(), 2);
}

TEST(DeferredCallTest, RemovingABlockLeavesTheOthers) {
  MemMgr owner;
  void* first = owner.Allocate(16);
  void* second = owner.Allocate(16);
  int unrelated = 0;
  owner.Remove(&unrelated);
  owner.Remove(first);
  EXPECT_FALSE(owner.Holds(first));
  EXPECT_TRUE(owner.Holds(second));
}

TEST(RectTextTest, LinesShowTheirEndsAndRectanglesTheirCornerAndSize) {
  struct Case {
    double left, top, right, bottom;
    bool line;
    const char* text;
  };
  const Case cases[] = {
      {3, 5, 1, 2, false, "1.00, 2.00   (2.00 x 3.00)"},
      {-1, 2, 4, -3, true, "(0.00, 2.00) - (4.00, 0.00)"},
      {0.5, 0.25, 2.13, 1, false, "0.50, 0.25   (1.63 x 0.75)"},
  };
  for (const Case& test : cases)
    EXPECT_EQ(ToUtf8(CZentaraView::FormatRectText(test.left, test.top, test.right, test.bottom, test.line).str()),
              test.text);
}

TEST_F(ChartWindowTest, MasterPageModeSwitchedOnTwiceRebuildsOnce) {
  CZentaraView* view = Open();
  const int built = view->GetZTChart()->GetChartInstance();
  view->SetMasterPageMode(true);
  EXPECT_TRUE(view->GetMasterPageMode());
  EXPECT_EQ(view->GetZTChart()->GetChartInstance(), built + 1);
  view->SetMasterPageMode(true);
  EXPECT_EQ(view->GetZTChart()->GetChartInstance(), built + 1);
  view->SetMasterPageMode(false);
  EXPECT_FALSE(view->GetMasterPageMode());
  EXPECT_EQ(view->GetZTChart()->GetChartInstance(), built + 2);
}

TEST_F(ChartWindowTest, TheOpenedHintMakesTheFirstBoxActive) {
  CZentaraView* view = Open();
  document->UpdateAllViews(nullptr, 0x977, nullptr);
  ASSERT_TRUE(view->GetSelection()->GetActiveElement());
  EXPECT_EQ(view->GetSelection()->GetActiveElement(), Boxes(view).front());
}

TEST_F(ChartWindowTest, ACallQueuedForTheToolWaitsForTheMessagesBeforeIt) {
  CZentaraView* view = Open();
  view->PostMessage(UM_SETTOOL, CZentaraView::ektPan, 1);
  view->PostToolCall(1);
  EXPECT_EQ(view->GetMemMgr().GetCount(), 1);
  Pump();
  EXPECT_EQ(view->GetToolKind(), CZentaraView::ektPan);
  EXPECT_EQ(view->GetMemMgr().GetCount(), 0);
}

TEST(FieldIdListTest, AnIdIsListedOnceInTheOrderFirstAdded) {
  CFDIDArray ids;
  EXPECT_TRUE(ids.AddUnique(7));
  EXPECT_TRUE(ids.AddUnique(3));
  EXPECT_FALSE(ids.AddUnique(7));
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_EQ(ids[0], 7u);
  EXPECT_EQ(ids[1], 3u);
}

TEST_F(ChartWindowTest, AfterARefreshTheViewShowsItsSubChartAgainOrTheProjectsCurrentOne) {
  CZentaraView* view = Open();
  view->SetActiveElement(Boxes(view).front(), true, false, false);
  document->UpdateAllViews(nullptr, CZentaraView::kHintRememberChart, nullptr);
  EXPECT_TRUE(view->GetSelection()->IsEmpty());
  document->UpdateAllViews(nullptr, CZentaraView::kHintShowRememberedChart, nullptr);
  EXPECT_EQ(view->GetXSubChart(), subChart.get());
  EXPECT_FALSE(Boxes(view).empty());

  // Two sub-charts below managers in separate branches; the refresh takes the second away.
  std::vector<CZTBox*> managers;
  const auto inBranchOf = [](CZTBox* box, CZTBox* manager) {
    for (CZTBox* up = box; up; up = up->GetParentBox(false))
      if (up == manager) return true;
    return false;
  };
  for (CZTBox* box : Boxes(view))
    if (managers.size() < 2 && box->GetParentBox(false) && box->GetFirstChild(false) &&
        std::none_of(managers.begin(), managers.end(), [&](CZTBox* chosen) { return inBranchOf(box, chosen); }))
      managers.push_back(box);
  ASSERT_EQ(managers.size(), 2u);
  XPtr<XChPosition> kept(managers[0]->GetXPosition()), taken(managers[1]->GetXPosition());
  XChSubChart* first = document->GetModel().InsertSubChartBreak(kept.get(), false, nullptr, 0);
  XChSubChart* second = document->GetModel().InsertSubChartBreak(taken.get(), false, nullptr, 0);
  ASSERT_TRUE(first && second);
  CZentaraView* shown = Open(second);
  ASSERT_EQ(shown->GetXSubChart(), second);
  document->UpdateAllViews(nullptr, CZentaraView::kHintRememberChart, nullptr);
  ASSERT_TRUE(document->GetModel().Undo());
  shown->Init(first, nullptr, nullptr);
  document->UpdateAllViews(nullptr, CZentaraView::kHintShowRememberedChart, nullptr);
  XPtr<XChSubChart> current;
  ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&current));
  EXPECT_NE(current.get(), first);
  EXPECT_EQ(shown->GetXSubChart(), current.get());
}

TEST_F(ChartWindowTest, DiscardingChangesShowsTheReloadedChart) {
  CZentaraView* view = Open();
  const bool symbols = document->GetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS);
  ASSERT_TRUE(document->GetModel().SetShowSymbols(!symbols));
  XProject* before = document->GetXProject();
  // The fixture's sub-chart belongs to the project that the reload lets go.
  subChart.Release();
  doctest::DocumentTest::Run(*document, CZentaraDoc::ID_DISCARD_CHANGES);
  XProject* reloaded = document->GetXProject();
  ASSERT_TRUE(reloaded);
  EXPECT_NE(reloaded, before);
  XPtr<XChSubChart> current;
  ASSERT_TRUE(reloaded->GetFirstSubChart(&current));
  EXPECT_EQ(view->GetXSubChart(), current.get());
  EXPECT_FALSE(Boxes(view).empty());
}

TEST_F(ChartWindowTest, ATrackersRectangleShowsInChartUnitsWhileAToolIsCurrent) {
  CZentaraView* view = Open();
  const CRect dragged(10, 20, 110, 70);
  CDRect inChart(10, 20, 110, 70);
  view->DPtoABS(inChart);
  view->ShowTrackerRect(&dragged, false);
  EXPECT_EQ(frame.panes[IStatusPanes::kCountPane],
            ToUtf8(CZentaraView::FormatRectText(inChart.left, inChart.top, inChart.right, inChart.bottom, false).str()));
  frame.panes.clear();
  view->ShowTrackerRect(nullptr, true);
  EXPECT_TRUE(frame.panes.empty());
}

TEST_F(ChartWindowTest, ASpellingCorrectionIsOneStepAndTheOperatingModeIsRestored) {
  CZentaraView* view = Open();
  XProject* project = document->GetXProject();
  XChField* field = Boxes(view).front()->GetFirstField()->GetXField();
  ASSERT_TRUE(field);
  const int steps = UndoCount(project);
  view->ReplaceSpellText(field, u"Corrected", nullptr);
  EXPECT_EQ(FieldText(field), u"Corrected");
  EXPECT_EQ(UndoCount(project), steps + 1);
  EXPECT_EQ(LastStep(project), u"Replace text on spelling");
  // A text of the second title pass is written in master-page mode, then the mode is as before.
  CSpellItem item;
  item.kind = CSpellItem::kSecondTitlePass;
  view->ReplaceSpellText(field, u"Again", &item);
  EXPECT_EQ(project->GetMode(), 0);
  EXPECT_EQ(UndoCount(project), steps + 2);
  // Nothing without an object.
  view->ReplaceSpellText(nullptr, u"Lost", nullptr);
  EXPECT_EQ(UndoCount(project), steps + 2);
}

TEST_F(ChartWindowTest, TheCurrentChartTemplateHoldsTheSelectionAndGoesToTheUsersDataFolder) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("zt-template-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  CZentaraView* view = Open();
  const std::string path = ToUtf8(CZentaraDoc::CurrentChartTemplatePath().str());
  EXPECT_FALSE(view->SaveCurrentAsTemplate());
  EXPECT_FALSE(std::filesystem::exists(path));
  CZTElementList two(false);
  for (size_t i = 0; i < 2; ++i) two.AddTail(Boxes(view)[i]);
  view->SelectElements(two, true);
  EXPECT_TRUE(view->SaveCurrentAsTemplate());
  CNullHost host;
  XPtr<XProject> written;
  ASSERT_EQ(XOpenProjectFile(&written, &host, FromUtf8(path).GetString(), eflAny, ettNone), 0);
  XPtr<XChSubChart> shown;
  ASSERT_TRUE(written->GetFirstSubChart(&shown) && shown);
  int boxes = 0;
  shown->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &boxes, true, false);
  EXPECT_EQ(boxes, 2);
  if (before) ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace chartwin
