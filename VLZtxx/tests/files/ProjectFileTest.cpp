// Saving and opening whole projects: round trips through every format, passwords, failures that
// must keep the old file, and the entry points' results.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "VLZtxx/files/Ascii85.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XNotify.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

class ProjectFileTest : public ::testing::Test {
protected:
  void SetUp() override { Fill(project.get()); }

  XPtr<XProject> Open(const std::u16string& file, XIFHolder* holder, int* code = nullptr) {
    XPtr<XProject> opened;
    const int result = XOpenProjectFile(&opened, holder, file.c_str(), eflAny, ettNone);
    if (code) *code = result;
    return opened;
  }
  void SetPassword(const char16_t* text) {
    XVariant value;
    value.SetString(text);
    project->SetParameterValue(vlx::CProject::kPasswordParameter, 0, value);
  }

  CPasswordHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  CTempFolder folder;
};

// A trace without the format records and the record ids that design items refer to.
std::string WithoutRecords(const std::string& trace) {
  static const std::regex records(R"(\n\(-(2[0-9]|3[0-2]):[^\n]*-1=\))");
  static const std::regex refs(R"( (58|74|90)=[0-9a-f]{8})");
  return std::regex_replace(std::regex_replace(trace, records, ""), refs, " $1=");
}

std::string WithoutSaveDate(std::string trace) {
  return std::regex_replace(trace, std::regex(" (88|97)=[0-9a-f]*"), "");
}

struct RoundTrip {
  const char* file;
  EFileType type;
  ETemplateType templateType;
  const char16_t* password;
};

}  // namespace

TEST_F(ProjectFileTest, EveryFormatOpensToTheSameProject) {
  const RoundTrip cases[] = {
      {"plain.ztx", eflByExtension, ettNone, nullptr},   {"locked.ztx", eflByExtension, ettNone, u"Geheim"},
      {"plain.glx", eflByExtension, ettNone, nullptr},   {"locked.glx", eflViewer7, ettNone, u"Geheim"},
      {"box.ztxt", eflTemplate7, ettBox, nullptr},       {"older.glx", eflViewer6, ettNone, nullptr},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.templateType != ettNone) XSetFileType(project.get(), c.type, c.templateType);
    SetPassword(c.password ? c.password : u"");
    const std::u16string file = folder.File(c.file);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), c.type, true), 0);
    CPasswordHost reader(c.password ? "Geheim" : "");
    int code = -1;
    XPtr<XProject> opened = Open(file, &reader, &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(opened);
    // The written copy carries the date of the save; the project keeps its own.
    std::string trace = WithoutSaveDate(CTrace::Of(opened.get()));
    std::string expected = WithoutSaveDate(CTrace::Of(static_cast<XProject*>(project.get())));
    if (c.type == eflViewer6) {
      // The newest project flags and design kinds, and picture rectangles are written for the
      // current version only: the defaults seeded on opening stand in for them. The criteria come
      // back from their groups.
      expected.replace(expected.find(" 516=03400400"), 13, " 516=03400000");
      trace = WithoutRecords(trace);
      expected = WithoutRecords(expected);
    }
    EXPECT_EQ(trace, expected);
    EXPECT_NE(trace.find("(500:3 "), std::string::npos) << trace;
    ETemplateType kind = ettNone;
    XGetFileType(opened.get(), &kind);
    EXPECT_EQ(kind, c.templateType);
    XSetFileType(project.get(), eflProject7, ettNone);
  }
}

// A template keeps its own kind in memory; its file names the kind written, so it opens as a
// file of that version (read as an older one, its criteria would be made again on every open).
TEST_F(ProjectFileTest, ATemplateSavedForAnotherVersionOpensAsThatVersion) {
  const struct {
    EFileType own, saved;
  } cases[] = {{eflTemplate5, eflTemplate7}, {eflTemplate6, eflTemplate7}, {eflTemplate7, eflTemplate6}};
  auto* saving = static_cast<XProject*>(project.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    XSetFileType(saving, c.own, ettBox);
    const std::u16string file = folder.File("kind.ztxt");
    ASSERT_EQ(XSaveProjectFile(saving, file.c_str(), c.saved, true), 0);
    int code = -1;
    XPtr<XProject> opened = Open(file, &host, &code);
    ASSERT_EQ(code, 0);
    ETemplateType kind = ettNone;
    EXPECT_EQ(XGetFileType(opened.get(), &kind), c.saved);
    EXPECT_EQ(kind, ettBox);
    EXPECT_EQ(XGetFileType(saving, nullptr), c.own);
    if (c.saved == eflTemplate7) EXPECT_EQ(WithoutSaveDate(CTrace::Of(opened.get())), WithoutSaveDate(CTrace::Of(saving)));
  }
}

