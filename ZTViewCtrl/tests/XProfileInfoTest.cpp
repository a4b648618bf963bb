// The editable profile's model over a project's person fields: its rows and labels, the cell
// texts with their escapes, edits stored by each kind of row and announced, the name parts, the
// link row, and collapsed rows read and restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/profile/XProfileAttr.h"
#include "panels/profile/XProfileInfo.h"
#include "platform/ui/grid/GridCurrencyEdit.h"
#include "platform/ui/grid/GridDateTimeCtrl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD kHyperlinkedField = 0x08;

class CChangesSeen : public IProfileCallback {
public:
  void OnValueChanged(CXProfileAttr* attribute, CGXGridCore*) override { rows.push_back(attribute->getRow()); }
  std::vector<int> rows;
};

class XProfileInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    Field(u"Name", efsName, 0);
    Field(u"Notes", efsGeneral, 0);
    Field(u"Site", efsGeneral, kHyperlinkedField);
    Field(u"Salary", efsMoney, 0);
    Field(u"Count", efsNumber, 0);
    Field(u"Hired", efsDate, 0);
    values = XPtr<CXFieldValVector>(new CXFieldValVector(project.get(), efoPerson));
  }

  void Field(const WCHAR* name, EFieldSchema schema, DWORD flags) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
    style->schema = schema;
    style->owner = efoPerson;
    style->flags = flags;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(property.get(), field.get()));
  }

  // The value of the field at the index, as the vector holds it.
  CXFieldVal& Value(int index) { return *values->getAt(index); }

  static int Store(CXProfileInfo& model, int row, const CString& text) {
    CGXStyle style;
    style.SetValue(text);
    return model.storeStyle(nullptr, row, &style);
  }

  static CString Cell(CXProfileInfo& model, int row) {
    CGXStyle style;
    model.getCellGridStyle(row, style, nullptr);
    return style.GetValueRef();
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<CXFieldValVector> values;
};

