// The first-generation box layout itself: what a new layout stores, how layouts compare, grid
// edits, field placement, and the conversion to a second-generation layout and back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CLSBoxLayoutStyle.h"
#include "VLZtxx/records/CLSItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "charts/boxlayout5/LSItems.h"
#include "objects/core/CAutoUpdate.h"
#include "tests/integration/fixtures/FirstGenFakes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

using firstgenfakes::CConvertingHost;
using vlx::CBoxLayout;
using vlx::CL6Root;

namespace {

class FirstGenLayoutModelTest : public ::testing::Test {
protected:
  // A new, unsealed layout of the project's cache.
  XPtr<CBoxLayout> NewLayout() {
    XPtr<XDataUnknown> made;
    made.Attach(project->NewCachedRecord(vlx::kBoxLayoutClass));
    return XPtr<CBoxLayout>(dynamic_cast<CBoxLayout*>(made.get()));
  }
  // The project's field definition of the index, made on first need.
  XPtr<XChFieldDef> Field(size_t index) {
    while (fields.size() <= index) {
      XPtr<XChFieldDef> made;
      project->CreateFieldDef(&made, -1);
      fields.push_back(made);
    }
    return fields[index];
  }
  static XPtr<vlxls::ILSCell> Cell(vlxls::ILSBoxLayout& layout, int row, int column) {
    XPtr<vlxls::ILSCell> cell;
    layout.GetCell(row, column, &cell);
    return cell;
  }
  // Gives the cell `rows` items rows of one label each.
  static void FillCell(vlxls::ILSBoxLayout& layout, int row, int column, int rows) {
    XPtr<vlxls::ILSCell> cell = Cell(layout, row, column);
    for (int i = 0; i < rows; ++i) {
      XPtr<vlxls::ILSRow> made;
      XPtr<vlxls::ILSItem> item;
      ASSERT_TRUE(cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), 1, &made));
      ASSERT_TRUE(dynamic_cast<vlxls::ILSItemsRow*>(made.get())->InsertItem(0, 1, &item));
    }
  }
  static void SetGrid(CBoxLayout& layout, int rows, int columns) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_LS_BOX_LAYOUT);
    auto& style = dynamic_cast<CLSBoxLayoutStyle&>(*property);
    style.rowCount = rows;
    style.columnCount = columns;
    property->SetMembers(CLSBoxLayoutStyle::M_ROW_COUNT | CLSBoxLayoutStyle::M_COLUMN_COUNT);
    layout.WriteProp(property.get());
  }
  XPtr<CL6Root> NewRoot() {
    XPtr<XDataUnknown> made;
    made.Attach(project->NewCachedRecord(vlx::kLayoutRootClass));
    XPtr<CL6Root> root(dynamic_cast<CL6Root*>(made.get()));
    root->SetDesignMode(true);
    return root;
  }

  CConvertingHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  CAutoUpdate update{static_cast<XProject*>(project.get())};
  std::vector<XPtr<XChFieldDef>> fields;
};

TEST_F(FirstGenLayoutModelTest, NewLayoutWritesItsNineValuesAndFiveCells) {
  XPtr<CBoxLayout> layout = NewLayout();
  CRecordingWriter writer;
  layout->Enumerate(&writer);
  EXPECT_EQ(writer.Ids(), (std::vector<LONG>{24, 40, 56, 72, 82, 98, 112, 128, 144, -1}));
  EXPECT_EQ(writer.As<int16_t>(82), 1);
  EXPECT_EQ(writer.As<int16_t>(98), 1);
  std::vector<LONG> keys;
  for (vlx::XObj* child : writer.children) keys.push_back(dynamic_cast<XDataUnknown*>(child)->GetKey());
  EXPECT_EQ(keys, (std::vector<LONG>{0xFFFE, 0x1FFFE, 0, 0xFFFF, 0x1FFFF}));
  XPtr<vlxls::ILSLine> line;
  EXPECT_FALSE(layout->GetRowLine(0, &line));
  EXPECT_FALSE(layout->GetColumnLine(0, &line));
  XPtr<vlxls::ILSBoxLayout> standard;
  ASSERT_TRUE(project->GetDefaultBoxLayout(&standard));
  EXPECT_EQ(standard->GetLayoutId(), 0);
}

