#pragma once
// A chart window with a tool chosen by its command and used with the mouse: the empty places of
// the chart, the cursor the tool shows there, the free objects and undo steps it leaves.
#include <QTest>
#include <optional>
#include <string>

#include "ChartWindowFixture.h"
#include "MouseGestures.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "platform/ui/Cursor.h"

namespace chartwin {

class ToolTest : public ChartWindowTest {
protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    view = Open();
    ASSERT_TRUE(view->GetViewport().GetController());
  }

  QWidget* Window() const { return view->GetSafeHwnd(); }
  CZTController* Tool() const { return view->GetViewport().GetController(); }
  int Kind() const { return view->GetToolKind(); }
  void Choose(UINT command) {
    Run(view, command);
    Pump();
  }
  // The chart's device rectangle without its margins.
  CRect ChartArea() const {
    CRect area;
    EXPECT_TRUE(Tool()->GetChartRect(area, false, false));
    return area;
  }
  // A point of the chart, inside the window, where nothing is hit, with room of the size to its
  // right and below; none when the chart has no such place.
  std::optional<QPoint> EmptyPlace(int room = 0) const {
    CRect area;
    area.IntersectRect(ChartArea(), view->GetClientRect());
    // Nothing hit at any point of a grid over the room, 4 pixels apart.
    const auto free = [&](int x, int y) {
      for (int dy = 0; dy <= room; dy += 4)
        for (int dx = 0; dx <= room; dx += 4) {
          CHitTestInfo hit;
          if (Tool()->HitTest(CPoint(x + dx, y + dy), hit)) return false;
        }
      return true;
    };
    for (int y = area.top + 4; y + room < area.bottom - 4; y += room / 2 + 8)
      for (int x = area.left + 4; x + room < area.right - 4; x += room / 2 + 8)
        if (free(x, y)) return QPoint(x, y);
    return std::nullopt;
  }
  // The cursor the view shows with the mouse at the point.
  HCURSOR CursorAt(QPoint at) {
    QTest::mouseMove(Window(), at);
    MoveWith(Window(), at, Qt::NoButton, Qt::NoModifier);
    Pump();
    view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(1, WM_MOUSEMOVE));
    return ::GetCursor();
  }
  int FreeObjects() const { return view->GetZTChart()->GetFreeObjList().GetCount(); }
  // The free object the model made last; null when there is none.
  CZTFreeObj* LastMade() const {
    vlx::XObj* object = document->GetModel().GetLastInsertedObject();
    return object ? dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(object, true)) : nullptr;
  }
  // The Undo command's text, "&Undo <step>\tCtrl+Z".
  std::string UndoText() {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33092, u"&Undo");
    CState state;
    state.m_nID = 33092;
    state.m_pMenu = &menu;
    view->OnCmdMsg(33092, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return ToUtf8(state.text.str());
  }
  static std::string UndoOf(const char* step) { return std::string("&Undo ") + step + "\tCtrl+Z"; }
  int Steps() { return UndoCount(document->GetXProject()); }
  // Inches as the view's pixels, the way the tools round them.
  CDSize Pixels(double cx, double cy) const {
    CDSize size(cx, cy);
    view->ABStoDP(size);
    return size;
  }

  CZentaraView* view = nullptr;
};

}  // namespace chartwin
