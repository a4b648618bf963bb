// Field definitions: name normalisation, schema and kind changes, exclusive flags, display texts
// and the properties written for each file version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XCommand.h"

using namespace projectfakes;
using vlx::CFieldDef;

namespace {

// The fixed locale, telling the digits of the number styles it was given.
class CStyleLocale : public CFixedLocaleInfo {
public:
  void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) override {
    moneyDigits = style ? style->numDigits : -1;
    CFixedLocaleInfo::FormatMoney(text, value, style);
  }
  void FormatAmount(std::u16string& text, double value, CAmountStyle* style) override {
    amountDigits = style ? style->numDigits : -1;
    CFixedLocaleInfo::FormatAmount(text, value, style);
  }
  int moneyDigits = -1, amountDigits = -1;
};

class CLocaleHost : public CHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &locale; }
  mutable CStyleLocale locale;
};

// Takes the type changes the project is told of.
struct Written : vlx::XAction {
  explicit Written(DWORD target) : version(target) {}
  void VisitValue(LONG id, const void* data, LONG length) override {
    if (id == -1) return;
    LONG value = 0;
    if (id == CFieldDef::kKindValue || id == CFieldDef::kHighFlagsValue) value = *static_cast<const int16_t*>(data);
    else if (id == CFieldDef::kFlagsValue) value = *static_cast<const BYTE*>(data);
    else if (id != 3 && id != CFieldDef::kPatternValue) value = *static_cast<const LONG*>(data);
    else value = length;
    values.emplace_back(id, value);
  }
  const DWORD* GetVersion() override { return &version; }
  DWORD version;
  std::vector<std::pair<LONG, LONG>> values;
};

