// Libraries opened by their path only when their file may be trusted, and programs of the
// program's folder started as child processes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMarker[] = "Zentara Test Module";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct LoaderTest : ::testing::Test {
  fs::path folder = fs::path(::testing::TempDir()) / ("loader-" + std::to_string(getpid()));
  fs::path trace = folder / "trace";
  fs::path marked = fs::path(GetModuleFolder()) / "libZtMarkedModule.so";

  void SetUp() override {
    fs::create_directories(folder);
    setenv("ZT_LOAD_TRACE", trace.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZT_LOAD_TRACE");
    fs::remove_all(folder);
  }
  fs::path CopyOf(const fs::path& library, const char* name, fs::perms permissions) {
    const fs::path copy = folder / name;
    fs::copy_file(library, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, permissions);
    return copy;
  }
};

TEST_F(LoaderTest, AMarkedLibraryOfTheUserLoadsByItsPath) {
  std::string reason = "unset";
  void* library = LoadModuleLibraryAt(marked.string(), kMarker, &reason);
  ASSERT_NE(library, nullptr) << reason;
  EXPECT_EQ(reason, "");
  auto answer = reinterpret_cast<int (*)()>(GetModuleSymbol(library, "MarkedModuleAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  FreeModuleLibrary(library);
}

// Each library is the file that was checked, though libraries loaded one after the other are
// reached through the same descriptor numbers.
TEST_F(LoaderTest, EveryLoadedLibraryIsItsOwnFile) {
  const fs::perms mine = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
  void* first = LoadModuleLibraryAt(marked.string(), kMarker);
  void* second = LoadModuleLibraryAt(CopyOf(marked, "second.so", mine).string(), kMarker);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(GetModuleSymbol(first, "MarkedModuleAnswer"), GetModuleSymbol(second, "MarkedModuleAnswer"));
  FreeModuleLibrary(second);
  void* third = LoadModuleLibraryAt(CopyOf(marked, "third.so", mine).string(), kMarker);
  EXPECT_NE(third, first);
  FreeModuleLibrary(third);
  FreeModuleLibrary(first);
}

// A refused file never runs its code: its static constructor would write the trace.
TEST_F(LoaderTest, AFileThatCannotBeTrustedIsRefusedBeforeAnyOfItsCodeRuns) {
  const fs::perms mine = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
  const fs::path unmarked = fs::path(GetModuleFolder()) / "libZtUnmarkedTestModule.so";
  fs::create_symlink(marked, folder / "link.so");
  const struct {
    std::string path, marker, reason;
  } cases[] = {
      {"libZtMarkedModule.so", kMarker, "its path is not absolute"},
      {marked.string(), "zentara test module", "it is not marked"},
      {marked.string(), "Zentara Test", "it is not marked"},
      {unmarked.string(), kMarker, "it is not marked"},
      {CopyOf(marked, "group.so", mine | fs::perms::group_write).string(), kMarker, "others may write to it"},
      {CopyOf(marked, "others.so", mine | fs::perms::others_write).string(), kMarker, "others may write to it"},
      {(folder / "link.so").string(), kMarker, "it cannot be opened"},
      {folder.string(), kMarker, "it is not a regular file"},
      {(folder / "missing.so").string(), kMarker, "it cannot be opened"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_EQ(LoadModuleLibraryAt(c.path, c.marker, &reason), nullptr) << c.path;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.rfind(c.path, 0), 0u) << reason;
  }
  EXPECT_FALSE(fs::exists(trace));
  // The unmarked copy does write the trace once it is loaded, so the check above means something.
  FreeModuleLibrary(LoadModuleLibraryAt(unmarked.string(), "", nullptr));
  EXPECT_TRUE(fs::exists(trace));
}

// A plug-in finds its libraries through a run path relative to itself, which means nothing to a
// library loaded through its descriptor: they come from the library folder, wherever the plug-in lies.
TEST_F(LoaderTest, APluginGetsTheLibrariesItNeedsFromTheLibraryFolder) {
  const fs::perms mine = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
  const fs::path dependent = fs::path(GetModuleFolder()) / "libZtDependentModule.so";
  for (const fs::path& plugin : {dependent, CopyOf(dependent, "elsewhere.so", mine)}) {
    std::string reason;
    void* library = LoadModuleLibraryAt(plugin.string(), kMarker, &reason);
    ASSERT_NE(library, nullptr) << reason;
    auto answer = reinterpret_cast<int (*)()>(GetModuleSymbol(library, "DependentModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    FreeModuleLibrary(library);
  }
}

TEST_F(LoaderTest, APluginWhoseLibraryOthersMayWriteIsRefused) {
  const fs::path dependency = fs::path(GetLibraryFolder()) / "libZtModuleDependency.so";
  const fs::perms before = fs::status(dependency).permissions();
  fs::permissions(dependency, fs::perms::group_write, fs::perm_options::add);
  std::string reason;
  void* library = LoadModuleLibraryAt((fs::path(GetModuleFolder()) / "libZtDependentModule.so").string(), kMarker, &reason);
  fs::permissions(dependency, before);
  EXPECT_EQ(library, nullptr);
  EXPECT_NE(reason.find("its library " + dependency.string() + " is refused: others may write to it"), std::string::npos)
      << reason;
  FreeModuleLibrary(library);
}

TEST_F(LoaderTest, TheLibrariesALibraryNeedsAreReadFromItsFile) {
  const fs::path dependent = fs::path(GetModuleFolder()) / "libZtDependentModule.so";
  const std::vector<std::string> needed = GetModuleDependencies(dependent.string());
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libZtModuleDependency.so"), needed.end());
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libPlatformCore.so"), needed.end());
  // Damaged or foreign files name none.
  const std::string whole = Read(dependent);
  for (const size_t kept : {size_t(0), size_t(64), size_t(1000)}) {
    const fs::path cut = folder / ("cut-" + std::to_string(kept) + ".so");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, kept);
    EXPECT_TRUE(GetModuleDependencies(cut.string()).empty()) << kept;
  }
  EXPECT_TRUE(GetModuleDependencies((folder / "missing.so").string()).empty());
}

TEST_F(LoaderTest, AProgramGetsItsInputItsOwnGroupAndNoneOfOurDescriptors) {
  // Not close-on-exec, and above the descriptors the listing opens itself.
  const int opened = open("/dev/null", O_RDONLY);
  const int leaked = fcntl(opened, F_DUPFD, 100);
  close(opened);
  ASSERT_GE(leaked, 100);
  const fs::path out = folder / "out";
  const std::string script = "cat > " + out.string() + "; ls /proc/self/fd > " + out.string() +
                             ".fd; ps -o pgid= -p $$ | tr -d ' ' > " + out.string() + ".group; echo $$ >> " +
                             out.string() + ".group; exit 3";
  const pid_t child = StartProgramAt("/bin/sh", {"-c", script}, std::string("secret\nline"));
  ASSERT_GT(child, 0);
  EXPECT_EQ(WaitForProgram(child), 3);
  close(leaked);
  EXPECT_EQ(Read(out), "secret\nline");
  EXPECT_EQ(Read(out.string() + ".fd").find(std::to_string(leaked) + "\n"), std::string::npos)
      << Read(out.string() + ".fd");
  const std::string group = Read(out.string() + ".group");
  const size_t line = group.find('\n');
  EXPECT_EQ(group.substr(0, line), group.substr(line + 1, group.size() - line - 2));
}

TEST_F(LoaderTest, ProgramsStartOnlyFromAnAbsolutePathOrTheProgramsFolder) {
  const struct {
    pid_t started;
    int status;
  } cases[] = {
      {StartProgramAt("sh", {}), -1},
      {StartModuleProgram("../sh", {}), -1},
      {StartModuleProgram("", {}), -1},
      {StartModuleProgram("no-such-program", {}), 127},
      {StartProgramAt("/bin/sh", {"-c", "read line; exit 4"}), 4},  // input is /dev/null: read ends at once
      {StartProgramAt("/bin/sh", {"-c", "kill -9 $$"}), 128 + 9},
  };
  for (const auto& c : cases) EXPECT_EQ(c.started < 0 ? -1 : WaitForProgram(c.started), c.status);
}

}  // namespace
