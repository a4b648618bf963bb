// The main window end to end: the program opens the sample from its command line and synthetic
// input drives it (tests/programs/DesktopRun.cpp, which tells each check that fails). With
// ZT_VIEW_PICTURES naming a folder, the window is saved as pictures along the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "InstallFolder.h"
#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/Registry.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramDesktopTest, OpensTheSampleAndEditsABoxWithUndoAndSave) {
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  if (const char* pictures = std::getenv("ZT_VIEW_PICTURES"); pictures && *pictures) env["ZT_VIEW_PICTURES"] = pictures;
  const program::Outcome run = folders.RunWith(ZT_DESKTOP_RUN, {project.string()}, env, 180);
  EXPECT_EQ(run.status, 0) << run.errors;
}

// On a virtual X display the same run saves the window as pictures for a person to look at.
TEST(ProgramDesktopTest, OnAVirtualDisplayTheRunSavesItsPictures) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx", pictures = folders.Root() / "pictures";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = pictures.string();
  // The X libraries' own leaks are not ours.
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(), program::VirtualDisplay({ZT_DESKTOP_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const char* name : {"desktop-opened.png", "desktop-zoomed.png", "desktop-editing.png", "desktop-undone.png"})
    EXPECT_GT(fs::exists(pictures / name) ? fs::file_size(pictures / name) : 0, 0u) << name;
}

// The chart window's pictures asked for on a virtual display are drawn on it, not offscreen.
TEST(ProgramDesktopTest, OnAVirtualDisplayTheChartWindowsPicturesAreDrawnThere) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
  program::CProgramFolders folders;
  const fs::path pictures = folders.Root() / "pictures", report = folders.Root() / "report.xml";
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["ZT_VIEW_PICTURES"] = pictures.string();
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The run starts in the folders, where the fixtures must be found too.
  if (fs::path(ZT_TESTDATA).is_relative()) fs::create_directory_symlink(fs::absolute(ZT_TESTDATA), folders.Root() / ZT_TESTDATA);
  const program::Outcome run = folders.RunWith(
      xvfb.c_str(),
      program::VirtualDisplay({self, "--gtest_filter=ChartWindowPicturesTest.*",
       "--gtest_output=xml:" + report.string()}),
      env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::ifstream in(report);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(xml.find("name=\"platform\" value=\"xcb\""), std::string::npos) << xml;
}

// The program on a virtual display: the main window's caption names the document and the window
// has the program's icon; a protected project asks for its password in a window of its own.
TEST(ProgramDesktopTest, OnAVirtualDisplayTheCaptionNamesTheDocumentAndAProtectedFileAsks) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xwininfo") || !fs::exists("/usr/bin/xprop"))
    GTEST_SKIP() << "no xvfb-run, xwininfo or xprop";
  program::CProgramFolders folders;
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", folders.Root() / "sample.ztx");
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, (folders.Root() / "sample.ztx").u16string().c_str(), eflAny, ettNone), 0);
  XVariant password;
  password.SetString(u"Geheim");
  project->SetParameterValue(XProject::kPasswordParameter, 0, password);
  ASSERT_EQ(XSaveProjectFile(project.get(), (folders.Root() / "locked.glx").u16string().c_str(), eflViewer7, true), 0);
  auto env = folders.Environment(true);
  env["QT_QPA_PLATFORM"] = "xcb";
  env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
  // Starts the program on the file and tells on stderr which window of that name showed, with or
  // without an icon, then ends it.
  const std::string watch = R"("$0" "$1" & pid=$!
for i in $(seq 1 300); do
  id=$(xwininfo -root -tree | grep -F "\"$2\"" | awk '{print $1}' | head -n 1)
  if [ -n "$id" ]; then
    echo "SHOWN $2" >&2
    xprop -id "$id" _NET_WM_ICON | grep -q CARDINAL && echo ICON >&2
    break
  fi
  sleep 0.2
done
kill $pid; wait $pid; exit 0)";
  const struct {
    const char* file;
    const char* window;
  } cases[] = {{"sample.ztx", "Zentara 7 - sample.ztx"}, {"locked.glx", "Zentara Protection"}};
  for (const auto& c : cases) {
    const program::Outcome run = folders.RunWith(
        xvfb.c_str(), program::VirtualDisplay({"sh", "-c", watch, ZT_PROGRAM, c.file, c.window}),
        env, 240);
    EXPECT_NE(run.errors.find(std::string("SHOWN ") + c.window), std::string::npos) << run.errors;
    if (c.file == std::string("sample.ztx")) EXPECT_NE(run.errors.find("ICON"), std::string::npos) << run.errors;
  }
}

// A value of the program's store in the folders' registry root, read as the program writes it.
class CStoreReader {
public:
  explicit CStoreReader(const fs::path& registry) { ::setenv("ZT_REGISTRY_ROOT", registry.c_str(), 1); }
  ~CStoreReader() { ::unsetenv("ZT_REGISTRY_ROOT"); }
  std::u16string Text(const char16_t* section, const char16_t* name) const {
    HKEY key = nullptr;
    const std::u16string path = std::u16string(u"Software\\Velmora\\Zentara 7\\") + section;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    WCHAR buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(WCHAR);
    const bool read = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return read ? std::u16string(buffer) : std::u16string();
  }
  // Waits at most 60 s for the value to become the text.
  bool WaitFor(const char16_t* section, const char16_t* name, const std::u16string& text) const {
    for (int i = 0; i < 600; ++i) {
      if (Text(section, name) == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

TEST(ProgramHandOverTest, ASecondStartHandsItsFileToTheRunningInstance) {
  program::CProgramFolders folders;
  const fs::path first = folders.Root() / "first.ztx", other = folders.Root() / "other.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", first);
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", other);
  const auto env = folders.Environment(true);
  const CStoreReader store(folders.Registry());
  // A loaded machine can keep the first instance from answering within the default half second.
  const fs::path install = folders.Root() / "install";
  fs::create_directories(install);
  SetInstallDataFolder(install);
  std::ofstream(install / "AppData.ini", std::ios::binary) << "[Application Data]\r\nNewInstanceTimeout=30000\r\n";
  const program::CRunningProgram running = folders.Start({first.string()}, env);
  ASSERT_TRUE(store.WaitFor(u"Recent File List", u"File1", first.u16string())) << "the first instance opens its file";

  // A count the first instance has loaded as 9 would be saved as 9 by any instance that saves.
  HKEY options = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\Options", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &options, nullptr),
            ERROR_SUCCESS);
  const DWORD count = 25;
  RegSetValueExW(options, u"RecentListCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
  RegCloseKey(options);

  const program::Outcome second = folders.RunWith(ZT_PROGRAM, {"-or", other.string()}, env, 60);
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_TRUE(store.WaitFor(u"Recent File List", u"File1", other.u16string())) << "the running instance opens the file";
  EXPECT_EQ(store.Text(u"Recent File List", u"File2"), first.u16string());
  DWORD stored = 0, size = sizeof stored;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\Options", 0, KEY_READ, &options), ERROR_SUCCESS);
  RegQueryValueExW(options, u"RecentListCount", nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size);
  RegCloseKey(options);
  EXPECT_EQ(stored, 25u) << "the second instance saved no options";
}

}  // namespace