TEST_F(ProjectFileTest, ProtectedFilesStayClosedWithoutTheRightPassword) {
  SetPassword(u"Geheim");
  for (const char* name : {"locked.ztx", "locked.glx"}) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
    for (const char* given : {"", "geheim", "Geheim2"}) {
      CPasswordHost reader(given);
      int code = -1;
      EXPECT_FALSE(Open(file, &reader, &code));
      EXPECT_EQ(code, 200) << given;
    }
  }
}

TEST_F(ProjectFileTest, PasswordNeverLiesInTheFile) {
  SetPassword(u"Geheim");
  const std::u16string file = folder.File("locked.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  const std::vector<BYTE> bytes = ReadAll(ToUtf8(file));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("Geheim"), std::string::npos);
  std::string coded;
  nsPID::Ascii85Encode("Geheim", 6, coded);
  EXPECT_EQ(text.find(coded), std::string::npos);  // nor in the header's password block
  CProjectFileInfo info;
  EXPECT_EQ(XGetProjectFileInfo(&info, file.c_str(), 0xFF), 0);
  EXPECT_TRUE(info.flags & 0x10);
  EXPECT_EQ(info.fileType, eflProject7);
  EXPECT_EQ(info.productName, u"Zentara 7.0");
}

TEST_F(ProjectFileTest, FailedSavesKeepTheOldFile) {
  const std::u16string file = folder.File("kept.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  const std::vector<BYTE> before = ReadAll(ToUtf8(file));
  // A template may not become a project file; nothing is written.
  XSetFileType(project.get(), eflTemplate7, ettDesign);
  EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 106);
  EXPECT_EQ(ReadAll(ToUtf8(file)), before);
  XSetFileType(project.get(), eflProject7, ettNone);
  // A folder without write permission refuses the temporary file.
  if (::geteuid() != 0) {
    ::chmod(folder.path.c_str(), 0500);
    EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 105);
    ::chmod(folder.path.c_str(), 0700);
    EXPECT_EQ(ReadAll(ToUtf8(file)), before);
  }
  // A full file system, where the machine lets the test make one.
  const std::string small = folder.path + "/full";
  ::mkdir(small.c_str(), 0700);
  if (std::system(("mount -t tmpfs -o size=4k tmpfs '" + small + "' 2>/dev/null").c_str()) == 0) {
    const std::u16string target = FromUtf8(small + "/kept.ztx").str();
    WriteAll(ToUtf8(target), before);
    for (int id = 10; id < 400; ++id) {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      project->Create(project->GetProjectObject(), kWidgetClass, id, nullptr);
    }
    EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), target.c_str(), eflProject7, true), 105);
    EXPECT_EQ(ReadAll(ToUtf8(target)), before);
    std::system(("umount '" + small + "'").c_str());
  }
}

// A template saved by the file's extension is written when the extension names a template or
// viewer kind, and refused otherwise.
TEST_F(ProjectFileTest, TemplatesSaveByTheirExtension) {
  XSetFileType(project.get(), eflTemplate7, ettBox);
  const struct {
    const char* name;
    int code;
  } cases[] = {{"box.ztxt", 0}, {"box.glx", 0}, {"box.ztx", 106}};
  for (const auto& c : cases) {
    const std::u16string file = folder.File(c.name);
    EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), c.code)
        << c.name;
    EXPECT_EQ(ReadAll(ToUtf8(file)).empty(), c.code != 0) << c.name;
  }
  CProjectFileInfo info;
  ASSERT_EQ(XGetProjectFileInfo(&info, folder.File("box.ztxt").c_str(), 0xFF), 0);
  EXPECT_EQ(info.fileType, eflTemplate7 | ettBox << 16);
}

