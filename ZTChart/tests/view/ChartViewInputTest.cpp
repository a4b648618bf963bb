// What clicks and the cursor's tool tips do in a shown chart: the sub-chart symbol shows the
// sub-chart below, a free object's link opens only with Ctrl and a failed one says so, and tool tips show
// on one line and show over the element under the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ViewFixture.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/text/LinkOpener.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XData.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

// Records the links it is asked to open; answers as told.
class CLinkView : public CTestView {
public:
  int OpenLink(const CString& target) override {
    opened.push_back(target);
    return answer;
  }
  std::vector<CString> opened;
  int answer = 1;
};

class ChartViewInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    boss = project.Add(project.root);
    leaf = project.Add(boss);
    project.made.chart->SetMultiSubCharts(true);
    ASSERT_TRUE(leaf->CreateSubChart(&below, true) && below);
  }
  void Open() {
    ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 800, 600)));
    view.Init(project.subChart.get(), nullptr, nullptr);
    view.DoActualSize();
    QApplication::processEvents();
  }
  CZTBox* Box(XChPosition* position) { return dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(position, 7)); }
  CPoint Device(CDRect rect) {
    view.ABStoDP(rect);
    return CPoint(LONG(rect.CenterPoint().x), LONG(rect.CenterPoint().y));
  }
  CViewProject project;
  XChPosition* boss = nullptr;
  XChPosition* leaf = nullptr;
  XPtr<XChSubChart> below;
  CLinkView view;
};

TEST_F(ChartViewInputTest, TheSubChartSymbolShowsTheSubChartBelowAndNamesIt) {
  Open();
  const CPoint symbol = Device(Box(leaf)->GetDrillRect(false, nullptr));
  CString tip;
  EXPECT_EQ(view.GetToolTip(symbol, tip), 2);
  EXPECT_EQ(tip, dynamic_cast<XObject*>(below.get())->GetName());
  EXPECT_EQ(view.DoLButtonDown(0, symbol), 0);
  EXPECT_EQ(view.GetXSubChart(), below.get());
}

TEST_F(ChartViewInputTest, AFreeObjectsLinkOpensOnlyWithCtrlAndAFailureSaysSo) {
  XPtr<XChDrawing> drawing = AddFreeText(project.made, {3.0, 3.0, 4.5, 3.6}, u"Our\r\nsite", u"https://example.org/");
  XChDrawing* linked = drawing.get();
  ASSERT_TRUE(linked);
  Open();
  CZTElement* element = view.GetZTChart()->Find(linked, true);
  ASSERT_TRUE(element);
  const CPoint at = Device(element->GetDrawRect());
  std::vector<CString> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text);
    return IDOK;
  });
  struct Click {
    UINT flags;
    int answer;
    size_t opened, shown;
    bool selected;
  };
  for (const Click& click : {Click{0, 1, 0, 0, true}, Click{MK_CONTROL, 1, 1, 0, true}, Click{MK_CONTROL, 0, 2, 1, true}}) {
    view.answer = click.answer;
    view.DoLButtonDown(click.flags, at);
    EXPECT_EQ(view.opened.size(), click.opened) << click.flags;
    EXPECT_EQ(shown.size(), click.shown) << click.flags;
    EXPECT_EQ(view.GetSelection()->IsSelect(element), click.selected) << click.flags;
  }
  EXPECT_EQ(view.opened.front(), u"https://example.org/");
  EXPECT_EQ(shown.front(), u"Unable to open link.");
  // The tool tip: the link's title on one line.
  CString tip;
  EXPECT_EQ(view.GetToolTip(at, tip), 1);
  EXPECT_EQ(tip, u"Our site (CTRL + click to follow link)");
}

