// The SAP HR connection made with "New &Source..." and imported in the program on a virtual X
// display (tests/programs/SapWizardRun.cpp walks it and tells each check that fails), in a program
// folder of the test's own with the SAP HR and ODBC plug-ins and the stand-in SapAssist: the saved
// file holds the password sealed, the desktop is handed SapAssist's log, and closing the wizard
// deletes the log and the XML response unless the sheet kept the temporary files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DBAdapters/DefinitionFile.h"
#include "ProgramRun.h"
#include "SapProgramFolder.h"
#include "platform/CString.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The names of the files in the folder that start with `prefix`.
std::vector<std::string> Starting(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
  return names;
}

TEST(SapWizardProgramTest, NewSourceSavesTheSapConnectionWhoseImportWarnsAndHandsItsLogToTheDesktop) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  const CSapProgramFolder own({ZT_SAP_WIZARD_RUN, ZT_SAP_PLUGIN, ZT_ODBC_PLUGIN});
  for (const bool keepXml : {false, true}) {
    SCOPED_TRACE(keepXml ? "temporary files kept" : "temporary files deleted");
    program::CProgramFolders folders;
    const fs::path view = folders.Root() / "staff.txt", saved = folders.Root() / "zt.saphr";
    const fs::path opened = folders.Root() / "opened.txt", bin = folders.Root() / "bin";
    // Status 1: imported with warnings.
    std::ofstream(view) << "1\n_Sap_Position\t_Sap_ReportTo\tname\nint\tint\tchar\n1\t\tAda\n2\t1\tBob\n";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment(keepXml ? "sap-kept" : "sap");
    env["PATH"] = bin.string() + ":" + env["PATH"];
    env["ZT_SAP_SAVED"] = saved.string();
    env["ZT_SAP_VIEW"] = view.string();
    env["ZT_SAP_OPENED"] = opened.string();
    if (keepXml) env["ZT_SAP_KEEP_XML"] = "1";
    const program::Outcome run =
        folders.RunWith("/usr/bin/xvfb-run", program::VirtualDisplay({(own / fs::path(ZT_SAP_WIZARD_RUN).filename().string()).string()}), env, 240);
    EXPECT_EQ(run.status, 0) << run.errors;

    const dbadapter::CIniFile file(FromUtf8(saved.string()));
    ASSERT_NE(file.GetSection(u"CONNECT"), nullptr) << "the sheet saved " << saved;
    const std::string password = ToUtf8(file.GetSection(u"CONNECT")->GetValue(u"Password").GetString());
    EXPECT_FALSE(password.empty());
    EXPECT_NE(password, "secret") << "the password is kept sealed";

    const fs::path temporary = folders.Root() / "runtime" / ("zentara7-" + std::to_string(getuid()));
    const std::vector<std::string> logs = Lines(opened);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(fs::path(logs[0]).parent_path(), temporary);
    EXPECT_EQ(fs::path(logs[0]).filename().string().rfind("SA1", 0), 0u) << logs[0];
    EXPECT_FALSE(fs::exists(logs[0])) << "closing the wizard deletes the log";
    EXPECT_EQ(Starting(temporary, "SA2").size(), keepXml ? 1u : 0u) << "the XML response stays only when kept";
    for (const char* other : {"SA0", "SA1", "SA3"}) EXPECT_TRUE(Starting(temporary, other).empty()) << other;
  }
}

}  // namespace