class FieldDefTest : public ::testing::Test {
protected:
  XPtr<CFieldDef> Make() {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    return XPtr<CFieldDef>(dynamic_cast<CFieldDef*>(made.get()));
  }
  template <class T>
  void Set(CFieldDef* def, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->SetValueById(id, &value, 0);
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  void Redo() {
    XCommand command(kUndoRedoCode, nullptr, nullptr);
    command.value.SetTag5(1);
    project->ExecuteCommand(command);
  }
  std::vector<LONG> Ids() {
    std::vector<LONG> ids;
    XPtr<XIterator> defs;
    project->EnumFieldDefs(&defs);
    XPtr<vlx::XObj> item;
    for (defs->Restart(); defs->GetNext(&item);) ids.push_back(XPtr<XChFieldDef>(item.get())->GetId());
    return ids;
  }

  CLocaleHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(FieldDefTest, NewDefinitionIsAGeneralPersonField) {
  auto def = Make();
  ASSERT_TRUE(def);
  EXPECT_EQ(def->GetSchema(), 0x20101);
  EXPECT_EQ(def->GetKind(), efoPerson);
  EXPECT_EQ(def->QueryFieldDef(), static_cast<XChFieldDef*>(def.get()));
}

// Read from a file or given by a rename command, a name is cleaned the same way.
TEST_F(FieldDefTest, NameControlCharactersBecomeSingleBlanks) {
  auto def = Make();
  struct Case {
    std::u16string given, stored;
  } cases[] = {
      {u"\tA\nB", u"A B"}, {u"\t\r\n", u""}, {u"A  B", u"A  B"}, {u"A \tB", u"A B"}, {u"A\t\tB", u"A B"},
      {u"\x13", u""},
  };
  for (const Case& c : cases) {
    {
      CAutoUpdate update(static_cast<XProject*>(project.get()));
      def->SetValueById(3, c.given.data(), static_cast<LONG>(c.given.size()));
    }
    EXPECT_EQ(std::u16string(def->GetName().GetString()), c.stored);
    project->ExecuteCommand(XCommand(u"other", def.get()));
    project->ExecuteCommand(XCommand(c.given.c_str(), def.get()));
    EXPECT_EQ(std::u16string(def->GetName().GetString()), c.stored) << "renamed";
  }
}

TEST_F(FieldDefTest, KindThreeMakesAFormulaAndKindTwoNeedsAFileRead) {
  auto def = Make();
  Set<int16_t>(def.get(), CFieldDef::kKindValue, 2);
  EXPECT_EQ(def->GetKind(), efoPerson);  // office fields come from files only
  Set<int16_t>(def.get(), CFieldDef::kKindValue, 3);
  EXPECT_EQ(def->GetKind(), efoComputed);
  EXPECT_TRUE(def->GetSchema() & efsCalculated);
  CFormula6 formula;
  EXPECT_TRUE(def->GetFormula6(formula));
  Undo();
  EXPECT_EQ(def->GetKind(), efoPerson);
  EXPECT_FALSE(def->GetSchema() & efsCalculated);
  EXPECT_FALSE(def->GetFormula6(formula));

  project->SuspendNotifications();
  const int16_t office = 2;
  def->SetValueById(CFieldDef::kKindValue, &office, 0);
  project->ResumeNotifications();
  EXPECT_EQ(def->GetKind(), efoPosition);
}

TEST_F(FieldDefTest, UndoAndRedoPutBackTheKindTheyChanged) {
  auto def = Make();
  const int16_t office = efoPosition;
  project->SuspendNotifications();  // as a file is read
  def->SetValueById(CFieldDef::kKindValue, &office, 0);
  project->ResumeNotifications();
  project->ClearUndoHistory(true, true);

  XPtr<XProperty> property;
  XCreateProp(&property, XP_FIELD_DEF);
  auto& style = dynamic_cast<CFieldDefStyle&>(*property);
  style.owner = efoPerson;
  style.members = CFieldDefStyle::M_OWNER;
  XCommand command(property.get(), static_cast<XChFieldDef*>(def.get()));
  project->ExecuteCommand(command);
  ASSERT_EQ(def->GetKind(), efoPerson);
  Undo();
  EXPECT_EQ(def->GetKind(), efoPosition);
  Redo();
  EXPECT_EQ(def->GetKind(), efoPerson);
}

TEST_F(FieldDefTest, UndoneDeletionPutsTheDefinitionBackInItsPlace) {
  for (int i = 0; i < 3; ++i) Make();
  const std::vector<LONG> order = Ids();
  ASSERT_GE(order.size(), 3u);
  for (const size_t at : {size_t{0}, order.size() / 2, order.size() - 1}) {
    XPtr<XChFieldDef> doomed;
    ASSERT_TRUE(project->GetFieldDef(order[at], &doomed));
    XCommand command(doomed.get());
    project->ExecuteCommand(command);
    std::vector<LONG> without = order;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
    ASSERT_EQ(Ids(), without);
    Undo();
    EXPECT_EQ(Ids(), order) << "place " << at;
    Redo();
    EXPECT_EQ(Ids(), without) << "place " << at;
    Undo();
  }
}

TEST_F(FieldDefTest, SchemaChangeUndoesAndClearsThePrimaryEMailFlag) {
  auto def = Make();
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsEMail);
  Set<WORD>(def.get(), CFieldDef::kHighFlagsValue, CFieldDef::kPrimaryEMailFlag);
  EXPECT_TRUE(def->GetFlags() & CFieldDef::kPrimaryEMailFlag);
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsGeneral);
  EXPECT_FALSE(def->GetFlags() & CFieldDef::kPrimaryEMailFlag);
  Undo();
  EXPECT_EQ(def->GetSchema(), efsEMail);
  EXPECT_TRUE(def->GetFlags() & CFieldDef::kPrimaryEMailFlag);
}

TEST_F(FieldDefTest, ExclusiveFlagsStayOnOneDefinition) {
  auto a = Make(), b = Make();
  Set<BYTE>(a.get(), CFieldDef::kFlagsValue, CFieldDef::kExclusiveFlag);
  Set<BYTE>(b.get(), CFieldDef::kFlagsValue, CFieldDef::kExclusiveFlag);
  EXPECT_FALSE(a->GetFlags() & CFieldDef::kExclusiveFlag);
  EXPECT_TRUE(b->GetFlags() & CFieldDef::kExclusiveFlag);
  for (CFieldDef* def : {a.get(), b.get()}) Set<DWORD>(def, CFieldDef::kSchemaValue, efsEMail);
  Set<WORD>(a.get(), CFieldDef::kHighFlagsValue, CFieldDef::kPrimaryEMailFlag);
  Set<WORD>(b.get(), CFieldDef::kHighFlagsValue, CFieldDef::kPrimaryEMailFlag);
  EXPECT_FALSE(a->GetFlags() & CFieldDef::kPrimaryEMailFlag);
  EXPECT_TRUE(b->GetFlags() & CFieldDef::kPrimaryEMailFlag);
}

