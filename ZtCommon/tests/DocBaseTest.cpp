// The document base: file kinds, which kind each save writes, the name check, pages with their
// picture, and saves that fail without harming the previous file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QApplication>

#include "DocTestSupport.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/SaveHelper.h"
#include "platform/Stream.h"
#include "vlx/XSaveError.h"

namespace {

using namespace doctest;

TEST(DocBaseKinds, KindsByExtensionByListPlaceAndWhichOpenDirectly) {
  struct Case {
    const WCHAR* path;
    EFileType kind;
    bool direct;
  } const byExtension[] = {
      {u"/a/Chart.ZTX", eflProject7, true},   {u"b.ztxt", eflTemplate7, true}, {u"b.GLX", eflViewer7, true},
      {u"b.ztml", eflMarkup, true},          {u"b.zts", eflTemplate4, true},  {u"b.gv", eflViewer4, false},
      {u"b.JPEG", eflJpeg, false},           {u"page.HTM", eflHtml, false},   {u"b.tiff", eflTiff, false},
      {u"name", eflByExtension, false},      {u"/a.ztx/name", eflByExtension, false},
      {u"b.tif", eflByExtension, false},     {nullptr, eflByExtension, false},
  };
  for (const Case& c : byExtension) {
    EXPECT_EQ(CZentaraDocBase::GetFileType(c.path), c.kind) << (c.path ? ToUtf8(c.path) : "null");
    EXPECT_EQ(CZentaraDocBase::IsDirectOpenFileType(c.kind), c.direct) << (c.path ? ToUtf8(c.path) : "null");
  }
  const EFileType list[] = {eflProject7, eflTemplate7, eflProject6, eflTemplate6, eflProject5, eflTemplate5, eflMarkup, eflHtml,
                            eflJpeg,     eflTiff,      eflGif,      eflPng,       eflBmp,      eflWmf,       eflEmf};
  for (int index = 0; index < 15; ++index) EXPECT_EQ(CZentaraDocBase::GetFileType(index), list[index]) << index;
  EXPECT_EQ(CZentaraDocBase::GetFileType(15), eflByExtension);
  EXPECT_EQ(CZentaraDocBase::GetFileType(-1), eflByExtension);
  for (EFileType kind : {eflProject4, eflProject5, eflViewer5, eflViewer6, eflFourth6, eflFourth7, eflTemplate6})
    EXPECT_TRUE(CZentaraDocBase::IsDirectOpenFileType(kind)) << kind;

  // The list place wins over the preset kind, which wins over the extension.
  CTestDoc doc;
  EXPECT_EQ(doc.GetFileType(u"a.png", -1), eflPng);
  doc.Preset(eflViewer7);
  EXPECT_EQ(doc.GetFileType(u"a.png", -1), eflViewer7);
  EXPECT_EQ(doc.GetFileType(u"a.png", 6), eflMarkup);
}

TEST(DocBaseSave, TheKindFollowsTheNameThePresetOrWhereTheProjectCameFrom) {
  CTestApp app;
  CTempFolder folder;
  {
    // A temporary name goes through the framework's own save as a project file.
    CTestDoc doc;
    doc.SetModifiedFlag();
    const CString path = folder.Wide("save.TMP");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(KindOfFile(path), eflProject7);
    EXPECT_TRUE(doc.serializedInFrameworkSave);
    EXPECT_FALSE(doc.frameworkSave);
    EXPECT_FALSE(doc.IsModified());
    CString stored;
    ASSERT_TRUE(dynamic_cast<XVersion*>(static_cast<vlx::XObj*>(doc.project.get()))->GetFilePath(stored));
    EXPECT_EQ(stored, path);
  }
  {
    // A project read from a viewer file stays a viewer file under a name of no known kind.
    CTestDoc doc;
    XSetFileType(doc.project.get(), eflViewer7, ettNone);
    const CString path = folder.Wide("viewer.dat");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(KindOfFile(path), eflViewer7);
    EXPECT_FALSE(doc.serializedInFrameworkSave);
  }
  {
    // A name of no known kind, for a project of no viewer file: the engine decides, and finds no writer.
    CTestDoc doc;
    EXPECT_FALSE(doc.OnSaveDocument(folder.Wide("plain.dat")));
  }
  {
    // The preset kind decides over the extension.
    CTestDoc doc;
    doc.Preset(eflViewer7);
    const CString path = folder.Wide("preset.ztx");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(KindOfFile(path), eflViewer7);
  }
  // A template needs the active view's box; without a view nothing is written and nothing said.
  CShownBoxes boxes;
  CTestDoc doc;
  EXPECT_FALSE(doc.OnSaveDocument(folder.Wide("template.ztxt")));
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_FALSE(doc.OnSaveDocument(u""));
  EXPECT_FALSE(fs::exists(folder.Path("template.ztxt")));
}

TEST(DocBaseSave, TheNameOfAnotherOpenDocumentInAnyCaseIsRefused) {
  CTestApp app;
  CTempFolder folder;
  CTestDoc open(app.Template()), saving(app.Template());
  open.SetPathName(folder.Wide("Chart.ztx"));
  saving.SetPathName(folder.Wide("Other.ztx"));
  CShownBoxes boxes;
  EXPECT_FALSE(saving.OnSaveDocument(folder.Wide("CHART.ZTX")));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0],
            "Zentara can not give a project the same name as an opened project.\nType a different name for the project "
            "you want to save.");
  EXPECT_EQ(boxes.types[0] & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_TRUE(folder.Names().empty());
  // Its own name is no other document's.
  EXPECT_TRUE(saving.OnSaveDocument(folder.Wide("Other.ztx")));
  // Without a document manager no name can be checked.
  delete app.m_pDocManager;
  app.m_pDocManager = nullptr;
  EXPECT_FALSE(saving.IsSaveAsPossible(folder.Wide("Third.ztx")));
}

