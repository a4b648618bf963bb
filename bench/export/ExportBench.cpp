// The table export over a chart of 100,000 boxes: the boxes sorted by two keys (title, then name
// descending) and written as a table with its cell records, beside a plain walk that writes the
// same field texts; then the table written as a comma-separated file and as an .xlsx workbook.
//
//   export_bench [N] [FOLDER]     N boxes (100,000 unless given); the files go to FOLDER (/tmp)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/TableExport.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Project {
  XPtr<XProject> project;
  std::vector<XPtr<XChPosition>> boxes;
};

Project Make(CNullHost& host, int count) {
  Project made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  XChPosition* root = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  const LONG name = MakeField(*made.project, u"Name");
  const LONG title = MakeField(*made.project, u"Title");
  XPtr<vlxl6::ILSBoxLayout> layout = TwoFieldLayout(*made.project, name, title);
  made.project->BeginUpdate(0, 0, false);
  XPtr<XChPosition> top;
  root->Insert(2, &top);
  for (int i = 0; i < count; ++i) {
    XPtr<XChPosition> box;
    top->Insert(2, &box);
    const std::string n = std::to_string(i);
    SetValue(*made.project, box.get(), name, u"Person " + std::u16string(n.begin(), n.end()));
    SetValue(*made.project, box.get(), title, u"Title " + std::u16string(1, char16_t(u'A' + i % 26)));
    ShowLayout(*made.project, box.get(), layout.get());
    made.boxes.push_back(box);
  }
  made.project->EndUpdate(0, false);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : "/tmp";
  if (count <= 0) {
    std::fprintf(stderr, "usage: export_bench [N] [FOLDER]\n");
    return 2;
  }
  CNullHost host;
  Project made = Make(host, count);
  CCopyTableInfo info(made.project.get());
  info.GetColumns() = {u"Name", u"Title"};
  info.SetHeaders(false);
  info.setStrInfo(0, u"Title", true);
  info.setStrInfo(1, u"Name", false);

  CXPositionList positions;
  for (const XPtr<XChPosition>& box : made.boxes) positions.AddItemRef(box.get());
  CString text;
  std::list<CAdvExportExcelInfo> cells;
  const Step sort = Measure([&] {
    info.SortPositions(&positions);
    return positions.GetCount() == count;
  });
  const Step table = Measure([&] {
    info.CopyTable(text, &positions, &cells);
    return !text.IsEmpty();
  });

  // The same field texts, joined the same way, without settings or cell records.
  CString plain;
  const auto w0 = std::chrono::steady_clock::now();
  for (XChPosition* box : positions) {
    CString row;
    for (const WCHAR* name : {u"Name", u"Title"}) {
      XPtr<XChField> field;
      CString value;
      if (CComparer::GetFieldByName(&field, box, name)) value = GetFieldDisplayText(field.get());
      if (!row.IsEmpty()) row += u"\t";
      row += value;
    }
    plain += row + u"\r\n";
  }
  const auto w1 = std::chrono::steady_clock::now();

  const CString csv = FromUtf8((folder / "export_bench.csv").string());
  const Step comma = Measure(
      [&] { return CTableExport::ToFile(CCopyTableInfo::ettCommaSeparated, csv, &cells, text, false, false); });
  const std::string xlsx = (folder / "export_bench.xlsx").string();
  const Step workbook = Measure([&] {
    return g_fnDoXlPaste(false, FromUtf8(xlsx).GetString(), &cells, false, true, text.GetString(), false) &&
           std::filesystem::exists(xlsx);
  });

  std::printf("boxes %d, two columns, %zu cell records\n", count, cells.size());
  std::printf("sort by two keys %.3f s (%.2f us/box), %ld KiB at most\n", sort.seconds, sort.seconds * 1e6 / count,
              sort.peakKiB);
  std::printf("table written %.3f s (%.2f us/box), %ld KiB at most\n", table.seconds, table.seconds * 1e6 / count,
              table.peakKiB);
  std::printf("plain walk of the same texts %.3f s (%.2f us/box)%s\n", Seconds(w1 - w0), Seconds(w1 - w0) * 1e6 / count,
              plain == text ? "" : ", texts differ");
  std::printf("comma-separated file %.3f s, %ld KiB at most%s\n", comma.seconds, comma.peakKiB, comma.ok ? "" : ", failed");
  std::printf("xlsx workbook %.3f s, %ld KiB at most%s\n", workbook.seconds, workbook.peakKiB, workbook.ok ? "" : ", failed");
  return sort.ok && table.ok && comma.ok && workbook.ok ? 0 : 1;
}
