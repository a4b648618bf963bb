#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/AdapterDmShell.h"
#include "DBAdapters/DefinitionFile.h"
#include "framework/GenericImportSchema.h"
#include "ImportRunFixture.h"

namespace {

// Rows of texts, each value added as a database schema adds it.
class CRowsSchema : public CGenericImportSchema {
public:
  CRowsSchema(CString kind, std::vector<std::vector<CString>> rows) : m_kind(std::move(kind)), m_rows(std::move(rows)) {}
  CString GetAdapterKind() override { return m_kind; }
  bool Import() override {
    auto* adapter = dynamic_cast<CGenericAdapter*>(m_adapter);
    adapter->GetRecordBuffer().Reset();
    for (auto& row : m_rows) {
      if (!BeginRow()) return false;
      for (CString value : row) AddValue(value);
    }
    return true;
  }

private:
  CString m_kind;
  std::vector<std::vector<CString>> m_rows;
};

// A definition-file adapter as the plug-ins make one; the logon dialog answers as scripted.
class CTestAdapter : public CGenericAdapter {
public:
  explicit CTestAdapter(CImportManager* manager) : CGenericAdapter(manager) {}
  CString GetKind() override { return u"TEST"; }
  bool IsClientAvailable() override { return true; }
  bool OpenDefinition(const CString& source) override {
    m_source = source;
    if (!m_definition.Load(source.Mid(7))) return false;
    return AskLogonWhereDefined(m_definition.GetSection(u"SCHEMA"));
  }
  void SetDefinitionValue(const CString& section, const CString& entry) override {
    if (dbadapter::CIniSection* found = m_definition.GetSection(section)) found->SetParameter(dbadapter::CIniParameter(entry));
  }
  bool TestConnection() override { return true; }
  CString GetSourcePath() override { return m_source; }
  bool Import() override {
    ++imports;
    CRowsSchema schema(schemaKind, rows);
    return schema.Attach(this) && schema.SetSource(u"", m_definition.GetSection(u"SCHEMA")) && schema.Import();
  }
  bool AskLogon(CString& login, CString& password) override {
    ++logons;
    login = u"reader";
    password = u"pa;ss}";
    return answerOk;
  }
  dbadapter::CIniFile m_definition;
  CString m_source;
  CString schemaKind = u"TEST";
  std::vector<std::vector<CString>> rows;
  bool answerOk = true;
  int logons = 0, imports = 0;
};

class CTestShell : public CAdapterDmShell, public CTestAdapter {
public:
  explicit CTestShell(CImportManager* manager) : CTestAdapter(manager) {}
  bool Open(const CString& source) override { return OpenAdapter(source, *this); }
  bool Run(bool import) override {
    ApplyStoredLogon();
    if (import && !TestConnection()) return false;
    return RunAdapter(import, *this);
  }
};

struct GenericAdapterTest : ImportRunFixture {
  // The manager's run names the definition, which holds the SCHEMA lines.
  void Define(const std::string& schemaLines) {
    const auto path = Write("staff.test", "[CONNECT]\nDSN=Staff\n[SCHEMA]\n" + schemaLines);
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(path.string());
    manager->SetIPInfo(info);
    // Definitions are UTF-16; the fixture writes bytes, so they are widened here.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::ofstream out(path, std::ios::binary);
    out << "\xFF\xFE";
    for (char c : text) out.put(c).put('\0');
  }
};

TEST_F(GenericAdapterTest, TheSettingAsksForALogonOnlyWhenTrue) {
  const struct {
    const char* line;
    bool asks;
  } cases[] = {{"AskLogin=Yes\n", true}, {"AskLogin=TRUE\n", true}, {"asklogin = on\n", true},
               {"AskLogin=2\n", false}, {"", false}};
  for (const auto& c : cases) {
    Fresh();
    Define(c.line);
    CTestShell shell(manager.get());
    ASSERT_TRUE(shell.Open(manager->GetInputSource())) << c.line;
    EXPECT_EQ(shell.logons, c.asks ? 1 : 0) << c.line;
    EXPECT_EQ(manager->GetParamBool(adapterparam::kAskLogon, -1), c.asks) << c.line;
    // The stored logon goes into the definition in memory only.
    EXPECT_TRUE(shell.Run(true));
    const dbadapter::CIniSection* connect = shell.m_definition.GetSection(u"CONNECT");
    EXPECT_EQ(connect->GetValue(u"UID"), CString(c.asks ? u"reader" : u"")) << c.line;
    EXPECT_EQ(connect->GetValue(u"PWD"), CString(c.asks ? u"pa;ss}" : u"")) << c.line;
  }
}

TEST_F(GenericAdapterTest, ACancelledLogonFailsTheRunWithoutMarkingIt) {
  Define("AskLogin=1\n");
  struct CCancelling : CTestShell {
    explicit CCancelling(CImportManager* manager) : CTestShell(manager) { answerOk = false; }
  };
  manager->PutParamBool(adapterparam::kAdapterRan, false, -1);
  EXPECT_FALSE(RunDatabaseAdapter<CCancelling>(manager.get()));
  EXPECT_FALSE(manager->GetParamBool(adapterparam::kAdapterRan, -1));
}

// Values go to the current row's next column, columns added as rows need them.
TEST_F(GenericAdapterTest, AnImportWritesEveryValueOfEveryRow) {
  Define("");
  struct CTwoRows : CTestShell {
    explicit CTwoRows(CImportManager* manager) : CTestShell(manager) {
      rows = {{u" 1 ", u"Ada\u00A0Lovelace", u"Chief\t"}, {u"2", u"Ben\r\nBrown"}};
    }
  };
  EXPECT_TRUE(RunDatabaseAdapter<CTwoRows>(manager.get()));
  EXPECT_TRUE(manager->GetParamBool(adapterparam::kAdapterRan, -1));
  EXPECT_EQ(FieldCount(), 3);
  EXPECT_EQ(Records(), (std::vector<std::string>{"1|Ada Lovelace|Chief", "2|Ben  Brown|"}));
}

TEST_F(GenericAdapterTest, ASchemaOfAnotherKindIsNotAttached) {
  Define("");
  struct COtherKind : CTestShell {
    explicit COtherKind(CImportManager* manager) : CTestShell(manager) {
      schemaKind = u"test";
      rows = {{u"1"}};
    }
  };
  manager->PutParamBool(adapterparam::kAdapterRan, false, -1);
  EXPECT_FALSE(RunDatabaseAdapter<COtherKind>(manager.get()));
  EXPECT_TRUE(manager->GetParamBool(adapterparam::kAdapterRan, -1)) << "the open succeeded";
  EXPECT_TRUE(Records().empty());
}

TEST_F(GenericAdapterTest, ARunWithoutImportOnlyTellsWhetherADefinitionIsPending) {
  Define("");
  CTestShell shell(manager.get());
  EXPECT_FALSE(shell.Run(false)) << "nothing opened yet";
  ASSERT_TRUE(shell.Open(manager->GetInputSource()));
  EXPECT_TRUE(shell.Run(false));
  EXPECT_EQ(shell.imports, 0);
  EXPECT_TRUE(shell.Run(true));
  EXPECT_EQ(shell.imports, 1);
  EXPECT_TRUE(shell.Run(true)) << "nothing pending any more";
  EXPECT_EQ(shell.imports, 1);
  EXPECT_FALSE(shell.Open(FromUtf8((folder / "missing.test").string())));
}

}  // namespace