TEST_F(FieldDefTest, DisplayTextFollowsTypeAndCategory) {
  auto def = Make();
  struct Case {
    DWORD schema;
    XVariant value;
    std::u16string shown;
  };
  XVariant zip, text, money, number, date, name;
  zip.SetString(u"1234");
  text.SetString(u"12");
  money.SetMoney(LONGLONG{123456});
  number.SetDouble(1234.5);
  date.Reset(XVariant::kDate);
  date.SetDouble(37655.0);  // 2/3/2003
  name.SetString(u"Smith, John");
  const Case cases[] = {
      {efsZipCode, zip, u"01234"}, {efsGeneral, zip, u"1234"},     {efsMoney, money, u"$12.35"},
      {efsNumber, number, u"1,234.50"}, {efsNumber, text, u""},   {efsDate, date, u"2/3/2003"},
      {efsName, name, u"Smith, John"},
  };
  for (const Case& c : cases) {
    Set<DWORD>(def.get(), CFieldDef::kSchemaValue, c.schema);
    XVariant value = c.value;
    EXPECT_TRUE(def->FormatValue(value));
    EXPECT_EQ(std::u16string(value.GetText()), c.shown) << std::hex << c.schema;
  }
  Set<LONG>(def.get(), CFieldDef::kFormatValue, 1);  // "First Middle Last Suffix"
  XVariant value = name;
  def->FormatValue(value);
  EXPECT_EQ(std::u16string(value.GetText()), u"John Smith");
}

TEST_F(FieldDefTest, OlderTargetsGetEMailAsGeneralAndNoHighFlags) {
  auto def = Make();
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsEMail);
  Written current(0x700F2), older(0x601F2);
  def->Enumerate(&current);
  def->Enumerate(&older);
  const auto ids = [](const std::vector<std::pair<LONG, LONG>>& values, size_t from) {
    std::vector<LONG> tail;
    for (size_t i = from; i < values.size(); ++i) tail.push_back(values[i].first);
    return tail;
  };
  ASSERT_GE(current.values.size(), 4u);
  ASSERT_GE(older.values.size(), 3u);
  EXPECT_EQ(std::vector(current.values.begin(), current.values.begin() + 4),
            (std::vector<std::pair<LONG, LONG>>{{20, 0xD01}, {34, 1}, {50, 0}, {370, 0}}));
  EXPECT_EQ(std::vector(older.values.begin(), older.values.begin() + 3), (std::vector<std::pair<LONG, LONG>>{{20, 0x101}, {34, 1}, {50, 0}}));
  EXPECT_EQ(ids(current.values, 4), (std::vector<LONG>{122, 138, 154}));  // the looks follow
  EXPECT_EQ(ids(older.values, 3), (std::vector<LONG>{122, 138, 154}));
  CRecordingWriter bytes(0x700F2);  // takes each value at its stored width: the flags are 16-bit
  def->Enumerate(&bytes);
  EXPECT_EQ(bytes.As<WORD>(CFieldDef::kFlagsValue), 0);
}

TEST_F(FieldDefTest, FormatRecordsAreTakenByIdAndWritten) {
  auto def = Make();
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsMoney);
  XPtr<XProperty> money, font;
  XCreateProp(&money, XP_MONEY);
  money->SetMembers(money->GetAllMembers());
  XCreateProp(&font, XP_TEXT);
  font->SetMembers(0x41);
  XDataUnknown* moneyFormat = project->GetCached(money.get(), vlx::kMoneyFmtClass);
  XDataUnknown* fontFormat = project->GetCached(font.get(), vlx::kFontFmtClass);
  ASSERT_TRUE(moneyFormat && fontFormat);
  Set<LONG>(def.get(), CFieldDef::kFormatValue, moneyFormat->GetKey());
  Set<LONG>(def.get(), CFieldDef::kFontValue, fontFormat->GetKey());
  Set<LONG>(def.get(), CFieldDef::kFontValue, -1);  // names nothing: the reference stays
  Set<LONG>(def.get(), CFieldDef::kShadowValue, fontFormat->GetKey());  // not a shadow record
  Written out(0x700F2);
  def->Enumerate(&out);
  const std::vector<std::pair<LONG, LONG>> expected = {{CFieldDef::kFormatValue, moneyFormat->GetKey()},
                                                       {CFieldDef::kFontValue, fontFormat->GetKey()}};
  for (const auto& entry : expected) EXPECT_NE(std::find(out.values.begin(), out.values.end(), entry), out.values.end());
  for (const auto& [id, value] : out.values) {
    if (id == CFieldDef::kShadowValue) {
      EXPECT_NE(value, fontFormat->GetKey());
    }
  }
  EXPECT_EQ(def->GetFormat().GetObject(), dynamic_cast<vlx::XObj*>(moneyFormat));
}

