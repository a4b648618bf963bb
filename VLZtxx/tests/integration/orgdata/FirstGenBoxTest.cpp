// First-generation box layouts of older files in boxes: a box written for such a file names a
// converted layout (170), reading 170 gives the box a converted root, and a box hands out its
// content as a first-generation layout.
#include <gtest/gtest.h>

#include <optional>

#include "VLZtxx/records/CL6PosStyle.h"
#include "tests/fixtures/BoxFakes.h"
#include "tests/integration/fixtures/FirstGenFakes.h"

using firstgenfakes::CMappingWriter;
using firstgenfakes::Values;
using vlx::CL6Root;
using vlx::CPosition;

namespace {

constexpr LONG kOldLayoutValue = 170, kRootValue = 298;

// Made before the box fixture's project and gone after it.
struct CFirstGenHost {
  firstgenfakes::CConvertingHost converting;
};

class FirstGenBoxTest : protected CFirstGenHost, public boxfakes::BoxTest {
protected:
  FirstGenBoxTest() { project = projectfakes::NewProject(converting); }

  LONG RootKey(double margin) {
    return dynamic_cast<vlx::CDataUnknown*>(firstgenfakes::MarginRoot(*project, margin).get())->GetKey();
  }
  XPtr<CPosition> BoxWithMargins(double margin) {
    auto box = Box(Root(), Unit());
    const LONG key = RootKey(margin);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    box->SetValueById(kRootValue, &key, 0);
    return box;
  }
  static double LeftMargin(CPosition* box) {
    CL6PosStyle style(CL6PosStyle::M_LAYOUT);
    auto* root = box->GetL6PosStyle(style, 0) ? dynamic_cast<CL6Root*>(style.layout.get()) : nullptr;
    CL6BoxLayoutStyle margins(CL6BoxLayoutStyle::M_LEFT_MARGIN);
    return root && root->GetStyle(&margins) ? margins.margins.left : -1.0;
  }
};

}  // namespace

// Files before 6.0 name the box's layout as a first-generation layout, once converted and then
// taken from the writer's map; from 6.0 on the box names its root.
TEST_F(FirstGenBoxTest, OlderFilesNameTheBoxLayoutAsAConvertedFirstGenerationLayout) {
  auto box = BoxWithMargins(0.3);
  for (const DWORD version : {0x111F2u, 0x601F2u}) {
    SCOPED_TRACE(version);
    CMappingWriter writer(version);
    box->Enumerate(&writer);
    box->Enumerate(&writer);
    const bool old = version < 0x600F2;
    EXPECT_EQ(Values(writer, kRootValue).size(), old ? 0u : 2u);
    EXPECT_EQ(Values(writer, kOldLayoutValue).size(), old ? 2u : 0u);
    if (!old) continue;
    const LONG id = Values(writer, kOldLayoutValue)[0];
    XPtr<XDataUnknown> found;
    ASSERT_TRUE(project->GetSubObject(vlx::kBoxLayoutClass, id, &found));
    auto* layout = dynamic_cast<vlx::CBoxLayout*>(found.get());
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(layout), 0.3);
    EXPECT_EQ(std::count(writer.refs.begin(), writer.refs.end(), static_cast<vlx::XObj*>(found.get())), 2);
    EXPECT_EQ(converting.toOldCount, 1);
  }
}

// 170 is taken only while a file is read and only for an id that names a layout: the box then
// shows a root converted from it.
TEST_F(FirstGenBoxTest, ReadingAnOldLayoutIdGivesTheBoxAConvertedRoot) {
  auto box = BoxWithMargins(0.3);
  XPtr<XDataUnknown> stored;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    stored = XPtr<XDataUnknown>(project->Create(project->GetProjectObject(), vlx::kBoxLayoutClass, 9, nullptr));
  }
  auto* layout = dynamic_cast<vlx::CBoxLayout*>(stored.get());
  ASSERT_TRUE(layout);
  firstgenfakes::SetMargins(*layout, 0.4);
  struct Case {
    bool reading;
    LONG id;
    double margin;
  };
  for (const Case c : {Case{false, 9, 0.3}, Case{true, 0, 0.3}, Case{true, 77, 0.3}, Case{true, 9, 0.4}}) {
    SCOPED_TRACE(c.id);
    if (c.reading) project->SuspendNotifications();
    box->SetValueById(kOldLayoutValue, &c.id, 0);
    if (c.reading) project->ResumeNotifications();
    EXPECT_DOUBLE_EQ(LeftMargin(box.get()), c.margin);
  }
  EXPECT_EQ(converting.toNewCount, 1);
}

TEST_F(FirstGenBoxTest, BoxHandsOutItsContentAsANewFirstGenerationLayout) {
  auto box = BoxWithMargins(0.6);
  XPtr<vlxls::ILSBoxLayout> layout;
  ASSERT_TRUE(box->GetBoxLayout(&layout, 0));
  auto* made = dynamic_cast<vlx::CBoxLayout*>(layout.get());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsNotAttached());
  EXPECT_DOUBLE_EQ(firstgenfakes::LeftMargin(made), 0.6);
}
