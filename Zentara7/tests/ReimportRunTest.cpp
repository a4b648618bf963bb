// A chart the command line imported from a file, a database or a directory, read again after the
// source changed: the source project holds the source's current records, and a renamed column maps
// nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "XlBridge/ExportExcel.h"
#include "ZT5Wizard/Reimport.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/Database.h"
#include "platform/Secret.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

std::map<std::string, LONG> FieldIds(XProject* project) {
  std::map<std::string, LONG> ids;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* named = dynamic_cast<XObject*>(item.get());
    XPtr<XChFieldDef> field(item.get());
    if (named && field && named->HasName()) ids[ToUtf8(named->GetName().str())] = field->GetId();
  }
  return ids;
}

std::vector<std::string> Values(XProject* project, const std::string& field) {
  const LONG id = FieldIds(project)[field];
  std::vector<std::string> values;
  XPtr<XIterator> scenarios, persons;
  XPtr<vlx::XObj> first;
  project->EnumScenarios(&scenarios);
  if (!scenarios || !scenarios->GetNext(&first)) return values;
  XPtr<XChScenario>(first.get())->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
    XPtr<XChPerson> person(item.get());
    XPtr<XChFieldVal> value;
    if (person && person->GetFieldVal(id, &value) && value) values.push_back(ToUtf8(GetFieldValText(value.get()).str()));
  }
  return values;
}

std::string ZtLiteML(const std::vector<std::pair<std::string, std::string>>& persons) {
  std::string text = "<?xml version=\"1.0\"?>\n<Company xmlns=\"x-schema:ZtLiteML.xdr\" title=\"Acme\">";
  // The first person heads the others.
  for (size_t i = 0; i < persons.size(); ++i) {
    const auto& [name, title] = persons[i];
    text += "<Person title=\"" + title + "\"><PersonName><FormattedName>" + name + "</FormattedName></PersonName><PersonContact/>";
    if (i > 0) text += "</Person>";
  }
  return text + "</Person></Company>";
}

// Definitions and query files are UTF-16 with their mark; these texts are ASCII.
void WriteUtf16(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << "\xFF\xFE";
  for (char c : text) out.put(c).put('\0');
}

// A SQLite table through the SQLite ODBC driver; the change removes Cy, changes a title and adds Fay.
void WriteStaffTable(const fs::path& root, bool changed) {
  CDatabase database;
  ASSERT_TRUE(database.OpenEx(FromUtf8("DRIVER=SQLite3;Database=" + (root / "staff.sqlite").string())));
  if (changed) {
    database.ExecuteSQL(u"DELETE FROM staff WHERE id = 3");
    database.ExecuteSQL(u"UPDATE staff SET title = 'Lead' WHERE id = 2");
    database.ExecuteSQL(u"INSERT INTO staff VALUES (6, 'Fay New', 'Aide', 1)");
    return;
  }
  database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(40), title VARCHAR(40), managerid INTEGER)");
  database.ExecuteSQL(u"INSERT INTO staff VALUES (1, 'Ada Head', 'Chief', NULL), (2, 'Ben Side', 'Clerk', 1),"
                      u" (3, 'Cy Low', 'Aide', 1), (4, 'Di Deep', 'Intern', 2)");
  WriteUtf16(root / "staff.odbc", "[CONNECT]\r\nDRIVER=SQLite3\r\nDatabase=" + (root / "staff.sqlite").string() +
                                      "\r\n[SCHEMA]\r\nDataQuery=staff.sql\r\nFldPosition=id\r\nFldReportsTo=managerid\r\n"
                                      "FieldsToImport=name,title\r\n");
  WriteUtf16(root / "staff.sql", "SELECT id, name, title, managerid\r\nFROM staff ORDER BY id\r\n");
}

