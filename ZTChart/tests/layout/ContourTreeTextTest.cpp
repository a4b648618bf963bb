#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/LayoutFixture.h"

// The text form of a tree that the layout benchmark reads.
TEST(ContourTreeText, ReadsNodesInAnyOrder) {
  std::istringstream in("# a comment\n3 1 0.5 0.25\n1 -1 2 1\n\n  # another\n2 1 1 0.5\n");
  CContourTree tree;
  std::string error;
  ASSERT_TRUE(tree.Read(in, error)) << error;
  ASSERT_EQ(tree.Size(), 3u);
  EXPECT_DOUBLE_EQ(tree.Root().width, 2.0);
  ASSERT_EQ(tree.Root().children.size(), 2u);
  EXPECT_DOUBLE_EQ(tree.Root().children[0]->width, 0.5);  // children keep the order of their lines
  LayOut(tree);
  EXPECT_TRUE(tree.Root().children[1]->placed);
}

TEST(ContourTreeText, RejectsWhatIsNotOneTree) {
  const char* bad[] = {"1 -1 1 1\n2 -1 1 1\n", "1 -1 1 1\n1 -1 1 1\n", "1 -1 1 1\n2 7 1 1\n",
                       "1 -1 1 1\n2 3 1 1\n3 2 1 1\n", "1 -1 one 1\n", "", "5 -3 1 1\n"};
  for (const char* text : bad) {
    std::istringstream in(text);
    CContourTree tree;
    std::string error;
    EXPECT_FALSE(tree.Read(in, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ContourTreeText, WrittenRandomTreeReadsBack) {
  CContourTree tree;
  tree.MakeRandom(200, 3);
  std::stringstream text;
  tree.Write(text);
  CContourTree again;
  std::string error;
  ASSERT_TRUE(again.Read(text, error)) << error;
  EXPECT_EQ(again.Size(), 200u);
}
