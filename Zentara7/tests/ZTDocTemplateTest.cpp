// The chart template opens a project by the real path of its file, which enters the recent-file
// list, and names the program's file type; a data file opens as a new chart of its import.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "DocumentFixture.h"
#include "WizardWalker.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "app/ZTDocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PropertySheet.h"

namespace doctest {
namespace {

TEST_F(DocumentTest, AProjectOpensUnderTheRealPathOfItsFileAndEntersTheRecentList) {
  CTempRegistry registry;
  app.LoadStdProfileSettings(4);
  CMDIFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
  app.m_pMainWnd = &main;
  CZTDocTemplate chartTemplate([] { return new CMDIChildWnd; });
  CString text;
  ASSERT_TRUE(chartTemplate.GetDocString(text, CMultiDocTemplate::filterExt));
  EXPECT_EQ(text, CString(u".ztx"));
  ASSERT_TRUE(chartTemplate.GetDocString(text, CMultiDocTemplate::regFileTypeId));
  EXPECT_EQ(text, CString(u"Zentara7.Chart"));

  const CString real = Written("chart.ztx", eflProject7);
  fs::create_directories(ToUtf8(File("sub").str()));
  fs::create_symlink(ToUtf8(real.str()), ToUtf8(File("sub/link.ztx").str()));
  CDocument* document = chartTemplate.OpenDocumentFile(File("sub/../sub/link.ztx").GetString());
  ASSERT_TRUE(document);
  EXPECT_EQ(document->GetPathName(), FromUtf8(fs::canonical(ToUtf8(real.str())).string()));
  ASSERT_TRUE(app.m_pRecentFileList);
  EXPECT_EQ((*app.m_pRecentFileList)[0], document->GetPathName());
  document->OnCloseDocument();
  app.m_pMainWnd = nullptr;
}

TEST_F(DocumentTest, ADataFileOpensAsANewChartThatSavingCannotWriteOverTheSource) {
  app.LoadStdProfileSettings(4);
  std::unique_ptr<XZTDbMgr> settings(CreateZTDbMgr());
  settings->SetMDBProvider();
  settings->SetDataSource(File("settings.sqlite"));
  settings->SetUser(u"tester");
  ASSERT_TRUE(settings->Open());
  const CString source = File("staff.csv");
  fs::copy_file(fs::path(ZT_TESTDATA) / "import" / "staff.csv", ToUtf8(source.str()));
  const std::string before = ReadAll(source);
  CMDIFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
  app.m_pMainWnd = &main;
  CZTDocTemplate chartTemplate([] { return new CMDIChildWnd; });
  {
    CShownBoxes boxes;
    EXPECT_FALSE(chartTemplate.OpenDocumentFile(source.GetString())) << "no import without the settings database";
    EXPECT_TRUE(boxes.Shown("Can't open file: "));
  }
  app.database = settings.get();
  CInteractiveRun interactive;
  {
    CShownBoxes boxes;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sheet || !sheet->GetSafeHwnd()->isVisible()) return;
      cancel.stop();
      qobject_cast<QAbstractButton*>(sheet->GetDlgItem(IDCANCEL)->GetSafeHwnd())->click();
    });
    cancel.start(10);
    EXPECT_FALSE(chartTemplate.OpenDocumentFile(source.GetString())) << "a cancelled wizard opens nothing";
    EXPECT_FALSE(boxes.Shown("Can't open file: ")) << "and needs no word";
  }
  CWizardWalker walker;
  CDocument* opened = chartTemplate.OpenDocumentFile(source.GetString());
  ASSERT_TRUE(opened);
  auto* document = dynamic_cast<CZentaraDoc*>(opened);
  ASSERT_TRUE(document && document->GetXProject());
  EXPECT_EQ(walker.titles.back(), "Chart Output");
  EXPECT_TRUE(document->GetPathName().IsEmpty()) << "Save asks where the chart goes";
  EXPECT_EQ(document->GetTitle(), CString(u"staff"));
  EXPECT_TRUE(document->IsModified()) << "closing asks to save the new chart";
  CString versionPath;
  XVersion* version = document->GetXProject()->GetVersion();
  EXPECT_FALSE(version && version->GetFilePath(versionPath) && !versionPath.IsEmpty()) << ToUtf8(versionPath.str());
  EXPECT_TRUE(!app.m_pRecentFileList || app.m_pRecentFileList->GetSize() == 0 || (*app.m_pRecentFileList)[0].IsEmpty());
  EXPECT_EQ(ReadAll(source), before);
  EXPECT_FALSE(fs::exists(ToUtf8(File("staff.ztx").str())));
  opened->OnCloseDocument();
  app.m_pMainWnd = nullptr;
}

}  // namespace
}  // namespace doctest
