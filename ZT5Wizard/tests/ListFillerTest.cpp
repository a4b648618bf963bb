// Listing the imported records: columns, the row limit, and the import's sort order kept in the
// project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "import/fields/CListFiller.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChPosition.h"
#include "vlx/XVariant.h"

namespace {

struct CGrid : CListFiller::IDataReciever {
  std::vector<LONG> columns;
  std::vector<std::vector<std::string>> rows;
  int AddColumn(int, LONG fieldId, const WCHAR*) override {
    columns.push_back(fieldId);
    return 0;
  }
  int AddRow() override {
    rows.emplace_back(columns.size());
    return static_cast<int>(rows.size()) - 1;
  }
  int SetCell(int row, int column, const WCHAR* text, XChFieldVal*) override {
    rows[row][column] = Narrow(text);
    return 0;
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.push_back(row[column]);
    return cells;
  }
};

struct ListFillerTest : ImportFixture {
  LONG name = -1, dept = -1;
  void SetUp() override {
    ImportFixture::SetUp();
    name = NewField(u"Name");
    dept = NewField(u"Dept");
  }
  void AddRecords(const std::vector<std::pair<const WCHAR*, const WCHAR*>>& records) {
    for (const auto& [who, where] : records) {
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      for (const auto& [field, text] : {std::pair{name, who}, std::pair{dept, where}}) {
        XPtr<XChFieldVal> value;
        if (person->GetFieldVal(field, &value)) project->ExecuteCommand(XCommand(text, value.get()));
      }
    }
  }
  void SortByDept() {
    CImportSortInfo order(project.get(), CAdvSortInfo::kPlaceImport);
    order.SetSortInfo(0, dept, true);
    order.SaveInfo();
  }
};

TEST_F(ListFillerTest, ColumnsAreTheGivenFieldsInTheirOrderOrElseEveryField) {
  AddRecords({{u"Ann", u"Sales"}});
  CGrid all;
  CListFiller(&all, project.get(), -1).Fill(nullptr, 0, false);
  EXPECT_EQ(all.columns, (std::vector<LONG>{name, dept}));
  CGrid chosen;
  const LONG ids[] = {dept, 4711, name};
  CListFiller(&chosen, project.get(), -1).Fill(ids, 3, false);
  EXPECT_EQ(chosen.columns, (std::vector<LONG>{dept, name})) << "an id without a field is left out";
  ASSERT_EQ(chosen.rows.size(), 1u);
  EXPECT_EQ(chosen.rows[0], (std::vector<std::string>{"Sales", "Ann"}));
}

TEST_F(ListFillerTest, TheRowLimitCountsRecords) {
  for (int i = 0; i < 30; ++i) AddRecords({{u"X", u"Y"}});
  const struct {
    int limit;
    size_t rows;
  } cases[] = {{25, 25}, {-1, 30}, {0, 0}};
  for (const auto& run : cases) {
    CGrid grid;
    CListFiller(&grid, project.get(), run.limit).Fill(nullptr, 0, run.limit != 0);
    EXPECT_EQ(grid.rows.size(), run.rows) << run.limit;
  }
}

TEST_F(ListFillerTest, ASortedListingKeepsEqualRecordsInOrderAndStoresTheOrder) {
  AddRecords({{u"Ann", u"Sales"}, {u"Bob", u"Admin"}, {u"Cid", u"Sales"}, {u"Dee", u"Admin"}});
  SortByDept();
  CGrid grid;
  CListFiller(&grid, project.get(), -1).Fill(nullptr, 0, true);
  EXPECT_EQ(grid.Column(0), (std::vector<std::string>{"Bob", "Dee", "Ann", "Cid"}));
  XVariant stored;
  ASSERT_TRUE(project->GetParameterValue(CListFiller::kOrderPid, -1, stored));
  EXPECT_EQ(stored.GetLength(), 4u + 4 * 4);

  // A later listing takes the stored order as it is, even after the sort order changed.
  CImportSortInfo none(project.get(), CAdvSortInfo::kPlaceImport);
  none.SaveInfo();
  CGrid again;
  CListFiller(&again, project.get(), -1).Fill(nullptr, 0, true);
  EXPECT_EQ(again.Column(0), grid.Column(0));
}

TEST_F(ListFillerTest, AStoredOrderCutShortIsSortedAfresh) {
  AddRecords({{u"Ann", u"Sales"}, {u"Bob", u"Admin"}});
  SortByDept();
  CDataBuffer cut;
  const int32_t count = 5, first = 1;
  cut.AppendData(&count, 4);
  cut.AppendData(&first, 4);
  cut.SaveData(project.get(), CListFiller::kOrderPid, -1);
  CGrid grid;
  CListFiller(&grid, project.get(), -1).Fill(nullptr, 0, true);
  EXPECT_EQ(grid.Column(0), (std::vector<std::string>{"Bob", "Ann"}));
}

}  // namespace
