// The Sub-charts panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer: "Show Sub-charts panel" on the sample shows the chart's name and its root with the
// split-off sub-chart under it; a click on the sub-chart shows it in the chart window, and the
// other sub-chart shown in the window marks its item; a change of the window's sub-chart while
// the panel is hidden is marked once it is shown again; the toolbar's Check All checks both and
// the palette hands their ids to the application, and the Tree Info button drops down the tree
// text menu whose copy puts the tree on the clipboard. Before that the Tree panel: one row per box in
// chart order with the "Co-Manager" row, "Level: 2" collapsing the rows below level 2, a click
// on a row selecting its box, a box selected in the window selecting its row, and Up on the
// first row going to the last, its print preview, its print into a PDF file and its workbook
// sent to the spreadsheet program. Each check that fails prints "FAIL <what>" on
// stderr; the exit status is the number of failures.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "document/ZTModel.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "platform/ui/DesktopOpener.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "platform/ui/ToolBarKit.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"

namespace {

using namespace runchecks;

constexpr UINT kShowSubcharts = 264, kShowTree = 33188;

CTreeFrame* TreePalette(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CTreeFrame*>(palettes->GetPalette(CTreeFrame::kPaletteId)) : nullptr;
}

QPoint ScreenPointOfRow(CTreeView& tree, HTREEITEM item) {
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  const QRect rect = widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
  return widget->viewport()->mapToGlobal(QPoint(rect.left() + 30, rect.center().y()));
}

XChPosition* SelectedBox(CZentaraView& view) {
  CZTSelection* selection = view.GetSelection();
  XPtr<vlx::XObj> first;
  if (selection && !selection->IsEmpty() && selection->Restart()) selection->GetNext(&first);
  return dynamic_cast<XChPosition*>(first.get());
}

void CollectTreeBox(XChPosition* position, void* ids) { static_cast<std::set<LONG>*>(ids)->insert(position->GetId()); }


// Print Preview shows the tree's pages; Print to the "PDF File" printer lists every name; Send Tree
// to Excel gives a workbook whose first row is the header line, as LibreOffice reads it.
void RunTreeOutput(CMDIFrameWnd& frame, CTreeFrame& panel, CTreeView& tree, CPictures& pictures) {
  // The deepest level opens every row: the tree prints the rows it shows.
  panel.OnLevelChosen(tree.GetDepth() - 1);
  Pump();
  std::vector<std::string> names;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextRow(item))
    if (tree.GetTreeItemPosition(item)) names.push_back(ToUtf8(tree.GetItemText(item).str()));
  std::string header;
  for (int column = 0; column < tree.GetColumnCount(); ++column)
    header += (column ? "," : "") + ToUtf8(tree.GetColumnCaption(column).str());

