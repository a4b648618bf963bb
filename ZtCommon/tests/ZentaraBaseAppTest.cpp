// The restore of the stored workspace at start: which starts reopen the workspace's documents;
// the File menu's recent-file placeholder.
#include <gtest/gtest.h>

#include "TempRegistry.h"
#include "ZtCommon/ZentaraBaseApp.h"

namespace {

class CRestoringApp : public CZentaraBaseApp {
public:
  int Restore(CParamParser* params) { return CZentaraBaseApp::OpenWorkspace(params); }

  int restores = 0;
  bool documentsKept = false;

protected:
  // As the workspace manager does: it asks whether to reopen the documents while it opens.
  int OpenWorkspace() override {
    ++restores;
    m_bOpenWorkspace = true;
    documentsKept = !IsPreventOpenDocumentOnStart();
    m_bOpenWorkspace = false;
    return 7;
  }
};

TEST(ZentaraBaseApp, OnlyAStartWithoutACommandReopensTheWorkspacesDocuments) {
  struct Case {
    const char16_t* line;
    int result;
    bool restored, documentsKept;
  } const cases[] = {
      {u"", 7, true, true},          {u"-new", 7, true, false},      {u"a.ztx", 7, true, false},
      {u"-r", 7, true, false},       {u"-Embedding", 7, true, false}, {u"-Automation", 7, true, false},
      {u"/RegServer", 0, false, false}, {u"/Unregserver", 0, false, false}, {u"-dde", 7, true, true},
  };
  for (const Case& c : cases) {
    CRestoringApp app;
    CParamParser params;
    ASSERT_EQ(params.ParseLine(c.line, false), CParamParser::ErrNone);
    EXPECT_EQ(app.Restore(&params), c.result) << ToUtf8(c.line);
    EXPECT_EQ(app.restores == 1, c.restored) << ToUtf8(c.line);
    if (c.restored) EXPECT_EQ(app.documentsKept, c.documentsKept) << ToUtf8(c.line);
    EXPECT_FALSE(app.m_bNoDocuments);
  }
  CRestoringApp app;
  EXPECT_EQ(app.Restore(nullptr), 7);
  EXPECT_TRUE(app.documentsKept);
  EXPECT_EQ(app.m_nHandOverTimeout, CZentaraBaseApp::kDefaultHandOverTimeout);
}

TEST(ZentaraBaseApp, TheRecentFilePlaceholderIsInTheMenuOnlyWhileTheListHoldsAFile) {
  CTempRegistry registry;
  CRestoringApp app;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 0xE101, u"&Open");
  menu.AppendMenu(MF_STRING, 0xE103, u"&Save");
  menu.AppendMenu(MF_STRING, 0xE141, u"E&xit");
  const auto items = [&menu] {
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
    return ids;
  };
  const std::vector<UINT> without = {0xE101, 0xE103, 0xE141}, with = {0xE101, 0xE103, ID_FILE_MRU_FILE1, 0, 0xE141};
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);  // no list at all
  app.LoadStdProfileSettings(4);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);
  app.AddToRecentFileList(u"/charts/a.ztx");
  app.CheckRecentFileList(&menu, 2);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), with);
  app.m_pRecentFileList->Remove(0);
  app.CheckRecentFileList(&menu, 2);
  EXPECT_EQ(items(), without);
}

}  // namespace
