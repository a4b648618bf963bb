// Printing charts through the extended view into PDF files, read back with poppler: the pages of
// the whole project, a page range and view-made copies, the selection, the uniform sizes of a
// chart's sub-charts, a cancelled job and a job that cannot start, and page 1 against the chart's
// own picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NullHost.h"
#include "VLZtxx/CopyExports.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/Selection.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "dialogs/ZTPrintingDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

class CPrintApp : public CWinApp, public CPrintDataHolder {
public:
  CPrintApp() : CWinApp(u"PrintTest") { initInstance(this); }
  ~CPrintApp() override { exitInstance(); }
  // The application prints into the file.
  void PrintInto(const fs::path& file) {
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = AfxFileOutput(FromUtf8(file.string()));
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
};

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

int PdfPages(const fs::path& file) {
  const std::string info = Run("pdfinfo '" + file.string() + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The page as pdftoppm draws it.
QImage PdfPage(const fs::path& file, int page, int dpi = 36) {
  const fs::path out = file.parent_path() / ("page-" + std::to_string(page));
  Run("pdftoppm -png -r " + std::to_string(dpi) + " -singlefile -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " '" + file.string() + "' '" + out.string() + "'");
  return QImage(QString::fromStdString(out.string() + ".png"));
}

int InkPixels(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) ++ink;
  return ink;
}

// The page set-up of every sub-chart of the chart: adjusted to the scale, or with flags alone
// fitted to its pages.
void SetPage(XProject* project, XChart* chart, int percent, DWORD flags = CSubChartStyle::F_ADJUST_TO_SCALE) {
  XPtr<XChSubChart> master;
  ASSERT_TRUE(chart->GetMasterPage(&master) && master);
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_SUBCHART));
  auto& style = dynamic_cast<CSubChartStyle&>(*property);
  style.pageFlags = CSubChartStyle::F_PRINT_CENTER_HORIZONTALLY | flags;
  style.scale = percent;
  property->SetMembers(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_SCALE);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(master.get())));
}

XPtr<XChart> FirstChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
  return chart;
}

class ChartPrintingTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zt-print-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    view.Init(subChart.get(), nullptr, nullptr);
    settings = CPrintSettings();
  }
  void TearDown() override {
    CZTExtView::GetPrintSettings(CZTExtView::epsPrint) = CPrintSettings();
    fs::remove_all(folder);
  }
  // Prints what the settings say into the file, straight on the application's printer.
  void Print(const fs::path& file) { Print(file, view); }
  void Print(const fs::path& file, CZTExtView& from) {
    app.PrintInto(file);
    CZTExtView::GetPrintSettings(CZTExtView::epsPrint) = settings;
    from.DoPrint(1);
  }
  // The pages the view's print list of the project has.
  int ProjectPages() {
    CZTExtView counter;
    counter.AddProjectToPrint(project.get());
    return counter.GetCountPages();
  }

  CPrintApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CZTExtView view;
  CPrintSettings settings;
  fs::path folder;
};

TEST_F(ChartPrintingTest, TheWholeProjectPrintsEverySubChartsPages) {
  SetPage(project.get(), FirstChart(project.get()).get(), 250);
  const fs::path file = folder / "all.pdf";
  app.PrintInto(file);  // the pages are those of the printer's sheet
  const int pages = ProjectPages();
  ASSERT_GE(pages, 4);
  settings.printWhat = CPrintSettings::kEntireProject;
  Print(file);
  EXPECT_EQ(PdfPages(file), pages);
  // The project knows when it was printed.
  double printed = 0;
  EXPECT_TRUE(project->GetProjectDate(1, &printed));
  EXPECT_GT(printed, 0);
  // No temporary file is left beside the output.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.path().extension() != ".png";
  EXPECT_EQ(files, 1);

  // Pages 2 and 4, then twice over as the view makes the copies.
  settings.allPages = false;
  settings.pages = {2, 4};
  const fs::path range = folder / "range.pdf";
  Print(range);
  ASSERT_EQ(PdfPages(range), 2);
  EXPECT_EQ(PdfPage(range, 1), PdfPage(file, 2));
  EXPECT_EQ(PdfPage(range, 2), PdfPage(file, 4));
  settings.viewCopies = true;
  settings.copies = 2;
  const fs::path copies = folder / "copies.pdf";
  Print(copies);
  ASSERT_EQ(PdfPages(copies), 4);
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(PdfPage(copies, page), PdfPage(file, page % 2 ? 2 : 4)) << page;
}