TEST_F(XProfileInfoTest, TheRowsFollowTheValuesWithNamePartsAndTheLinkAfterTheirMainRow) {
  ASSERT_EQ(values->getCount(), 6);
  CXProfileInfo model(values.get(), nullptr);
  const std::vector<std::u16string> labels{u"Name", u"  First", u"  Middle", u"  Last", u"Notes", u"Site",
                                           u"  URL", u"Salary", u"Count", u"Hired"};
  ASSERT_EQ(model.getProfileCount(), int(labels.size()));
  for (int row = 1; row <= model.getProfileCount(); ++row) {
    EXPECT_EQ(model.getAt(row)->getLabel().str(), labels[size_t(row - 1)]) << row;
    EXPECT_EQ(model.getAt(row)->getRow(), row);
  }
  EXPECT_NE(dynamic_cast<CXNameAttr*>(model.getAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<CXUrlAttr*>(model.getAt(7)), nullptr);
  EXPECT_NE(dynamic_cast<CXMoneyAttr*>(model.getAt(8)), nullptr);
  EXPECT_NE(dynamic_cast<CXAmountAttr*>(model.getAt(9)), nullptr);
  EXPECT_NE(dynamic_cast<CXDateTimeAttr*>(model.getAt(10)), nullptr);
  EXPECT_EQ(model.getAt(1)->getKids()->getFirstRow(), 2);
  EXPECT_EQ(model.getAt(1)->getKids()->getLastRow(), 4);
  EXPECT_EQ(model.getPMState(1), CXKids::kExpanded);
  EXPECT_EQ(model.getPMState(5), 0);

  CGXStyle money;
  model.getCellGridStyle(8, money, nullptr);
  EXPECT_EQ(money.GetControl(), GX_IDS_CTRL_CURRENCY);
  EXPECT_EQ(money.GetUserAttribute(GX_IDS_UA_CURRENCYNUMDIGITS), CString(u"20"));
  CGXStyle date;
  model.getCellGridStyle(10, date, nullptr);
  EXPECT_EQ(date.GetControl(), GX_IDS_CTRL_DATETIME);
  values->setReadOnly();
  CGXStyle locked;
  model.getCellGridStyle(5, locked, nullptr);
  EXPECT_TRUE(locked.GetReadOnly());
}

TEST_F(XProfileInfoTest, RowsThatDoNotExistAnswerNothing) {
  CXProfileInfo empty(nullptr, nullptr);
  EXPECT_EQ(empty.getProfileCount(), 0);
  CXProfileInfo model(values.get(), nullptr);
  for (int row : {0, -1, 11}) {
    EXPECT_EQ(model.getAt(row), nullptr);
    EXPECT_EQ(model.getPMState(row), 0);
    EXPECT_EQ(Store(model, row, u"x"), 0);
    CGXStyle untouched;
    model.getCellGridStyle(row, untouched, nullptr);
    EXPECT_FALSE(untouched.GetIncludeValue());
  }
  EXPECT_EQ(Store(empty, 1, u"x"), 0);
}

TEST_F(XProfileInfoTest, CellTextsEscapeTabsAndLineBreaksAndEditsReadThemBack) {
  const struct {
    const char16_t* plain;
    const char16_t* cell;
  } escapes[] = {
      {u"a\tb\nc", u"a\\tb\\nc"}, {u"x\ry", u"x\\ry"}, {u"C:\\data\\people", u"C:\\data\\people"}, {u"end\\", u"end\\"}};
  for (const auto& c : escapes) {
    EXPECT_EQ(CXProfileInfo::EscapeCellText(c.plain).str(), std::u16string(c.cell));
    EXPECT_EQ(CXProfileInfo::UnescapeCellText(c.cell).str(), std::u16string(c.plain));
  }
  CChangesSeen seen;
  CXProfileInfo model(values.get(), &seen);
  Value(1).setStr(u"a\tb\nc");
  EXPECT_EQ(Cell(model, 5).str(), u"a\\tb\\nc");
  EXPECT_EQ(Store(model, 5, u"x\\ny"), 1);
  EXPECT_EQ(std::u16string(Value(1).getValue().GetText()), u"x\ny");
  EXPECT_EQ(seen.rows, std::vector<int>{5});
}

TEST_F(XProfileInfoTest, EachKindOfRowStoresWhatItCanReadAndKeepsTheValueOtherwise) {
  CXProfileInfo model(values.get(), nullptr);
  Store(model, 8, u"12.5");
  EXPECT_EQ(Value(3).getValue().GetMoney(), 125000);
  Store(model, 8, u"lots");
  EXPECT_EQ(Value(3).getValue().GetMoney(), 125000);
  Store(model, 9, u" 42.25 ");
  EXPECT_DOUBLE_EQ(Value(4).getValue().GetDouble(), 42.25);
  Store(model, 9, u"12abc");
  EXPECT_DOUBLE_EQ(Value(4).getValue().GetDouble(), 42.25);
  Store(model, 10, u"2020-01-02");
  double day = 0;
  ASSERT_TRUE(CGXDateTimeCtrl::ParseDateTime(u"2020-01-02", day));
  EXPECT_DOUBLE_EQ(Value(5).getValue().GetDouble(), day);
  Store(model, 10, u"never");
  EXPECT_DOUBLE_EQ(Value(5).getValue().GetDouble(), day);

  // The link row: its text becomes the link; an empty one clears it.
  Store(model, 7, u"https://example.org/");
  EXPECT_EQ(std::u16string(Value(2).getLink()), u"https://example.org/");
  EXPECT_EQ(Cell(model, 7).str(), u"https://example.org/");
  Store(model, 7, u"");
  EXPECT_FALSE(Value(2).hasLink());
}

TEST_F(XProfileInfoTest, ANameSplitsIntoItsPartsAndAnEditedPartWritesAllThree) {
  const struct {
    const char16_t* name;
    const char16_t* first;
    const char16_t* middle;
    const char16_t* last;
  } names[] = {{u"Anna\nMaria\nLee", u"Anna", u"Maria", u"Lee"},
               {u"Anna Lee", u"Anna Lee", u"", u""},
               {u"A\nB", u"A", u"B", u""},
               {u"A\nB\nC\nD", u"A", u"B", u"C\nD"}};
  for (const auto& c : names) {
    Value(0).setStr(c.name);
    CXProfileInfo model(values.get(), nullptr);
    auto* name = dynamic_cast<CXNameAttr*>(model.getAt(1));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getFirstName().str(), std::u16string(c.first));
    EXPECT_EQ(name->getMiddleName().str(), std::u16string(c.middle));
    EXPECT_EQ(name->getLastName().str(), std::u16string(c.last));
  }
  Value(0).setStr(u"Anna\nMaria\nLee");
  CXProfileInfo model(values.get(), nullptr);
  EXPECT_EQ(Cell(model, 3).str(), u"Maria");
  Store(model, 3, u"M.");
  EXPECT_EQ(std::u16string(Value(0).getValue().GetText()), u"Anna\nM.\nLee");
  EXPECT_EQ(Cell(model, 3).str(), u"M.");
}

TEST_F(XProfileInfoTest, CollapsedRowsAreReadAndRestoredAndOnlyRowsWithChildrenCollapse) {
  std::vector<int> collapsed;
  {
    CXProfileInfo model(values.get(), nullptr);
    model.onClickPMState(nullptr, 1);
    model.onClickPMState(nullptr, 6);
    model.onClickPMState(nullptr, 6);
    model.onClickPMState(nullptr, 5);  // no children
    model.getCollapsedAttrs(collapsed);
    EXPECT_EQ(collapsed, std::vector<int>{1});
  }
  CXProfileInfo again(values.get(), nullptr);
  again.setCollapsedAttrs({1, 5, 6, 99});
  std::vector<int> restored;
  again.getCollapsedAttrs(restored);
  EXPECT_EQ(restored, (std::vector<int>{1, 6}));
  EXPECT_TRUE(again.getAt(1)->getKids()->isCollapsed());
}

}  // namespace
