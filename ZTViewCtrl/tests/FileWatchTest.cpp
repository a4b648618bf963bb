// The file watcher: which changes reach the window, with its value and the watched path, and
// which folders stay watched as watches go.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "TempRegistry.h"
#include "ZTViewCtrl/FileWatch.h"
#include "platform/ui/Wnd.h"

namespace {

namespace fs = std::filesystem;

class CNoticeWnd : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CFileWatch::GetNotifyMessage()) {
      notices.emplace_back(DWORD(wParam), CString(reinterpret_cast<const WCHAR*>(lParam)));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<DWORD, CString>> notices;
};

void Write(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

// Events for a while: the desktop's notices come on their own time.
void Settle(CNoticeWnd& window, size_t expected) {
  for (int i = 0; i < 150 && window.notices.size() < expected; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int i = 0; i < 40; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

class FileWatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create(nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    folder = registry.Folder() / "watched";
    fs::create_directories(folder);
    Write(folder / "a.ztx", "a");
    Write(folder / "b.ztx", "b");
  }
  CString Wide(const fs::path& path) const { return FromUtf8(path.string()); }

  CTempRegistry registry;
  CNoticeWnd window;
  fs::path folder;
};

TEST_F(FileWatchTest, AWrittenFileIsToldAndARenameBesideItIsNot) {
  CFileWatch watch;
  const CString a = Wide(folder / "a.ztx");
  const long id = watch.AddWatchItem(a.GetString(), window.GetSafeHwnd(), nullptr, FALSE, 7);
  ASSERT_NE(id, 0);
  EXPECT_EQ(watch.AddWatchItem(Wide(folder / "missing.ztx").GetString(), window.GetSafeHwnd(), nullptr, FALSE, 1), 0);

  fs::rename(folder / "b.ztx", folder / "c.ztx");
  Settle(window, 1);
  EXPECT_TRUE(window.notices.empty());

  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Write(folder / "a.ztx", "changed");
  Settle(window, 1);
  ASSERT_EQ(window.notices.size(), 1u);
  EXPECT_EQ(window.notices[0], std::make_pair(DWORD(7), a));

  watch.RemoveByHITM(id);
  Write(folder / "a.ztx", "again");
  Settle(window, 2);
  EXPECT_EQ(window.notices.size(), 1u);
}

TEST_F(FileWatchTest, FilesOfOneFolderShareItsWatchAndAFolderWatchHearsEveryChange) {
  CFileWatch watch;
  const long a = watch.AddWatchItem(Wide(folder / "a.ztx").GetString(), window.GetSafeHwnd(), nullptr, FALSE, 1);
  const long b = watch.AddWatchItem(Wide(folder / "b.ztx").GetString(), window.GetSafeHwnd(), nullptr, FALSE, 2);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(watch.GetFolderCount(), 1u);
  watch.RemoveByHITM(a);
  EXPECT_EQ(watch.GetFolderCount(), 1u) << "b still needs the folder";

  const CString whole = Wide(folder) + u"/";
  ASSERT_NE(watch.AddWatchItem(whole.GetString(), window.GetSafeHwnd(), nullptr, FALSE, 3), 0);
  Write(folder / "new.ztxt", "x");
  Settle(window, 1);
  ASSERT_FALSE(window.notices.empty());
  EXPECT_EQ(window.notices[0], std::make_pair(DWORD(3), whole));

  watch.RemoveByHWND(window.GetSafeHwnd());
  EXPECT_EQ(watch.GetFolderCount(), 0u);
}

}  // namespace
