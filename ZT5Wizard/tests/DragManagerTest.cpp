// The designer's drag coordinator between two windows side by side: when a drag starts, which
// window it is over, and whom the drop is told.
#include <QApplication>

#include "DesignerFixture.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/designer/DragManager.h"

namespace designer {
namespace {

// A participant with one draggable spot: a 20 x 20 square at (10, 10); it notes what it is told.
class CParticipant : public CWnd, public CDragIntrerface {
public:
  CParticipant(CDragManager* manager, vlx::XObj* item) : CDragIntrerface(manager), m_item(item) {}
  void onDragOver(int, int, vlx::XObj*, bool) override { ++overs; }
  void onDragLeave() override { ++leaves; }
  void drawDragItem(CDC*, vlx::XObj*, const CRect&) override {}
  bool hitTestDragItem(int x, int y, XPtr<vlx::XObj>& item, CRect& rect) override {
    rect = CRect(10, 10, 30, 30);
    if (!rect.PtInRect(CPoint(x, y))) return false;
    item = XPtr<vlx::XObj>(m_item);
    return true;
  }
  void onItemDraggedIn(vlx::XObj*) override { log += "in "; }
  void onDrop(vlx::XObj*, int, int, bool isSource) override { log += isSource ? "drop-own " : "drop "; }
  void onItemDraggedOut(vlx::XObj*) override { log += "out "; }
  int overs = 0, leaves = 0;
  std::string log;

private:
  vlx::XObj* m_item;
};

class DragManagerTest : public DesignerFixture {
protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    layout = MakeLayout(1, 1);
    field = Template(layout.get(), NewField(u"Name"));
    subBox = Template(layout.get(), -2);
    ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0));
  }
  void Make(vlx::XObj* item) {
    left = std::make_unique<CParticipant>(&manager, item);
    right = std::make_unique<CParticipant>(&manager, item);
    ASSERT_TRUE(left->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &host, 1));
    ASSERT_TRUE(right->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(200, 0, 350, 150), &host, 2));
    host.ShowWindow(SW_SHOW);
    QApplication::processEvents();
  }
  void TearDown() override {
    left.reset();
    right.reset();
    host.DestroyWindow();
  }
  // A press at the client point of the participant, then moves with the button held.
  void Press(CParticipant& at, CPoint point) {
    at.setPressPoint(point);
    at.forwardMouseMove(MK_LBUTTON, point.x, point.y);
  }

  XPtr<vlxl6::ILSBoxLayout> layout;
  XPtr<vlxl6::ILSItem> field, subBox;
  CWnd host;
  CDragManager manager;
  std::unique_ptr<CParticipant> left, right;
};

TEST_F(DragManagerTest, NothingToDragIsRefusedUntilTheButtonGoesUp) {
  Make(static_cast<vlx::XObj*>(field.get()));
  Press(*left, CPoint(100, 100));
  EXPECT_EQ(manager.state(), CDragManager::kRefused);
  left->forwardMouseMove(MK_LBUTTON, 110, 110);
  EXPECT_EQ(manager.state(), CDragManager::kRefused);
  left->forwardMouseMove(0, 110, 110);
  EXPECT_EQ(manager.state(), CDragManager::kIdle);
  EXPECT_EQ(left->overs, 0);
}

TEST_F(DragManagerTest, WhomTheDropIsTold) {
  struct Case {
    bool subBox;
    bool across;
    const char* left;
    const char* right;
  };
  for (const Case& c : {Case{false, false, "drop-own ", ""}, Case{false, true, "out ", "drop in "},
                        Case{true, true, "", "drop "}}) {
    Make(c.subBox ? static_cast<vlx::XObj*>(subBox.get()) : static_cast<vlx::XObj*>(field.get()));
    Press(*left, CPoint(15, 15));
    ASSERT_EQ(manager.state(), CDragManager::kDragging);
    // Over the right window (client 250 - 200 of the host) and released there.
    const CPoint to = c.across ? CPoint(260, 60) : CPoint(60, 60);
    left->forwardMouseMove(MK_LBUTTON, to.x, to.y);
    (c.across ? *right : *left).forwardMouseUp(c.across ? to.x - 200 : to.x, to.y);
    EXPECT_EQ(manager.state(), CDragManager::kIdle);
    EXPECT_EQ(left->log, c.left) << c.subBox << c.across;
    EXPECT_EQ(right->log, c.right) << c.subBox << c.across;
    if (c.across) EXPECT_EQ(left->leaves, 1);
  }
}

// While the item's picture still lies inside the window, a neighbour under the pointer does not
// take the drag.
TEST_F(DragManagerTest, TheTargetStaysWhileThePictureFits) {
  Make(static_cast<vlx::XObj*>(field.get()));
  Press(*left, CPoint(12, 12));  // the pointer 2 pixels into the 20-pixel square
  left->forwardMouseMove(MK_LBUTTON, 120, 60);
  EXPECT_EQ(manager.target(), left.get());
  left->forwardMouseMove(MK_LBUTTON, 210, 60);
  EXPECT_EQ(manager.target(), right.get());
  EXPECT_EQ(left->leaves, 1);
  right->forwardMouseUp(10, 60);
}

}  // namespace
}  // namespace designer