// The iterator's elements as T, each with its reference taken over.
template <class T>
std::vector<XPtr<T>> Elements(XIterator* iterator) {
  std::vector<XPtr<T>> elements;
  vlx::XObj* object = nullptr;
  for (iterator->Restart(); iterator->GetNext(&object);) {
    XPtr<vlx::XObj> held;
    held.Attach(object);
    elements.emplace_back(held.get());
  }
  return elements;
}

// Every sub-chart of the project, each counted on its own.
int SubChartPagesOneByOne(XProject* project) {
  int pages = 0;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  for (const auto& scenario : Elements<XChScenario>(scenarios.get())) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    for (const auto& chart : Elements<XChart>(charts.get())) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      for (const auto& subChart : Elements<XChSubChart>(subCharts.get())) {
        CZTExtView counter;
        counter.AddSubChartToPrint(subChart.get(), nullptr);
        pages += counter.GetCountPages();
      }
    }
  }
  return pages;
}

TEST_F(ChartPrintingTest, AProjectOfThreeChartsPrintsThePagesOfAllTheirSubCharts) {
  XPtr<XChart> first = FirstChart(project.get());
  XPtr<XChScenario> scenario;
  first->GetScenario(&scenario);
  ASSERT_TRUE(scenario);
  for (int copy = 0; copy < 2; ++copy) {
    XPtr<XChart> chart;
    ASSERT_NE(scenario->CreateChart(&chart, first.get(), first.get(), nullptr, false), -1);
    ASSERT_TRUE(chart);
  }
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  ASSERT_EQ(XIterCount(charts), 3);
  SetPage(project.get(), first.get(), 250);
  const fs::path file = folder / "three.pdf";
  app.PrintInto(file);  // the pages are those of the printer's sheet
  const int pages = SubChartPagesOneByOne(project.get());
  ASSERT_GE(pages, 6);
  settings.printWhat = CPrintSettings::kEntireProject;
  Print(file);
  EXPECT_EQ(PdfPages(file), pages);
}

TEST_F(ChartPrintingTest, PageOneHasInkWhereTheChartsOwnPictureHasBoxes) {
  settings.printWhat = CPrintSettings::kActiveSubChart;
  const fs::path file = folder / "one.pdf";
  Print(file);
  ASSERT_EQ(PdfPages(file), 1);
  const QImage page = PdfPage(file, 1, 72);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(InkPixels(page), 500);
  EXPECT_TRUE(page.save(QString::fromStdString((fs::temp_directory_path() / "zt-printed-sample.png").string())));
}

