// The system-information report: its field texts, the folder write test, the report's rows with
// the test's own desktop programs, the printer group and the "mailto:" hand-over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "CVLSysInfoDlg.h"
#include "SysInfoReport.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

TEST(SysInfoFields, FieldsAndSeparators) {
  const struct {
    const char16_t* text;
    int field;
    const char* expected;
  } fields[] = {
      {u"6|0|2900||", 0, "6"}, {u"6|0|2900||", 2, "2900"}, {u"6|0|2900||", 3, ""},
      {u"6|0|2900||", 5, ""},  {u"one", 0, "one"},         {u"one", 1, ""},
      {u"a|b", -1, ""},
  };
  for (const auto& row : fields) EXPECT_EQ(Utf8(GetFieldAt(row.text, row.field)), row.expected) << row.field;
  const struct {
    const char16_t* text;
    const char* expected;
  } expansions[] = {
      {u"IE|6.0||", "IE  6.0 \t"}, {u"a|b|c", "a  b  c"}, {u"||", " \t"}, {u"|||", " \t  "}, {u"plain", "plain"},
  };
  for (const auto& row : expansions) EXPECT_EQ(Utf8(ExpandFieldSeparators(row.text)), row.expected);
}

// A folder of the test's own, removed at its end.
class CScratch {
public:
  CScratch() {
    std::string pattern = (fs::temp_directory_path() / "zt-sysinfo-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~CScratch() {
    std::error_code ignored;
    fs::permissions(m_path, fs::perms::owner_all, ignored);
    fs::remove_all(m_path, ignored);
  }
  const fs::path& Path() const { return m_path; }

private:
  fs::path m_path;
};

TEST(SysInfoFolderWrite, AWritableFolderKeepsTheUsersFilesAndAReadOnlyOneFails) {
  CScratch scratch;
  // A user's file of the name a fixed test file would have.
  WriteFile(scratch.Path() / "testfile.tst", "the user's notes");
  CString report = u"Charts Folder:\t\t";
  TestFolderWrite(FromUtf8(scratch.Path().string() + "/"), report);
  EXPECT_EQ(Utf8(report), "Charts Folder:\t\t(ok)  ");
  EXPECT_EQ(ReadAll(scratch.Path() / "testfile.tst"), "the user's notes");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);

  // Root writes into any folder whatever its mode; /proc takes no new file from anyone.
  const fs::path readOnly = geteuid() == 0 ? fs::path("/proc/self") : scratch.Path() / "locked";
  if (geteuid() != 0) {
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const auto before = std::distance(fs::directory_iterator(readOnly), fs::directory_iterator());
  for (const fs::path& folder : {readOnly, scratch.Path() / "missing"}) {
    CString failed;
    TestFolderWrite(FromUtf8(folder.string() + "/"), failed);
    EXPECT_EQ(Utf8(failed), "(failed)  ") << folder;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(readOnly), fs::directory_iterator()), before);
}

// The desktop of the test: its own home, data and configuration folders with desktop entries for
// the browser, the office and the PDF programs, and no CUPS scheduler unless the run has one.
class SysInfoDesktop : public ::testing::Test {
protected:
  void SetUp() override {
    const fs::path home = m_scratch.Path();
    // A folder name that the "mailto:" text must carry through intact.
    m_data = home / "data & 100% fé";
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "TMPDIR", "CUPS_SERVER",
                             "PATH", "LC_ALL", "LANG"})
      if (const char* value = std::getenv(name)) m_saved[name] = value;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (home / "no-system-data").c_str(), 1);
    setenv("TMPDIR", (home / "temp").c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (!std::getenv("ZT_CUPS_QUEUE")) setenv("CUPS_SERVER", (home / "no-cups.sock").c_str(), 1);
    fs::create_directories(home / "temp");
    fs::create_directories(home / "Documents" / "My Charts");
    fs::create_directories(m_data / "Zentara7");
    for (const char* entry : {"zt-browser", "zt-writer", "zt-calc", "zt-slides", "zt-pdf"})
      WriteFile(m_data / "applications" / (std::string(entry) + ".desktop"),
                std::string("[Desktop Entry]\nType=Application\nName=Test ") + (entry + 3) + "\nExec=true %u\n");
    WriteFile(home / "config" / "mimeapps.list",
              "[Default Applications]\n"
              "x-scheme-handler/http=zt-browser.desktop\nx-scheme-handler/https=zt-browser.desktop\n"
              "text/html=zt-browser.desktop\napplication/pdf=zt-pdf.desktop\n"
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document=zt-writer.desktop\n"
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=zt-calc.desktop\n"
              "application/vnd.openxmlformats-officedocument.presentationml.presentation=zt-slides.desktop\n");
  }
  void TearDown() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "TMPDIR", "CUPS_SERVER",
                             "PATH", "LC_ALL", "LANG"}) {
      const auto saved = m_saved.find(name);
      if (saved == m_saved.end()) unsetenv(name);
      else setenv(name, saved->second.c_str(), 1);
    }
  }

  CScratch m_scratch;
  fs::path m_data;
  std::map<std::string, std::string> m_saved;
};