  panel.SendMessage(WM_COMMAND, CTreeFrame::ID_PREVIEW_TREE, 0);
  Pump();
  QPushButton* close = nullptr;
  for (QPushButton* button : frame.GetSafeHwnd()->findChildren<QPushButton*>())
    if (button->text() == "&Close" && button->isVisible()) close = button;
  Check(tree.GetPreview() && close && tree.GetPreviewPageCount() >= 1, "Print Preview shows the tree's pages");
  pictures.Take(frame, "tree-preview.png");
  if (close) close->click();
  Pump();
  Check(!tree.GetPreview(), "Close ends the tree's preview");

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tree-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "tree.pdf";
  {
    CPrintDialogAnswer print;
    CFileDialogAnswer answer(pdf);
    panel.SendMessage(WM_COMMAND, CTreeFrame::ID_PRINT_TREE, 0);
    Pump();
    Check(print.accepted, "Print Tree opens the Print dialog");
  }
  const std::string printed = Shell("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
  bool everyName = !names.empty();
  for (const std::string& name : names)
    if (printed.find(name) == std::string::npos) everyName = false, std::fprintf(stderr, "not printed: %s\n", name.c_str());
  Check(everyName, "the printed tree lists every name");

  std::vector<std::string> opened;
  {
    CDesktopOpenerScript opener([&](const CString& path) {
      opened.push_back(ToUtf8(path.str()));
      return TRUE;
    });
    panel.SendMessage(WM_COMMAND, CTreeFrame::ID_SEND_TO_EXCEL, 0);
    Pump();
  }
  Check(opened.size() == 1, "Send Tree to Excel hands a workbook to the spreadsheet program");
  if (opened.size() == 1) {
    Shell("timeout 180 soffice -env:UserInstallation=file://" + (folder / "profile").string() +
          " --headless --convert-to csv --outdir '" + folder.string() + "' '" + opened[0] + "' >/dev/null 2>&1");
    std::ifstream csv(folder / (std::filesystem::path(opened[0]).stem().string() + ".csv"));
    std::string first;
    std::getline(csv, first);
    if (!first.empty() && first.back() == '\r') first.pop_back();
    Check(first == header, "the workbook's first row is the header line");
    if (first != header) std::fprintf(stderr, "first row: %s, header: %s\n", first.c_str(), header.c_str());
    std::filesystem::remove(opened[0]);
  }
  std::filesystem::remove_all(folder);
}

void RunTree(CMDIFrameWnd& frame, CZentaraView& view, bool print) {
  CPictures pictures;
  frame.SendMessage(WM_COMMAND, kShowTree, 0);
  Pump();
  CTreeFrame* panel = TreePalette(frame);
  Check(panel && panel->IsWindowVisible(), "Show Tree panel shows the panel");
  if (!panel) return;
  Pump();
  CTreeView& tree = *panel->getTreeView();
  XPtr<XChart> chart;
  view.GetXSubChart()->GetChart(&chart);
  Check(tree.GetChart() == chart.get(), "the panel shows the window's chart");
  std::vector<HTREEITEM> rows;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextRow(item)) rows.push_back(item);
  std::set<LONG> boxes, shown;
  chart->ForEachBox(CollectTreeBox, &boxes, true, false);
  for (HTREEITEM row : rows)
    if (XChPosition* position = tree.GetTreeItemPosition(row)) shown.insert(position->GetId());
  Check(!boxes.empty() && shown == boxes, "every box of the chart has its row");
  Check(!rows.empty() && tree.GetItemText(rows.front()) == u"Helen Carter", "the first row is the chart's top box");
  Check(tree.GetCoManagerItems().size() == 1 && tree.GetItemText(tree.GetCoManagerItems().front()) == u"Co-Manager",
        "the co-managers stand under a \"Co-Manager\" row");
  pictures.Take(frame, "tree-panel.png");
  if (rows.size() < 3) return;

  auto* levels = qobject_cast<QComboBox*>(panel->getCmbLevel()->GetSafeHwnd());
  Check(levels->currentText() == "Level: 2", "the level box starts on \"Level: 2\"");
  panel->OnLevelChosen(1);
  Pump();
  bool collapsed = true;
  for (HTREEITEM row : rows)
    if (tree.GetTreeItemPosition(row) && tree.GetChildItem(row) && tree.GetLevelOfItem(row) <= 2)
      collapsed = collapsed && bool(tree.IsExpanded(row)) == (tree.GetLevelOfItem(row) < 2);
  Check(collapsed, "\"Level: 2\" collapses the rows below level 2");
  pictures.Take(frame, "tree-level-2.png");

  Check(CGesture().MoveTo(ScreenPointOfRow(tree, rows[1])).Click().Play(), "click on the second row");
  Pump();
  Check(SelectedBox(view) == tree.GetTreeItemPosition(rows[1]), "a click on a row selects its box in the window");
  XChPosition* top = tree.GetTreeItemPosition(rows.front());
  view.ClearSelection(true, true);
  view.DoSelectPosition(top, false, false);
  Pump();
  Check(tree.GetSelectedItems() == std::vector<HTREEITEM>{rows.front()}, "the box selected in the window selects its row");

  Check(CGesture().MoveTo(ScreenPointOfRow(tree, rows.front())).Click().Keys({"Up"}).Play(), "Up on the first row");
  Pump();
  Check(tree.GetSelectedItem() == tree.GetLastRow() && SelectedBox(view) == tree.GetTreeItemPosition(tree.GetLastRow()),
        "Up on the first row goes to the last");
  pictures.Take(frame, "tree-up.png");
  // A run with a print queue prints there; the file printer's PDF is read back otherwise.
  if (!print) RunTreeOutput(frame, *panel, tree, pictures);
  dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(CTreeFrame::kPaletteId);
  Pump();
  Check(!panel->IsWindowVisible(), "the Tree panel closes");
}