// A user list has no place in a project file's header: the save is refused and the old file kept.
TEST_F(ProjectFileTest, AProjectWithAUserListIsNotWrittenAsAProjectFile) {
  const std::u16string file = folder.File("users.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  const std::vector<BYTE> before = ReadAll(ToUtf8(file));
  SetPassword(u"Ann\rBob");
  EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 105);
  EXPECT_EQ(ReadAll(ToUtf8(file)), before);
}

// The host hears of every write of a whole document, before and after it, failed or not.
TEST_F(ProjectFileTest, TheHostIsToldOfEachWrite) {
  struct CNotifyingHost : CPasswordHost, XNotify {
    XNotify* getNotify() const override { return const_cast<CNotifyingHost*>(this); }
    void NotifySelectionChanged(ISelectionChange*, CZTView*) override {}
    CZTView* GetActiveView() override { return nullptr; }
    void NotifyWriting(bool done) override { told.push_back(done); }
    std::vector<bool> told;
  } notifying;
  XPtr<vlx::CProject> written = NewProject(notifying);
  Fill(written.get());
  const std::u16string file = folder.File("told.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(written.get()), file.c_str(), eflByExtension, true), 0);
  EXPECT_EQ(notifying.told, (std::vector<bool>{false, true}));
  XVariant users;
  users.SetString(u"Ann\rBob");
  written->SetParameterValue(vlx::CProject::kPasswordParameter, 0, users);
  EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(written.get()), file.c_str(), eflByExtension, true), 105);
  EXPECT_EQ(notifying.told, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ProjectFileTest, OpeningReportsWhatIsWrong) {
  const std::u16string empty = folder.File("empty.ztx");
  WriteAll(ToUtf8(empty), {});
  int code = -1;
  EXPECT_FALSE(Open(empty, &host, &code));
  EXPECT_EQ(code, 106);
  CProjectFileInfo info;
  info.fileType = eflProject7;
  EXPECT_EQ(XGetProjectFileInfo(&info, empty.c_str(), 0xFF), 106);
  EXPECT_EQ(info.fileType, eflAny);
  EXPECT_EQ(info.fileVersion, 0xF2u);
  EXPECT_EQ(XOpenProjectFile(nullptr, &host, u"", eflAny, ettNone), 100);
  int missing = -1;
  EXPECT_FALSE(Open(folder.File("missing.ztx"), &host, &missing));
  EXPECT_EQ(missing, 106);
  // Foreign content under a project extension is tried by content: here a viewer file.
  const std::u16string viewer = folder.File("viewer.glx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), viewer.c_str(), eflByExtension, true), 0);
  const std::u16string renamed = folder.File("renamed.ztx");
  WriteAll(ToUtf8(renamed), ReadAll(ToUtf8(viewer)));
  EXPECT_TRUE(Open(renamed, &host, &code));
  EXPECT_EQ(code, 0);
  // A branch template opened as a box template is refused.
  XSetFileType(project.get(), eflTemplate7, ettBranch);
  const std::u16string branch = folder.File("branch.ztxt");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), branch.c_str(), eflTemplate7, true), 0);
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &host, branch.c_str(), eflAny, ettBox), 106);
  EXPECT_FALSE(opened);
  EXPECT_EQ(XOpenProjectFile(&opened, &host, branch.c_str(), eflAny, ettNone), 0);
}

// File information and file dialogs see a template, of its template type, before it is opened.
TEST_F(ProjectFileTest, TemplateFilesTellTheirTemplateType) {
  const std::u16string file = folder.File("template.ztxt");
  for (const ETemplateType type : {ettDesign, ettBox, ettBranch}) {
    SCOPED_TRACE(type);
    XSetFileType(project.get(), eflTemplate7, type);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflTemplate7, true), 0);
    CProjectFileInfo info;
    EXPECT_EQ(XGetProjectFileInfo(&info, file.c_str(), 0xFF), 0);
    EXPECT_EQ(info.fileType, eflTemplate7 | type << 16);
  }
  XSetFileType(project.get(), eflProject7, ettNone);
}

