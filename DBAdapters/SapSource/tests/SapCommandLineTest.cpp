// `zentara7 -q -i` over a ".saphr" file: in a program folder of the test's own, where the program,
// the SAP HR plug-in and the stand-in SapAssist lie together, and in the build's own folder, where
// no SapAssist is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "ProgramRun.h"
#include "SapProgramFolder.h"
#include "platform/CString.h"

namespace {

namespace fs = std::filesystem;

fs::path WriteDefinition(const fs::path& folder, const std::string& status = "0") {
  std::ofstream(folder / "staff.txt") << status << "\n_Sap_Position\t_Sap_ReportTo\tname\nint\tint\tchar\n1\t\tAda\n2\t1\tBob\n";
  dbadapter::CIniFile file;
  auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
  connect->Append({u"User", u"hr"});
  connect->Append({u"Password", u"secret"});
  auto query = std::make_unique<dbadapter::CIniSection>(u"QUERY");
  query->Append({u"View", FromUtf8((folder / "staff.txt").string())});
  file.SetSection(std::move(connect));
  file.SetSection(std::move(query));
  const fs::path path = folder / "staff.saphr";
  EXPECT_TRUE(file.Save(FromUtf8(path.string())));
  return path;
}

TEST(SapCommandLineTest, AnImportRunsThroughSapAssistBesideTheProgramAndFailsWithoutItOrOnItsErrors) {
  program::CProgramFolders folders;
  const fs::path definition = WriteDefinition(folders.Root());
  const CSapProgramFolder own({ZT_PROGRAM, fs::path(ZT_PROGRAM).parent_path() / "libSapSource.so"});

  const fs::path chart = folders.Root() / "out.ztx";
  const std::string program = (own / "zentara7").string();
  const program::Outcome imported =
      folders.RunWith(program.c_str(), {"-q", "-i", definition.string(), chart.string()}, folders.Environment(false), 120);
  EXPECT_EQ(imported.status, 0) << imported.errors;
  EXPECT_TRUE(fs::exists(chart));

  const program::Outcome refused =
      folders.RunWith(ZT_PROGRAM, {"-q", "-i", definition.string(), (folders.Root() / "none.ztx").string()}, folders.Environment(false), 120);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("could not find the program SapAssist"), std::string::npos) << refused.errors;
  EXPECT_FALSE(fs::exists(folders.Root() / "none.ztx"));

  // Errors SapAssist reports are told on stderr: nobody is there to close a dialog.
  WriteDefinition(folders.Root(), "2");
  const program::Outcome failed =
      folders.RunWith(program.c_str(), {"-q", "-i", definition.string(), (folders.Root() / "failed.ztx").string()}, folders.Environment(false), 120);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("There were some errors"), std::string::npos) << failed.errors;
}

}  // namespace
