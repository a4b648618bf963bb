// A box's text content for the clipboard: its non-empty field values in the box's field order.
#include <gtest/gtest.h>

#include "DocTestSupport.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZtCommon/CopyUtils.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

using namespace doctest;

LONG NewField(XProject* project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  project->CreateFieldDef(&def, -1);
  XPtr<XProperty> style;
  EXPECT_TRUE(def && XCreateProp(&style, XP_FIELD_DEF));
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsGeneral;
  record.owner = efoPosition;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

TEST(BoxContent, TheNonEmptyFieldValuesInFieldOrderOneLineEach) {
  CTestDoc doc;
  XProject* project = doc.project.get();
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) >= 0 && chart);
  XPtr<XChPosition> person;
  ASSERT_TRUE(dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->Insert(2, &person) && person);

  // Three fields, one row each; the second holds nothing.
  const WCHAR* const values[] = {u"Ada", nullptr, u"Lovelace"};
  const LONG ids[] = {NewField(project, u"First"), NewField(project, u"Middle"), NewField(project, u"Last")};
  XPtr<vlxl6::ILSBoxLayout> layout;
  ASSERT_TRUE(project->CreateL6Layout(&layout) && layout);
  for (LONG row = 0; row < 3; ++row) ASSERT_TRUE(layout->InsertRow(row, 0));
  ASSERT_TRUE(layout->InsertColumn(0));
  for (LONG row = 0; row < 3; ++row) {
    const LONG id = ids[row];
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> made, placed;
    ASSERT_TRUE(layout->GetCell(row, 0, &cell) && layout->GetTemplate(id, &made));
    ASSERT_TRUE(cell->InsertItem(0, made.get(), &placed));
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(person->GetField(id, &field) && field->GetFieldVal(&value));
    if (values[row]) project->ExecuteCommand(XCommand(values[row], static_cast<vlx::XObj*>(value.get())));
  }
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  auto* box = dynamic_cast<CZTBox*>(built.FindBox(person.get(), 7));
  ASSERT_NE(box, nullptr);
  CLayoutInfo request;
  CDSize size;
  box->FieldsLayout(&request, size, layout.get());

  CString text(u"left over");
  ASSERT_TRUE(CopyUtils::GetContent(box, text));
  EXPECT_EQ(ToUtf8(text.str()), "Ada\r\nLovelace");
  EXPECT_FALSE(CopyUtils::GetContent(nullptr, text));
  EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
