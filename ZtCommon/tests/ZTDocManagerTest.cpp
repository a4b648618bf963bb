// Registering the document types with the desktop: a valid desktop entry, the types the desktop's
// own query answers for our extensions, and unregistering that removes both files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZtCommon/ZTDocManager.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

bool Installed(const char* tool) { return !Output(std::string("command -v ") + tool).empty(); }

TEST(ZTDocManager, RegistersTheTypesWithTheDesktopAndRemovesThemAgain) {
  for (const char* tool : {"desktop-file-validate", "xdg-mime", "update-mime-database"})
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed";
  char folder[] = "/tmp/zt-xdg-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const fs::path home = fs::path(folder) / "data";
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  CZTDocManager manager;
  manager.AddDocTemplate(new CMultiDocTemplate(u"\nChart\nChart\nCharts (*.ztx)\n.ztx\nZentara7.Chart\nZentara Chart"));
  manager.AddDocTemplate(new CMultiDocTemplate(u"\nNoType\n\n\n.none\n\n"));
  manager.AddDocTemplate(new CMultiDocTemplate(u"\nTemplate\n\n\n.ztxt\nZentara7.Template\nZentara Template"));
  manager.AddDocTemplate(new CMultiDocTemplate(u"\nGlx\n\n\n.glx\nZentara7.Glx\n"));
  manager.AddDocTemplate(new CMultiDocTemplate(u"\nMarkup\n\n\n.ztml\nZentara7.Markup\nZentara Markup"));
  manager.RegisterShellFileTypes(TRUE);

  const fs::path entry = home / "applications" / "zentara7.desktop";
  const fs::path package = home / "mime" / "packages" / "zentara7.xml";
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_EQ(Output("desktop-file-validate " + entry.string() + " 2>&1"), "");
  std::ifstream in(entry);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(" -or %f\n"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("x-nonetype"), std::string::npos);
  struct Case {
    const char* file;
    const char* type;
  } const cases[] = {{"x.ztx", "application/x-zentara7-chart"},
                     {"x.ztxt", "application/x-zentara7-template"},
                     {"x.glx", "application/x-zentara7-glx"},
                     {"x.ztml", "application/x-zentara7-markup"}};
  for (const Case& c : cases) {
    const fs::path file = fs::path(folder) / c.file;
    std::ofstream(file) << "chart";
    EXPECT_EQ(Output("xdg-mime query filetype " + file.string() + " 2>/dev/null"), c.type) << c.file;
  }

  manager.UnregisterShellFileTypes();
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(fs::exists(package));
  unsetenv("XDG_DATA_HOME");
  fs::remove_all(folder);
}

}  // namespace