TEST(DocBaseSearch, TheDocumentKeepsACopyOfTheLastSearchMarkedStored) {
  CTestDoc doc;
  CDataSearchHolder read;
  EXPECT_FALSE(doc.getSearchExpression(&read));
  CDataSearchHolder state;
  state.expression = CExpression::New(true);
  state.scope = 101;
  state.sortFieldId = 7;
  state.reRun = 1;
  struct Case {
    bool openGrid, reRun;
    BYTE storedReRun;
  } const cases[] = {{true, false, 1}, {false, true, 1}};
  for (const Case& c : cases) {
    doc.storeSearchExpression(&state, c.openGrid, c.reRun);
    ASSERT_TRUE(doc.getSearchExpression(&read));
    EXPECT_EQ(read.stored, 1);
    EXPECT_EQ(read.openGrid, c.openGrid);
    EXPECT_EQ(read.reRun, c.storedReRun);
    EXPECT_EQ(read.scope, 101);
    EXPECT_EQ(read.sortFieldId, 7);
    EXPECT_EQ(read.expression.get(), state.expression.get());
  }
  // A false re-run keeps what the record brought.
  state.reRun = 0;
  doc.storeSearchExpression(&state, false, false);
  ASSERT_TRUE(doc.getSearchExpression(&read));
  EXPECT_EQ(read.reRun, 0);
  // The caller's record stays as it was, and the document's copy holds the expression on its own.
  EXPECT_EQ(state.stored, 0);
  CExpression* shared = state.expression.get();
  state.expression.Release();
  read.expression.Release();
  CDataSearchHolder again;
  ASSERT_TRUE(doc.getSearchExpression(&again));
  EXPECT_EQ(again.expression.get(), shared);
}

// Takes `room` bytes, then refuses with the failure, as a full disk or a broken device does.
class CFailingWriter final : public IStream {
public:
  CFailingWriter(IStream* inner, ULONG room, HRESULT failure) : m_inner(inner), m_room(room), m_failure(failure) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (!left) {
      m_inner->Release();
      delete this;
    }
    return left;
  }
  HRESULT Read(void* data, ULONG size, ULONG* read) override { return m_inner->Read(data, size, read); }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    const ULONG fits = std::min(size, m_room - m_used);
    ULONG put = 0;
    m_inner->Write(data, fits, &put);
    m_used += put;
    if (written) *written = put;
    return put < size ? m_failure : S_OK;
  }
  HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) override { return m_inner->Seek(move, origin, position); }
  HRESULT SetSize(ULONGLONG size) override { return m_inner->SetSize(size); }
  HRESULT Commit(DWORD flags) override { return m_inner->Commit(flags); }

private:
  IStream* m_inner;
  ULONG m_room, m_used = 0, m_refs = 1;
  HRESULT m_failure;
};

class CFailingFile : public CFile {
public:
  CFailingFile(ULONG room, HRESULT failure) : m_room(room), m_failure(failure) {}

protected:
  IStream* CreateWriter(const CString& tempPath) override {
    IStream* inner = CFile::CreateWriter(tempPath);
    return inner ? new CFailingWriter(inner, m_room, m_failure) : nullptr;
  }

private:
  ULONG m_room;
  HRESULT m_failure;
};

