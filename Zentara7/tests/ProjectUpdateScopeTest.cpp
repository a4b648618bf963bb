#include <gtest/gtest.h>

#include <stdexcept>

#include "DeltaReportFixture.h"
#include "VLZtxx/ObjectValues.h"
#include "tools/common/ProjectUpdateScope.h"

namespace {

using deltafixture::CSide;

struct ProjectUpdateScopeTest : ::testing::Test {
  CSide side;
  XProject* project() { return side.project.get(); }
  // The switch as it stands, read by setting it back.
  bool Switch() {
    const bool now = project()->SetQuietFlag(false);
    project()->SetQuietFlag(now);
    return now;
  }
};

TEST_F(ProjectUpdateScopeTest, NestedScopesOpenNestedUpdatesAndRestoreTheSwitch) {
  ASSERT_FALSE(Switch());
  {
    CProjectUpdateScope outer(side.top.get(), true, 1);
    EXPECT_EQ(project()->GetUpdateLevel(), 1);
    EXPECT_TRUE(Switch());
    {
      CProjectUpdateScope inner(side.chart.get(), false, 1);
      EXPECT_EQ(project()->GetUpdateLevel(), 2);
      EXPECT_FALSE(Switch());
      inner.Flush();
      EXPECT_EQ(project()->GetUpdateLevel(), 2) << "a flush keeps the scope open";
    }
    EXPECT_EQ(project()->GetUpdateLevel(), 1);
    EXPECT_TRUE(Switch()) << "the inner scope gives back the outer one's switch";
  }
  EXPECT_EQ(project()->GetUpdateLevel(), 0);
  EXPECT_FALSE(Switch());
}

TEST_F(ProjectUpdateScopeTest, WithoutExtraLevelsNothingOpensOutsideAnUpdate) {
  {
    CProjectUpdateScope scope(project(), true, 0);
    EXPECT_EQ(project()->GetUpdateLevel(), 0);
    EXPECT_TRUE(Switch());
    scope.Flush();
    EXPECT_EQ(project()->GetUpdateLevel(), 0);
  }
  EXPECT_FALSE(Switch());
  CProjectUpdateScope none(nullptr, true, 1);  // no project: nothing to do
  none.Flush();
  EXPECT_FALSE(Switch());
}

TEST_F(ProjectUpdateScopeTest, AFailureLeavingTheRunClosesTheUpdateAndRestoresTheSwitch) {
  try {
    CProjectUpdateScope scope(side.top.get(), true, 1);
    throw std::runtime_error("merge failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(project()->GetUpdateLevel(), 0);
  EXPECT_FALSE(Switch());
}

TEST(ObjectNameTest, AnyInterfaceOfANamedObjectGivesItsName) {
  CSide side;
  const LONG id = side.Field(u"Department", efsGeneral);
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(side.project->GetFieldDef(id, &definition));
  CString name;
  EXPECT_TRUE(XObjectGetName(definition.get(), name));
  EXPECT_EQ(name.str(), u"Department");
  XPtr<XChField> field;
  ASSERT_TRUE(side.top->GetField(id, &field) && field);
  EXPECT_TRUE(XObjectGetName(field.get(), name));
  EXPECT_EQ(name.str(), u"Department");
  EXPECT_FALSE(XObjectGetName(nullptr, name));
  EXPECT_EQ(name.str(), u"--invalid name--");
}

}  // namespace