TEST_F(SysInfoDesktop, TheReportNamesTheDesktopsProgramsAndFolders) {
  const std::string report = Utf8(BuildReport());
  const std::string home = m_scratch.Path().string();
  for (const std::string& line :
       {std::string("\nWeb Browser:\t\tTest browser \t\n"),
        std::string("\nOffice Programs:\t\tTest writer \tTest calc \tTest slides \t\n"),
        std::string("\nPDF Reader:\tTest pdf \t\n"), std::string("\nLocale Info:\t\tGerman (Germany)\n\n"),
        "\nCharts Folder:\t\t(ok)  " + home + "/Documents/My Charts/\n",
        "\nApplication Data Folder:\t(ok)  " + m_data.string() + "/Zentara7/\n",
        "\nSystem Temp Folder:\t(ok)  " + home + "/temp/\n\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
  for (const char* label : {"Program Folder:\t\t/", "\n\nSystem Memory:\t\t", "\nOperating System:\t\t",
                            "\nCore Libraries:\t\tQt (", "\nODBC Version:\t\t", "\nDisk Space:\t\t",
                            " MB Free\t", " MB Total\n", "\nDisplay:\t\t\t("})
    EXPECT_NE(report.find(label), std::string::npos) << label;
  // The folder tests leave nothing behind.
  EXPECT_TRUE(fs::is_empty(m_scratch.Path() / "temp"));
  EXPECT_TRUE(fs::is_empty(m_scratch.Path() / "Documents" / "My Charts"));
}

TEST_F(SysInfoDesktop, WithoutPrintersTheGroupIsItsLabelAndTwoLineFeeds) {
  if (std::getenv("ZT_CUPS_QUEUE")) GTEST_SKIP() << "this run has a printer";
  const std::string report = Utf8(BuildReport());
  const std::string tail = "\n\nPrinters:\n\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  // Without any desktop entries the browser is unspecified and the office and PDF lines stay.
  fs::remove_all(m_data / "applications");
  const std::string bare = Utf8(BuildReport());
  EXPECT_NE(bare.find("\nWeb Browser:\t\tUnspecified\n"), std::string::npos);
  EXPECT_NE(bare.find("\nOffice Programs:\t\t\n"), std::string::npos);
  EXPECT_NE(bare.find("\nPDF Reader:\t\n"), std::string::npos);
}

TEST_F(SysInfoDesktop, EmailHandsTheWholeReportToTheMailClient) {
  // A recording xdg-open first on the path.
  const fs::path bin = m_scratch.Path() / "bin", record = m_scratch.Path() / "mailto.txt";
  WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":" + m_saved["PATH"]).c_str(), 1);

  CVLSysInfoDlg dialog;
  QTimer::singleShot(0, [&] {
    qobject_cast<QPushButton*>(dialog.GetDlgItem(1001)->GetSafeHwnd())->click();
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetSafeHwnd())->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::string mailto = ReadAll(record);
  const std::string head = std::string("mailto:") + ZT_SUPPORT_MAIL + "?subject=Zentara%20System%20Information&body=";
  ASSERT_EQ(mailto.substr(0, head.size()), head);
  // Only the unreserved characters and the escapes remain: no "&" or blank of the report can
  // start a header or end the link.
  const std::string body = mailto.substr(head.size());
  EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
            std::string::npos);
  const std::string report = Utf8(dialog.GetReport());
  EXPECT_EQ(PercentDecoded(body), report);
  EXPECT_NE(report.find("\r\nApplication Data Folder:\t(ok)  " + m_data.string() + "/Zentara7/\r\n"),
            std::string::npos);
  EXPECT_EQ(report.find("\n\n"), std::string::npos);

  EXPECT_EQ(Utf8(MailtoText(u"help@example.com", u"S & T", u"a\u00e9\r\n")),
            "mailto:help@example.com?subject=S%20%26%20T&body=a%C3%A9%0D%0A");
}

}  // namespace

// The printer group with the private scheduler's CUPS-PDF queue, its default printer.
TEST(SysInfoPrinters, TheDefaultQueueIsMarked) {
  const char* queue = std::getenv("ZT_CUPS_QUEUE");
  if (!queue) GTEST_SKIP() << "no CUPS scheduler of the test's own";
  const std::string list = Utf8(PrinterList());
  const std::string prefix = std::string("\t\t\t") + queue + " (";
  ASSERT_EQ(list.substr(0, prefix.size()), prefix) << list;
  EXPECT_NE(list.find(") (Default)\n"), std::string::npos) << list;
  EXPECT_EQ(list.substr(list.size() - 2), "\n\n");
}
