#include <gtest/gtest.h>

#include <QApplication>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SapFixture.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "platform/ModuleLibrary.h"
#include "platform/UserFolders.h"
#include "vlx/XChFieldDef.h"

namespace {

using SapImportTest = SapFixture;

constexpr char kStaff[] = "name\tid\nchar\tint\nAda\t1\nBob\t2\n";

// UTF-16 little endian of an ASCII text.
std::string Utf16Bytes(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

TEST_F(SapImportTest, TheTableFilesStatusDecidesTheRunAndWhetherTheResultDialogShows) {
  const struct {
    const char* what;
    std::string name, table;
    bool result;
    int dialogs;
    LONG warnings;
  } cases[] = {
      {"success", "ok.txt", std::string("0\n") + kStaff, true, 0, 0},
      {"warnings", "warn.txt", std::string("1\n") + kStaff, true, 0, 1},
      {"errors", "errors.txt", std::string("2\n") + kStaff, false, 1, -1},
      {"failure", "failed.txt", std::string("3\n") + kStaff, false, 0, -1},
      {"aborted", "aborted.txt", std::string("4\n") + kStaff, false, 0, -1},
      {"status 7", "seven.txt", std::string("7\n") + kStaff, false, 1, -1},
      {"no digit", "nodigit.txt", std::string("x\n") + kStaff, false, 1, -1},
      {"no header line", "noheader.txt", "0\n", false, 1, -1},
      {"empty header line", "emptyheader.txt", "0\n\nchar\n", false, 1, -1},
      {"no types line", "notypes.txt", "0\nname\n", false, 1, -1},
      {"no byte-order mark", "nomark.raw", Utf16Bytes("0\nname\nchar\nAda\n"), false, 1, -1},
      {"an odd byte count", "odd.raw", "\xFF\xFE" + Utf16Bytes("0\nname\nchar\nAda\n") + "x", false, 1, -1},
      {"a status too big to fit", "huge.txt", "99999999999999999999\nname\nchar\nAda\n", false, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Define(c.name, c.table);
    CResultDialogWatch watch;
    bool result = false;
    std::string log, table, xml;
    {
      CSapImport run(manager.get(), false);
      result = run.Run(GetProgramFolder());
      log = run.LogPath();
      table = run.TablePath();
      xml = run.XmlPath();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(watch.shown, c.dialogs);
    if (c.dialogs) {
      EXPECT_TRUE(watch.okHidden && watch.closeText == "&OK");
      EXPECT_EQ(watch.logLink, c.table[0] == '2') << "the log tells something only after errors SapAssist reported";
      EXPECT_FALSE(watch.xmlLink);
    }
    EXPECT_FALSE(Exists(table)) << "the table file goes on every path";
    EXPECT_EQ(Exists(log), c.result) << "the log stays only when it was handed over";
    if (c.warnings >= 0) {
      EXPECT_EQ(manager->GetParamLong(CSapImport::kWarningsPid, -1), c.warnings);
      EXPECT_EQ(Narrow(manager->GetParamValueW(CSapImport::kLogPid, -1)), log);
      EXPECT_EQ(Narrow(manager->GetParamValueW(CSapImport::kXmlPid, -1)), xml);
      EXPECT_EQ(manager->GetParamLong(CSapImport::kKeepFilesPid, -1), 0);
      EXPECT_EQ(Records(), (std::vector<std::string>{"Ada|1", "Bob|2"}));
      std::filesystem::remove(log);
      std::filesystem::remove(xml);
    }
  }
}

TEST_F(SapImportTest, AConnectionTestEndsTheArgumentsWithItsFlagAndLeavesTheProjectAlone) {
  const struct {
    const char* what;
    std::string password;
    const char* status;
    bool result;
  } cases[] = {{"good logon", "secret", "1", true}, {"errors", "secret", "2", false}, {"wrong password", "guess", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    std::filesystem::remove(record);
    Define("test.txt", std::string(c.status) + "\n" + kStaff, c.password);
    CResultDialogWatch watch;
    std::string log, table;
    {
      CSapImport run(manager.get(), true);
      EXPECT_EQ(run.Run(GetProgramFolder()), c.result);
      log = run.LogPath();
      table = run.TablePath();
      EXPECT_TRUE(run.XmlPath().empty()) << "a test asks for no XML response";
    }
    const std::vector<std::string> arguments = Arguments();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments.back(), "OnlyTestConnect");
    EXPECT_EQ(watch.shown, 0) << "the page that tests tells the user itself";
    EXPECT_EQ(FieldCount(), 0);
    EXPECT_FALSE(Exists(log) || Exists(table)) << "no file survives a test";
  }
}

TEST_F(SapImportTest, SapAssistReadsThePasswordInTheClearFromACopyThatGoesWithTheRun) {
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "an older plain password" : "a sealed password");
    Fresh();
    std::filesystem::remove(record);
    const std::filesystem::path definition = Define("ok.txt", std::string("0\n") + kStaff, "secret", plain);
    std::string copy;
    {
      CSapImport run(manager.get(), false);
      EXPECT_TRUE(run.Run(GetProgramFolder()));
      copy = run.DefinitionCopyPath();
      struct stat info {};
      ASSERT_EQ(stat(copy.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 077, 0u) << "only the user may read the copy";
      EXPECT_TRUE(IsInPrivateTempFolder(copy));
      std::filesystem::remove(run.LogPath());
      std::filesystem::remove(run.XmlPath());
    }
    EXPECT_EQ(Arguments().front(), "AdapterFileName=" + copy) << "SapAssist never sees the stored file";
    EXPECT_FALSE(Exists(copy));
    const dbadapter::CIniFile stored(FromUtf8(definition.string()));
    EXPECT_EQ(Narrow(stored.GetSection(u"CONNECT")->GetValue(u"Password")) == "secret", plain) << "the stored file is left as it was";
  }
}

TEST_F(SapImportTest, KeepingTheTemporaryFilesKeepsANonEmptyXmlResponseAfterAFailure) {
  Define("errors.txt", std::string("2\n") + kStaff, "secret", false, " False ");
  CResultDialogWatch watch;
  std::string log, table, xml;
  {
    CSapImport run(manager.get(), false);
    EXPECT_FALSE(run.Run(GetProgramFolder()));
    log = run.LogPath();
    table = run.TablePath();
    xml = run.XmlPath();
  }
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"AdapterFileName=" + Arguments().front().substr(16), "LogFileName=" + log,
                                                    "TableFileName=" + table, "XmlFileName=" + xml, "NotDeleteTempXmlFiles"}));
  EXPECT_TRUE(Exists(xml));
  EXPECT_FALSE(Exists(log) || Exists(table));
  std::filesystem::remove(xml);
}

