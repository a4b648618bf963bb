// Linked documents printed after the charts: which targets are printable at all, which of a
// chart's links are offered (only existing local documents, each once), and an abort while the
// worker waits before a document, with the document's name shortened to fit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "dialogs/PrintLinksDialogs.h"
#include "view/PrintLinks.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintLinksTest, AddressesAndMailAddressesAreNoPrintableTargets) {
  struct Case {
    const char16_t* target;
    bool printable;
  } cases[] = {{u"report.pdf", true}, {u"mailto:a@b.c", false}, {u"http://x", false}, {u"https://x", false},
               {u"ftp://x", false},   {u"a@b.c", false},        {u"a@@b", true},       {u"@ab", true},
               {u"ab@", true},        {u"", false},             {u"HTTP://x", true}};
  for (const Case& c : cases) EXPECT_EQ(IsPrintableLinkTarget(c.target), c.printable) << ToUtf8(c.target);
}

// A linked drawing on the sample's chart.
void AddLink(XProject* project, XChart* chart, const CString& address) {
  XPtr<XChDrawing> drawing;
  chart->CreateDrawing(&drawing, nullptr, 0);
  XPtr<XProperty> property;
  ASSERT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 3;
  style.rect = CDoubleRect{0.5, 0.5, 1.5, 1.0};
  style.linkAddress.SetString(address.GetString());
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LINK_ADDRESS | CDrawingStyle::M_TOP |
                       CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
}

TEST(PrintLinksTest, OnlyExistingLocalDocumentsAreOfferedEachOnce) {
  const fs::path folder = fs::temp_directory_path() / ("zt-links-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path report = folder / "report.pdf", tool = folder / "tool.exe";
  std::ofstream(report) << "%PDF-1.4";
  std::ofstream(tool) << "MZ";
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  const CString reportPath = FromUtf8(report.string());
  for (const CString& target : {reportPath, CString(u"http://x"), CString(u"a@b.c"), CString(u"file:///etc/passwd"),
                                FromUtf8(tool.string()), CString(u"//server/share/doc.pdf"), reportPath})
    AddLink(project.get(), chart.get(), target);
  EXPECT_TRUE(HasLinkedDocuments(project.get()));

  CZTChart model(subChart.get());
  model.Init(nullptr, nullptr);
  const std::vector<CString> offered = CollectLinkedDocuments({&model, &model});
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], reportPath);
  EXPECT_TRUE(CollectLinkedDocuments({}).empty());
  fs::remove_all(folder);
}

class CTestProgress : public CPrintLinksProgressDlg {
public:
  using CPrintLinksProgressDlg::CPrintLinksProgressDlg;
  using CPrintLinksProgressDlg::OnCancel;
};

TEST(PrintLinksTest, AbortWhileWaitingStopsTheRunAndALongNameIsShortenedInTheMiddle) {
  const CString longName = CString(u"/nonexistent/") + CString(QString(300, u'x').toStdU16String().c_str()) + u"/one.pdf";
  CTestProgress progress({longName, u"/nonexistent/two.pdf"}, nullptr);
  QString shown;
  // The worker names its first document when it gets to run: cancel as soon as the name shows.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    CWnd* name = progress.GetSafeHwnd() ? progress.GetDlgItem(CPrintLinksProgressDlg::IDC_NAME) : nullptr;
    auto* label = name ? qobject_cast<QLabel*>(name->GetSafeHwnd()) : nullptr;
    shown = label ? label->text() : QString();
    if (shown.isEmpty()) return;
    poll.stop();
    progress.OnCancel();
  });
  poll.start(5);
  EXPECT_EQ(progress.DoModal(), CPrintLinksProgressDlg::kAborted);
  EXPECT_TRUE(shown.startsWith("/nonexistent/")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("/one.pdf")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
  EXPECT_LT(shown.size(), 100);
}

}  // namespace
