// Drags through the drop targets of views: a replayed drag's way over two windows, and the
// desktop's drag moves on a view's window (its drop needs the desktop's own drag).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <QMimeData>
#include <QWidget>

#include "platform/ui/DragDrop.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/WindowStyles.h"

namespace {

const UINT kDragFormat = RegisterClipboardFormat(u"CF_Zentara5.DragTest");

// Takes a move, with Ctrl a copy, left of x 50; a drop reads the dragged bytes.
class CLoggingView : public CView {
public:
  explicit CLoggingView(char name) : m_name(name) {}
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keys, CPoint point) override { return Note("enter", data, keys, point); }
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, CPoint point) override { return Note("over", data, keys, point); }
  void OnDragLeave() override { log += std::string("leave ") + m_name + ";"; }
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    std::vector<BYTE> bytes, tooMany;
    const bool read = data->GetData(kDragFormat, bytes, 3) && !data->GetData(kDragFormat, tooMany, 2);
    log += std::string("drop ") + m_name + " " + std::to_string(effect) + " " + std::to_string(point.x) + ";";
    return read && bytes == std::vector<BYTE>{1, 2, 3};
  }
  static inline std::string log;

private:
  DROPEFFECT Note(const char* what, COleDataObject* data, DWORD keys, CPoint point) {
    log += std::string(what) + " " + m_name + " " + std::to_string(point.x) + ";";
    if (!data->IsDataAvailable(kDragFormat) || point.x >= 50) return DROPEFFECT_NONE;
    return keys & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
  }
  char m_name;
};

class CEffectLog : public COleDropSource {
public:
  void GiveFeedback(DROPEFFECT effect) override { effects.push_back(effect); }
  std::vector<DROPEFFECT> effects;
};

