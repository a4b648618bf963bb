// The Quick Chart panel's line layouts, its box manager's hooks, orientation, fonts and buffers,
// and the host's timer service.
#include <gtest/gtest.h>

#include <QImage>

#include "QuickChartHost.h"
#include "quickchart/QCBoxManager.h"
#include "quickchart/QChTimers.h"

using namespace UIQCPanel;

namespace {


using Manager = vlx::CScopedObj<CQCBoxManager>;

XPtr<IQChBox> Section(IQChBoxManager* manager, SIZE min, SIZE max) {
  XPtr<IQChBox> box(new IQChBox(manager));
  box->SetLimits({min.cx, min.cy}, {max.cx, max.cy});
  return box;
}

RECT Arranged(IQChLayout* layout, RECT r) {
  layout->Arrange(&r, 0);
  return r;
}

TEST(QuickChartLayout, SectionsStackInATallPanelAndStandSideBySideInAWideOne) {
  QuickChartHost host;
  Manager manager(&host);
  manager.SetHSpacing(4);
  manager.SetVSpacing(4);
  XPtr<IQChBox> add = Section(&manager, {265, 210}, {1000, 210});
  XPtr<IQChBox> move = Section(&manager, {265, 130}, {1000, 230});
  XPtr<IQChBox> edit = Section(&manager, {200, 90}, {1000, 90});
  for (IQChBox* section : {add.get(), move.get(), edit.get()}) manager.InsertItem(section, 99);

  // Tall: one column at the full width, two spacings between sections and one after the last.
  manager.SetOrientation(true);
  EXPECT_EQ(manager.GetLayoutFlags(), 0x5004u);
  EXPECT_EQ(Arranged(&manager, {0, 0, 300, 1000}), (RECT{0, 0, 300, 550}));
  EXPECT_EQ(RectOf(add), (RECT{0, 0, 300, 210}));
  EXPECT_EQ(RectOf(move), (RECT{0, 218, 300, 448}));
  EXPECT_EQ(RectOf(edit), (RECT{0, 456, 300, 546}));

  // Wide: one row, each section at its minimum width when that is also its maximum.
  for (IQChBox* section : {add.get(), move.get(), edit.get()}) {
    SIZE max, min;
    section->GetLimits(&max, &min);
    section->SetLimits({min.cx, 1000}, {min.cx, min.cy});
  }
  manager.SetOrientation(false);
  EXPECT_EQ(manager.GetLayoutFlags(), 0x5002u);
  EXPECT_EQ(Arranged(&manager, {0, 0, 1000, 300}), (RECT{0, 0, 742, 300}));
  EXPECT_EQ(RectOf(add), (RECT{0, 0, 265, 300}));
  EXPECT_EQ(RectOf(move), (RECT{269, 0, 534, 300}));
  EXPECT_EQ(RectOf(edit), (RECT{538, 0, 738, 300}));

  // Neither rows nor columns: nothing is placed.
  manager.SetLayoutFlags(0x5000);
  EXPECT_EQ(Arranged(&manager, {10, 20, 500, 500}), (RECT{10, 20, 10, 20}));
  EXPECT_EQ(RectOf(add), (RECT{0, 0, 265, 300}));
  manager.Destroy();
}

TEST(QuickChartLayout, TheManagersBuffersOnlyGrowAndItsBackgroundTilesTheTextureFlipped) {
  QImage texture(1, 4, QImage::Format_RGB32);
  const QRgb rows[4] = {qRgb(10, 0, 0), qRgb(20, 0, 0), qRgb(30, 0, 0), qRgb(40, 0, 0)};
  for (int y = 0; y < 4; ++y) texture.setPixel(0, y, rows[y]);
  QuickChartHost host;
  Manager manager(&host, texture);
  manager.SetStyle(QCS_VISIBLE);
  EXPECT_EQ(manager.BufferSize(), QSize(1, 1));
  const struct {
    RECT placed;
    QSize buffers;
  } sizes[] = {{{0, 0, 10, 12}, {10, 12}}, {{0, 0, 5, 5}, {10, 12}}, {{0, 0, 20, 3}, {20, 12}}};
  for (const auto& c : sizes) {
    RECT r = c.placed;
    manager.OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(manager.BufferSize(), c.buffers) << c.placed.right << " x " << c.placed.bottom;
  }
  // Rows 0 to 3, then the same rows upside down, then from the top again.
  RECT all{0, 0, 20, 12};
  manager.OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&all));
  const QImage& composed = manager.Compose(all);
  const int expected[] = {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3};
  for (int y = 0; y < 12; ++y) EXPECT_EQ(composed.pixel(7, y), rows[expected[y]]) << "row " << y;
  manager.Destroy();
}

