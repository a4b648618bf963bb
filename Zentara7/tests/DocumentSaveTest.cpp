// Saving a document in each kind, the questions on the way, and going back to the saved file.
#include "DocumentFixture.h"

namespace doctest {
namespace {

constexpr int kMarkupPlace = 6;
constexpr int kProjectPlace = 0;

TEST_F(DocumentTest, SavingOverATemplateOffersSaveAsInstead) {
  const CString path = WrittenTemplate("design.ztxt");
  const std::string before = ReadAll(path);
  const auto document = Opened(path);
  document->SetModifiedFlag(TRUE);
  for (const int answer : {IDNO, IDYES}) {
    CSaveDialogAnswer dialog(CString(), 0);
    CShownBoxes boxes({answer});
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_TRUE(boxes.Shown("file is read only")) << answer;
    EXPECT_EQ(dialog.Calls(), answer == IDYES ? 1 : 0);
  }
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(DocumentTest, SavingAnOlderVersionAsksAndWritesTheCurrentFormat) {
  const CString path = Written("older.ztx", eflProject6);
  const auto document = Opened(path);
  document->SetModifiedFlag(TRUE);
  {
    CShownBoxes boxes({IDNO});
    EXPECT_FALSE(document->DoFileSave());
    EXPECT_TRUE(boxes.Shown("previous version"));
    EXPECT_EQ(KindOfFile(path), eflProject6);
  }
  CShownBoxes boxes({IDYES});
  EXPECT_TRUE(document->DoFileSave());
  EXPECT_EQ(KindOfFile(path), eflProject7);
  EXPECT_EQ(document->GetLoadedFormat(), eflProject7);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentTest, SaveAsMarkupAnsweredNoWritesAProjectBesideIt) {
  const auto document = NewDocument();
  document->SetTitle(u"Chart");
  CSaveDialogAnswer dialog(File("chart.ztml"), kMarkupPlace);
  CShownBoxes boxes({IDNO});
  EXPECT_TRUE(document->DoSave(nullptr));
  EXPECT_TRUE(boxes.Shown("cannot be saved in ZTML format"));
  EXPECT_FALSE(Exists(File("chart.ztml")));
  EXPECT_EQ(KindOfFile(File("chart.ztx")), eflProject7);
}

TEST_F(DocumentTest, SaveAsTakesTheNameOfAWholeCurrentProjectOnly) {
  struct Case {
    const char* name;
    int place;
    bool takesName;
  };
  const Case cases[] = {{"new.ztx", kProjectPlace, true}, {"copy6.ztx", 2, false}, {"copy5.ztx", 4, false}};
  for (const Case& test : cases) {
    const auto document = NewDocument();
    CSaveDialogAnswer dialog(File(test.name), test.place);
    CShownBoxes boxes;
    EXPECT_TRUE(document->DoSave(nullptr)) << test.name;
    EXPECT_TRUE(Exists(File(test.name))) << test.name;
    EXPECT_EQ(document->GetPathName() == File(test.name), test.takesName) << test.name;
  }
}

TEST_F(DocumentTest, SaveIsOfferedForModifiedProjectFilesOnly) {
  struct Case {
    const char* what;
    CString path;
    bool enabled;
  };
  const Case cases[] = {
      {"a project file", Written("chart.ztx", eflProject7), true},
      {"a viewer file", Written("chart.glx", eflViewer7), false},
  };
  for (const Case& test : cases) {
    const auto document = Opened(test.path);
    EXPECT_FALSE(StateOf(*document, CZentaraDoc::ID_FILE_SAVE).enabled) << test.what;
    document->SetModifiedFlag(TRUE);
    const CState state = StateOf(*document, CZentaraDoc::ID_FILE_SAVE);
    EXPECT_EQ(state.enabled != FALSE, test.enabled) << test.what;
    EXPECT_EQ(state.text, CString(u"&Save\tCtrl+S"));
  }
}

// A document that records the save flags each save is written with.
class CFlagsSeenDoc : public CZentaraDoc {
public:
  BOOL OnSaveDocument(LPCWSTR path) override {
    seen.push_back(GetSaveChoiceFlags());
    return CZentaraDoc::OnSaveDocument(path);
  }
  std::vector<int> seen;
};

TEST_F(DocumentTest, ASaveInAnotherFormatCarriesItsFlagsForThatSaveOnly) {
  struct Case {
    const char* name;
    int place;
    int flags;
  };
  // Older versions are written from a copy (0x10); every kind but the current project leaves
  // the host's entries out (0x1).
  const Case cases[] = {{"new.ztx", kProjectPlace, 0}, {"copy6.ztx", 2, 0x11}, {"copy5.ztx", 4, 0x11}};
  for (const Case& test : cases) {
    CFlagsSeenDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.SetTitle(u"Chart");
    CSaveDialogAnswer dialog(File(test.name), test.place);
    CShownBoxes boxes;
    ASSERT_TRUE(document.DoSave(nullptr)) << test.name;
    EXPECT_EQ(document.seen, std::vector<int>{test.flags}) << test.name;
    EXPECT_EQ(document.GetSaveChoiceFlags(), 0) << test.name;
  }
  // A choice of the save dialog lasts for its save.
  CFlagsSeenDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_TRUE(document.DoSave(File("chosen.ztx")));
  document.SetSaveChoiceFlags(CZentaraDocBase::kFormulasToValues);
  ASSERT_TRUE(document.DoSave(File("chosen.ztx")));
  ASSERT_TRUE(document.DoSave(File("chosen.ztx")));
  EXPECT_EQ(document.seen, (std::vector<int>{0, CZentaraDocBase::kFormulasToValues, 0}));
}

TEST_F(DocumentTest, ASavedRefreshableProjectIsListedOnce) {
  CRefreshableList database;
  app.database = &database;
  const CString path = File("chart.ztx");
  for (const bool refreshable : {false, true}) {
    const auto document = NewDocument();
    if (refreshable) MakeRefreshable(document->GetXProject());
    CSaveDialogAnswer dialog(path, kProjectPlace);
    ASSERT_TRUE(document->DoSave(nullptr));
    ASSERT_TRUE(document->DoSave(path));
    EXPECT_EQ(database.projects, refreshable ? std::vector<CString>{path} : std::vector<CString>{}) << refreshable;
  }
  // A path listed in other letters, and a copy in an older version, add nothing.
  CString upper = path;
  database.projects = {upper.MakeUpper()};
  for (const auto& [name, place] : {std::pair{"chart.ztx", kProjectPlace}, std::pair{"copy6.ztx", 2}}) {
    const auto document = NewDocument();
    MakeRefreshable(document->GetXProject());
    CSaveDialogAnswer dialog(name == std::string("chart.ztx") ? path : File(name), place);
    ASSERT_TRUE(document->DoSave(nullptr)) << name;
    EXPECT_EQ(database.projects.size(), 1u) << name;
  }
  app.database = nullptr;
}

// A document that opened a protected viewer file and holds its protection aside.
class CHeldProtectionDoc : public CZentaraDoc {
public:
  void HoldProtection() {
    m_nViewerProtect = efpPassword;
    m_viewerProtectRecord.SetBytes(6, "Geheim");
  }
};

TEST_F(DocumentTest, AProtectedViewerFileSavedAsAProjectKeepsItsProtectionUnlessTheUserLetsItGo) {
  const CString viewer = Written("viewer.glx", eflViewer7);
  for (const int answer : {IDNO, IDYES}) {
    CHeldProtectionDoc document;
    ASSERT_TRUE(document.OnOpenDocument(viewer));
    document.HoldProtection();
    const CString target = File(answer == IDYES ? "open.ztx" : "kept.ztx");
    CSaveDialogAnswer dialog(target, kProjectPlace);
    CShownBoxes boxes({answer});
    ASSERT_TRUE(document.DoSave(nullptr));
    EXPECT_TRUE(boxes.Shown("protected file"));
    EXPECT_EQ(ProtectionOfFile(target) != 0, answer == IDNO);
    CProjectFileInfo info;
    document.GetXProject()->GetInfo(info, 64);
    EXPECT_EQ(info.flags & 0xF0, 0u);
  }
}

TEST_F(DocumentTest, AProtectedViewerFileSavedAsAViewerFileIsProtectedButNotTheProjectInMemory) {
  CHeldProtectionDoc document;
  ASSERT_TRUE(document.OnOpenDocument(Written("viewer.glx", eflViewer7)));
  document.HoldProtection();
  const CString again = File("again.glx");
  ASSERT_TRUE(document.OnSaveDocument(again));
  EXPECT_EQ(ProtectionOfFile(again), 0x10u);
  CProjectFileInfo info;
  document.GetXProject()->GetInfo(info, 64);
  EXPECT_EQ(info.flags & 0xF0, 0u);
}

// The password that opened a protected viewer file protects the file saved again as a viewer file,
// of each kind of protection; the document holds it sealed, never as the password itself.
TEST_F(DocumentTest, AProtectedViewerFileSavedAgainAsAViewerFileKeepsItsPassword) {
  // The record is sealed under the user's key: a key of the test's own.
  struct CConfigFolder {
    explicit CConfigFolder(const std::string& folder) {
      fs::create_directories(folder);
      setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~CConfigFolder() { unsetenv("XDG_CONFIG_HOME"); }
  } config(ToUtf8(File("config").str()));
  const struct {
    const char* what;
    const char16_t* password;
    std::string typed;
    DWORD kind;
  } cases[] = {
      {"a password", u"Geheim", "Geheim", 0x10},
      {"a user and password", u"anna\rGeheim\r", "anna\rGeheim\r", 0x20},
      {"a list of users", u"anna\rGeheim\rbert\rSesam\r", "bert\rSesam\r", 0x30},
  };
  for (const auto& c : cases) {
    const CString locked = Written("locked.glx", eflViewer7, c.password);
    ASSERT_EQ(ProtectionOfFile(locked), c.kind) << c.what;
    app.password = c.typed;
    const auto document = Opened(locked);
    CString password;
    XVariant record;
    document->GetModel().GetViewerProtection(password, record);
    ASSERT_EQ(record.Tag(), XVariant::kBytes) << c.what;
    const std::string held(reinterpret_cast<const char*>(record.GetBytes()), record.GetLength());
    EXPECT_EQ(held.find("Geheim"), std::string::npos) << c.what;
    EXPECT_EQ(held.find("Sesam"), std::string::npos) << c.what;

    const CString again = File("again.glx");
    ASSERT_TRUE(document->OnSaveDocument(again)) << c.what;
    EXPECT_EQ(ProtectionOfFile(again), c.kind) << c.what;
    CProjectFileInfo info;
    document->GetXProject()->GetInfo(info, 64);
    EXPECT_EQ(info.flags & 0xF0, 0u) << c.what;
    {
      app.password = "wrong";
      CShownBoxes boxes;
      CZentaraDoc refused;
      EXPECT_FALSE(refused.OnOpenDocument(again)) << c.what;
    }
    app.password = c.typed;
    const auto reopened = Opened(again);
    EXPECT_EQ(reopened->GetModel().GetLastLoadResult(), 0) << c.what;
  }
}

class CFailingFile : public CFile {
public:
  void Write(const void* data, UINT count) override {
    CFile::Write(data, count / 2);
    throw CFileException(CFileException::diskFull);
  }
};

class CFailingSaveDoc : public CZentaraDoc {
public:
  CFile* GetFile(LPCWSTR path, UINT flags, CFileException* error) override {
    if ((flags & (CFile::modeWrite | CFile::modeReadWrite)) == 0) return CZentaraDoc::GetFile(path, flags, error);
    auto* file = new CFailingFile;
    if (file->Open(path, flags, error)) return file;
    delete file;
    return nullptr;
  }
};

TEST_F(DocumentTest, ASaveThatFailsLeavesTheOldFile) {
  const CString path = Written("chart.ztx", eflProject7);
  const std::string before = ReadAll(path);
  CFailingSaveDoc document;
  ASSERT_TRUE(document.OnOpenDocument(path));
  document.SetPathName(path);
  document.SetModifiedFlag(TRUE);
  CShownBoxes boxes;
  EXPECT_FALSE(document.DoFileSave());
  EXPECT_TRUE(boxes.Shown("Failed to save"));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentTest, ClosingAModifiedDocumentAsksFirst) {
  const CString path = Written("chart.ztx", eflProject7);
  struct Case {
    int answer;
    bool goesOn;
    bool saved;
  };
  for (const Case& test : {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, true, true}}) {
    const auto document = Opened(path);
    document->SetModifiedFlag(TRUE);
    CShownBoxes boxes({test.answer});
    EXPECT_EQ(document->SaveModified() != FALSE, test.goesOn) << test.answer;
    EXPECT_TRUE(boxes.Shown("Do you want to save the changes to chart.ztx?")) << test.answer;
    EXPECT_EQ(document->IsModified() == FALSE, test.saved) << test.answer;
  }
  const auto unchanged = Opened(path);
  CShownBoxes none;
  EXPECT_TRUE(unchanged->SaveModified());
  EXPECT_TRUE(none.texts.empty());
}

TEST_F(DocumentTest, DiscardChangesReloadsTheSavedFileOnly) {
  const auto unsaved = NewDocument();
  XProject* project = unsaved->GetXProject();
  unsaved->SetModifiedFlag(TRUE);
  EXPECT_FALSE(StateOf(*unsaved, CZentaraDoc::ID_DISCARD_CHANGES).enabled);
  Run(*unsaved, CZentaraDoc::ID_DISCARD_CHANGES);
  EXPECT_EQ(unsaved->GetXProject(), project);

  const auto saved = Opened(Written("chart.ztx", eflProject7));
  const bool symbols = saved->GetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS);
  ASSERT_TRUE(saved->GetModel().SetShowSymbols(!symbols));
  ASSERT_TRUE(saved->IsModified());
  EXPECT_TRUE(StateOf(*saved, CZentaraDoc::ID_DISCARD_CHANGES).enabled);
  CCountingPanel panel;
  app.RegisterNotify(&panel, false);
  Run(*saved, CZentaraDoc::ID_DISCARD_CHANGES);
  EXPECT_FALSE(saved->IsModified());
  EXPECT_EQ(saved->GetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS), symbols);
  EXPECT_EQ(panel.closed, 1);
  EXPECT_EQ(panel.opened, 1);
  app.UnregisterNotify(&panel);
}

}  // namespace
}  // namespace doctest
