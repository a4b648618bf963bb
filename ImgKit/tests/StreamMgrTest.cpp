// Numbered streams: ids, alternate names, deletion and the one-open-at-a-time rule.
#include <gtest/gtest.h>

#include "CStreamMgrImp.h"
#include "ImgKit/IZtStreamMgr.h"

namespace {

class StreamMgr : public ::testing::Test {
protected:
  void TearDown() override { mgr->release(); }
  IZtStreamMgr* mgr = g_fnCreateStreamMgr();
};

TEST_F(StreamMgr, IdsCountUpAndNameTheStreams) {
  int first = 0, second = 0;
  IStream* a = mgr->createStream(first, false);
  IStream* b = mgr->createStream(second, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(a->Write("abc", 3, nullptr), S_OK);
  a->Release();
  b->Release();
  IStream* again = mgr->openStream(1);
  ASSERT_TRUE(again);
  char text[4] = {};
  ULONG read = 0;
  again->Read(text, 3, &read);
  EXPECT_STREQ(text, "abc");
  again->Release();
  EXPECT_EQ(CStreamMgrImp::StreamName(26, false), "1a");
  EXPECT_EQ(CStreamMgrImp::StreamName(26, true), "10000001a");
}

TEST_F(StreamMgr, ASecondOpenIsRefusedWhileTheFirstLives) {
  int id = 0;
  IStream* created = mgr->createStream(id, false);
  EXPECT_EQ(mgr->openStream(id), nullptr);
  created->Release();
  IStream* opened = mgr->openStream(id);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(mgr->openStream(id), nullptr);
  opened->Release();
}

TEST_F(StreamMgr, AlternateNamesAreOpenedButDeletedOnlyWhenAsked) {
  int id = 0;
  mgr->createStream(id, true)->Release();
  IStream* opened = mgr->openStream(id);
  ASSERT_NE(opened, nullptr);
  opened->Release();
  EXPECT_EQ(mgr->deleteStream(id, false), STG_E_FILENOTFOUND);
  IStream* kept = mgr->openStream(id);
  EXPECT_NE(kept, nullptr);
  if (kept) kept->Release();
  EXPECT_EQ(mgr->deleteStream(id, true), S_OK);
  EXPECT_EQ(mgr->deleteStream(id, true), STG_E_FILENOTFOUND);
  EXPECT_EQ(mgr->openStream(id), nullptr);
  EXPECT_EQ(mgr->openStream(99), nullptr);
}

}  // namespace