TEST_F(FirstGenLayoutModelTest, MarginsWithinTheToleranceCompareEqual) {
  for (const auto& [apart, equal] : {std::pair{0.0003, true}, std::pair{0.0004, false}}) {
    SCOPED_TRACE(apart);
    XPtr<CBoxLayout> a = NewLayout(), b = NewLayout();
    firstgenfakes::SetMargins(*a, 0.1);
    firstgenfakes::SetMargins(*b, 0.1 + apart);
    EXPECT_EQ(a->IsEqual(b.get()), equal);
    EXPECT_EQ(b->IsEqual(a.get()), equal);
  }
}

// Counts are clamped on editing, and a sealed layout takes no edits until it drops its key.
TEST_F(FirstGenLayoutModelTest, GridCountsAreClampedAndSealingFreezesTheLayout) {
  XPtr<CBoxLayout> layout = NewLayout();
  SetGrid(*layout, 0, 3);
  EXPECT_EQ(layout->Rows(), 1);
  EXPECT_EQ(layout->Columns(), 3);
  layout->Seal();
  SetGrid(*layout, 2, 2);
  EXPECT_EQ(layout->Rows(), 1);
  layout->DropKey();
  SetGrid(*layout, 2, 2);
  EXPECT_EQ(layout->Rows(), 2);
  XPtr<vlxls::ILSLine> line;
  EXPECT_TRUE(layout->GetRowLine(0, &line));
  EXPECT_TRUE(layout->GetColumnLine(0, &line));
  EXPECT_FALSE(layout->GetColumnLine(1, &line));
}

// Dropping one column drops an empty one first; inserting a column re-keys the cells right of it.
TEST_F(FirstGenLayoutModelTest, ColumnEditsMoveAndReKeyCells) {
  XPtr<CBoxLayout> layout = NewLayout();
  SetGrid(*layout, 1, 3);
  FillCell(*layout, 0, 2, 1);
  vlx::CRowsCell* full = layout->Cell(0, 2);
  SetGrid(*layout, 1, 2);
  EXPECT_EQ(layout->Cell(0, 1), full);
  EXPECT_EQ(full->GetKey(), CBoxLayout::CellKey(0, 1));
  layout->InsertColumn(0);
  EXPECT_EQ(layout->Cell(0, 2), full);
  EXPECT_EQ(full->GetKey(), CBoxLayout::CellKey(0, 2));
  EXPECT_TRUE(layout->Cell(0, 0)->IsEmpty());
  layout->DeleteColumn(2);
  EXPECT_EQ(layout->Columns(), 2);
  EXPECT_TRUE(layout->Cell(0, 0)->IsEmpty() && layout->Cell(0, 1)->IsEmpty());
}

// Empty cells and rows of an open layout show a placeholder; indexes outside the counts give nothing.
TEST_F(FirstGenLayoutModelTest, PlaceholdersAndOutOfRangeIndexes) {
  XPtr<CBoxLayout> layout = NewLayout();
  XPtr<vlxls::ILSCell> cell = Cell(*layout, 0, 0);
  EXPECT_EQ(cell->GetRowCount(), 1);
  XPtr<vlxls::ILSRow> row;
  ASSERT_TRUE(cell->GetRow(0, &row));
  auto* items = dynamic_cast<vlxls::ILSItemsRow*>(row.get());
  EXPECT_EQ(items->GetItemCount(), 1);
  XPtr<vlxls::ILSItem> item;
  EXPECT_FALSE(items->GetItem(1, &item));
  EXPECT_FALSE(cell->GetRow(5, &row));
  EXPECT_FALSE(cell->InsertRow(0, 2, &row));
  // Inserting into the placeholder row makes a real row.
  ASSERT_TRUE(items->InsertItem(0, 1, &item));
  EXPECT_EQ(cell->GetRowCount(), 1);
  EXPECT_FALSE(cell->IsEmpty());
  EXPECT_EQ(cell->RemoveRow(9), 1);
  layout->Seal();
  EXPECT_EQ(Cell(*layout, -2, 0)->GetRowCount(), 0);
}

