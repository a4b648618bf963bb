// The chart view's services: the calls it queues behind waiting messages, the switch into
// master-page mode, the status text of a dragged rectangle, and the document's update hints.
#include "ChartWindowFixture.h"
#include "ZtCommon/MemMgr.h"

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

}  // namespace
}  // namespace chartwin
