// The ODBC adapter over a generated SQLite staff table read through the SQLite ODBC driver: every
// row written into a new project, beside the same rows only fetched through the driver manager.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "OdbcSource/COdbcSource.h"
#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/Database.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kQuery[] = u"SELECT id, name, title, managerid, hired FROM staff";

// A folder with the table, its definition and its query.
struct CStaffSource {
  explicit CStaffSource(long records) : folder(fs::temp_directory_path() / ("zt-odbc-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder);
    fs::remove(folder / "staff.sqlite");
    CDatabase database;
    database.OpenEx(Attributes());
    database.ExecuteSQL(u"CREATE TABLE staff (id INTEGER, name VARCHAR(40), title VARCHAR(40), managerid INTEGER, hired DATE)");
    database.ExecuteSQL(FromUtf8("INSERT INTO staff WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_string(records) + ") SELECT i, 'Person ' || i, 'Title ' || (i % 7), "
                                 "CASE WHEN i = 1 THEN NULL ELSE i / 6 + 1 END, '2015-01-01' FROM n"));
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    connect->Append({u"DRIVER", u"SQLite3"});
    connect->Append({u"Database", FromUtf8((folder / "staff.sqlite").string())});
    auto schema = std::make_unique<dbadapter::CIniSection>(u"SCHEMA");
    for (const auto& [key, value] : {std::pair{u"DataQuery", u"staff.sql"}, {u"FldPosition", u"id"}, {u"FldReportsTo", u"managerid"},
                                     {u"FieldsToImport", u"name,title,hired"}})
      schema->Append({key, value});
    file.SetSection(std::move(connect));
    file.SetSection(std::move(schema));
    file.Save(FromUtf8((folder / "staff.odbc").string()));
    dbadapter::SaveQueryText(kQuery, FromUtf8((folder / "staff.sql").string()), false);
  }
  ~CStaffSource() { fs::remove_all(folder); }
  CString Attributes() const { return FromUtf8("DRIVER=SQLite3;Database=" + (folder / "staff.sqlite").string()); }

  fs::path folder;
};

void OdbcImport(benchmark::State& state) {
  const CStaffSource source(state.range(0));
  CNullHost host;
  for (auto _ : state) {
    XPtr<XProject> project;
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    CImportManager manager(nullptr);
    manager.SetQuietMode(true);
    manager.Create(project.get(), nullptr, false, false, false);
    manager.SetNeedProgress(false);
    CIPInfo info;
    manager.GetIPInfo(info);
    info.m_strInputSource = FromUtf8((source.folder / "staff.odbc").string());
    manager.SetIPInfo(info);
    if (!RunDatabaseAdapter<COdbcSourceDmShell>(&manager)) state.SkipWithError("the import failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OdbcFetchOnly(benchmark::State& state) {
  const CStaffSource source(state.range(0));
  for (auto _ : state) {
    CDatabase database;
    database.OpenEx(source.Attributes());
    CRecordset rows(&database);
    rows.Open(CRecordset::forwardOnly, kQuery);
    for (; !rows.IsEOF(); rows.MoveNext())
      for (short i = 0; i < rows.GetODBCFieldCount(); ++i) {
        CDBVariant value;
        rows.GetFieldValue(i, value);
        benchmark::DoNotOptimize(value.m_dwType);
      }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(OdbcImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OdbcFetchOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
