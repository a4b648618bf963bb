// The chart template opens a project by the real path of its file, which enters the recent-file
// list, and names the program's file type.
#include <filesystem>

#include "DocumentFixture.h"
#include "app/ZTDocTemplate.h"
#include "platform/ui/Frame.h"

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

}  // namespace
}  // namespace doctest