TEST_F(FieldDefTest, AppliedStylesGoThroughTheProperties) {
  auto def = Make();
  XPtr<XProperty> made;
  XCreateProp(&made, XP_FIELD_DEF);
  auto* style = dynamic_cast<CFieldDefStyle*>(made.get());
  ASSERT_NE(style, nullptr);
  style->schema = efsDate;
  style->owner = efoComputed;  // a formula field comes only with a formula record
  style->flags = 0x2 | 0x8;
  style->members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_FLAG1 | CFieldDefStyle::M_HYPERLINKED;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->CallWriteProp(made.get());
  }
  EXPECT_EQ(def->GetSchema(), efsDate);
  EXPECT_EQ(def->GetKind(), efoPerson);
  EXPECT_EQ(def->GetFlags() & 0x3F, 0x2 | 0x8);

  XPtr<XProperty> date;
  XCreateProp(&date, XP_DATE_TIME);
  auto* pattern = dynamic_cast<CDateTimeStyle*>(date.get());
  ASSERT_NE(pattern, nullptr);
  pattern->dateTimeFormat.SetString(u"yyyy");
  pattern->members = CDateTimeStyle::M_DATE_TIME_FORMAT;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->CallWriteProp(date.get());
  }
  EXPECT_EQ(std::u16string(def->GetFormat().GetText()), u"yyyy");
}

TEST_F(FieldDefTest, MoneyAndAmountStylesComeFromTheCategoryAndTheFormatRecord) {
  auto def = Make();
  CMoneyStyle money;
  CAmountStyle amount;
  EXPECT_FALSE(def->GetMoneyStyle(money));  // a General field shows no numbers
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsMoney);
  ASSERT_TRUE(def->GetMoneyStyle(money));
  EXPECT_FALSE(def->GetAmountStyle(amount));
  const auto apply = [&](EXProperty kind, auto fill) {
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, kind));
    fill(*made);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->CallWriteProp(made.get());
  };
  apply(XP_MONEY, [](XProperty& p) {
    auto& style = dynamic_cast<CMoneyStyle&>(p);
    style.numDigits = 3;
    style.members = CMoneyStyle::M_NUM_DIGITS;
  });
  ASSERT_TRUE(def->GetMoneyStyle(money));
  EXPECT_EQ(money.numDigits, 3);
  EXPECT_TRUE(dynamic_cast<XDataUnknown*>(def->GetFormat().GetObject()));
  XVariant value;
  value.SetMoney(LONGLONG{123456});
  def->FormatValue(value);
  EXPECT_EQ(host.locale.moneyDigits, 3);  // the display text follows the style

  // A negative order alone gives the positive one.
  const std::pair<int16_t, int16_t> orders[] = {{0, 0}, {3, 0}, {5, 1}, {8, 3}, {9, 2}, {15, 3}, {14, 2}, {16, 1}};
  for (const auto& [negative, positive] : orders) {
    apply(XP_MONEY, [n = negative](XProperty& p) {
      auto& style = dynamic_cast<CMoneyStyle&>(p);
      style.negativeOrder = n;
      style.members = CMoneyStyle::M_NEGATIVE_ORDER;
    });
    ASSERT_TRUE(def->GetMoneyStyle(money));
    EXPECT_EQ(money.positiveOrder, positive) << negative;
  }

  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsNumber);
  EXPECT_FALSE(def->GetMoneyStyle(money));
  apply(XP_AMOUNT, [](XProperty& p) {
    auto& style = dynamic_cast<CAmountStyle&>(p);
    style.numDigits = 1;
    style.members = CAmountStyle::M_NUM_DIGITS;
  });
  ASSERT_TRUE(def->GetAmountStyle(amount));
  EXPECT_EQ(amount.numDigits, 1);
  XVariant number;
  number.SetDouble(1234.5);
  def->FormatValue(number);
  EXPECT_EQ(host.locale.amountDigits, 1);
}