// Root may write any folder: the save then runs in a child process of another user.
bool SaveAsUnprivileged(CTestDoc& doc, const CString& path) {
  if (::geteuid() != 0) return doc.OnSaveDocument(path);
  const pid_t child = ::fork();
  if (child == 0) {
    CMessageBoxScript quiet([](const MessageBoxRequest& request) { return MessageBoxDefaultAnswer(request.type); });
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(doc.OnSaveDocument(path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(DocBaseSave, AFailedSaveLeavesTheOldFileByteForByte) {
  struct Case {
    const char* what;
    const char* name;
    HRESULT failure;  // of the injected writer; S_OK: the folder is read-only
    const char* message;
  } const cases[] = {
      {"a writer that fails halfway", "chart.ztx", E_FAIL, "Failed to save document."},
      {"a full file system", "chart.ztx", STG_E_MEDIUMFULL, "Failed to save document: the disk is full."},
      {"a read-only folder", "chart.ztx", S_OK, nullptr},
      {"a read-only folder, viewer file", "chart.glx", S_OK, nullptr},
  };
  CTestApp app;
  for (const Case& c : cases) {
    CTempFolder folder;
    const std::string old = "the previous file\r\n\x01\x02";
    WriteAll(folder.Path(c.name), old);
    CTestDoc doc;
    doc.SetModifiedFlag();
    bool saved;
    if (c.failure != S_OK) {
      doc.makeFile = [&c](LPCWSTR path, UINT flags, CFileException* error) -> CFile* {
        auto* file = new CFailingFile(64, c.failure);
        if (file->Open(path, flags, error)) return file;
        delete file;
        return nullptr;
      };
      CShownBoxes boxes;
      saved = doc.OnSaveDocument(folder.Wide(c.name));
      EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message}) << c.what;
    } else {
      ::chmod(folder.Path("").c_str(), 0555);
      CShownBoxes boxes;
      saved = SaveAsUnprivileged(doc, folder.Wide(c.name));
      ::chmod(folder.Path("").c_str(), 0755);
    }
    EXPECT_FALSE(saved) << c.what;
    EXPECT_EQ(ReadAll(folder.Path(c.name)), old) << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{c.name}) << c.what << ": a temporary file was left";
    EXPECT_TRUE(doc.IsModified()) << c.what;
  }
}

TEST(DocBaseSave, TheArchiveAdaptersRefuseEmptyRequestsWithoutTouchingTheArchive) {
  // Either adapter on an archive of the other direction would throw if it touched it.
  CFile file;
  CArchive loading(&file, CArchive::load), storing(&file, CArchive::store);
  CZentaraDocBase::Gv5Writer writer(loading);
  const char byte = 'x';
  EXPECT_FALSE(writer.saveBytes(0, &byte));
  EXPECT_FALSE(writer.saveBytes(1, nullptr));
  CZentaraDocBase::Gv5Reader reader(storing);
  char buffer[4];
  EXPECT_EQ(reader.readBytes(0, buffer), 0);
  EXPECT_EQ(reader.readBytes(4, nullptr), 0);
  EXPECT_FALSE(reader.renewRead());
  EXPECT_TRUE(reader.closeRead(5));
}

class CFakeSaveError : public XSaveError, public vlx::CObj {
public:
  CFakeSaveError(LONG code, bool answer) : m_code(code), m_answer(answer) {}
  LONG GetCode() override { return m_code; }
  bool Repair(LONG mode, double, double, double, double) override {
    modes.push_back(mode);
    return m_answer;
  }
  std::vector<LONG> modes;

private:
  LONG m_code;
  bool m_answer;
};

TEST(SaveHelper, WarnsOncePerCallAndRepairsUntilARepairFails) {
  CTestDoc doc;
  XSaveHelper helper(&doc);
  struct Case {
    std::vector<std::pair<LONG, bool>> errors;
    bool solved;
    std::vector<size_t> repaired;  // how often each error was repaired
  } const cases[] = {
      {{}, true, {}},
      {{{7, true}, {9, true}}, true, {1, 1}},
      {{{7, false}, {9, true}}, false, {1, 0}},
      // The titles' problem needs the chart of the current view.
      {{{144, true}}, false, {0}},
  };
  for (const Case& c : cases) {
    CAutoStdListIterator errors;
    std::vector<XPtr<CFakeSaveError>> made;
    for (auto [code, answer] : c.errors) {
      made.emplace_back(new CFakeSaveError(code, answer));
      errors.push_back(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(static_cast<XSaveError*>(made.back().get()))));
    }
    CShownBoxes boxes;
    EXPECT_EQ(helper.solveErrors(&errors), c.solved) << c.errors.size();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Found features that are not compatible with earlier versions of Zentara files - they will be lost");
    EXPECT_EQ(boxes.types[0] & MB_ICONMASK, MB_ICONEXCLAMATION);
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->modes.size(), c.repaired[i]) << i;
      if (!made[i]->modes.empty()) EXPECT_EQ(made[i]->modes[0], -1);
    }
  }
}

