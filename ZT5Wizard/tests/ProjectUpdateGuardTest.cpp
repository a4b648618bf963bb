// The guard an adapter holds while it writes into the run's project.
#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace {

struct ProjectUpdateGuardTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  void SetUp() override {
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
  }
  // The quiet flag as it stands, left unchanged.
  bool Flag() {
    const bool value = project->SetQuietFlag(false);
    project->SetQuietFlag(value);
    return value;
  }
};

TEST_F(ProjectUpdateGuardTest, SetsAndRestoresTheFlagAndNestsOnlyIntoAnOpenUpdate) {
  struct Case {
    int openBefore;
    int extra;
    int levelInside;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 2}, Case{0, 1, 1}}) {
    SCOPED_TRACE(c.openBefore * 10 + c.extra);
    for (int i = 0; i < c.openBefore; ++i) project->BeginUpdate(0, 0, false);
    ASSERT_FALSE(Flag());
    {
      CProjectUpdateGuard guard(scenario.get(), true, c.extra);
      EXPECT_TRUE(Flag());
      EXPECT_EQ(project->GetUpdateLevel(), c.levelInside);
    }
    EXPECT_FALSE(Flag());
    EXPECT_EQ(project->GetUpdateLevel(), c.openBefore);
    for (int i = 0; i < c.openBefore; ++i) project->EndUpdate(0, false);
  }
}

TEST_F(ProjectUpdateGuardTest, NestedGuardsRestoreTheFlagFoundBeforeTheOuterOne) {
  {
    CProjectUpdateGuard outer(scenario.get(), true, 0);
    {
      CProjectUpdateGuard inner(project.get(), false, 0);
      EXPECT_FALSE(Flag());
    }
    EXPECT_TRUE(Flag());
  }
  EXPECT_FALSE(Flag());
  EXPECT_EQ(project->GetUpdateLevel(), 0);
}

TEST_F(ProjectUpdateGuardTest, AnObjectOfNoProjectTouchesNothing) {
  XPtr<XProperty> loose;
  ASSERT_TRUE(XCreateProp(&loose, XP_FIELD_DEF));
  project->BeginUpdate(0, 0, false);
  { CProjectUpdateGuard guard(loose.get(), true, 1); }
  { CProjectUpdateGuard none(nullptr, true, 1); }
  EXPECT_FALSE(Flag());
  EXPECT_EQ(project->GetUpdateLevel(), 1);
  project->EndUpdate(0, false);
}

}  // namespace
