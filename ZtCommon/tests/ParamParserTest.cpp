// The command line: a table of lines with the record each gives, the record written back and read
// again, and the password kept out of everything that is written or handed on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ZtCommon/ParamParser.h"
#include "platform/CommandLine.h"

namespace {

// The record's fields that differ from their defaults, in a fixed order; without the fields that
// are never written back when `writtenOnly`.
std::string Describe(const CParamParser& p, bool writtenOnly = false) {
  std::ostringstream out;
  auto text = [&](const char* name, const CString& value) {
    if (!value.IsEmpty()) out << name << '=' << ToUtf8(value.str()) << ' ';
  };
  auto number = [&](const char* name, long long value, long long defaultValue) {
    if (value != defaultValue) out << name << '=' << value << ' ';
  };
  number("cmd", p.m_nCommand, 0);
  number("shell", p.m_nShellCommand, CCommandLineInfo::FileNothing);
  number("kind", p.m_nTargetKind, -1);
  text("file", p.m_strFile);
  text("first", p.m_strFirstFile);
  text("second", p.m_strSecondFile);
  text("printer", p.m_strPrinterName);
  text("driver", p.m_strDriverName);
  text("port", p.m_strPortName);
  number("shortcut", p.m_nShortcutId, -1);
  number("task", p.m_nTaskId, 0);
  for (const auto& [name, flag] : {std::pair{"n", p.m_bFlagN}, {"nosave", p.m_bNoSave}, {"y", p.m_bFlagY},
                                   {"u", p.m_bFlagU}, {"quiet", p.m_bQuiet}, {"closeonerror", p.m_bCloseOnError},
                                   {"alsorefresh", p.m_bAlsoRefresh}, {"refreshtotemp", p.m_bRefreshToTemp}})
    if (flag) out << name << ' ';
  number("nolaunch", p.m_nNoLaunch, 0);
  if (p.m_bHasTopRecord) {
    out << "top=" << p.m_nTopRecordId << ':';
    for (const BYTE b : p.m_TopRecordData) out << int(b) << ',';
    out << ' ';
  }
  if (!writtenOnly) {
    number("parts", p.m_nTemplateParts, 0);
    text("template", p.m_strTemplateFile);
    text("password", p.m_strPassword);
    if (p.m_bOpenInRunning) out << "or ";
    if (p.m_bRunEmbedded) out << "embedded ";
    if (!p.m_bShowSplash) out << "nosplash ";
  }
  std::string result = out.str();
  if (!result.empty()) result.pop_back();
  return result;
}

struct Case {
  const char16_t* line;
  CParamParser::EError error;
  const char16_t* badToken;
  const char* record;
};

const Case kCases[] = {
    {u"", CParamParser::ErrNone, nullptr, ""},
    {u"  \t ", CParamParser::ErrNone, nullptr, ""},
    {u"a.ztx", CParamParser::ErrNone, nullptr, "cmd=4 shell=1 file=a.ztx first=a.ztx"},
    {u"-ppdf", CParamParser::ErrNone, nullptr, "cmd=7 kind=8 n"},
    {u"-pdf", CParamParser::ErrUnknownSwitch, u"-pdf", ""},
    {u"-p -new", CParamParser::ErrTwoCommands, u"-new", "cmd=5"},
    {u"-r -ppdf", CParamParser::ErrNone, nullptr, "cmd=7 kind=8 n alsorefresh"},
    {u"-ppdf -r", CParamParser::ErrNone, nullptr, "cmd=7 kind=8 n alsorefresh"},
    {u"-r -new", CParamParser::ErrNone, nullptr, "cmd=1 shell=0 kind=100 alsorefresh"},
    {u"-s -q 12", CParamParser::ErrNone, nullptr, "cmd=8 shortcut=12 n quiet"},
    {u"-s -i x.ztx", CParamParser::ErrNone, nullptr, "cmd=8 file=x.ztx n"},
    {u"-s x", CParamParser::ErrShortcutNumber, u"x", "cmd=8"},
    {u"-TaskId -q", CParamParser::ErrSwitchForArgument, u"-q", ""},
    {u"-TaskId 42x", CParamParser::ErrNone, nullptr, "task=42"},
    {u"-pass -x", CParamParser::ErrNone, nullptr, "password=-x"},
    {u"-t", CParamParser::ErrNone, nullptr, "parts=16383"},
    {u"-tDa t.ztxt", CParamParser::ErrNone, nullptr, "parts=4095 template=t.ztxt"},
    {u"-tzz", CParamParser::ErrNone, nullptr, ""},
    {u"-TopRecord 0000000A0002FF01", CParamParser::ErrNone, nullptr, "top=10:255,1,"},
    {u"-TopRecord 0000000A0003FF01", CParamParser::ErrTopRecord, u"0000000A0003FF01", ""},
    {u"-TopRecord 0000000A0000", CParamParser::ErrNone, nullptr, "top=10:"},
    {u"-TopRecord 0000000AFFFF", CParamParser::ErrTopRecord, u"0000000AFFFF", ""},
    {u"a b c", CParamParser::ErrTooManyFiles, u"c", "first=a second=b"},
    {u"-pt a b c d", CParamParser::ErrNone, nullptr,
     "cmd=6 shell=3 file=a first=a printer=b driver=c port=d n"},
    {u"-pt a b c d e", CParamParser::ErrTooManyFiles, u"e", "cmd=6 first=a printer=b driver=c port=d"},
    {u"my-chart.ztx", CParamParser::ErrUnknownSwitch, u"-chart.ztx", "first=my"},
    {u"\"my-chart.ztx\" -i \"other file.ztx\"", CParamParser::ErrNone, nullptr,
     "cmd=4 shell=1 file=other file.ztx first=my-chart.ztx"},
    {u"-q \"unclosed name -p", CParamParser::ErrNone, nullptr,
     "cmd=4 shell=1 file=\"unclosed name -p first=\"unclosed name -p quiet"},
    {u"/RegServer -Embedding", CParamParser::ErrNone, nullptr, "cmd=10 shell=5 embedded nosplash"},
    {u"-s2 a,b -s3 a,b -s1 x", CParamParser::ErrSNumber, u"x", ""},
    {u"-s 7 report.ztx -y -u -NoSave -CloseOnError -c -RefreshToTemp -or", CParamParser::ErrNone, nullptr,
     "cmd=8 second=report.ztx shortcut=7 n nosave y u closeonerror refreshtotemp nolaunch=1 or"},
    {u"-", CParamParser::ErrUnknownSwitch, u"-", ""},
};

TEST(ParamParser, GivesTheRecordOfEachLine) {
  for (const Case& c : kCases) {
    CParamParser parser;
    CConstiStr bad;
    EXPECT_EQ(parser.ParseLine(c.line, false, &bad), c.error) << ToUtf8(c.line);
    if (c.badToken) EXPECT_EQ(bad.ToString(), c.badToken) << ToUtf8(c.line);
    EXPECT_EQ(Describe(parser), c.record) << ToUtf8(c.line);
  }
}

TEST(ParamParser, TheWrittenLineReadsBackToTheSameRecord) {
  for (const Case& c : kCases) {
    CParamParser parser;
    // A name holding a double quote has no written form.
    if (parser.ParseLine(c.line, false) != CParamParser::ErrNone || parser.m_strFile.Find(u'"') >= 0) continue;
    const CString written = parser.CreateParamString();
    EXPECT_EQ(written.Find(u"-pass"), -1);
    CParamParser again;
    EXPECT_EQ(again.ParseLine(u"\"/opt/zentara7\" " + written, true), CParamParser::ErrNone) << ToUtf8(written.str());
    EXPECT_EQ(Describe(again, true), Describe(parser, true)) << ToUtf8(c.line) << " -> " << ToUtf8(written.str());
  }
  CParamParser publish;
  publish.ParseLine(u"-ppdf", false);
  EXPECT_EQ(publish.CreateParamString(), u"-ppdf -n");
}

TEST(ParamParser, AnUnquotedNameEndingTheLineIsTakenWhole) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  char folder[] = "/tmp/zt-line-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  fs::current_path(folder);
  std::ofstream("chart with blanks.ztx") << "x";
  CParamParser whole, missing;
  EXPECT_EQ(whole.ParseLine(u"prog chart with blanks.ztx", true), CParamParser::ErrNone);
  EXPECT_EQ(ToUtf8(whole.m_strFileName.str()), std::string(folder) + "/chart with blanks.ztx");
  EXPECT_EQ(missing.ParseLine(u"prog other chart.ztx", true), CParamParser::ErrNone);
  EXPECT_EQ(Describe(missing), "cmd=4 shell=1 file=other first=other second=chart.ztx");
  fs::current_path(before);
  fs::remove_all(folder);
}

