#pragma once
// A run of the ODBC adapter over SQLite through the SQLite ODBC driver: a staff table made in
// place, definitions and query files written by the definition-file module, and the tests' own
// ODBC set-up, whose data source "StaffDsn" reads that table.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "OdbcSource/COdbcSource.h"
#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "ImportRunFixture.h"
#include "OdbcTestSetUp.h"
#include "platform/Database.h"

using Entries = std::vector<std::pair<std::string, std::string>>;

struct OdbcFixture : ImportRunFixture {
  std::filesystem::path database;

  void SetUp() override {
    ImportRunFixture::SetUp();
    database = OdbcSetUpFolder() / "dsn.sqlite";
    std::filesystem::remove(database);
  }
  CString DatabaseAttributes() const { return FromUtf8("DRIVER=SQLite3;Database=" + database.string()); }

  void Sql(const std::vector<std::string>& statements) {
    CDatabase connection;
    ASSERT_TRUE(connection.OpenEx(DatabaseAttributes()));
    for (const std::string& statement : statements) connection.ExecuteSQL(FromUtf8(statement));
  }
  // Four persons under one head, with a date, an 8-byte integer, a decimal and NULLs.
  void Staff() {
    Sql({"CREATE TABLE staff (id INTEGER, name VARCHAR(40), title VARCHAR(40), managerid INTEGER, hired DATE,"
         " badge BIGINT, salary NUMERIC, first VARCHAR(20))",
         "INSERT INTO staff VALUES (1, 'Ada Head', 'Chief', NULL, '2001-02-03', 9007199254740993, 1000.50, 'Ada')",
         "INSERT INTO staff VALUES (2, 'Ben Side', 'Clerk', 1, '2010-11-12', -5, 20.25, NULL)",
         "INSERT INTO staff VALUES (3, 'Cy Low', NULL, 1, NULL, NULL, NULL, 'Cy')",
         "INSERT INTO staff VALUES (4, 'Di Deep', 'Aide', 3, '2020-01-31', 0, 3, 'Di')"});
  }
  std::filesystem::path Define(const Entries& connect, const Entries& schema,
                               const std::vector<std::pair<std::string, std::string>>& queries = {}) {
    dbadapter::CIniFile file;
    for (const auto& [name, entries] : {std::pair{"CONNECT", &connect}, std::pair{"SCHEMA", &schema}}) {
      auto section = std::make_unique<dbadapter::CIniSection>(FromUtf8(name));
      for (const auto& [key, value] : *entries) section->Append({FromUtf8(key), FromUtf8(value)});
      file.SetSection(std::move(section));
    }
    const std::filesystem::path path = folder / "staff.odbc";
    EXPECT_TRUE(file.Save(FromUtf8(path.string())));
    for (const auto& [name, text] : queries) {
      std::filesystem::create_directories((folder / name).parent_path());
      EXPECT_TRUE(dbadapter::SaveQueryText(FromUtf8(text), FromUtf8((folder / name).string()), false));
    }
    return path;
  }
  Entries SqliteConnect() const { return {{"DRIVER", "SQLite3"}, {"Database", database.string()}}; }
  bool Import(const std::filesystem::path& definition) {
    CIPInfo info;
    manager->GetIPInfo(info);
    info.m_strInputSource = FromUtf8(definition.string());
    manager->SetIPInfo(info);
    return RunDatabaseAdapter<COdbcSourceDmShell>(manager.get());
  }
  bool HasMessage(const std::string& part) {
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  int Count(const std::string& query) {
    CDatabase connection;
    EXPECT_TRUE(connection.OpenEx(DatabaseAttributes()));
    CRecordset rows(&connection);
    rows.Open(CRecordset::forwardOnly, FromUtf8(query));
    CString count;
    rows.GetFieldValue(0, count);
    return std::stoi(ToUtf8(count.str()));
  }
};
