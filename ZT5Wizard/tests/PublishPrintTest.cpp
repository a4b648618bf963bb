// A printed publish: the job's pages printed in this process on the application's printer into a
// PDF file that poppler reads back, and the application's printer given back when the job ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QString>
#include <QTimer>

#include "ImportFixture.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

namespace fs = std::filesystem;

class CPrintingApp : public CWinApp, public CPrintDataHolder {
public:
  CPrintingApp() : CWinApp(u"PublishPrintTest") { initInstance(this); }
  ~CPrintingApp() override { exitInstance(); }
  void PrintInto(const fs::path& file) {
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = AfxFileOutput(FromUtf8(file.string()));
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  CString Output() {
    HGLOBAL names = nullptr;
    GetPrintData(nullptr, &names);
    const auto record = CDevNames::FromBlock(names);
    return record ? record->output : CString();
  }
};

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

int PdfPages(const fs::path& file) {
  const std::string info = CommandOutput("pdfinfo '" + file.string() + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PageText(const fs::path& file, int page) {
  const std::string number = std::to_string(page);
  return CommandOutput("pdftotext -f " + number + " -l " + number + " '" + file.string() + "' - 2>/dev/null");
}

// The page as pdftoppm draws it.
QImage PdfPage(const fs::path& file, int page) {
  const fs::path out = file.parent_path() / ("page-" + std::to_string(page));
  const std::string number = std::to_string(page);
  CommandOutput("pdftoppm -png -r 36 -singlefile -f " + number + " -l " + number + " '" + file.string() + "' '" + out.string() + "'");
  return QImage(QString::fromStdString(out.string() + ".png"));
}

int InkPixels(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
  return ink;
}

struct PublishPrintTest : ImportFixture {
  CPrintingApp app;
  XPtr<XProject> sample;

  void SetUp() override {
    ImportFixture::SetUp();
    ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  }
  std::unique_ptr<CPublishManager> Job(int kind, bool silent) {
    auto manager = std::make_unique<CPublishManager>(db.get());
    CIPInfo info;
    info.m_nTarget = static_cast<EIPTarget>(kind);
    info.m_nRunMode = silent ? kRunSilent : kRunShortcut;
    info.m_strInputSource = FromUtf8((folder / "sample.ztx").string());
    manager->SetIPInfo(info);
    manager->SetSilentMode(silent);
    EXPECT_TRUE(manager->Create(sample.get()));
    return manager;
  }
};

// The book's pages in their order, printed here: nothing is saved for a Publisher program.
TEST_F(PublishPrintTest, APrinterJobPrintsTheBookOnTheApplicationsPrinter) {
  const fs::path pdf = folder / "printed.pdf";
  const fs::path temporary = folder / "tmp";
  fs::create_directories(temporary);
  setenv("TMPDIR", temporary.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", temporary.c_str(), 1);
  app.PrintInto(pdf);
  auto job = Job(kTargetPrint, true);
  EXPECT_EQ(DoXPublishWizard(db.get(), sample.get(), job.get(), nullptr, 0, 0, true), 1) << (boxes.empty() ? "" : boxes.back());
  job.reset();
  unsetenv("TMPDIR");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(fs::is_empty(temporary)) << "no temporary project, and the job's own files are gone";
  // Landscape letter, as the chart's page set-up has it; the first sub-chart's boxes on page 3.
  ASSERT_EQ(PdfPages(pdf), 5) << "cover, contents, the two sub-charts and the index";
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf.string() + "'").find("792 x 612 pts"), std::string::npos);
  EXPECT_NE(PageText(pdf, 3).find("Helen Carter"), std::string::npos);
  // Every sub-chart's page keeps its texts as text, not only the first one's.
  EXPECT_NE(PageText(pdf, 4).find_first_not_of(" \n\f"), std::string::npos) << "the second sub-chart's texts";
  for (int page = 1; page <= 5; ++page) EXPECT_GT(InkPixels(PdfPage(pdf, page)), 50) << page;
}

// A run without a user sees no message: a print that cannot start fails the job.
TEST_F(PublishPrintTest, APrintThatCannotStartFailsARunWithoutAUser) {
  app.PrintInto(folder / "missing-folder" / "printed.pdf");
  auto job = Job(kTargetPrint, true);
  EXPECT_EQ(DoXPublishWizard(db.get(), sample.get(), job.get(), nullptr, 0, 0, true), 2);
  EXPECT_FALSE(fs::exists(folder / "missing-folder"));
}

// A job that asks for the print dialog prints on OK and prints nothing on Cancel.
TEST_F(PublishPrintTest, AJobThatAsksForThePrintDialogPrintsOnlyOnOk) {
  for (const int answer : {IDCANCEL, IDOK}) {
    const fs::path pdf = folder / (std::to_string(answer) + ".pdf");
    app.PrintInto(pdf);
    auto job = Job(kTargetPrint, false);
    CPidManager(job.get()).PutParamBool(pubparam::LaunchAfterPublish, true, -1);
    ASSERT_TRUE(job->GetActionList()->GetHead()->Execute());
    bool asked = false;
    QTimer::singleShot(0, [&] {
      CWnd* dialog = CWnd::FromHandle(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      asked = true;
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(answer)->GetSafeHwnd())->click();
    });
    EXPECT_TRUE(job->GetActionList()->GetTail()->Execute()) << answer;
    EXPECT_TRUE(asked) << answer;
    EXPECT_EQ(PdfPages(pdf), answer == IDOK ? 5 : -1) << answer;
  }
}

// A printer job may change the application's printer while it prints; when it ends the
// application has its own printer again. Other jobs leave the printer alone.
TEST_F(PublishPrintTest, TheApplicationsPrinterComesBackWhenAPrinterJobEnds) {
  const fs::path before = folder / "before.pdf", during = folder / "during.pdf";
  for (const int kind : {int(kTargetPrint), int(kTargetPdf)}) {
    app.PrintInto(before);
    auto job = Job(kind, true);
    app.PrintInto(during);
    job.reset();
    EXPECT_EQ(app.Output(), AfxFileOutput(FromUtf8((kind == kTargetPrint ? before : during).string()))) << kind;
  }
}

}  // namespace
