// The whole-project copy through an object storage: a project handed to a storage object by
// object and rebuilt from those calls holds what a viewer file written and read would.
#include <gtest/gtest.h>

#include "PictureFakes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "copy/XStorage.h"
#include "files/CSaveStorage.h"
#include "files/ProjectAccess.h"
#include "project/CProject.h"
#include "tests/fixtures/FileFixtures.h"
#include "ProjectSnapshot.h"

using snapshot::CProjectSnapshot;

namespace {

class CPictureHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override {
    return const_cast<picturefakes::CFakeImageProvider*>(&provider);
  }
  picturefakes::CFakeImageProvider provider;
};

bool CopyFrom(vlx::XStorage& storage, void* source) { return static_cast<vlx::CProject*>(source)->SaveToStorage(&storage); }

class ProjectStorageTest : public ::testing::Test {
protected:
  XPtr<vlx::CProject> Open(const char16_t* path) {
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &host, path, eflAny, ettNone), 0);
    return XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(opened.get()));
  }
  XPtr<vlx::CProject> New() {
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    return XPtr<vlx::CProject>(dynamic_cast<vlx::CProject*>(made.get()));
  }
  static CProjectSnapshot Of(vlx::CProject* project) { return CProjectSnapshot::Of(static_cast<XProject*>(project)); }

  CPictureHost host;
};

TEST_F(ProjectStorageTest, AProjectRebuiltFromItsStorageCallsEqualsItsViewerFile) {
  XPtr<vlx::CProject> source = Open(u"" ZT_TESTDATA "/sample/sample.ztx");
  ASSERT_TRUE(source);
  XPtr<vlx::CProject> copy = New();
  ASSERT_TRUE(copy->LoadFromStorage(&CopyFrom, source.get()));
  EXPECT_EQ(copy->CountBoxes(nullptr), 31);
  EXPECT_FALSE(copy->EnumUndoSteps(nullptr));

  // The same project written as a viewer file's object stream and opened again.
  GV5::CSaveStorage stream(vlx::files::FileTypeWord(static_cast<XProject*>(source.get())), u"");
  ASSERT_TRUE(stream.Save(static_cast<XProject*>(source.get()), vlx::kCurrentFileVersion));
  std::vector<BYTE> bytes{'g', 'v', '5', 0};
  bytes.insert(bytes.end(), stream.Bytes().begin(), stream.Bytes().end());
  IStream* memory = CMemoryStream::Create(bytes);
  CStreamReadBytes file(memory);
  memory->Release();
  XPtr<XProject> viewer;
  ASSERT_EQ(XOpenProject(&viewer, &host, &file, eflAny, nullptr), 0);
  EXPECT_EQ(Of(copy.get()).DifferenceTo(CProjectSnapshot::Of(viewer.get())), "");
  EXPECT_EQ(Of(copy.get()).DifferenceTo(Of(source.get())), "");
}

LONG ScenarioCount(vlx::CProject* project) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  return scenarios ? scenarios->GetSize() : 0;
}

TEST_F(ProjectStorageTest, ALoadThatFailsOrStopsHalfwayLeavesAnEmptyProjectThatLoadsAgain) {
  XPtr<XProject> filled;
  XCreateProject(&filled, &host, true, nullptr);
  auto* source = dynamic_cast<vlx::CProject*>(filled.get());
  XPtr<vlx::CProject> reference = New();
  ASSERT_TRUE(reference->LoadFromStorage(&CopyFrom, source));
  ASSERT_EQ(ScenarioCount(reference.get()), 1);
  struct Case {
    const char* what;
    XDataFactory::StorageFill fill;
  } cases[] = {
      {"the function fails", [](vlx::XStorage& storage, void* from) { return CopyFrom(storage, from) && false; }},
      {"nothing arrives", [](vlx::XStorage&, void*) { return true; }},
      {"the project never ends",
       [](vlx::XStorage& storage, void*) {
         storage.BeginObject(vlx::kProjectClass, 0, true);
         storage.PutValue(-1, nullptr, 0);
         return true;
       }},
      {"an end without its begin",
       [](vlx::XStorage& storage, void* from) {
         const bool copied = CopyFrom(storage, from);
         storage.EndObject(vlx::kProjectClass, 0, true);
         return copied;
       }},
      {"no function", nullptr},
  };
  for (const Case& c : cases) {
    XPtr<vlx::CProject> target = New();
    EXPECT_FALSE(target->LoadFromStorage(c.fill, source)) << c.what;
    EXPECT_EQ(ScenarioCount(target.get()), 0) << c.what;
    EXPECT_TRUE(target->LoadFromStorage(&CopyFrom, source)) << c.what;
    EXPECT_EQ(Of(target.get()).DifferenceTo(Of(reference.get())), "") << c.what;
  }
  EXPECT_FALSE(source->SaveToStorage(nullptr));
}

}  // namespace