TEST_F(FirstGenLayoutModelTest, AddFieldPlacesAFieldOnceInTheLastGridRow) {
  XPtr<XChFieldDef> name = Field(0), title = Field(1);
  ASSERT_TRUE(name && title);
  XPtr<CBoxLayout> layout = NewLayout();
  EXPECT_EQ(layout->AddField(name.get()), 0);
  EXPECT_EQ(layout->AddField(title.get()), 1);
  EXPECT_EQ(layout->Rows(), 2);
  // Adding a shown field moves it: its emptied grid row goes.
  EXPECT_EQ(layout->AddField(name.get()), 1);
  EXPECT_EQ(layout->Rows(), 2);
  EXPECT_EQ(layout->FindFieldAbove(CBoxLayout::CellKey(1, 0)), title->GetId());
  EXPECT_EQ(layout->FindFieldAbove(CBoxLayout::CellKey(0, 0)), -1);
  layout->Seal();
  XPtr<XIterator> used;
  layout->GetUsedFieldDefs(&used);
  EXPECT_EQ(used->GetSize(), 2);
  layout->DropKey();
  EXPECT_TRUE(layout->RemoveFieldItems(title.get()));
  EXPECT_EQ(layout->Rows(), 1);
  EXPECT_FALSE(layout->RemoveFieldItems(title.get()));
}

TEST_F(FirstGenLayoutModelTest, RemovingFieldsTidiesSeparators) {
  XPtr<CBoxLayout> layout = NewLayout();
  XPtr<vlxls::ILSCell> cell = Cell(*layout, 0, 0);
  XPtr<vlxls::ILSRow> row;
  XPtr<vlxls::ILSItem> item;
  for (int kind : {0, 1, 0, 0}) ASSERT_TRUE(cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), kind, &row));
  ASSERT_TRUE(cell->GetRow(1, &row));
  dynamic_cast<vlxls::ILSItemsRow*>(row.get())->InsertItem(0, 1, &item);
  EXPECT_FALSE(layout->RemoveFieldItems(Field(0).get()));
  ASSERT_EQ(cell->GetRowCount(), 2);
  ASSERT_TRUE(cell->GetRow(0, &row));
  EXPECT_EQ(row->GetRowKind(), 0);
  ASSERT_TRUE(cell->GetRow(1, &row));
  EXPECT_EQ(row->GetRowKind(), 1);
}

TEST_F(FirstGenLayoutModelTest, FixedWidthsFollowTheRow) {
  XPtr<CBoxLayout> layout = NewLayout();
  FillCell(*layout, 0, 0, 1);
  XPtr<vlxls::ILSRow> row;
  Cell(*layout, 0, 0)->GetRow(0, &row);
  auto* items = dynamic_cast<vlx::CItemsRow*>(row.get());
  XPtr<vlxls::ILSItem> item;
  items->InsertItem(1, 0, &item);
  items->SetFixedWidths(true);
  EXPECT_EQ(items->GetItemWidth(0), 1);
  items->SetWidth(0, 2);
  items->SetWidth(1, 3);
  items->InsertItem(2, 1, &item);
  EXPECT_EQ(items->GetItemWidth(2), 3);
  items->RemoveItem(0);
  EXPECT_EQ(items->GetItemWidth(0), 3);
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(item.get())->GetKey(), 1);
  CRecordingWriter writer;
  dynamic_cast<vlx::CLSItem*>(item.get())->Enumerate(&writer);
  EXPECT_EQ(writer.As<signed char>(16), 3);
}