TEST_F(SapImportTest, TheColumnsOfPositionReportsToAndDottedLineAreFoundByName) {
  manager->PutParamLong(CSapImport::kPositionPid, -1, -1);
  manager->PutParamLong(CSapImport::kReportsToPid, -1, -1);
  manager->SetImportLimit(2);
  Define("columns.txt",
         "0\n_Sap_Position\t_Sap_ReportTo\tname\t_Sap_DotRep\thired\n"
         "INT\tDateTime\tchar\tint\n"
         "1\t1/2/2003\tAda\t\t\textra\n2\t1/2/2003\tBob\t1\n3\t1/2/2003\tCy\t1\n4\t1/2/2003\tDi\t1\n5\t1/2/2003\tEd\t1\n");
  std::string log, xml;
  {
    CSapImport run(manager.get(), false);
    ASSERT_TRUE(run.Run(GetProgramFolder()));
    log = run.LogPath();
    xml = run.XmlPath();
  }
  std::filesystem::remove(log);
  std::filesystem::remove(xml);
  EXPECT_EQ(manager->GetParamLong(CSapImport::kPositionPid, -1), 1);
  EXPECT_EQ(manager->GetParamLong(CSapImport::kReportsToPid, -1), 2);
  EXPECT_EQ(manager->getDottedLineID(), 4);
  CImportFieldTable fields;
  ASSERT_TRUE(fields.Load(manager.get(), project.get()));
  for (const LONG id : {1, 2}) EXPECT_EQ(fields.GetEntry(id).kind, 2) << id << " stays excluded";
  for (const LONG id : {3, 4, 5}) EXPECT_EQ(fields.GetEntry(id).kind, 0) << id << " is included";
  EXPECT_EQ(Narrow(manager->GetOrigFieldName(3)), "name");
  // The row limit, values beyond the columns, and an empty dotted line that stays empty.
  EXPECT_EQ(Records(), (std::vector<std::string>{"1|01/02/03|Ada||", "2|01/02/03|Bob|1|"}));
  XPtr<XChFieldDef> number, date, text;
  ASSERT_TRUE(project->GetFieldDef(1, &number) && project->GetFieldDef(2, &date) && project->GetFieldDef(3, &text));
  CAmountStyle amount;
  EXPECT_TRUE(number->GetAmountStyle(amount) && amount.numDigits == 0);
  CDateTimeStyle format;
  ASSERT_TRUE(date->GetDateTimeStyle(format));
  EXPECT_EQ(CString(format.dateTimeFormat.GetText()), CString(u"MM/dd/yy"));
  EXPECT_EQ(text->GetSchema(), 0x101);
}

