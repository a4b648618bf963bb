// A spell check in the program on a virtual X display (tests/programs/SpellRun.cpp, which tells
// each check that fails): F7, the spelling window's changes, the closing message and Undo.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramSpellTest, OnAVirtualDisplayF7CorrectsABoxAndATitleThroughTheSpellingWindow) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  ASSERT_TRUE(fs::exists("/usr/share/hunspell/en_US.dic")) << "hunspell-en-us is not installed";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("spelling");
  for (const char* name : {"DICPATH", "LC_ALL", "LC_MESSAGES"}) env.erase(name);
  env["LANG"] = "en_US.UTF-8";
  const program::Outcome run =
      folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({ZT_SPELL_RUN, project.string()}),
                      env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
