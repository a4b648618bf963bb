// The desktop's text editor is the desktop entry xdg-mime names for plain text, started by gio
// with the path as one argument: a path with blanks reaches it whole, and without such an entry
// nothing starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ui/DesktopOpener.h"

namespace {

namespace fs = std::filesystem;

// Sets a variable while it lives, then puts back what was there.
class CScopedVariable {
public:
  CScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~CScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
  const char* m_name;
  std::optional<std::string> m_old;
};

struct DesktopOpenerTest : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("zt-editor-" + std::to_string(getpid()));
  fs::path data = root / "data", config = root / "config", noted = root / "opened";
  std::optional<CScopedVariable> dataHome, dataDirs, configHome, desktop;

  void SetUp() override {
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    dataHome.emplace("XDG_DATA_HOME", data.string());
    dataDirs.emplace("XDG_DATA_DIRS", data.string());
    configHome.emplace("XDG_CONFIG_HOME", config.string());
    desktop.emplace("XDG_CURRENT_DESKTOP", std::nullopt);
  }
  void TearDown() override { fs::remove_all(root); }
  // An editor that notes the one argument it was given.
  void InstallEditor() {
    std::ofstream(data / "applications" / "zt-editor.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test Editor\nMimeType=text/plain;\n"
        << "Exec=/bin/sh -c 'printf \"%%s\" \"$1\" > " << noted.string() << "' zt-editor %f\n";
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\ntext/plain=zt-editor.desktop\n";
  }
  std::string Noted() {
    for (int i = 0; i < 500 && !fs::exists(noted); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream text;
    text << std::ifstream(noted).rdbuf();
    return text.str();
  }
};

TEST_F(DesktopOpenerTest, TheTextEditorGetsThePathWholeAsItsOneArgument) {
  InstallEditor();
  const fs::path file = root / "XML response; $(reply).xml";
  std::ofstream(file) << "<a/>";
  ASSERT_TRUE(AfxOpenInTextEditor(FromUtf8(file.string())));
  EXPECT_EQ(Noted(), file.string());
}

TEST_F(DesktopOpenerTest, WithoutAnEditorEntryOrWithAnOptionLikePathNothingStarts) {
  EXPECT_FALSE(AfxOpenInTextEditor(FromUtf8((root / "reply.xml").string())));
  InstallEditor();
  EXPECT_FALSE(AfxOpenInTextEditor(u"-reply.xml"));
  EXPECT_FALSE(fs::exists(noted));
}

}  // namespace
