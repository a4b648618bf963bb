// The project's own easy designs: made with a kind and an id as one undo step, refused kinds and
// taken ids, and the layout companion an older file's position-layout easy design is read into.
#include <gtest/gtest.h>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/easydesign/CEasyDesign.h"
#include "files/CSaveStorage.h"
#include "platform/Stream.h"
#include "tests/integration/fixtures/FirstGenFakes.h"

using firstgenfakes::CConvertingHost;
using vlx::CEasyDesign;

namespace {

constexpr LONG kMaskId = 36, kOldLayoutId = 298;

CEasyDesign* Found(XProject* project, LONG id) {
  XPtr<XChEasyDesign> found;
  return project->GetEasyDesign(id, &found) ? dynamic_cast<CEasyDesign*>(found.get()) : nullptr;
}

LONG EmptyMask(EXProperty kind) {
  XPtr<XProperty> empty;
  return XCreateProp(&empty, kind) ? empty->GetMembers() : -1;
}

class ProjectEasyDesignTest : public ::testing::Test {
protected:
  projectfakes::CHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
};

}  // namespace

// Each kind the project takes, the layouts of a box among them, is made under the given id or a
// new one, with the fields of an empty property, handed out and listed; undo takes it back.
TEST_F(ProjectEasyDesignTest, MadeWithKindAndIdAndUndoneAsOneStep) {
  for (const EXProperty kind : {XP_LINE, XP_POS_LAYOUT, XP_L6_POS}) {
    for (const LONG id : {LONG((kind << 16) | 7), LONG(-1)}) {
      SCOPED_TRACE(testing::Message() << kind << " " << id);
      XPtr<XChEasyDesign> out;
      const LONG made = project->CreateEasyDesign(&out, kind, id);
      ASSERT_NE(made, -1);
      if (id != -1) {
        EXPECT_EQ(made, id);
      }
      EXPECT_EQ(project->GetResult(), 0);
      CEasyDesign* design = Found(project.get(), made);
      ASSERT_TRUE(design);
      EXPECT_EQ(static_cast<XChEasyDesign*>(design), out.get());
      EXPECT_EQ(design->Kind(), kind);
      EXPECT_EQ(design->Held()->GetMembers(), EmptyMask(kind));
      XPtr<XIterator> all;
      project->EnumEasyDesigns(&all);
      EXPECT_EQ(projectfakes::Count(all.get()), 1);
      out = XPtr<XChEasyDesign>();
      projectfakes::UndoLastStep(project.get());
      EXPECT_FALSE(Found(project.get(), made));
    }
  }
}

// A kind without a value or one the project does not hold, and an id already taken, make
// nothing: the answer is -1, the out value is cleared and the design already there is kept.
TEST_F(ProjectEasyDesignTest, RefusedKindOrTakenIdMakesNothing) {
  ASSERT_EQ(project->CreateEasyDesign(nullptr, XP_L6_POS, 9), 9);
  const std::pair<EXProperty, LONG> refused[] = {{EXProperty(999), 10}, {XP_CONSTANT, 11}, {XP_LINE, 9}};
  for (const auto& [kind, id] : refused) {
    SCOPED_TRACE(testing::Message() << kind << " " << id);
    XPtr<XChEasyDesign> out(static_cast<XChEasyDesign*>(Found(project.get(), 9)));
    EXPECT_EQ(project->CreateEasyDesign(&out, kind, id), -1);
    EXPECT_FALSE(out);
    XPtr<XIterator> all;
    project->EnumEasyDesigns(&all);
    EXPECT_EQ(projectfakes::Count(all.get()), 1);
    ASSERT_TRUE(Found(project.get(), 9));
    EXPECT_EQ(Found(project.get(), 9)->Kind(), XP_L6_POS);
  }
}

namespace {

// An older file: a first-generation layout (id 5) and a position-layout easy design of the
// project keyed (18 << 16) | 4 that refers to it; `companion` adds the kind-51 design beside it.
std::vector<BYTE> OldFile(double margin, bool companion) {
  GV5::CSaveStorage storage(7, u"");
  const auto object = [&](LONG classId, LONG id, auto fill) {
    storage.BeginObject(classId, id, true);
    fill();
    storage.PutValue(-1, nullptr, 0);
    storage.EndObject(classId, id, true);
  };
  const auto put = [&](LONG key, auto value) { storage.PutValue(key, &value, 0); };
  object(vlx::kProjectClass, 0, [&] {
    storage.PutValue(-1, nullptr, 0);
    object(vlx::kBoxLayoutClass, 5, [&] {
      for (LONG id : {firstgenfakes::kLeft, firstgenfakes::kTop, firstgenfakes::kRight, firstgenfakes::kBottom}) put(id, margin);
    });
    if (companion)
      object(vlx::kEasyDesignClass, 0x330004, [&] { put(CEasyDesign::kKindId, LONG{XP_L6_POS}); });
    object(vlx::kEasyDesignClass, 0x120004, [&] {
      put(CEasyDesign::kKindId, LONG{XP_POS_LAYOUT});
      put(kMaskId, LONG{0x1E7FB});
      put(kOldLayoutId, LONG{5});
    });
  });
  std::vector<BYTE> bytes = {'g', 'v', '5', 0};
  bytes.insert(bytes.end(), storage.Bytes().begin(), storage.Bytes().end());
  return bytes;
}

}  // namespace

// Reading 298 on the project's position-layout easy design makes (or finds) the kind-51 easy
// design with the same low half and gives it a first root converted from the stored layout; the
// position layout keeps nothing of it, and an older file is written with it again.
TEST(ProjectEasyDesignFileTest, OldPositionLayoutReadsIntoItsEasyCompanion) {
  for (const bool companion : {false, true}) {
    SCOPED_TRACE(companion);
    CConvertingHost host;
    IStream* stream = CMemoryStream::Create(OldFile(0.5, companion));
    CStreamReadBytes source(stream);
    stream->Release();
    XPtr<XProject> opened;
    ASSERT_EQ(XOpenProject(&opened, &host, &source, eflAny, nullptr), 0);
    ASSERT_TRUE(opened);
    CEasyDesign* made = Found(opened.get(), 0x330004);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Kind(), XP_L6_POS);
    EXPECT_EQ(made->Held()->GetMembers(), CL6PosStyle::M_LAYOUT);
    auto* root = dynamic_cast<vlx::CL6Root*>(dynamic_cast<CL6PosStyle&>(*made->Held()).layout.get());
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->IsNotAttached());
    CL6BoxLayoutStyle style(CL6BoxLayoutStyle::M_LEFT_MARGIN);
    ASSERT_TRUE(root->GetStyle(&style));
    EXPECT_DOUBLE_EQ(style.margins.left, 0.5);
    EXPECT_EQ(host.toNewCount, 1);
    XPtr<XIterator> all;
    opened->EnumEasyDesigns(&all);
    EXPECT_EQ(projectfakes::Count(all.get()), 2);
    CRecordingWriter current;
    Found(opened.get(), 0x120004)->Enumerate(&current);
    EXPECT_EQ(firstgenfakes::Values(current, kOldLayoutId), std::vector<LONG>{});
    // Written for an older file again, the companion's root goes out as a first-generation layout.
    firstgenfakes::CMappingWriter older(DWORD{0x111F2});
    Found(opened.get(), 0x120004)->Enumerate(&older);
    EXPECT_EQ(firstgenfakes::Values(older, kOldLayoutId).size(), 1u);
    EXPECT_EQ(host.toOldCount, 1);
  }
}