TEST_F(FieldDefTest, TheCommitChoosesANameFieldWhenTheOldOneIsDeleted) {
  auto first = Make(), second = Make();
  XPtr<XChFieldDef> named;
  ASSERT_TRUE(project->GetFieldDef(project->GetRoleFieldDefId(1), &named) && named);
  const LONG gone = named->GetId();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(named->QueryData());
  }
  named.Release();
  const LONG chosen = project->GetRoleFieldDefId(1);
  EXPECT_NE(chosen, gone);
  EXPECT_TRUE(chosen == first->GetId() || chosen == second->GetId()) << chosen;
}

TEST_F(FieldDefTest, DefinitionsReferToTheLooksOfTheirCategoryAndUndoGivesTheOldOnesBack) {
  const auto classOf = [](vlx::XObj* object) {
    XDataUnknown* data = object ? object->QueryData() : nullptr;
    return data ? data->GetClassId() : 0;
  };
  struct Case {
    DWORD schema;
    LONG font, format, shadow, value;
  } cases[] = {
      {efsGeneral, vlx::kFontFmtClass, vlx::kTextFmtClass, vlx::kShadowFmtClass, 0},
      {efsMoney, vlx::kFontFmtClass, vlx::kTextFmtClass, vlx::kShadowFmtClass, vlx::kMoneyFmtClass},
      {efsNumber, vlx::kFontFmtClass, vlx::kTextFmtClass, vlx::kShadowFmtClass, vlx::kAmountFmtClass},
      {efsPicture, vlx::kBckFmtClass, vlx::kBoxFmtClass, vlx::kShadowFmtClass, vlx::kPictureFmtClass},
  };
  auto def = Make();
  for (const Case& c : cases) {
    Set<DWORD>(def.get(), CFieldDef::kSchemaValue, c.schema);
    EXPECT_EQ(classOf(def->GetTextFont()), c.font) << std::hex << c.schema;
    EXPECT_EQ(classOf(def->GetTextFormat()), c.format) << std::hex << c.schema;
    EXPECT_EQ(classOf(def->GetShadow()), c.shadow) << std::hex << c.schema;
    EXPECT_EQ(classOf(def->GetFormat().GetObject()), c.value) << std::hex << c.schema;
  }

  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsGeneral);
  XPtr<XProperty> font;
  XCreateProp(&font, XP_TEXT);
  auto* text = dynamic_cast<CTextStyle*>(font.get());
  ASSERT_NE(text, nullptr);
  text->SetFaceName(u"Courier New");
  font->SetMembers(0x41);
  XDataUnknown* own = project->GetCached(font.get(), vlx::kFontFmtClass);
  ASSERT_TRUE(own);
  Set<LONG>(def.get(), CFieldDef::kFontValue, own->GetKey());
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsMoney);
  EXPECT_NE(def->GetTextFont(), dynamic_cast<vlx::XObj*>(own));
  Undo();
  EXPECT_EQ(def->GetTextFont(), dynamic_cast<vlx::XObj*>(own));
  EXPECT_EQ(def->GetFormat().GetObject(), nullptr);
}

TEST_F(FieldDefTest, PictureLooksComeFromTheCategoryAndTheFormatRecords) {
  auto def = Make();
  CShadowStyle shadow;
  CZtImageStyle picture;
  EXPECT_FALSE(def->GetShadowStyle(shadow));  // a text field has no picture shadow
  EXPECT_FALSE(def->GetPictureStyle(picture));
  Set<DWORD>(def.get(), CFieldDef::kSchemaValue, efsPicture);
  ASSERT_TRUE(def->GetPictureStyle(picture));
  EXPECT_NE(picture.members, 0);
  XPtr<XProperty> made;
  ASSERT_TRUE(XCreateProp(&made, XP_TEXT_SHADOW));
  auto& style = dynamic_cast<CShadowStyle&>(*made);
  style.style = EShadowStyle(1);
  style.shadowColor = 0x123456;
  style.members = 0x3F;
  XDataUnknown* own = project->GetCached(made.get(), vlx::kShadowFmtClass);
  ASSERT_TRUE(own);
  Set<LONG>(def.get(), CFieldDef::kPictureShadowValue, own->GetKey());
  EXPECT_EQ(def->GetShadow(), dynamic_cast<vlx::XObj*>(own));
  ASSERT_TRUE(def->GetShadowStyle(shadow));
  EXPECT_TRUE(shadow.members & CShadowStyle::M_SHADOW_COLOR);
  EXPECT_EQ(shadow.shadowColor, 0x123456u);
}
