// The picture placement record across file versions.
#include <gtest/gtest.h>

#include "VLZtxx/records/CZtImageStyle.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

class PicturePlacementTest : public ::testing::Test {
protected:
  static XPtr<XPropT<CZtImageStyle>> Placement(int32_t mode) {
    auto picture = Prop<CZtImageStyle>(0x0E);
    picture->sizeMode = mode;
    picture->scale = {2.0, 3.0};
    picture->rect = CDoubleRect{1.0, 2.0, 3.0, 5.0};
    picture->keepAspectRatio = 1;
    picture->align = 0x1E;
    return picture;
  }
  // The placement after a save for the version and a load.
  XPtr<XPropT<CZtImageStyle>> RoundTrip(int32_t mode, std::optional<DWORD> version) {
    XDataUnknown* record = project->GetCached(Placement(mode).get(), vlx::kPictureFmtClass);
    const CRecordingWriter written = Written(record, version);
    project->BeginBulkUpdate();
    XPtr<XDataUnknown> back = Replayed(project, vlx::kPictureFmtClass, written);
    project->EndBulkUpdate();
    auto read = Prop<CZtImageStyle>(0x0E);
    read->sizeMode = -1;
    Fill(back.get(), read.get());
    return read;
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(PicturePlacementTest, OlderFilesKeepOnlyAnExtent) {
  struct Case {
    int32_t mode;
    int32_t modeBack;
    std::pair<double, double> size;
  } const cases[] = {{1, 1, {2.0, 3.0}}, {2, 1, {2.0, 3.0}}, {0, 0, {2.0, 3.0}}};
  for (const Case& c : cases) {
    auto read = RoundTrip(c.mode, 0x600F2);
    EXPECT_EQ(read->sizeMode, c.modeBack) << c.mode;
    EXPECT_EQ(read->scale, c.size) << c.mode;
    EXPECT_DOUBLE_EQ(read->rect.left, 0.0);
    EXPECT_DOUBLE_EQ(read->rect.right, c.size.first);
    EXPECT_EQ(read->keepAspectRatio, 1);
    EXPECT_EQ(read->align, 0x1E);
  }
  auto current = RoundTrip(2, std::nullopt);
  EXPECT_EQ(current->sizeMode, 2);
  EXPECT_DOUBLE_EQ(current->rect.left, 1.0);
  EXPECT_DOUBLE_EQ(current->rect.bottom, 5.0);
}

TEST_F(PicturePlacementTest, WhatEachModeCompares) {
  XDataUnknown* bySize = project->GetCached(Placement(1).get(), vlx::kPictureFmtClass);
  auto moved = Placement(1);
  moved->rect = CDoubleRect{9.0, 9.0, 9.0, 9.0};
  EXPECT_EQ(bySize, project->GetCached(moved.get(), vlx::kPictureFmtClass));
  EXPECT_EQ(Written(bySize).Ids(), (std::vector<LONG>{0x12, 0x29, 0x39, -1}));
  EXPECT_EQ(Written(bySize).As<uint16_t>(0x12), 0x200 | 0x1E);

  XDataUnknown* byRect = project->GetCached(Placement(0).get(), vlx::kPictureFmtClass);
  auto resized = Placement(0);
  resized->scale = {7.0, 7.0};
  EXPECT_EQ(byRect, project->GetCached(resized.get(), vlx::kPictureFmtClass));
  auto free = Placement(0);
  free->keepAspectRatio = 0;
  EXPECT_NE(byRect, project->GetCached(free.get(), vlx::kPictureFmtClass));
  auto full = Prop<CZtImageStyle>(0x02);
  Fill(byRect, full.get());
  EXPECT_EQ(full->scale, (std::pair<double, double>{100.0, 100.0}));
}
