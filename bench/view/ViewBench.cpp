// A chart in a view window: open to first paint (the project file opened, the element model built
// and laid out, the page rendered into the off-screen buffer and copied to the window), the paint of
// one frame at several zooms and after a line and a page scroll, and the cursor's hit test per mouse
// move, beside the same boxes drawn straight with QPainter into a window-sized picture.
//
//   view_bench FILE [WIDTH HEIGHT]             a tree as the layout bench reads it
//   view_bench --random N SEED [WIDTH HEIGHT]  a random tree of N boxes
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTView.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reaches what the window does inside.
class CBenchView : public CZTView {
public:
  using CZTView::DoScroll;
  using CZTView::HitTestAt;
};

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintPerBox(const char* name, const Step& step, double boxes) {
  std::printf("%-34s %10.2f us/box %10.1f bytes/box at peak%s\n", name, step.seconds * 1e6 / boxes,
              double(step.peakKiB) * 1024 / boxes, step.ok ? "" : "  FAILED");
}

void PrintPerCall(const char* name, double seconds, int calls, const char* unit) {
  std::printf("%-34s %10.1f us/%s\n", name, seconds * 1e6 / calls, unit);
}

// One frame as the window shows it: painted through the off-screen buffer and copied out.
void PaintFrame(CBenchView& view) {
  view.SetOffscreen(true);
  const QPixmap shown = view.GetSafeHwnd()->grab();
  view.SetOffscreen(false);
}

// The seconds of one frame, over a few frames.
double FrameSeconds(CBenchView& view, int frames) {
  return Seconds([&] {
           for (int i = 0; i < frames; ++i) PaintFrame(view);
         }) /
         frames;
}

// The boxes the window shows at this zoom and scroll, drawn straight into a window-sized picture.
double StraightFrameSeconds(CBenchView& view, const TreeProject& project, int frames) {
  CZTBoxList boxes(false);
  view.GetZTChart()->GetBoxList(&boxes, 0);
  const CRect client = view.GetClientRect();
  QImage image(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
  return Seconds([&] {
           for (int i = 0; i < frames; ++i) {
             image.fill(Qt::white);
             QPainter painter(&image);
             painter.setRenderHint(QPainter::Antialiasing);
             painter.setFont(QFont(QStringLiteral("Arial"), std::max(1, int(10 * view.GetZoom()))));
             for (CZTBox* box : boxes) {
               CDRect r = box->GetRect(false);
               view.ABStoDP(r);
               const QRectF pixels(r.left, r.top, r.Width(), r.Height());
               if (!pixels.intersects(QRectF(image.rect()))) continue;
               painter.drawRect(pixels);
               const auto text = project.texts.find(box->GetXPosition());
               if (text != project.texts.end())
                 painter.drawText(pixels, Qt::AlignCenter, QString::fromStdU16String(text->second));
             }
           }
         }) /
         frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool random = argc > 1 && std::string(argv[1]) == "--random";
  const int treeArgs = random ? 4 : 2;
  CContourTree tree;
  if ((argc != treeArgs && argc != treeArgs + 2) || !LoadTree(treeArgs, argv, tree)) {
    std::cerr << "usage: view_bench FILE [WIDTH HEIGHT] | view_bench --random N SEED [WIDTH HEIGHT]\n";
    return 2;
  }
  const int width = argc > treeArgs ? std::stoi(argv[treeArgs]) : 1280;
  const int height = argc > treeArgs ? std::stoi(argv[treeArgs + 1]) : 800;
  const double n = static_cast<double>(tree.Size());

  CNullHost host;
  std::vector<BYTE> file;
  {
    TreeProject made = MakeTreeProject(host, tree, u"Name");
    file = SaveToMemory(made.project.get());
  }
  // Open to first paint, step by step.
  TreeProject project;
  const Step open = Measure([&] {
    project.project = OpenFromMemory(host, file);
    return project.project && project.project->GetFirstSubChart(&project.subChart) && project.subChart;
  });
  if (!open.ok) {
    std::cerr << "the project did not open\n";
    return 1;
  }
  CBenchView view;
  const Step window = Measure([&] { return view.CreateView(nullptr, CRect(0, 0, width, height)); });
  const Step model = Measure([&] {
    view.Init(project.subChart.get(), nullptr, nullptr);
    return view.GetZTChart() != nullptr;
  });
  const Step first = Measure([&] {
    PaintFrame(view);
    return true;
  });

  std::printf("boxes %zu, window %d x %d pixels\n", tree.Size(), width, height);
  PrintPerBox("project opened", open, n);
  PrintPerBox("window made", window, n);
  PrintPerBox("element model built and laid out", model, n);
  PrintPerBox("first paint (buffer and blit)", first, n);
  PrintPerBox("open to first paint", Step{open.seconds + window.seconds + model.seconds + first.seconds, 0, true}, n);

  constexpr int kFrames = 5;
  struct Zoom {
    const char* name;
    double factor;  // 0: fit
  };
  for (const Zoom& zoom : {Zoom{"fit", 0}, Zoom{"0.1", 0.1}, Zoom{"1", 1.0}, Zoom{"8", 8.0}}) {
    if (zoom.factor > 0)
      view.DoSetZoomLevel(zoom.factor);
    else
      view.DoZoomToFit();
    const std::string label = std::string("frame at zoom ") + zoom.name;
    PrintPerCall(label.c_str(), FrameSeconds(view, kFrames), 1, "frame");
    const std::string straight = std::string("  QPainter alone at zoom ") + zoom.name;
    PrintPerCall(straight.c_str(), StraightFrameSeconds(view, project, kFrames), 1, "frame");
  }

  // Scrolling at zoom 1: each step scrolls and paints what came into view.
  view.DoSetZoomLevel(1.0);
  for (const bool page : {false, true}) {
    const CSize step = page ? view.GetPageSize() : view.GetLineSize();
    const double seconds = Seconds([&] {
      for (int i = 0; i < kFrames; ++i) {
        view.DoScroll(CSize(0, i % 2 ? -step.cy : step.cy), true);
        PaintFrame(view);
      }
    });
    PrintPerCall(page ? "page scroll and paint" : "line scroll and paint", seconds / kFrames, 1, "scroll");
  }

  // The cursor's hit test, as every mouse move asks it, over the window.
  std::mt19937 dice(7);
  std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
  constexpr int kMoves = 2000;
  int hits = 0;
  const double moves = Seconds([&] {
    for (int i = 0; i < kMoves; ++i) {
      CHitTestInfo info;
      if (view.HitTestAt(CPoint(x(dice), y(dice)), info)) ++hits;
    }
  });
  PrintPerCall("cursor hit test", moves, kMoves, "move");
  std::printf("%-34s %10d of %d\n", "  moves over an element", hits, kMoves);
  return 0;
}
