// The model's project: reading and writing it, the edited charts of its windows and the notices
// it passes on.
#include "ModelFixture.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "platform/Stream.h"
#include "vlx/XDataIO.h"

namespace {

std::vector<BYTE> Bytes(IStream* stream) {
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  if (size) stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  return bytes;
}

// What the model writes, as bytes.
std::vector<BYTE> Stored(CZTModel& model) {
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    model.Store(&sink);
  }
  std::vector<BYTE> bytes = Bytes(stream);
  stream->Release();
  return bytes;
}

// What a project writer makes of the project for a file type.
std::vector<BYTE> Saved(XProject* project, EFileType type) {
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    EXPECT_EQ(XSaveProject(project, &sink, true, type, 0, nullptr), 0);
  }
  std::vector<BYTE> bytes = Bytes(stream);
  stream->Release();
  return bytes;
}

// The project written as a template file; it stays a project.
std::vector<BYTE> SavedAsTemplate(XProject* project) {
  XSetFileType(project, eflTemplate7, ettDesign);
  std::vector<BYTE> bytes = Saved(project, eflTemplate7);
  XSetFileType(project, eflProject7, ettNone);
  return bytes;
}

void Load(CZTModel& model, const std::vector<BYTE>& bytes, const WCHAR* extension) {
  IStream* stream = CMemoryStream::Create();
  ULONG written = 0;
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  {
    CStreamReadBytes source(stream);
    model.Load(&source, extension);
  }
  stream->Release();
}

LONG FileTypeOf(const std::vector<BYTE>& bytes) {
  IStream* stream = CMemoryStream::Create();
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  CProjectFileInfo info;
  {
    CStreamReadBytes source(stream);
    XGetProjectInfo(&info, &source, 0);
  }
  stream->Release();
  return info.fileType;
}

TEST_F(ModelTest, StoringWritesTheCurrentFormatOrTheServerItemsAndClearsTheFlag) {
  model().SetModified(1);
  const std::vector<BYTE> project = Stored(model());
  ASSERT_FALSE(project.empty());
  EXPECT_EQ(FileTypeOf(project), eflProject7);
  EXPECT_FALSE(model().IsModified());
  document.server = true;
  model().SetSaveMode(true);
  // The server item's viewer stream keeps the project's own kind in its header.
  const std::vector<BYTE> server = Stored(model());
  EXPECT_NE(server, project);
  CFakeDocument reader(app);
  Load(reader.model, server, u"");
  EXPECT_NE(reader.model.GetProject(), nullptr);

  CZTModel orphan(nullptr);
  XPtr<XProject> other;
  XCreateProject(&other, &app, false, nullptr);
  orphan.SetProject(other.get());
  other->AddRef();
  orphan.SetModified(1);
  EXPECT_TRUE(Stored(orphan).empty());
  EXPECT_FALSE(orphan.IsModified());
  CFakeDocument empty(app);
  EXPECT_TRUE(Stored(empty.model).empty());
}

TEST_F(ModelTest, LoadingAttachesTheProjectOrLeavesTheModelEmptyAndNeverModified) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    const WCHAR* extension;
    bool attached;
    bool templateKind;
  };
  const Case cases[] = {
      {"a project file", Saved(Project(), eflProject7), u".ztx", true, false},
      {"a template file", SavedAsTemplate(Project()), u".ztxt", true, true},
      {"an unprotected viewer file", Saved(Project(), eflViewer7), u".glx", true, false},
      {"no project file", {'n', 'o', 'p', 'e', 0, 0, 0, 0}, u".ztx", false, false},
      {"nothing", {}, u".ztx", false, false},
  };
  for (const Case& test : cases) {
    CFakeDocument opened(app);
    opened.model.SetModified(1);
    Load(opened.model, test.bytes, test.extension);
    EXPECT_EQ(opened.model.GetProject() != nullptr, test.attached) << test.what;
    EXPECT_EQ(opened.model.GetLastLoadResult() == 0, test.attached) << test.what;
    EXPECT_EQ(opened.model.GetTemplateKind() != -1, test.templateKind) << test.what;
    EXPECT_FALSE(opened.model.IsModified()) << test.what;
    CString password;
    XVariant protection;
    EXPECT_EQ(opened.model.GetViewerProtection(password, protection), 0) << test.what;
  }
}

class CCountingChart : public CZTEditChart {
public:
  using CZTEditChart::CZTEditChart;
  void OnItemsChanged(XUpdator*) override { ++changes; }
  int changes = 0;
};

TEST_F(ModelTest, AnEditedChartLeavesItsModelWithItsLastView) {
  auto* chart = new CZTEditChart(&model(), subChart.get());
  model().AddEditChart(chart);
  model().AddEditChart(nullptr);
  EXPECT_EQ(model().FindEditChart(subChart.get()), chart);
  auto* one = reinterpret_cast<CZTView*>(0x10);
  auto* two = reinterpret_cast<CZTView*>(0x20);
  chart->AddView(one);
  chart->AddView(one);
  chart->AddView(two);
  EXPECT_EQ(chart->GetViewCount(), 2);
  EXPECT_FALSE(chart->RemoveView(reinterpret_cast<CZTView*>(0x30)));
  EXPECT_TRUE(chart->RemoveView(one));
  EXPECT_EQ(model().GetEditCharts().GetCount(), 1);
  EXPECT_TRUE(chart->RemoveView(two));
  EXPECT_EQ(model().GetEditCharts().GetCount(), 0);
  EXPECT_EQ(model().FindEditChart(subChart.get()), nullptr);
}

TEST_F(ModelTest, EditedChartsHearChangesOfTheirOwnProjectOnly) {
  auto* chart = new CCountingChart(&model(), subChart.get());
  model().AddEditChart(chart);
  CFakeDocument other(app);
  XPtr<XProject> project;
  XCreateProject(&project, &app, true, nullptr);
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", true);
  project->AddRef();
  other.model.SetProject(project.get());
  XPtr<XChSubChart> otherSub;
  project->GetFirstSubChart(&otherSub);
  ASSERT_TRUE(other.model.RenameSubChart(u"Other", otherSub.get()));
  EXPECT_EQ(document.notices, 1);
  EXPECT_EQ(chart->changes, 0);
  ASSERT_TRUE(model().RenameSubChart(u"Own", subChart.get()));
  EXPECT_EQ(chart->changes, 1);
}

}  // namespace