// The mouse over a symbol shows its cursor, over nothing the arrow; a free object's link asks
// for Ctrl first.
// A link to a local file asks first and opens on Yes; a program is never offered.
TEST_F(ChartViewInputTest, ALocalFileLinkOpensWhenTheUserSaysYes) {
  class CDesktop : public IDesktopOpener {
  public:
    bool Open(const std::string& target) override { return opened.push_back(target), true; }
    std::vector<std::string> opened;
  } desktop;
  CXdgOpener::SetSystem(&desktop);
  const fs::path folder = fs::temp_directory_path() / ("zt-link-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path notes = folder / "notes.txt", program = folder / "run.sh";
  std::ofstream(notes) << "notes";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  Open();
  struct Case {
    const char* what;
    fs::path file;
    int answer;
    int result;
    size_t asked, opened;
  } const cases[] = {
      {"yes opens it", notes, IDYES, 1, 1, 1},
      {"no keeps it closed, and is no failure", notes, IDNO, 1, 1, 0},
      {"a program is not offered", program, IDYES, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<CString> asked;
    CMessageBoxScript script([&](const MessageBoxRequest& request) { return asked.push_back(request.text), c.answer; });
    desktop.opened.clear();
    EXPECT_EQ(view.CTestView::OpenLink(FromUtf8(c.file.string())), c.result) << c.what;
    ASSERT_EQ(asked.size(), c.asked) << c.what;
    if (c.asked) EXPECT_NE(asked[0].Find(FromUtf8(c.file.string())), -1) << c.what;
    EXPECT_EQ(desktop.opened.size(), c.opened) << c.what;
  }
  CXdgOpener::SetSystem(nullptr);
  fs::remove_all(folder);
}

TEST_F(ChartViewInputTest, TheSymbolsShowTheirCursors) {
  XPtr<XChDrawing> drawing = AddFreeText(project.made, {3.0, 3.0, 4.5, 3.6}, u"Our site", u"https://example.org/");
  Open();
  const CPoint drill = Device(Box(leaf)->GetDrillRect(false, nullptr));
  const CPoint free = Device(view.GetZTChart()->Find(drawing.get(), true)->GetDrawRect());
  EXPECT_EQ(view.GetCursorIdAt(drill), CZTView::kCursorSubChartBelow);
  EXPECT_EQ(view.GetCursorIdAt(free), 0u);
  EXPECT_EQ(view.GetCursorIdAt(CPoint(2, 2)), 0u);
  for (UINT id : {CZTView::kCursorSubChartBelow, CZTView::kCursorSubChartAbove, CZTView::kCursorLink,
                  CZTView::kCursorExpand, CZTView::kCursorCollapse, CZTView::kCursorDottedLine})
    EXPECT_NE(CZTView::GetSymbolCursor(id), nullptr) << id;
  QWidget* window = view.GetSafeHwnd();
  auto moveTo = [&](CPoint at) {
    const QPointF local(at.x, at.y);
    QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
  };
  moveTo(drill);
  EXPECT_EQ(GetCursor(), CZTView::GetSymbolCursor(CZTView::kCursorSubChartBelow));
  EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);
  moveTo(CPoint(2, 2));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

// A view that behaves as a plain view becomes its frame's active view when it is clicked; the
// chart view itself only takes the focus.
TEST(ChartViewActivation, AClickActivatesAViewLikeViewInItsFrame) {
  struct CViewLike : CTestView {
    bool isViewBehaviour() const override { return like; }
    bool like = false;
  };
  CViewProject project;
  project.Add(project.root);
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0));
  for (bool like : {false, true}) {
    CViewLike view;
    view.like = like;
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 400, 300)));
    frame.SetActiveView(nullptr);
    QTest::mouseClick(view.GetSafeHwnd(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(frame.GetActiveView(), like ? &view : nullptr) << like;
    frame.SetActiveView(nullptr);
    view.DestroyWindow();
  }
}


// Qt's tool-tip event over the view shows the tip of the element under the mouse, and no tip
// off every element.
TEST_F(ChartViewInputTest, TheToolTipShowsTheElementUnderTheMouse) {
  XPtr<XChDrawing> drawing = AddFreeText(project.made, {3.0, 3.0, 4.5, 3.6}, u"Our site", u"https://example.org/");
  Open();
  QWidget* widget = view.GetSafeHwnd();
  auto hover = [&](CPoint at) {
    QHelpEvent event(QEvent::ToolTip, QPoint(int(at.x), int(at.y)), widget->mapToGlobal(QPoint(int(at.x), int(at.y))));
    QApplication::sendEvent(widget, &event);
  };
  hover(Device(view.GetZTChart()->Find(drawing.get(), true)->GetDrawRect()));
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString("Our site (CTRL + click to follow link)"));
  hover(CPoint(2, 2));
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

}  // namespace