TEST_F(ChartPrintingTest, AUniformlyScaledChartPrintsEverySubChartAtTheLargestSize) {
  XPtr<XChart> chart = FirstChart(project.get());
  SetPage(project.get(), chart.get(), 100, CSubChartStyle::F_UNIFORM_SCALING);
  ASSERT_TRUE(CZTExtView::IsUniformScaleEnabled(chart.get()));
  CZTExtView printer;
  printer.AddChartToPrint(chart.get());
  ASSERT_GE(printer.GetRenderObjects(), 2);
  const CDSize uniform = printer.GetChartUniformSize(chart.get());
  printer.AdjustChartUniformSizes(chart.get());
  for (int i = 0; i < printer.GetRenderObjects(); ++i) {
    const CDSize size = static_cast<CZTChart*>(printer.GetRenderObject(i))->GetSizeWithoutViewMargins();
    EXPECT_GE(size.cx, uniform.cx - 1e-6) << i;
    EXPECT_GE(size.cy, uniform.cy - 1e-6) << i;
  }

  // The active sub-chart alone: the others are only measured.
  CZTExtView single;
  single.AddSubChartToPrint(subChart.get(), nullptr);
  const CDSize own = static_cast<CZTChart*>(single.GetRenderObject(0))->GetSizeWithoutViewMargins();
  single.AddChartToUniformList(chart.get());
  EXPECT_EQ(single.GetUniformList().size(), size_t(printer.GetRenderObjects() - 1));
  single.AdjustChartUniformSizes(chart.get());
  const CDSize adjusted = static_cast<CZTChart*>(single.GetRenderObject(0))->GetSizeWithoutViewMargins();
  EXPECT_GE(adjusted.cx, std::max(own.cx, uniform.cx) - 1e-6);
  EXPECT_GE(adjusted.cy, std::max(own.cy, uniform.cy) - 1e-6);
  EXPECT_EQ(single.GetRenderObjects(), 1);
}

TEST_F(ChartPrintingTest, TheSelectionPrintsAsAProjectOfItsOwn) {
  // A view with a window keeps a selection.
  CWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), nullptr, 0));
  CZTExtView shown;
  ASSERT_TRUE(shown.CreateView(&frame, CRect(0, 0, 900, 700)));
  shown.Init(subChart.get(), nullptr, nullptr);
  const int projectPages = ProjectPages();
  // Nothing selected: nothing is printed.
  settings.printWhat = CPrintSettings::kSelection;
  const fs::path none = folder / "none.pdf";
  Print(none, shown);
  EXPECT_FALSE(fs::exists(none));

  CZTBoxList boxes(false);
  shown.GetZTChart()->GetBoxList(&boxes, 0);
  ASSERT_GE(boxes.GetCount(), 4);
  for (int i = 0; i < 3; ++i) shown.SetActiveElement(boxes.GetAt(i), false, false, false);
  ASSERT_EQ(shown.GetSelection()->GetCount(), 3);
  // The pages are those of the selection's copy, which holds the three boxes alone.
  CSelection selection(&shown);
  XPtr<XProject> copy;
  ASSERT_EQ(XCopySelection(&copy, &selection), 0);
  XPtr<XChSubChart> copied;
  ASSERT_TRUE(copy->GetFirstSubChart(&copied) && copied);
  CZTExtView counter;
  counter.AddProjectToPrint(copy.get());
  ASSERT_EQ(counter.GetRenderObjects(), 1);
  CZTBoxList copiedBoxes(false);
  static_cast<CZTChart*>(counter.GetRenderObject(0))->GetBoxList(&copiedBoxes, 0);
  EXPECT_EQ(copiedBoxes.GetCount(), 3);

  const fs::path file = folder / "selection.pdf";
  Print(file, shown);
  EXPECT_EQ(PdfPages(file), counter.GetCountPages());
  settings.printWhat = CPrintSettings::kActiveSubChart;
  const fs::path whole = folder / "whole.pdf";
  Print(whole, shown);
  // The selection's page shows its three boxes and no other; the sub-chart's shows them all.
  const auto name = [](CZTBox* box) {
    XPtr<XChFieldVal> value;
    XVariant text;
    XChField* field = box->GetFirstField() ? box->GetFirstField()->GetXField() : nullptr;
    if (!field || !field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, true)) return std::string();
    return text.Tag() == XVariant::kText ? ToUtf8(std::u16string(text.GetText())) : std::string();
  };
  const std::string selected = ::Run("pdftotext -raw -f 1 -l 1 '" + file.string() + "' -"),
                    all = ::Run("pdftotext -raw -f 1 -l 1 '" + whole.string() + "' -");
  for (int i = 0; i < 4; ++i) {
    const std::string shown = name(boxes.GetAt(i));
    ASSERT_FALSE(shown.empty()) << i;
    EXPECT_EQ(selected.find(shown) != std::string::npos, i < 3) << shown;
    EXPECT_NE(all.find(shown), std::string::npos) << shown;
  }
  // The view's own project and selection stay as they were.
  EXPECT_EQ(shown.GetSelection()->GetCount(), 3);
  EXPECT_EQ(ProjectPages(), projectPages);
  shown.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(ChartPrintingTest, CancelStopsTheJobAndLeavesThePreviousFile) {
  SetPage(project.get(), FirstChart(project.get()).get(), 250);
  settings.printWhat = CPrintSettings::kEntireProject;
  const fs::path file = folder / "kept.pdf";
  std::ofstream(file) << "previous";
  // Cancel as soon as the first page lets the progress dialog's events through.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == "Cancel" && window->isVisible()) button->click();
  });
  Print(file);
  EXPECT_TRUE(CZTExtView::IsPrintAborted());
  std::ifstream in(file);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "previous");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(ChartPrintingTest, AJobThatCannotStartIsReported) {
  std::vector<CString> said;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    said.push_back(request.text);
    return IDOK;
  });
  Print(folder / "missing-folder" / "out.pdf");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], CString(u"Failed to start print job."));
}