TEST(QuickChartLayout, RowsWrapAndItemsKeepTheirOrderAndCaption) {
  QuickChartHost host;
  Manager manager(&host);
  XPtr<IQChLayout> layout(new IQChLayout(&manager));
  layout->SetLayoutFlags(QCL_ROWS);
  XPtr<IQChBox> a = Section(&manager, {40, 10}, {40, 10}), b = Section(&manager, {40, 10}, {40, 10}),
                c = Section(&manager, {40, 10}, {40, 10});
  layout->InsertItem(b, 0);
  layout->InsertItem(c, 5);
  layout->InsertItem(a, -1);
  EXPECT_EQ(layout->IndexOf(a), 0);
  EXPECT_EQ(layout->IndexOf(c), 2);
  XPtr<IQChCaption> caption(new IQChCaption(&manager));
  caption->SetHeight(20);
  caption->SetLimits({1, 1}, {2, 2});  // a caption's limits never bind
  layout->SetCaption(caption, false);
  RECT r{0, 0, 100, 100};
  layout->OnMessage(QCM_PLACE, QCP_FORCE, reinterpret_cast<LPARAM>(&r));
  RECT client;
  layout->GetClientRect(&client);
  EXPECT_EQ(client, (RECT{0, 20, 100, 100}));
  EXPECT_EQ(RectOf(caption), (RECT{0, 0, 100, 20}));
  // Two of 42 fit in 100, the third wraps to a line of its own.
  EXPECT_EQ(RectOf(a).top, RectOf(b).top);
  EXPECT_GT(RectOf(c).top, RectOf(a).top);
  EXPECT_EQ(RectOf(c).left, 0);
  EXPECT_TRUE(layout->RemoveItem(b));
  EXPECT_FALSE(layout->HasChild(b));
  EXPECT_EQ(layout->IndexOf(c), 1);
  layout->Destroy();
  manager.Destroy();
}

bool CountingHook(IQChBox*, UINT message, WPARAM, LPARAM, QChHookMessage* out) {
  out->message = 5000 + message;
  return message == QCM_ORIENTATION;
}

TEST(QuickChartLayout, HooksRunOncePerBoxAndMessageAndFontsAreInPixels) {
  struct Box : IQChBox {
    using IQChBox::IQChBox;
    std::vector<UINT> got;
    LRESULT OnMessage(UINT m, WPARAM w, LPARAM l) override {
      got.push_back(m);
      return IQChBox::OnMessage(m, w, l);
    }
  };
  QuickChartHost host;
  Manager manager(&host);
  XPtr<Box> sized(new Box(&manager)), every(new Box(&manager));
  manager.AddHook(QCM_ORIENTATION, sized, CountingHook);
  manager.AddHook(QCM_ORIENTATION, sized, CountingHook);
  manager.AddHook(IQChBoxManager::kEveryMessage, every, CountingHook);
  manager.SetOrientation(false);
  EXPECT_EQ(sized->got, (std::vector<UINT>{5000 + QCM_ORIENTATION}));
  manager.OnMessage(QCM_DOCOPENED, 0, 0);
  EXPECT_EQ(every->got, (std::vector<UINT>{5000 + QCM_ORIENTATION}));  // only the answered hook sends

  // Descriptions, the bare manager and the host's leave show their numbers.
  manager.OnMessage(QCM_DESCRIPTION, 7, 0);
  manager.OnMessage(QCM_HOSTLEFT, 0, 0);
  EXPECT_EQ(host.shown, (std::vector<int>{7, 0}));

  LOGFONTW verdana{};
  std::char_traits<char16_t>::copy(verdana.lfFaceName, u"Verdana", 8);
  verdana.lfHeight = 8;
  verdana.lfWeight = 600;
  const LONG id = manager.RegisterFont(verdana);
  EXPECT_EQ(manager.RegisterFont(verdana), id);
  ASSERT_NE(manager.GetFontDescription(id), nullptr);
  EXPECT_EQ(manager.GetFontDescription(id)->lfHeight, -11);
  verdana.lfHeight = 17;
  EXPECT_NE(manager.RegisterFont(verdana), id);
  manager.Destroy();
}

struct Counter {
  int calls = 0;
  int lastFor = 0;
};
bool CountTo(DWORD, void* data) {
  auto* c = static_cast<Counter*>(data);
  return ++c->calls < c->lastFor;
}

TEST(QuickChartLayout, TimersTickInIdOrderAndStopWhenNoCallbackIsLeft) {
  CQChTimers timers;
  Counter two{0, 2}, three{0, 3};
  EXPECT_FALSE(timers.Running());
  EXPECT_TRUE(timers.Add(CQChTimers::kFreshId, CountTo, &two));
  EXPECT_TRUE(timers.Has(-1));
  EXPECT_TRUE(timers.Add(CQChTimers::kFreshId, CountTo, &three));
  EXPECT_TRUE(timers.Has(-2));
  EXPECT_TRUE(timers.Running());
  EXPECT_TRUE(timers.Add(50001, CountTo, &three));
  EXPECT_FALSE(timers.Add(50001, CountTo, &two));
  timers.Remove(50001);
  timers.Tick();
  timers.Tick();
  EXPECT_FALSE(timers.Has(-1));
  EXPECT_TRUE(timers.Has(-2));
  timers.Tick();
  EXPECT_EQ(two.calls, 2);
  EXPECT_EQ(three.calls, 3);
  EXPECT_FALSE(timers.Running());
  EXPECT_EQ(timers.Ticks(), 3u);
}

}  // namespace