TEST_F(ProjectFileTest, SavingAsAnotherFileKeepsTheProjectsOwnType) {
  const std::u16string viewer = folder.File("copy.glx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), viewer.c_str(), eflByExtension, true), 0);
  EXPECT_EQ(XGetFileType(static_cast<XProject*>(project.get()), nullptr), eflProject7);
  EXPECT_EQ(XSaveProjectFile(nullptr, viewer.c_str(), eflByExtension, true), -2);
  EXPECT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), nullptr, eflByExtension, true), 100);
}

TEST_F(ProjectFileTest, SavingToItsOwnFileTakesTheWrittenType) {
  const std::u16string file = folder.File("own.glx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflViewer7, true), 0);
  project->GetIdentity().SetFilePath(file.c_str());
  // The same file named another way is still the project's own file.
  const std::u16string same = FromUtf8(folder.path + "/./own.glx").str();
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), same.c_str(), eflViewer7, true), 0);
  EXPECT_EQ(XGetFileType(static_cast<XProject*>(project.get()), nullptr), eflViewer7);
  EXPECT_EQ(project->GetIdentity().GetFilePath(), CString(file.c_str()));
  // Chosen by the extension, the kind is the one the writer writes, not the extension's first.
  const std::u16string byExtension = folder.File("own.ztx");
  project->GetIdentity().SetFilePath(byExtension.c_str());
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), byExtension.c_str(), eflByExtension, true), 0);
  EXPECT_EQ(XGetFileType(static_cast<XProject*>(project.get()), nullptr), eflProject7);
  XPtr<XProject> opened = Open(byExtension, &host);
  ASSERT_TRUE(opened);
  EXPECT_EQ(XGetFileType(opened.get(), nullptr), eflProject7);
}

// The hierarchy current at the save is current again after opening the project file, with its
// view range; a viewer file tells it in its file information.
TEST_F(ProjectFileTest, CurrentHierarchyComesBackWithItsRange) {
  XPtr<XChScenario> scenario;
  project->CreateScenario(&scenario, nullptr);
  XPtr<XChHierarchy> first, second;
  scenario->CreateHierarchy(&first);
  scenario->CreateHierarchy(&second);
  CHierarchyRange range;
  range.first = 3;
  range.to = 2.5;
  range.text1 = u"view";
  second->MakeCurrent(&range);
  CProjectFileInfo saved;
  project->GetInfo(saved, CProjectFileInfo::kMaskKeys);
  ASSERT_NE(saved.key1, -1);
  for (const char* name : {"current.ztx", "current.glx"}) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
    CProjectFileInfo probed;
    EXPECT_EQ(XGetProjectFileInfo(&probed, file.c_str(), CProjectFileInfo::kMaskKeys), 0);
    EXPECT_EQ(std::pair(probed.key1, probed.key2), std::pair(saved.key1, saved.key2));
    EXPECT_EQ(probed.range.first, 3);
  }
  XPtr<XProject> opened = Open(folder.File("current.ztx"), &host);
  ASSERT_TRUE(opened);
  CProjectFileInfo reopened;
  opened->GetInfo(reopened, CProjectFileInfo::kMaskKeys);
  EXPECT_EQ(std::pair(reopened.key1, reopened.key2), std::pair(saved.key1, saved.key2));
  EXPECT_EQ(reopened.range.first, 3);
  EXPECT_EQ(reopened.range.to, 2.5);
  EXPECT_EQ(reopened.range.text1, CString(u"view"));
}

// The host's abort query is asked while the records and the objects are read; a yes stops the
// load with 11 and leaves no project.
TEST_F(ProjectFileTest, LoadsStopWhenTheHostAsks) {
  for (const char* name : {"stop.ztx", "stop.glx"}) {
    SCOPED_TRACE(name);
    const std::u16string file = folder.File(name);
    ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
    CBackingHost patient;
    int code = -1;
    EXPECT_TRUE(Open(file, &patient, &code));
    EXPECT_EQ(code, 0);
    const int questions = patient.asked;
    EXPECT_GT(questions, 3);
    for (int from : {1, questions}) {
      CBackingHost stopping;
      stopping.abortFrom = from;
      EXPECT_FALSE(Open(file, &stopping, &code));
      EXPECT_EQ(code, 11) << from;
    }
  }
}

