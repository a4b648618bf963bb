// The data interface's chart-object files for word-processor documents.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "PubKit/PubParams.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"

namespace {

// The data interface names a new ".ztx" file, also when the id is no sub-chart, and records the
// size the sub-chart came out in.
TEST_F(ProjectFixture, TheDataInterfaceMakesChartObjectFilesAndKeepsTheirSize) {
  SetLong(pubparam::PublishTarget, kTargetWord);
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, true);
  CString path;
  ASSERT_TRUE(holder->CreateSubchartObject(subCharts[0], path));
  EXPECT_EQ(path.Right(4), CString(u".ztx"));
  EXPECT_TRUE(Exists(Narrow(path)));
  EXPECT_GT(holder->GetSubchartSize(subCharts[0]).cx, 0.0);
  CString other;
  EXPECT_FALSE(holder->CreateSubchartObject(charts[0], other));
  EXPECT_FALSE(other.IsEmpty());
  EXPECT_NE(other, path);
}

}  // namespace