TEST_F(SapImportTest, AStoredPositionFieldIsKept) {
  manager->PutParamLong(CSapImport::kPositionPid, 7, -1);
  Define("kept.txt", "0\n_Sap_Position\tname\nint\tchar\n1\tAda\n");
  {
    CSapImport run(manager.get(), false);
    ASSERT_TRUE(run.Run(GetProgramFolder()));
    std::filesystem::remove(run.LogPath());
    std::filesystem::remove(run.XmlPath());
  }
  EXPECT_EQ(manager->GetParamLong(CSapImport::kPositionPid, -1), 7);
}

TEST_F(SapImportTest, AnAbortDuringARefreshsProgressEndsSapAssistAndReachesTheCaller) {
  Define("ok.txt", std::string("0\n") + kStaff);
  CIPInfo info;
  manager->GetIPInfo(info);
  info.m_nTarget = EIPTarget(CSapImport::kRefreshTarget);
  manager->SetIPInfo(info);
  setenv("ZT_SAP_STANDIN_WAIT", "60", 1);
  CRPSingleton::instance().Abort();
  std::vector<std::string> files;
  bool aborted = false;
  try {
    CSapImport run(manager.get(), false);
    files = {run.LogPath(), run.TablePath(), run.XmlPath()};
    run.Run(GetProgramFolder());
  } catch (const CRefreshAbortException&) {
    aborted = true;
  }
  EXPECT_TRUE(aborted);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no SapAssist is left";
  EXPECT_EQ(errno, ECHILD);
  ASSERT_EQ(files.size(), 3u);
  for (const std::string& file : files) EXPECT_FALSE(Exists(file)) << file;
}

TEST(SapAssistTest, OnlyARegularExecutableNobodyElseMayChangeIsTaken) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("sap_assist." + std::to_string(getpid()));
  const struct {
    const char* what;
    std::filesystem::perms perms;
    bool folder, taken;
  } cases[] = {
      {"the program", std::filesystem::perms::owner_all, false, true},
      {"one that others may write", std::filesystem::perms::owner_all | std::filesystem::perms::others_write, false, false},
      {"one the group may write", std::filesystem::perms::owner_all | std::filesystem::perms::group_write, false, false},
      {"one that cannot run", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, false, false},
      {"a folder of that name", std::filesystem::perms::owner_all, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::filesystem::path program = root / "SapAssist";
    if (c.folder) std::filesystem::create_directory(program);
    else std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, c.perms);
    EXPECT_EQ(FindSapAssist(root.string()), c.taken ? program.string() : "");
  }
  std::filesystem::remove_all(root);
  EXPECT_EQ(FindSapAssist(root.string()), "") << "no SapAssist";
}

TEST_F(SapImportTest, WithoutSapAssistTheUserIsToldAndNothingRuns) {
  Define("ok.txt", std::string("0\n") + kStaff);
  std::vector<std::string> boxes;
  CMessageBoxScript answers([&](const MessageBoxRequest& box) {
    boxes.push_back(Narrow(box.text));
    return IDOK;
  });
  const std::filesystem::path empty = folder / "no-program";
  std::filesystem::create_directories(empty);
  std::string log;
  {
    CSapImport run(manager.get(), false);
    EXPECT_FALSE(run.Run(empty.string()));
    log = run.LogPath();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("SapAssist"), std::string::npos);
  EXPECT_NE(boxes[0].find(empty.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(record)) << "nothing ran";
  EXPECT_FALSE(Exists(log));
}

}  // namespace
