// A stand-in for SapAssist, the outside program through which the SAP HR adapter reaches SAP, for
// the tests only: it takes the command line the adapter gives, checks the definition's CONNECT
// password against ZT_SAP_STANDIN_PASSWORD, and writes the table file from the fixture that the
// definition's QUERY "View" names (UTF-8 lines turned into UTF-16 with its mark; a ".raw" fixture
// is copied byte for byte), a log and, for an import, an XML response. A wrong password gives
// status 2 and a log. With ZT_SAP_STANDIN_WAIT it waits that many seconds first; with
// ZT_SAP_STANDIN_RECORD it appends its arguments to that file, one a line. Exit status 64 for a
// command line it does not take.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DBAdapters/DefinitionFile.h"

namespace {

std::string Utf16(const std::string& utf8) {
  const std::u16string text = FromUtf8(utf8).GetString();
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += char(unit & 0xFF);
    bytes += char(unit >> 8);
  }
  return bytes;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Definition(const dbadapter::CIniFile& file, const char16_t* section, const char16_t* key) {
  const dbadapter::CIniSection* found = file.GetSection(section);
  return found ? ToUtf8(found->GetValue(key).GetString()) : std::string();
}

void WriteTable(const std::string& path, const std::string& fixture, bool wrongPassword) {
  std::ofstream table(path, std::ios::binary | std::ios::trunc);
  if (wrongPassword) {
    table << Utf16("\xEF\xBB\xBF" "2\n");
    return;
  }
  std::ifstream in(fixture, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (fixture.size() > 4 && fixture.compare(fixture.size() - 4, 4, ".raw") == 0) table << text;
  else table << Utf16("\xEF\xBB\xBF" + text);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> values;
  std::vector<std::string> flags;
  if (const std::string record = Environment("ZT_SAP_STANDIN_RECORD"); !record.empty()) {
    std::ofstream out(record, std::ios::app);
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  }
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) flags.push_back(argument);
    else values[argument.substr(0, equals)] = argument.substr(equals + 1);
  }
  const bool testOnly = !flags.empty() && flags.back() == "OnlyTestConnect";
  for (const char* needed : {"AdapterFileName", "LogFileName", "TableFileName"})
    if (values[needed].empty()) return 64;
  if (!testOnly && values["XmlFileName"].empty()) return 64;
  if (const std::string wait = Environment("ZT_SAP_STANDIN_WAIT"); !wait.empty())
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(wait.c_str())));

  const dbadapter::CIniFile definition(FromUtf8(values["AdapterFileName"]));
  const std::string expected = Environment("ZT_SAP_STANDIN_PASSWORD");
  const bool wrongPassword = Definition(definition, u"CONNECT", u"Password") != (expected.empty() ? "secret" : expected);
  std::ofstream(values["LogFileName"]) << "<html><body>" << (wrongPassword ? "Logon failed" : "Logon as " + Definition(definition, u"CONNECT", u"User"))
                                        << "</body></html>\n";
  WriteTable(values["TableFileName"], Definition(definition, u"QUERY", u"View"), wrongPassword);
  if (!testOnly) std::ofstream(values["XmlFileName"]) << "<?xml version=\"1.0\"?><response/>\n";
  return 0;
}