// A workbook of one sheet from rows of tab-separated cells; the change renames dept, adds phone,
// changes Bob's department, removes Cy and adds Di.
void WriteStaffWorkbook(const fs::path& root, bool changed) {
  const char16_t* table = changed ? u"id\tname\tmanagerid\tdepartment\tphone\r\n1\tAnn\t\tBoard\t100\r\n"
                                    u"2\tBob\t1\tMarketing\t101\r\n4\tDi\t1\tSales\t102\r\n"
                                  : u"id\tname\tmanagerid\tdept\r\n1\tAnn\t\tBoard\r\n2\tBob\t1\tSales\r\n"
                                    u"3\tCy\t1\tSales\r\n";
  const fs::path book = root / "staff.xlsx";
  fs::remove(book);
  ASSERT_TRUE(g_fnDoXlPaste(false, FromUtf8(book.string()).GetString(), nullptr, false, true, table, false));
  ASSERT_TRUE(fs::exists(book));
}

// A directory server of this test's own, so that changing its entries disturbs no other test's.
class CPrivateSlapd {
public:
  CPrivateSlapd() {
    char folder[] = "/tmp/zt-reimport-ldap-XXXXXX";
    if (!::mkdtemp(folder)) return;
    m_folder = folder;
    const int status = std::system(Command("start").c_str());
    m_started = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m_missing = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 77;
    std::ifstream state(m_folder / "slapd.state");
    std::string dir;
    std::getline(state, dir) && std::getline(state, m_port);
  }
  ~CPrivateSlapd() {
    if (m_folder.empty()) return;
    std::system(Command("stop").c_str());
    fs::remove_all(m_folder);
  }
  CPrivateSlapd(const CPrivateSlapd&) = delete;
  CPrivateSlapd& operator=(const CPrivateSlapd&) = delete;

  bool Running() const { return m_started && !m_port.empty(); }
  bool Missing() const { return m_missing; }
  const std::string& Port() const { return m_port; }
  // Applies the LDIF changes as the directory's manager.
  bool Modify(const std::string& ldif) const {
    const std::string command = "ldapmodify -x -H ldap://127.0.0.1:" + m_port +
                                "/ -D cn=admin,dc=example,dc=org -w secret >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe) return false;
    std::fputs(ldif.c_str(), pipe);
    return ::pclose(pipe) == 0;
  }

private:
  std::string Command(const char* action) const {
    return std::string("bash '") + ZT_SLAPD_SCRIPT + "' " + action + " '" + (m_folder / "slapd.state").string() + "'";
  }
  fs::path m_folder;
  std::string m_port;
  bool m_started = false, m_missing = false;
};

// The directory's entries with a title under a remembered logon; the change removes Cy, changes
// Ben's title and adds Fay.
void WriteStaffDirectory(const CPrivateSlapd& slapd, const fs::path& root, bool changed) {
  if (changed) {
    ASSERT_TRUE(slapd.Modify("dn: cn=Cy Low,ou=b,dc=example,dc=org\nchangetype: delete\n\n"
                             "dn: cn=Ben Side,ou=a,dc=example,dc=org\nchangetype: modify\nreplace: title\ntitle: Lead\n\n"
                             "dn: cn=Fay New,ou=b,dc=example,dc=org\nchangetype: add\nobjectClass: inetOrgPerson\n"
                             "cn: Fay New\nsn: New\ntitle: Aide\nmanager: cn=Ada Head,ou=a,dc=example,dc=org\n"));
    return;
  }
  // The program and this process open the password with the key of the program's settings folder.
  ASSERT_EQ(::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1), 0);
  std::string sealed;
  ASSERT_TRUE(secret::Seal("secret", sealed));
  std::ofstream(root / "staff.ldap") << "[logon]\nserver=127.0.0.1:" << slapd.Port()
                                     << "\nuser=cn=admin,dc=example,dc=org\nallowplainbind=1\nrememberpassword=1\n"
                                        "skiplogon=1\npassword="
                                     << sealed
                                     << "\n[config]\nfilter=(title=*)\nbase=dc=example,dc=org\n"
                                        "acceptedfields=cn,title,manager,dn\n";
}

struct TSource {
  const char* file;
  std::string before, after;
  // Writes the source itself, before or after the change, when it is no plain text.
  std::function<void(const fs::path& root, bool changed)> write;
  const char* nameField;
  std::vector<std::string> names;
  // The column that was renamed: it maps nothing now; empty for a source of fixed fields.
  const char* renamed;
};