// Run by testsupport/private-cups.sh: the queue is a CUPS-PDF printer of a private scheduler,
// whose files land in the folder the script names.
TEST_F(ChartPrintingTest, AQueuePrintsTheSamePages) {
  const char* queue = std::getenv("ZT_CUPS_QUEUE");
  const char* outFolder = std::getenv("ZT_CUPS_OUT");
  if (!queue || !outFolder) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  // One small page, which the queue converts in moments.
  settings.printWhat = CPrintSettings::kActiveSubChart;
  const fs::path file = folder / "reference.pdf";
  Print(file);
  const int pages = PdfPages(file);
  ASSERT_EQ(pages, 1);

  const fs::path out = outFolder;
  const auto before = fs::exists(out) ? std::distance(fs::directory_iterator(out), fs::directory_iterator()) : 0;
  CDevNames names;
  names.driver = u"CUPS";
  names.device = FromUtf8(queue);
  names.output = names.device;
  app.SetPrintData(AfxDefaultDevMode(names.device).ToBlock(), names.ToBlock());
  ASSERT_TRUE(app.IsPrinterInstalled());
  CZTExtView::GetPrintSettings(CZTExtView::epsPrint) = settings;
  view.DoPrint(1);
  // The queue writes its file when the job has gone through.
  fs::path printed;
  for (int wait = 0; wait < 2400 && printed.empty(); ++wait) {
    if (fs::exists(out) && std::distance(fs::directory_iterator(out), fs::directory_iterator()) > before) {
      auto newest = fs::file_time_type::min();
      for (const auto& entry : fs::directory_iterator(out))
        if (entry.last_write_time() > newest) newest = entry.last_write_time(), printed = entry.path();
    }
    if (printed.empty()) QThread::msleep(100);
  }
  ASSERT_FALSE(printed.empty());
  // The backend has written the whole file once the scheduler has no job left to finish.
  for (int wait = 0; wait < 600 && std::system("test -z \"$(lpstat -W not-completed -o)\"") != 0; ++wait)
    QThread::msleep(100);
  EXPECT_EQ(PdfPages(printed), pages);
  fs::remove(printed);
}

TEST_F(ChartPrintingTest, WithoutAPrinterOrChartNothingPrints) {
  CZTExtView empty;
  app.PrintInto(folder / "none.pdf");
  empty.DoPrint(1);
  EXPECT_FALSE(fs::exists(folder / "none.pdf"));
}

}  // namespace