CChartsViewCtrl* Palette(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CChartsViewCtrl*>(palettes->GetPalette(CChartsViewCtrl::kPaletteId)) : nullptr;
}

// The middle of the item's text on the screen.
QPoint ScreenPointOf(CChartsViewCtrl& palette, HTREEITEM item) {
  auto* tree = qobject_cast<QTreeWidget*>(palette.GetTree().GetSafeHwnd());
  const QRect rect = tree->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
  return tree->viewport()->mapToGlobal(QPoint(rect.left() + 40, rect.center().y()));
}

void Run(CMDIFrameWnd& frame, CZentaraView& view, bool print) {
  RunTree(frame, view, print);
  CPictures pictures;
  XPtr<XChSubChart> root(view.GetXSubChart());
  pictures.Take(frame, "subcharts-start.png");
  frame.SendMessage(WM_COMMAND, kShowSubcharts, 0);
  Pump();
  CChartsViewCtrl* palette = Palette(frame);
  Check(palette && palette->IsWindowVisible(), "Show Sub-charts panel shows the panel");
  if (!palette) return;
  pictures.Take(frame, "subcharts-panel.png");

  CTreeCtrl& tree = palette->GetTree();
  const HTREEITEM top = tree.GetRootItem();
  const HTREEITEM split = top ? tree.GetChildItem(top) : nullptr;
  Check(top && palette->GetSubchart(top) == root.get(), "the tree's root is the chart's main sub-chart");
  Check(split != nullptr, "the split-off sub-chart hangs under the root");
  XPtr<XChart> chart;
  root->GetChart(&chart);
  const CString chartName = dynamic_cast<XObject*>(chart.get())->GetName();
  auto* caption = palette->GetSafeHwnd()->findChild<QLabel*>();
  Check(caption && caption->text() == QString::fromStdU16String(chartName.str()), "the caption names the chart");
  Check(tree.GetDropHilightItem() == top, "the window's sub-chart is marked");
  if (!split) return;
  XChSubChart* splitOff = palette->GetSubchart(split);

  Check(CGesture().MoveTo(ScreenPointOf(*palette, split)).Click().Play(), "click on the sub-chart");
  Pump();
  Check(view.GetXSubChart() == splitOff, "a click on the sub-chart shows it in the chart window");
  pictures.Take(frame, "subcharts-navigated.png");

  INavigation* navigation = AfxGetChartApp()->getINavigation();
  navigation->navigateSubchart(root.get(), nullptr);
  Pump();
  Check(tree.GetDropHilightItem() == top, "the root shown in the window marks its item");

  // Hidden, a renamed sub-chart rebuilds nothing; shown again the panel rebuilds once, with the
  // new name, and marks what the window shows now.
  CPaletteManager* palettes = dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager();
  palettes->ClosePalette(CChartsViewCtrl::kPaletteId);
  Pump();
  Check(!palette->IsWindowVisible(), "the panel closes");
  navigation->navigateSubchart(splitOff, nullptr);
  Check(view.GetModel()->RenameSubChart(u"Night shift", splitOff), "the sub-chart is renamed");
  Pump();
  Check(tree.GetRootItem() == top && tree.GetItemText(tree.GetChildItem(top)) != u"Night shift",
        "the hidden panel rebuilds nothing");
  frame.SendMessage(WM_COMMAND, kShowSubcharts, 0);
  Pump();
  const HTREEITEM renamed = tree.GetRootItem() ? tree.GetChildItem(tree.GetRootItem()) : nullptr;
  Check(palette->IsWindowVisible() && renamed && tree.GetItemText(renamed) == u"Night shift",
        "shown again, the panel shows the new name");
  Check(renamed && tree.GetDropHilightItem() == renamed, "shown again, the panel marks the window's sub-chart");
  pictures.Take(frame, "subcharts-renamed.png");

  SECCustomToolBar* bar = palette->GetToolBar();
  Check(bar != nullptr, "the panel has its toolbar");
  if (!bar) return;
  AfxGetApp()->OnIdle(0);
  const CRect button = bar->GetButton(bar->CommandToIndex(CChartsViewCtrl::ID_CHECK_ALL))->GetRect();
  const QPoint at = bar->GetSafeHwnd()->mapToGlobal(QPoint(button.CenterPoint().x, button.CenterPoint().y));
  Check(CGesture().MoveTo(at).Click().Play(), "click on Check All");
  Pump();
  std::vector<int64_t> ids;
  AfxGetChartApp()->GetSelectedSubchartIDs(ids);
  Check(ids == std::vector<int64_t>{root->GetKey64(), splitOff->GetKey64()},
        "Check All checks both sub-charts, which the application hands on");
  pictures.Take(frame, "subcharts-checked.png");

  // Print Sub-charts: the Print dialog accepted as it opens prints both on the default printer.
  if (print) {
    bool accepted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (accepted || !shown || !shown->isVisible() || shown->windowTitle() != "Print") return;
      for (QPushButton* button : shown->findChildren<QPushButton*>())
        if (button->text() == "OK") {
          accepted = true;
          button->click();
          return;
        }
    });
    poll.start(20);
    const bool enabled = IsCommandEnabled(palette, CChartsViewCtrl::ID_PRINT_SUBCHARTS);
    Check(enabled, "Print Sub-charts is enabled with both checked");
    palette->SendMessage(WM_COMMAND, CChartsViewCtrl::ID_PRINT_SUBCHARTS, 0);
    Pump();
    Check(accepted, "the Print dialog opens");
  }

  // The tree as tab-indented text: on the clipboard through the Tree Info button's menu, and
  // written to a file.
  QApplication::clipboard()->clear();
  QStringList offered;
  QTimer menuPoll;
  QObject::connect(&menuPoll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible() || !offered.isEmpty()) return;
    for (QAction* action : menu->actions()) offered << action->text();
    if (menu->actions().isEmpty()) return menu->close(), void();
    // The first item chosen as a click chooses it.
    const QPointF at = menu->actionGeometry(menu->actions().front()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(menu, &press);
    QApplication::sendEvent(menu, &release);
  });
  menuPoll.start(20);
  AfxGetApp()->OnIdle(0);
  const CRect info = bar->GetButton(bar->CommandToIndex(CChartsViewCtrl::ID_TREE_INFO))->GetRect();
  Check(CGesture().MoveTo(bar->GetSafeHwnd()->mapToGlobal(QPoint(info.CenterPoint().x, info.CenterPoint().y))).Click().Play(),
        "click on Tree Info");
  Pump();
  menuPoll.stop();
  Check(offered == QStringList{"&Copy Sub-chart Tree to Clipboard", "Export Sub-chart Tree...", "&Print Sub-chart Tree..."},
        "Tree Info drops down the tree's copy, export and print");
  pictures.Take(frame, "subcharts-tree-menu.png");
  Check(QApplication::clipboard()->text().toStdString() == ToUtf8(tree.GetItemText(tree.GetRootItem()).str()) + "\r\n\tNight shift\r\n",
        "Copy sub-chart tree puts the indented text on the clipboard");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("subcharts-" + std::to_string(::getpid()) + ".txt");
  {
    CFileDialogAnswer answer(file);
    palette->SendMessage(WM_COMMAND, CChartsViewCtrl::ID_TREE_EXPORT, 0);
    Pump();
  }
  std::ifstream written(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(written)), {});
  Check(text == ToUtf8(tree.GetItemText(tree.GetRootItem()).str()) + "\r\n\tNight shift\r\n", "Export sub-chart tree writes the text");
  std::filesystem::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  // With ZT_SUBCHARTS_PRINT set the checked sub-charts are printed too (the program reads the
  // command line itself).
  const bool print = std::getenv("ZT_SUBCHARTS_PRINT") != nullptr;
  return RunInChartWindow(
      [&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
        // The chart window keeps the width the run's places were chosen for.
        dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(kWelcomePalette);
        Run(frame, view, print);
      },
      true);
}