TEST(ParamParser, PasswordComesFromStandardInputOrTheEnvironment) {
  std::FILE* in = std::tmpfile();
  std::fputs("s3cret\n", in);
  std::rewind(in);
  CParamParser fromInput;
  fromInput.ParseLine(u"-pass - a.ztx", false);
  fromInput.ResolvePassword(in);
  std::fclose(in);
  EXPECT_EQ(fromInput.m_strPassword, u"s3cret");
  EXPECT_EQ(fromInput.CreateParamString(), u"\"a.ztx\"");

  setenv("ZT_PROJECT_PASSWORD", "from-env", 1);
  CParamParser fromEnvironment, given;
  fromEnvironment.ParseLine(u"a.ztx", false);
  fromEnvironment.ResolvePassword(nullptr);
  given.ParseLine(u"-pass mine", false);
  given.ResolvePassword(nullptr);
  unsetenv("ZT_PROJECT_PASSWORD");
  EXPECT_EQ(fromEnvironment.m_strPassword, u"from-env");
  EXPECT_EQ(given.m_strPassword, u"mine");

  CParamParser wrong;
  CConstiStr bad;
  EXPECT_EQ(wrong.ParseLine(u"-pass secret -x", false, &bad), CParamParser::ErrUnknownSwitch);
  EXPECT_EQ(bad.ToString(), u"-x");
}

TEST(CommandLine, QuotesEveryArgumentButSwitchesAndDropsQuotedOnes) {
  EXPECT_EQ(JoinCommandLine({"/usr/bin/zentara7", "-or", "/home/a/my-chart.ztx", "-pass"}),
            u"\"/usr/bin/zentara7\" -or \"/home/a/my-chart.ztx\" -pass");
  EXPECT_EQ(JoinCommandLine({"zentara7", "-q", "x\" -pt \"evil", "-p"}), u"\"zentara7\" -q");
  CParamParser parser;
  EXPECT_EQ(parser.ParseLine(JoinCommandLine({"zentara7", "-or", "/home/a/my-chart.ztx"}), true),
            CParamParser::ErrNone);
  EXPECT_EQ(parser.m_strFile, u"/home/a/my-chart.ztx");
  EXPECT_TRUE(parser.m_bOpenInRunning);
  EXPECT_FALSE(CParamParser::GetAppPathName().IsEmpty());
}

}  // namespace