void CheckReimport(const TSource& source) {
  CProgramFolders folders;
  const fs::path file = folders.Root() / source.file, chartFile = folders.Root() / "staff.ztx";
  if (source.write) source.write(folders.Root(), false);
  else std::ofstream(file) << source.before;
  const program::Outcome outcome = folders.Run({"-q", "-i", file.string(), chartFile.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  if (source.write) source.write(folders.Root(), true);
  else std::ofstream(file) << source.after;

  CQuietDbMessages messages;
  XZTDbMgr::SetMessages(&messages);
  std::unique_ptr<XZTDbMgr> db(CreateZTDbMgr());
  db->SetMDBProvider();
  db->SetDataSource(FromUtf8((folders.Root() / "settings.sqlite").string()));
  db->SetUser(u"tester");
  ASSERT_TRUE(db->Open());
  CNullHost host;
  XPtr<XProject> chart;
  ASSERT_EQ(XOpenProjectFile(&chart, &host, FromUtf8(chartFile.string()), eflProject7, ETemplateType(-1)), 0);
  const std::map<std::string, LONG> charted = FieldIds(chart.get());

  IRfImportResult* result = nullptr;
  ASSERT_EQ(DoXReimport(db.get(), chart.get(), &result, false), kReimported);
  XPtr<IRfImportResult> held(result);
  result->Release();
  XProject* fresh = result->GetSourceProject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Values(fresh, source.nameField), source.names);
  const std::map<std::string, LONG> delivered = FieldIds(fresh);
  const std::map<LONG, std::pair<LONG, bool>>& mapped = result->GetIdMap()->entries;
  ASSERT_TRUE(charted.count(source.nameField) && mapped.count(charted.at(source.nameField)));
  EXPECT_EQ(mapped.at(charted.at(source.nameField)).first, delivered.at(source.nameField));
  if (*source.renamed) EXPECT_EQ(mapped.count(charted.at(source.renamed)), 0u) << "the renamed column maps nothing";
  chart.Release();
  db.reset();
  XZTDbMgr::SetMessages(nullptr);
}

TEST(ReimportRunTest, ACommandLineChartIsReadAgainFromItsChangedSource) {
  const CPrivateSlapd slapd;
  const TSource sources[] = {
      // A column renamed, one added, a value changed, Cy gone and Di new.
      {"staff.csv", "id,name,managerid,dept\n1,Ann,,Board\n2,Bob,1,Sales\n3,Cy,1,Sales\n",
       "id,name,managerid,department,phone\n1,Ann,,Board,100\n2,Bob,1,Marketing,101\n4,Di,1,Sales,102\n", nullptr, "name",
       {"Ann", "Bob", "Di"}, "dept"},
      {"staff.xml", ZtLiteML({{"Ann", "Chief"}, {"Bob", "Sales"}, {"Cy", "Sales"}}),
       ZtLiteML({{"Ann", "Chief"}, {"Bob", "Marketing"}, {"Di", "Sales"}}), nullptr, "Name", {"Ann", "Bob", "Di"}, ""},
      {"staff.xlsx", "", "", WriteStaffWorkbook, "name", {"Ann", "Bob", "Di"}, "dept"},
      {"staff.odbc", "", "", WriteStaffTable, "name", {"Ada Head", "Ben Side", "Di Deep", "Fay New"}, ""},
      {"staff.ldap", "", "",
       [&slapd](const fs::path& root, bool changed) { WriteStaffDirectory(slapd, root, changed); }, "cn",
       {"Ada Head", "Ben Side", "Di Deep", "Fay New"}, ""},
  };
  for (const TSource& source : sources) {
    SCOPED_TRACE(source.file);
    if (source.file == std::string("staff.ldap") && !slapd.Running()) {
      // A machine without slapd passes the directory by, as the adapter's own tests do.
      EXPECT_TRUE(slapd.Missing()) << "the private slapd did not start";
      continue;
    }
    CheckReimport(source);
  }
}

}  // namespace