// Grid row i whose cells hold 1, 3 and 2 items rows takes three second-generation rows, and the
// line below it goes after the third.
TEST_F(FirstGenLayoutModelTest, ForwardConversionGivesEachItemsRowItsOwnRow) {
  XPtr<CBoxLayout> layout = NewLayout();
  SetGrid(*layout, 2, 3);
  FillCell(*layout, 0, 0, 1);
  FillCell(*layout, 0, 1, 3);
  FillCell(*layout, 0, 2, 2);
  XPtr<vlxls::ILSLine> line;
  ASSERT_TRUE(layout->GetRowLine(0, &line));
  XPtr<XProperty> solid;
  XCreateProp(&solid, XP_LINE);
  dynamic_cast<CLineStyle&>(*solid).style = LINE_SOLID;
  solid->SetMembers(CLineStyle::M_STYLE);
  dynamic_cast<vlx::CGridLine*>(line.get())->WriteProp(solid.get());
  XPtr<CL6Root> root = NewRoot();
  ConvertLayout5to6(layout.get(), root.get());
  EXPECT_EQ(root->Count(CL6Root::kGridRows), 4);
  EXPECT_EQ(root->Count(CL6Root::kGridColumns), 3);
  CLineStyle after(CLineStyle::M_STYLE);
  ASSERT_TRUE(root->GetRowSeparator(2, after));
  EXPECT_EQ(after.style, LINE_SOLID);
  ASSERT_TRUE(root->GetRowSeparator(1, after));
  EXPECT_EQ(after.style, LINE_NONE);
  XPtr<vlxl6::ILSCell> cell;
  ASSERT_TRUE(root->GetCell(2, 1, &cell));
  EXPECT_EQ(cell->GetTermCount(), 1);
}

// An item's picture placement and size become its image style; a conversion with nothing to
// convert into is refused, never complete.
TEST_F(FirstGenLayoutModelTest, ForwardConversionCarriesThePicturePlacement) {
  struct Case {
    DWORD flags;
    std::pair<double, double> size;
    int32_t sizeMode;  // 1 the size in percent, 2 in inches
    BYTE keepsAspect, align;
  } cases[] = {
      {0x200 | 0x06, {50.0, 80.0}, 1, 1, 0x06},
      {0x100 | 0x1A, {1.5, 0.5}, 2, 0, 0x1A},
  };
  XPtr<CBoxLayout> layout = NewLayout();
  SetGrid(*layout, 1, 2);
  for (int column = 0; column < 2; ++column) {
    FillCell(*layout, 0, column, 1);
    XPtr<vlxls::ILSRow> row;
    XPtr<vlxls::ILSItem> item;
    ASSERT_TRUE(Cell(*layout, 0, column)->GetRow(0, &row));
    ASSERT_TRUE(dynamic_cast<vlxls::ILSItemsRow*>(row.get())->GetItem(0, &item));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_LS_ITEM);
    auto& look = dynamic_cast<CLSItemStyle&>(*property);
    look.itemFlags = cases[column].flags;
    look.itemPair = cases[column].size;
    property->SetMembers(CLSItemStyle::M_ITEM_CODE | CLSItemStyle::M_ITEM_PAIR);
    dynamic_cast<vlx::CDataUnknown*>(item.get())->WriteProp(property.get());
  }
  XPtr<CL6Root> root = NewRoot();
  ASSERT_TRUE(ConvertLayout5to6(layout.get(), root.get()).IsComplete());
  for (int column = 0; column < 2; ++column) {
    const Case& c = cases[column];
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> item;
    ASSERT_TRUE(root->GetCell(0, column, &cell) && cell->GetItem(0, &item));
    CZtImageStyle image(CZtImageStyle::M_SIZE | CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_ALIGN);
    ASSERT_TRUE(item->GetImageStyle(image));
    EXPECT_EQ(image.sizeMode, c.sizeMode) << column;
    const std::pair<double, double> shown =
        c.sizeMode == 1 ? image.scale : std::pair{image.rect.right - image.rect.left, image.rect.bottom - image.rect.top};
    EXPECT_EQ(shown, c.size) << column;
    EXPECT_EQ(image.keepAspectRatio, c.keepsAspect) << column;
    EXPECT_EQ(image.align, c.align) << column;
  }
  EXPECT_TRUE(ConvertLayout5to6(nullptr, root.get()).refused);
  EXPECT_FALSE(ConvertLayout6to5(root.get(), nullptr).IsComplete());
}