class DragDropTest : public ::testing::Test {
protected:
  void SetUp() override {
    CLoggingView::log.clear();
    for (CLoggingView* view : {&a, &b}) {
      ASSERT_TRUE(view->Create(nullptr, u"view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    }
    ASSERT_TRUE(targetA.Register(&a));
    ASSERT_TRUE(targetB.Register(&b));
    EXPECT_FALSE(targetB.Register(&b));
    source.CacheGlobalData(CLIPFORMAT(kDragFormat), {1, 2, 3});
  }
  void TearDown() override { SetDragRunner({}); }

  CLoggingView a{'A'}, b{'B'};
  COleDropTarget targetA, targetB;
  COleDataSource source;
};

TEST_F(DragDropTest, AReplayedDragEntersLeavesAndDropsThroughTheViewsTargets) {
  struct Case {
    const char* name;
    DROPEFFECT allowed;
    int dropX;
    DROPEFFECT result;
    const char* log;
    std::vector<DROPEFFECT> feedback;
  } const cases[] = {
      {"copy with Ctrl", DROPEFFECT_COPY | DROPEFFECT_MOVE, 10, DROPEFFECT_COPY,
       "enter A 5;over A 6;leave A;enter B 10;drop B 1 10;", {DROPEFFECT_MOVE, DROPEFFECT_NONE, DROPEFFECT_COPY}},
      {"refused where it ends", DROPEFFECT_COPY | DROPEFFECT_MOVE, 60, DROPEFFECT_NONE,
       "enter A 5;over A 6;leave A;enter B 60;leave B;", {DROPEFFECT_MOVE, DROPEFFECT_NONE}},
      {"an effect the source does not allow", DROPEFFECT_MOVE, 10, DROPEFFECT_NONE,
       "enter A 5;over A 6;leave A;enter B 10;leave B;", {DROPEFFECT_MOVE, DROPEFFECT_NONE}},
  };
  for (const Case& c : cases) {
    CLoggingView::log.clear();
    SetDragRunner(ReplayingDragRunner({{&a, {5, 5}}, {&a, {6, 6}}, {nullptr, {}}, {&b, {c.dropX, 5}, MK_LBUTTON | MK_CONTROL}}));
    CEffectLog feedback;
    EXPECT_EQ(source.DoDragDrop(c.allowed, &feedback), c.result) << c.name;
    EXPECT_EQ(CLoggingView::log, c.log) << c.name;
    EXPECT_EQ(feedback.effects, c.feedback) << c.name;
  }
}

TEST_F(DragDropTest, TheDesktopsDragMovesReachTheViewWithTheirPointAndKeys) {
  QMimeData mime;
  mime.setData("application/x-zentara-CF_Zentara5.DragTest", QByteArray("\x01\x02\x03", 3));
  QWidget* widget = a.GetSafeHwnd();
  const auto send = [widget](QEvent&& event) {
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
  };
  const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
  QDragMoveEvent over(QPoint(7, 8), both, &mime, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(send(QDragEnterEvent(QPoint(5, 8), both, &mime, Qt::LeftButton, Qt::NoModifier)));
  QCoreApplication::sendEvent(widget, &over);
  EXPECT_TRUE(over.isAccepted());
  EXPECT_EQ(over.dropAction(), Qt::CopyAction);
  QDragMoveEvent outside(QPoint(70, 8), both, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &outside);
  EXPECT_FALSE(outside.isAccepted());
  EXPECT_TRUE(send(QDragLeaveEvent()));
  EXPECT_EQ(CLoggingView::log, "enter A 5;over A 7;over A 70;leave A;");
}

// A window that notes the files dropped on it.
class CFileDropWnd : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(wParam);
      CString file;
      std::vector<std::string> names;
      for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, file); ++i) {
        DragQueryFile(drop, i, file);
        names.push_back(std::filesystem::path(ToUtf8(file.str())).filename().string());
      }
      drops.push_back(names);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::vector<std::string>> drops;
};

TEST(DropFiles, OnlyDroppedLocalFilesReachAWindowThatAcceptsThem) {
  char name[] = "/tmp/zt-dropfiles-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::filesystem::path folder = name;
  std::ofstream(folder / "a.ztx") << "a";
  std::ofstream(folder / "b.png") << "b";
  std::filesystem::create_directory(folder / "sub");
  CFileDropWnd window;
  ASSERT_TRUE(window.Create(nullptr, u"drop", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  QWidget* widget = window.GetSafeHwnd();
  // Whether the drag was taken and the drop accepted; the files reach the window only after the
  // drop has ended, as the dragging program waits for that end.
  struct Taken {
    bool entered, dropped, sentDuringDrop;
  };
  const auto drop = [&](const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    const size_t before = window.drops.size();
    QCoreApplication::sendEvent(widget, &event);
    const Taken taken{enter.isAccepted(), event.isAccepted(), window.drops.size() != before};
    QCoreApplication::processEvents();
    return taken;
  };
  const auto local = [&](const char* file) { return QUrl::fromLocalFile(QString::fromStdString((folder / file).string())); };
  EXPECT_FALSE(drop({local("a.ztx")}).entered) << "not before the window accepts files";
  EXPECT_TRUE(window.drops.empty());

  DragAcceptFiles(&window, TRUE);
  EXPECT_TRUE(widget->acceptDrops());
  const Taken files = drop({local("a.ztx"), local("sub"), QUrl("https://example.org/c.ztx"), local("b.png"), local("gone.ztx")});
  EXPECT_TRUE(files.entered && files.dropped);
  EXPECT_FALSE(files.sentDuringDrop);
  const Taken onlyFolder = drop({local("sub")});
  EXPECT_TRUE(onlyFolder.entered);
  EXPECT_FALSE(onlyFolder.dropped) << "a drop that brings no file is refused";
  EXPECT_EQ(window.drops, (std::vector<std::vector<std::string>>{{"a.ztx", "b.png"}})) << "folders, addresses and missing files are left out";

  DragAcceptFiles(&window, FALSE);
  EXPECT_FALSE(widget->acceptDrops());
  drop({local("a.ztx")});
  EXPECT_EQ(window.drops.size(), 1u);
  window.DestroyWindow();
  std::filesystem::remove_all(folder);
}

}  // namespace