// Only a file directly in a template folder is of that folder's kind; folders are compared as
// canonical paths, case-sensitively.
TEST(TemplateTypeTest, TheFolderOfTheFileDecides) {
  CTempFolder folder;
  for (const char* sub : {"/branch", "/branch/inner", "/box", "/Box"}) ::mkdir((folder.path + sub).c_str(), 0700);
  CBackingHost host;
  host.branchFolder = FromUtf8(folder.path + "/branch/");
  host.boxFolder = FromUtf8(folder.path + "/box");
  const struct {
    const char* file;
    ETemplateType expected;
  } cases[] = {
      {"/branch/a.ztxt", ettBranch}, {"/branch/inner/a.ztxt", ettDesign}, {"/box/../box/a.ztxt", ettBox},
      {"/Box/a.ztxt", ettDesign},    {"/a.ztxt", ettDesign},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XGetTemplateType(&host, FromUtf8(folder.path + c.file).GetString()), c.expected) << c.file;
  EXPECT_EQ(XGetTemplateType(nullptr, u"/x.ztxt"), ettNone);
  EXPECT_EQ(XGetTemplateType(&host, nullptr), ettNone);
}

// A save-as keeps the project's save date (and that it is unset); the written file carries the
// date of the save, and so does the project after a save to its own file.
TEST_F(ProjectFileTest, SaveDatesFollowWhereTheProjectWasWritten) {
  double before = 0;
  ASSERT_FALSE(project->GetProjectDate(2, &before));
  const std::u16string file = folder.File("dated.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  double after = 0;
  EXPECT_FALSE(project->GetProjectDate(2, &after));
  EXPECT_EQ(after, before);
  XPtr<XProject> opened = Open(file, &host);
  ASSERT_TRUE(opened);
  double written = 0;
  EXPECT_TRUE(opened->GetProjectDate(2, &written));
  double now = 0;
  project->GetProjectDate(-1, &now);
  EXPECT_NEAR(written, now, 1.0 / 24);
  project->GetIdentity().SetFilePath(file.c_str());
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  EXPECT_TRUE(project->GetProjectDate(2, &after));
  EXPECT_NEAR(after, now, 1.0 / 24);
}

TEST(ProductNameTest, VersionsTakeTheNextEntryOfTheTable) {
  const struct {
    DWORD version;
    const char16_t* name;
    int firstKind;
  } cases[] = {{0x105F2, u"Zentara 5.1", 5}, {0x700F2, u"Zentara 7.0", 13}, {0x800F2, u"Zentara Future Edition", 13},
               {0x100F2, u"Zentara 4QX(or previous)", 1}, {0x603F2, u"Zentara 6.03", 9}};
  for (const auto& c : cases) {
    CString name;
    EFileType kinds[4];
    EXPECT_EQ(CString(CProjectFileInfo::GetProdName(name, c.version, kinds)), CString(c.name)) << c.version;
    EXPECT_EQ(kinds[0], c.firstKind);
    EXPECT_EQ(kinds[3], c.firstKind + 3);
  }
}

namespace {

// A reader and a writer that answer a fixed code, or throw.
struct CFixedReader : XDataReader, vlx::CObj {
  explicit CFixedReader(int answer) : code(answer) {}
  int Begin(XAccessFilter*) override { return 0; }
  int Read(vlx::XObj*) override { return code; }
  int code;
};
struct CThrowingWriter : XDataWriter, vlx::CObj {
  bool GetErrors(XProject*, XIterator**) override { return false; }
  int Begin(XAccessFilter*) override { return 0; }
  int Write(XProject*) override { throw 1; }
  DWORD GetResult() override { return 0x700F2; }
};

}  // namespace

TEST(FileCommandTest, ReadAndWriteCommandsMapTheirResults) {
  CHost host;
  const struct {
    vlx::XObj* argument;
    LONG kind;
    LONG result;
  } cases[] = {
      {new CFixedReader(7), 1, 0},  {new CFixedReader(180), 1, 180}, {nullptr, 1, 200},
      {nullptr, 2, 200},            {new CThrowingWriter, 2, 137},
  };
  for (const auto& c : cases) {
    XPtr<vlx::XObj> keep(c.argument);
    XPtr<vlx::CProject> project = NewProject(host);
    project->ExecuteCommand(XCommand(c.kind, c.argument, nullptr));
    EXPECT_EQ(project->GetResult(), c.result) << c.kind;
  }
}