// The project's default second-generation layout, and one made from a first-generation layout
// with a field and a label, come back equal through the first generation.
TEST_F(FirstGenLayoutModelTest, BackwardConversionAndForwardAgainGiveAnEqualLayout) {
  Field(0);
  Field(1);
  ASSERT_TRUE(vlx::CreateDefaultL6Layout(project.get()));
  XPtr<XDataUnknown> standard;
  ASSERT_TRUE(project->GetSubObject(vlx::kLayoutRootClass, CL6Root::kDefaultLayoutKey, &standard));
  XPtr<CBoxLayout> filled = NewLayout();
  SetGrid(*filled, 2, 2);
  filled->AddField(Field(0).get());
  FillCell(*filled, 1, 1, 1);
  XPtr<vlxls::ILSRow> row;
  XPtr<vlxls::ILSItem> label;
  Cell(*filled, 1, 1)->GetRow(0, &row);
  dynamic_cast<vlxls::ILSItemsRow*>(row.get())->GetItem(0, &label);
  XVariant text;
  text.SetString(u"Staff");
  dynamic_cast<vlx::CItemLabel*>(label.get())->SetValue(text);
  XPtr<CL6Root> made = NewRoot();
  ConvertLayout5to6(filled.get(), made.get());
  for (CL6Root* from : {dynamic_cast<CL6Root*>(standard.get()), made.get()}) {
    XPtr<CBoxLayout> old = NewLayout();
    ConvertLayout6to5(from, old.get());
    XPtr<CL6Root> again = NewRoot();
    ConvertLayout5to6(old.get(), again.get());
    again->EndDesign();
    EXPECT_TRUE(again->IsEqual(from));
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> item;
    XVariant shown;
    if (from == made.get() && again->GetCell(1, 1, &cell) && cell->GetItem(0, &item)) item->GetCaption(shown);
    if (from == made.get()) EXPECT_EQ(CString(shown.GetText()), CString(u"Staff"));
  }
}

// A sub-box has no first-generation counterpart: converting backward keeps the label beside it and
// names the sub-box in what the host's converter answers; a full conversion names nothing.
TEST_F(FirstGenLayoutModelTest, BackwardConversionNamesTheItemsItLeavesOut) {
  XPtr<CL6Root> root = NewRoot();
  CL6BoxLayoutStyle grid(CL6BoxLayoutStyle::M_ROW_COUNT | CL6BoxLayoutStyle::M_COLUMN_COUNT);
  grid.rowCount = 1;
  grid.columnCount = 2;
  root->SetStyle(&grid);
  for (LONG column : {0, 1}) {
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> pattern, made;
    ASSERT_TRUE(root->GetCell(0, column, &cell));
    ASSERT_TRUE(root->GetTemplate(column == 0 ? vlx::kL6TextTemplate : vlx::kL6SubBoxTemplate, &pattern));
    ASSERT_TRUE(cell->InsertItem(0, pattern.get(), &made));
  }
  root->EndDesign();
  XPtr<CBoxLayout> old = NewLayout();
  ASSERT_TRUE(host.ConvertBoxLayout(old.get(), root.get(), false));
  const std::vector<SDroppedItem> subBox{{0, 1, 0, vlx::kL6SubBoxTemplate}};
  EXPECT_EQ(host.lastReport.dropped, subBox);
  for (const auto& [column, items] : {std::pair{0, 1}, std::pair{1, 0}}) {
    XPtr<vlxls::ILSRow> row;
    ASSERT_TRUE(Cell(*old, 0, column)->GetRow(0, &row));
    auto* shown = dynamic_cast<vlxls::ILSItemsRow*>(row.get());
    EXPECT_EQ(shown->IsEmpty() ? 0 : shown->GetItemCount(), items);
  }
  XPtr<CL6Root> again = NewRoot();
  ASSERT_TRUE(host.ConvertBoxLayout(old.get(), again.get(), true));
  EXPECT_TRUE(host.lastReport.IsComplete());
}

}  // namespace
