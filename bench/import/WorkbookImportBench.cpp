// The workbook adapter over generated staff workbooks: the reader alone (package, XML and cells)
// beside the whole build of the sheet into a new project.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "XlsSource/CXlsSource.h"
#include "XlBridge/Workbook.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ooxml/Package.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Cell(const std::string& reference, const std::string& value, int style, bool text) {
  if (text) return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
  return "<c r=\"" + reference + "\" s=\"" + std::to_string(style) + "\"><v>" + value + "</v></c>";
}

std::string StaffWorkbook(long records) {
  std::string sheet = std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>";
  const char* headers[] = {"id", "name", "managerid", "hire date", "salary", "isassistant"};
  sheet += "<row r=\"1\">";
  for (int c = 0; c < 6; ++c) sheet += Cell(std::string(1, char('A' + c)) + "1", headers[c], 0, true);
  sheet += "</row>";
  for (long i = 0; i < records; ++i) {
    const std::string row = std::to_string(i + 2);
    sheet += "<row r=\"" + row + "\">" + Cell("A" + row, std::to_string(1000 + i), 0, false) +
             Cell("B" + row, "Person " + std::to_string(i), 0, true) +
             (i == 0 ? std::string() : Cell("C" + row, std::to_string(1000 + (i - 1) / 6), 0, false)) +
             Cell("D" + row, std::to_string(42000 + i % 3000), 1, false) +
             Cell("E" + row, std::to_string(30000 + (i * 37) % 90000) + ".5", 2, false) +
             Cell("F" + row, i % 17 == 0 ? "1" : "0", 0, false) + "</row>";
  }
  sheet += "</sheetData></worksheet>";
  const std::string styles = std::string("<styleSheet xmlns=\"") + kMain +
                             "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"[$&#8364;-407]#,##0.00\"/></numFmts>"
                             "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
  const std::string book = std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelations +
                           "\"><sheets><sheet name=\"Staff\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  ooxml::CPackageWriter package;
  package.AddDefault("xml", "application/xml");
  package.AddPart("xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", book);
  package.AddPart("xl/worksheets/sheet1.xml", "application/xml", sheet);
  package.AddPart("xl/styles.xml", "application/xml", styles);
  package.AddRelationship("", std::string(kRelations) + "/officeDocument", "xl/workbook.xml");
  package.AddRelationship("xl/workbook.xml", std::string(kRelations) + "/worksheet", "worksheets/sheet1.xml");
  package.AddRelationship("xl/workbook.xml", std::string(kRelations) + "/styles", "styles.xml");
  const std::string path = "/tmp/zt-workbook-bench-" + std::to_string(getpid()) + "-" + std::to_string(records) + ".xlsx";
  std::string error;
  if (!package.Save(path, error)) return {};
  return path;
}

void WorkbookRead(benchmark::State& state) {
  const std::string path = StaffWorkbook(state.range(0));
  for (auto _ : state) {
    std::string error;
    const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(path, error);
    xls::CSheetCells cells;
    if (!book || !book->ReadSheet(0, cells, error)) state.SkipWithError("the workbook cannot be read");
    benchmark::DoNotOptimize(cells.rowCount);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}

void WorkbookImport(benchmark::State& state) {
  const std::string path = StaffWorkbook(state.range(0));
  CNullHost host;
  for (auto _ : state) {
    XPtr<XProject> project;
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    CImportManager manager(nullptr);
    manager.SetQuietMode(true);
    manager.Create(project.get(), nullptr, false, false, false);
    CIPInfo run;
    manager.GetIPInfo(run);
    run.m_strInputSource = FromUtf8(path);
    manager.SetIPInfo(run);
    CXlsSource source(&manager);
    if (!source.BuildRecords(true, nullptr)) state.SkipWithError("the import failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}

BENCHMARK(WorkbookRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkbookImport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