TEST(SaveHelper, TheTopObjectAndTheChoicesFollowTheSaveType) {
  CTestDoc doc;
  XSaveHelper helper(&doc);
  EXPECT_EQ(helper.getTopChoice(), static_cast<vlx::XObj*>(doc.project.get()));
  int flags = -1;
  EXPECT_FALSE(helper.enumFlags(&flags));
  EXPECT_EQ(flags, 0);
  doc.SetSaveChoiceFlags(CZentaraDocBase::kFormulasToValues | CZentaraDocBase::kEmbedLinkedPictures);
  EXPECT_TRUE(helper.enumFlags(&flags));
  EXPECT_EQ(flags, 10);
  // Without a view there is no chart, sub-chart or selection to save, and those saves choose no classes.
  for (auto type : {CZentaraDocBase::estChart, CZentaraDocBase::estSubChart, CZentaraDocBase::estSelection}) {
    doc.SetSaveType(type);
    EXPECT_EQ(helper.getTopChoice(), nullptr) << type;
    XIterator* choices = reinterpret_cast<XIterator*>(1);
    EXPECT_TRUE(helper.enumChoices(3, &choices));
    EXPECT_EQ(choices, nullptr);
  }
  XSaveHelper lost(nullptr);
  EXPECT_EQ(lost.getTopChoice(), nullptr);
  EXPECT_FALSE(lost.enumFlags(&flags));
  EXPECT_FALSE(lost.enumChoices(3, nullptr));
}

// A document whose chart a view shows.
class DocViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(doc.project->GetFirstSubChart(&subChart));
    ASSERT_TRUE(view.CreateView(nullptr, CRect(0, 0, 400, 300)));
    view.Init(subChart.get(), nullptr, nullptr);
    QApplication::processEvents();
  }
  CTestApp app;
  CTempFolder folder;
  CTestDoc doc;
  XPtr<XChSubChart> subChart;
  CZTView view;
};

TEST_F(DocViewTest, ATemplateIsMadeFromTheActiveViewsChart) {
  app.activeView = &view;
  doc.SetModifiedFlag();
  const CString path = folder.Wide("branch.ztxt");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(KindOfFile(path) & 0xFFFF, eflTemplate7);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocViewTest, TheSaveHelperOffersTheCurrentViewsChartSubChartOrSelection) {
  doc.SetCurrentView(&view);
  XSaveHelper helper(&doc);
  doc.SetSaveType(CZentaraDocBase::estChart);
  EXPECT_EQ(helper.getTopChoice(), static_cast<vlx::XObj*>(view.GetXChart()));
  doc.SetSaveType(CZentaraDocBase::estSubChart);
  EXPECT_EQ(helper.getTopChoice(), static_cast<vlx::XObj*>(subChart.get()));
  doc.SetSaveType(CZentaraDocBase::estSelection);
  auto* selection = dynamic_cast<XSelection*>(helper.getTopChoice());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->getSubChart(), subChart.get());
  EXPECT_EQ(selection->recalcBind(nullptr, false), 0);
  EXPECT_EQ(selection->recalcRect(nullptr, false), CDRect());
}

TEST_F(DocViewTest, APageBesideItsPictureTakesTheFirstFreeName) {
  WriteAll(folder.Path("Chart.jpg"), "kept");
  WriteAll(folder.Path("Chart1.jpg"), "kept");
  ASSERT_TRUE(doc.SaveAsHTML(folder.Wide("Chart.htm"), &view, false));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Chart.htm", "Chart.jpg", "Chart1.jpg", "Chart2.jpg"}));
  EXPECT_EQ(ReadAll(folder.Path("Chart.jpg")), "kept");
  EXPECT_EQ(ReadAll(folder.Path("Chart2.jpg")).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(ReadAll(folder.Path("Chart.htm")),
            "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html\">\r\n"
            "<meta name=\"GENERATOR\" content=\"Zentara 6\">\r\n</head><body>\r\n"
            "<p><img border=\"0\" src=\"Chart2.jpg\"></p>\r\n</body></html>");

  // A page that cannot be written says so.
  CShownBoxes boxes;
  EXPECT_FALSE(doc.SaveAsHTML(folder.Wide("missing/Chart.htm"), &view, false));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Error - unable to save file(s)"});
  EXPECT_FALSE(doc.SaveAsHTML(folder.Wide("Chart.htm"), nullptr, false));
  EXPECT_FALSE(doc.SaveAsHTML(u"", &view, false));
}

}  // namespace
