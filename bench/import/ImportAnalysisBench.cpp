// The data-settings analysis of an import over generated staff records of 12 columns: key-field
// detection over every pair of columns, the special column names, and the typing of every
// column from its values; time and the memory each step takes beyond what the process held.
// usage: import_bench [N...] (default 1000 10000 100000)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

const WCHAR* const kColumns[12] = {u"id",    u"name",   u"managerid", u"hire date", u"salary", u"email",
                                   u"phone", u"zip",    u"bonus",     u"isassistant", u"breakat", u"exclude"};

std::u16string Number(long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string Value(int column, long i) {
  switch (column) {
    case 0: return Number(1000 + i);
    case 1: return u"Person " + Number(i);
    case 2: return i == 0 ? u"" : Number(1000 + (i - 1) / 6);
    case 3: return Number(i % 12 + 1) + u"/" + Number(i % 28 + 1) + u"/20" + Number(10 + i % 10);
    case 4: return u"$" + Number(30000 + (i * 37) % 90000) + u".50";
    case 5: return u"p" + Number(i) + u"@example.org";
    case 6: return u"555-" + Number(1000 + i % 9000);
    case 7: return Number(10000 + i % 89999);
    case 8: return Number(i % 50) + u"%";
    case 9: return i % 17 ? u"0" : u"1";
    case 10: return i % 101 ? u"" : u"1";
    default: return i % 53 ? u"0" : u"1";
  }
}

XPtr<XProject> MakeRecords(CNullHost& host, long records) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  project->BeginUpdate(0, 0, false);
  std::vector<LONG> fields;
  for (const WCHAR* column : kColumns) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(column, static_cast<vlx::XObj*>(field.get())));
    fields.push_back(field->GetId());
  }
  for (long i = 0; i < records; ++i) {
    XPtr<XChOffice> office;
    scenario->CreateOffice(&office);
    XPtr<XChPerson> person;
    office->GetPerson(&person);
    for (int c = 0; c < 12; ++c) {
      const std::u16string text = Value(c, i);
      XPtr<XChFieldVal> value;
      if (!text.empty() && person->GetFieldVal(fields[c], &value)) project->ExecuteCommand(XCommand(text.c_str(), value.get()));
    }
  }
  project->EndUpdate(0, false);
  project->ClearUndoHistory(true, true);
  return project;
}

void Report(const char* step, long records, const Step& measured) {
  std::printf("%-22s %8ld records  %9.3f s  %8ld KiB%s\n", step, records, measured.seconds, measured.peakKiB,
              measured.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  CNullHost host;
  CIcuLocaleInfo locale("en-US");
  for (const long records : sizes) {
    if (records <= 0) {
      std::fprintf(stderr, "usage: import_bench [N...]\n");
      return 2;
    }
    XPtr<XProject> project = MakeRecords(host, records);
    CImportManager manager(nullptr);
    if (!manager.Create(project.get(), nullptr, true, false, false)) return 1;
    CFieldAnalyzer analyzer(locale, locale);
    Report("key fields", records, Measure([&] { return analyzer.ScoreKeyPairs(&manager); }));
    Report("special columns", records, Measure([&] {
             int special = 0;
             for (const WCHAR* column : kColumns) special += CImportColumnNames::IsSpecialType(column);
             return special == 3;
           }));
    CFieldAnalyzer typing(locale, locale);
    Report("typing", records, Measure([&] {
             XPtr<XIterator> fields;
             project->EnumFieldDefs(&fields);
             CColumnStats stats;
             bool ok = true;
             for (XPtr<vlx::XObj> item; fields->GetNext(&item);)
               ok = typing.GetColumnStats(project.get(), item->QueryFieldDef()->GetId(), stats) && ok;
             return ok;
           }));
    manager.ClearXChart();
  }
  return 0;
}
