// The layout tree keeps its nodes, order and properties through its bytes, and damaged bytes
// give no tree at all.
#include <gtest/gtest.h>

#include "platform/ui/PersistentTree.h"

namespace {

void Fill(SECPersistentTreeNode& root) {
  SECPersistentTreeNode* frame = root.AddChild(u"Frame");
  frame->SetProperty(u"Shown", 1);
  frame->SetProperty(u"Title", CString(u"Zentara"));
  SECPersistentTreeNode* children = frame->AddChild(u"ChildFrames");
  children->AddChild(u"Document")->SetProperty(u"Path", CString(u"/tmp/a.ztx"));
  children->AddChild(u"Document")->AddChild(u"Window")->SetProperty(u"IsActiveChildFrame", -2);
  root.AddChild(u"Bars");
}

TEST(PersistentTree, ATreeReadsBackAsItWasWritten) {
  SECPersistentTreeNode root(u"WorkState");
  Fill(root);
  root.FindChild(u"Frame")->SetProperty(u"Shown", CString(u"again, as text"));
  SECPersistentTreeNode read(u"WorkState");
  ASSERT_TRUE(read.Deserialize(root.Serialize()));
  EXPECT_EQ(read.Serialize(), root.Serialize());
  const SECPersistentTreeNode* frame = read.FindChild(u"Frame");
  ASSERT_NE(frame, nullptr);
  int number = 0;
  CString text;
  EXPECT_FALSE(frame->GetProperty(u"Shown", number));
  EXPECT_TRUE(frame->GetProperty(u"Shown", text));
  EXPECT_EQ(text, CString(u"again, as text"));
  const auto& documents = frame->FindChild(u"ChildFrames")->GetChildren();
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_TRUE(documents[1]->FindChild(u"Window")->GetProperty(u"IsActiveChildFrame", number));
  EXPECT_EQ(number, -2);
  EXPECT_EQ(read.GetChildren().back()->GetNodeName(), CString(u"Bars"));
}

TEST(PersistentTree, DamagedBytesAnotherRootOrTooDeepANestingReadAsNothing) {
  SECPersistentTreeNode root(u"WorkState");
  Fill(root);
  const std::vector<BYTE> bytes = root.Serialize();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    SECPersistentTreeNode read(u"WorkState");
    EXPECT_FALSE(read.Deserialize(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut))) << cut;
    EXPECT_TRUE(read.GetChildren().empty()) << cut;
  }
  std::vector<BYTE> longer = bytes;
  longer.push_back(0);
  SECPersistentTreeNode read(u"WorkState");
  EXPECT_FALSE(read.Deserialize(longer));
  SECPersistentTreeNode other(u"WorkState_v1_1");
  EXPECT_FALSE(other.Deserialize(bytes));

  SECPersistentTreeNode deep(u"WorkState");
  SECPersistentTreeNode* node = &deep;
  for (int level = 0; level < 40; ++level) node = node->AddChild(u"Level");
  SECPersistentTreeNode readDeep(u"WorkState");
  EXPECT_FALSE(readDeep.Deserialize(deep.Serialize()));
}

}  // namespace
