// The reads a report fill keeps of its rows over the sample: each row's field value, text and
// value as the row's own field gives them, through a new order and for fields read late.
#include <algorithm>
#include <numeric>
#include <vector>

#include "ReportFixture.h"
#include "ZTChart/elements/content/CComparer.h"
#include "panels/reports/PositionPredInt.h"
#include "panels/reports/ReportRows.h"

namespace report_test {
namespace {

using ReportControl::CReportRows;

class ReportRowsTest : public ReportFixture {
protected:
  std::vector<XPtr<vlx::XObj>> Boxes() {
    std::vector<XPtr<vlx::XObj>> boxes;
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          static_cast<std::vector<XPtr<vlx::XObj>>*>(context)->emplace_back(static_cast<vlx::XObj*>(box));
        },
        &boxes);
    return boxes;
  }
  // What the reads of the row give is what its own field gives read again.
  void ExpectOwn(CReportRows& rows, size_t row, XChFieldDef* def, unsigned what) {
    SCOPED_TRACE(testing::Message() << "row " << row << ", field " << ToUtf8(NameOf(def)));
    const XPtr<XChFieldVal> own = ReportControl::RowFieldVal(rows.Row(row), def->GetId());
    EXPECT_EQ(rows.FieldVal(row, def->GetId()), own.get());
    XVariant value, shown;
    if (own) ReadFieldValValue(own.get(), value);
    if (what & CReportRows::kValue) EXPECT_TRUE(rows.Value(row, def->GetId()) == value);
    if (!(what & CReportRows::kText)) return;
    const bool formatted = own && GetFieldValDisplayValue(own.get(), shown, true);
    EXPECT_EQ(rows.Text(row, def->GetId()).str(), formatted ? std::u16string(shown.GetText()) : std::u16string());
  }
};

TEST_F(ReportRowsTest, ReadsStayWithTheirRowsAndReadLateFieldsAfresh) {
  CReportRows rows;
  rows.Assign(Boxes());
  ASSERT_GT(rows.Size(), 10u);
  const unsigned both = CReportRows::kText | CReportRows::kValue;
  rows.Read({{name->GetId(), CReportRows::kText}, {salary->GetId(), both}, {title->GetId(), CReportRows::kFieldVal}});
  std::vector<size_t> order(rows.Size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::rotate(order.begin(), order.begin() + 3, order.end());
  std::reverse(order.begin(), order.begin() + 5);
  const std::vector<XPtr<vlx::XObj>> before = rows.Rows();
  rows.Reorder(order);
  for (size_t row = 0; row < rows.Size(); ++row) {
    ASSERT_EQ(rows.Row(row), before[order[row]].get());
    ExpectOwn(rows, row, name.get(), CReportRows::kText);
    ExpectOwn(rows, row, salary.get(), both);
  }
  // Asked for more than they were read for, in the new order.
  for (size_t row = 0; row < rows.Size(); ++row) {
    ExpectOwn(rows, row, title.get(), both);
    ExpectOwn(rows, row, name.get(), both);
  }
}

}  // namespace
}  // namespace report_test
