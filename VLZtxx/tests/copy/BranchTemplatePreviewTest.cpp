// The picture of a branch template: its sample organisation handed to the host to draw, at the
// file dialog's size in a buffer of its own, or only measured; kept as the template's preview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "VLZtxx/ProjectCreation.h"
#include "copy/CBranchTemplateBuilder.h"
#include "orgdata/boxes/CPosition.h"
#include "project/BranchSample.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

// Draws nine bytes of 0x42 when given a buffer, and tells what it was asked.
class CPictureHost : public CBackingHost {
 public:
  int GetPreview(void* data, LONG& size, int& width, int& height, vlx::XObj* object) override {
    ++asked;
    given = data, givenSize = size, givenSide = {width, height};
    kinds.push_back(object ? dynamic_cast<XChSubChart*>(object) != nullptr : false);
    if (data) std::memset(data, 0x42, 9);
    size = 9;
    return type;
  }

  int type = 7, asked = 0;
  void* given = nullptr;
  LONG givenSize = -1;
  std::pair<int, int> givenSide;
  std::vector<bool> kinds;
};

class BranchTemplatePreviewTest : public ::testing::Test {
 protected:
  BranchTemplatePreviewTest() {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChPosition> top(subChart ? static_cast<XChPosition*>(subChart->GetTopBox()) : nullptr);
    if (top && top->GetKind() >= 2 && top->GetKind() <= 4)
      box = top;
    else if (top)
      top->Insert(2, &box);
    if (box) vlx::CBranchTemplateBuilder(&host).Build(&branch, box.get());
  }

  CPictureHost host;
  XPtr<XProject> project;
  XPtr<XChPosition> box;
  XPtr<XProject> branch;
};

}  // namespace

TEST_F(BranchTemplatePreviewTest, TheBuilderKeepsTheSamplesPictureAsTheTemplatesPreview) {
  ASSERT_TRUE(branch);
  ASSERT_EQ(host.asked, 1);
  EXPECT_EQ(host.kinds, std::vector<bool>{true});  // the sample's sub-chart
  EXPECT_EQ(host.givenSide, std::pair(176, 176));
  EXPECT_EQ(host.givenSize, 32767);  // 176 x 176 + 1078 is less
  CProjectFileInfo info;
  branch->GetInfo(info, CProjectFileInfo::kMaskPreview);
  EXPECT_EQ(host.asked, 1);  // kept, not drawn again
  EXPECT_EQ(info.preview.kind, 7u);
  EXPECT_EQ(info.preview.bytes, std::vector<BYTE>(9, 0x42));

  // Asked afresh, the template draws its sample again; a host without a picture leaves none.
  host.type = 0;
  branch->GetInfo(info, CProjectFileInfo::kMaskPreview | 16);
  EXPECT_EQ(host.asked, 2);
  EXPECT_TRUE(info.preview.bytes.empty());
  XPtr<XProject> bare;
  ASSERT_EQ(vlx::CBranchTemplateBuilder(&host).Build(&bare, box.get()), 0);
  bare->GetInfo(info, CProjectFileInfo::kMaskPreview);
  EXPECT_TRUE(info.preview.bytes.empty());
}

TEST_F(BranchTemplatePreviewTest, ABufferIsMadeForTheAskedSizeOrOnlyTheSizeIsAsked) {
  ASSERT_TRUE(branch);
  BYTE* buffer = nullptr;
  LONG size = 0;
  int width = 300, height = 200;
  ASSERT_EQ(MakeTemplatePreview(branch.get(), &buffer, &size, &width, &height, false), 7);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(host.givenSize, 300 * 200 + 1078);
  EXPECT_EQ(buffer[8], 0x42);
  std::free(buffer);

  int dummy = 0;
  buffer = reinterpret_cast<BYTE*>(&dummy);
  size = 5;
  EXPECT_EQ(MakeTemplatePreview(branch.get(), &buffer, &size, &width, &height, true), 7);
  EXPECT_EQ(host.given, nullptr);
  EXPECT_EQ(host.givenSize, 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(size, 9);
}
