// Copy of a whole large chart in the chart window: the time until Copy returns, then the time to
// draw the picture formats when a program reads them (PNG and enhanced metafile), beside the
// chart's own PNG export of the same chart at the same size.
//
//   copy_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>
#include <QClipboard>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "ImgKit/EImgType.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Clipboard.h"
#include "view/ZentaraView.h"

namespace {

constexpr UINT kSelectAll = 154, kCopy = 57634;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (n == 0 || n > 1000000) {
    std::fprintf(stderr, "usage: copy_bench [N [SEED]]\n");
    return 2;
  }
  QApplication qt(argc, argv);
  CScratchFolder scratch("copybench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  {
    CNullHost host;
    CContourTree tree;
    tree.MakeRandom(n, seed);
    TreeProject made = MakeTreeProject(host, tree, u"Name");
    if (XSaveProjectFile(made.project.get(), path, eflProject7, true) != 0) {
      std::fprintf(stderr, "the project was not written\n");
      return 1;
    }
  }

  CBenchMainFrame frame;
  CMDIChildWnd child;
  frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1320, 860), nullptr, 0);
  child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1300, 840), &frame, 0);
  frame.MDIActivate(&child);
  app.m_pMainWnd = &frame;
  CZentaraDoc document;
  document.m_bAutoDelete = FALSE;
  XPtr<XChSubChart> subChart;
  if (!document.OnOpenDocument(path) || !document.GetXProject() || !document.GetXProject()->GetFirstSubChart(&subChart)) {
    std::fprintf(stderr, "the project did not open\n");
    return 1;
  }
  document.SetPathName(path);
  auto view = std::make_unique<CZentaraView>();
  document.AddView(view.get());
  view->SetStartSubChart(subChart.get());
  view->CreateView(&child, CRect(0, 0, 1280, 800));
  child.SetActiveView(view.get());
  Pump();

  view->SendMessage(WM_COMMAND, kSelectAll);
  const double copy = Seconds([&] { view->SendMessage(WM_COMMAND, kCopy); });
  std::vector<BYTE> png, emf;
  constexpr size_t kLimit = size_t(1) << 31;
  const double readPng = Seconds([&] { GetClipboardBytes(CF_DIB, png, kLimit); });
  const double readEmf = Seconds([&] { GetClipboardBytes(CF_ENHMETAFILE, emf, kLimit); });
  if (png.empty() || emf.empty()) {
    std::fprintf(stderr, "the copy gave no picture\n");
    return 1;
  }
  // The chart's own export at the size of the copy's PNG.
  QImage drawn;
  drawn.loadFromData(png.data(), int(png.size()), "PNG");
  const std::filesystem::path exported = scratch.Path() / "export.png";
  const double export_ = Seconds([&] {
    view->GetZTChart()->SavePicture(exported.u16string().c_str(), UINT(drawn.width()), UINT(drawn.height()), IMG_PNG);
  });
  std::printf("boxes %zu, PNG %d x %d px, EMF %zu bytes\n", n, drawn.width(), drawn.height(), emf.size());
  std::printf("%-36s %10.1f ms\n", "Copy until it returns", copy * 1e3);
  std::printf("%-36s %10.1f ms\n", "PNG drawn when read", readPng * 1e3);
  std::printf("%-36s %10.1f ms\n", "EMF drawn when read", readEmf * 1e3);
  std::printf("%-36s %10.1f ms\n", "the chart's PNG export, same size", export_ * 1e3);

  QGuiApplication::clipboard()->clear();
  child.SetActiveView(nullptr);
  view->DestroyWindow();
  app.m_pMainWnd = nullptr;
  child.DestroyWindow();
  frame.DestroyWindow();
  return 0;
}
