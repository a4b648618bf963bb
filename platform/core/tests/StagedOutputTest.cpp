// A page with its folder written in a private folder beside it: put in place as a whole, or not
// at all, and nothing of the private folder left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/StagedOutput.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below the root by its relative path; folders read as "/".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::ostringstream text;
    if (entry.is_directory()) {
      text << "/";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      text << in.rdbuf();
    }
    tree[fs::relative(entry.path(), root).string()] = text.str();
  }
  return tree;
}

class StagedOutputTest : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/zt-staged-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    m_folder = name;
    fs::create_directories(m_folder / "org" / "old");
    std::ofstream(m_folder / "org.html") << "old page";
    std::ofstream(m_folder / "org" / "old" / "a.js") << "old script";
    std::ofstream(m_folder / "notes.txt") << "mine";
  }
  void TearDown() override { fs::remove_all(m_folder); }
  // A new page and folder in the private folder.
  void Stage(CStagedOutput& output) {
    ASSERT_TRUE(output.Begin((m_folder / "org.html").string()));
    const fs::path staged(output.Staged("org"));
    EXPECT_EQ(staged.parent_path().parent_path(), m_folder);
    fs::create_directories(staged / "new");
    std::ofstream(output.Staged("org.html")) << "new page";
    std::ofstream(staged / "new" / "b.js") << "new script";
  }

  fs::path m_folder;
};

TEST_F(StagedOutputTest, ACommitPutsEveryItemInPlaceAndLeavesNothingBeside) {
  CStagedOutput output;
  Stage(output);
  ASSERT_TRUE(output.Commit({"org.html", "org"}));
  EXPECT_EQ(Tree(m_folder), (std::map<std::string, std::string>{{"notes.txt", "mine"},
                                                                 {"org", "/"},
                                                                 {"org.html", "new page"},
                                                                 {"org/new", "/"},
                                                                 {"org/new/b.js", "new script"}}));
  EXPECT_FALSE(output.IsBegun());
}

TEST_F(StagedOutputTest, OutputNeverCommittedOrNotWholeLeavesEverythingAsItWas) {
  const std::map<std::string, std::string> before = Tree(m_folder);
  {
    CStagedOutput dropped;
    Stage(dropped);
  }
  EXPECT_EQ(Tree(m_folder), before);
  CStagedOutput discarded;
  Stage(discarded);
  discarded.Discard();
  EXPECT_EQ(Tree(m_folder), before);
  CStagedOutput missing;
  Stage(missing);
  EXPECT_FALSE(missing.Commit({"org.html", "org", "org.css"}));
  EXPECT_EQ(Tree(m_folder), before);
  EXPECT_FALSE(missing.Commit({"org.html"}));  // nothing begun
}

}  // namespace
