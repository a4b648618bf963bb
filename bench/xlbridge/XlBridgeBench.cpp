// A table of eight columns pasted into the bridge's workbook and saved as .xlsx and as .xls, beside
// libxlsxwriter writing the same cells; time per run and the process's peak memory.
// An .xls sheet holds 65536 rows, so the .xls runs stop there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "XlBridge/ExportExcel.h"

namespace {

namespace fs = std::filesystem;

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

std::string Cell(int row, int column) {
  switch (column) {
    case 0: return "Person " + std::to_string(row);
    case 1: return std::to_string(row);
    case 2: return std::to_string(row % 977) + "." + std::to_string(row % 100);
    case 3: return "3/" + std::to_string(1 + row % 28) + "/2004";
    case 4: return "Department " + std::to_string(row % 40);
    case 5: return "0" + std::to_string(10000 + row % 90000);
    case 6: return row % 2 ? "Manager" : "Staff";
    default: return "person" + std::to_string(row) + "@example.com";
  }
}

std::u16string Table(int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 8; ++c) text += Cell(r, c) + (c < 7 ? "\t" : "\r\n");
  return FromUtf8(text).str();
}

fs::path Folder() {
  const fs::path folder = fs::temp_directory_path() / "xlbridge-bench";
  fs::create_directories(folder);
  return folder;
}

void Send(benchmark::State& state, const char* extension) {
  const std::u16string text = Table(int(state.range(0)));
  const CString path(FromUtf8((Folder() / (std::string("sent") + extension)).string()));
  std::list<CAdvExportExcelInfo> formats{{-1, 5, CAdvExportExcelInfo::kText}};
  for (auto _ : state)
    if (!g_fnDoXlPaste(true, path, &formats, false, true, text.c_str(), false)) state.SkipWithError("not sent");
  state.counters["peak_mb"] = PeakMb();
}

void PasteSaveXlsx(benchmark::State& state) { Send(state, ".xlsx"); }
void PasteSaveXls(benchmark::State& state) { Send(state, ".xls"); }

void LibXlsxWriter(benchmark::State& state) {
  const int rows = int(state.range(0));
  const std::string path = (Folder() / "writer.xlsx").string();
  for (auto _ : state) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 8; ++c) {
        const std::string value = Cell(r, c);
        if (c == 1 || c == 2) worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), std::stod(value), nullptr);
        else worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), value.c_str(), c == 5 ? text : nullptr);
      }
    }
    if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("not written");
  }
  state.counters["peak_mb"] = PeakMb();
}

}  // namespace

BENCHMARK(PasteSaveXlsx)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteSaveXls)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(LibXlsxWriter)->Arg(100000)->Unit(benchmark::kMillisecond);
