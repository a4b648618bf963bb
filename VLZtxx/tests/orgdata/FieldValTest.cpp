// Field values: setting from typed values and texts, undo, and conversion on a type change.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/CLocaleService.h"
#include "orgdata/fields/CFieldDef.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/tree/CPerson.h"
#include "orgdata/tree/FieldValCopy.h"
#include "tests/fixtures/OrgFakes.h"

using namespace projectfakes;
using namespace orgfakes;
using vlx::CFieldDef;
using vlx::CFieldVal;

namespace {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

class FieldValTest : public ::testing::Test {
protected:
  void SetUp() override {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    scenario = XPtr<CScenario>(new CScenario(project.get(), 1));
    project->NotifyCreated(static_cast<XDataUnknown*>(scenario.get()));
  }
  // A person field of the schema and the value a new person holds of it.
  CFieldVal* Value(DWORD schema) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    def = XPtr<CFieldDef>(dynamic_cast<CFieldDef*>(made.get()));
    SetSchema(schema);
    XPtr<XChPerson> person;
    scenario->CreatePerson(&person);
    owner = XPtr<vlx::CPerson>(dynamic_cast<vlx::CPerson*>(person.get()));
    return dynamic_cast<CFieldVal*>(owner->FindFieldVal(def->GetId()));
  }
  void SetSchema(DWORD schema) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    def->SetValueById(CFieldDef::kSchemaValue, &schema, 0);
  }
  void Set(CFieldVal* value, const XVariant& given) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    value->CallSetValue(given);
  }
  static XVariant Text(const char16_t* text) {
    XVariant v;
    v.SetString(text);
    return v;
  }
  static LONG Key(const XVariant& value) {
    auto* picture = dynamic_cast<vlx::CDataUnknown*>(value.GetObject());
    return picture ? picture->GetKey() : -99;
  }
  static XVariant Read(CFieldVal* value) {
    XVariant v;
    value->CDataUnknown::GetValue(&v);
    return v;
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  bool HasUndo() { return project->EnumUndoSteps(nullptr); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<CScenario> scenario;
  XPtr<CFieldDef> def;
  XPtr<vlx::CPerson> owner;
};

}  // namespace

TEST_F(FieldValTest, TextsExpandTabsAndWhiteSpaceAloneEmpties) {
  CFieldVal* value = Value(efsGeneral);
  ASSERT_TRUE(value);
  Set(value, Text(u"a\tb"));
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"a        b");
  Set(value, Text(u" \t "));
  XVariant v = Read(value);
  EXPECT_EQ(v.Tag(), XVariant::kText);  // the empty value of a text field reads as the empty text
  EXPECT_EQ(std::u16string(v.GetText()), u"");
  Undo();
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"a        b");

  project->ClearUndoHistory(true, true);
  Set(value, Text(u"a\tb"));  // the same text again
  EXPECT_FALSE(HasUndo());
}

// A text given with its length (as undo gives one back) ends there, tabs widened as ever.
TEST_F(FieldValTest, ATextGivenWithItsLengthEndsThere) {
  CFieldVal* value = Value(efsGeneral);
  ASSERT_TRUE(value);
  const auto put = [&](const char16_t* text, LONG length) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    value->SetValueById(CFieldVal::kTextValue, text, length);
  };
  put(u"first\tlast", 0);
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"first        last");
  put(u"a\tbcdef", 3);
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"a        b");
  Undo();
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"first        last");
  // Without a tab, short and long; undo and redo give back the texts to their lengths.
  for (const size_t length : {3, 7, 8, 63, 64, 200}) {
    const std::u16string whole(length, u'x');
    const std::u16string given = whole + u"yz";
    const std::u16string before = Read(value).GetText();
    put(given.c_str(), static_cast<LONG>(length));
    EXPECT_EQ(std::u16string(Read(value).GetText()), whole) << length;
    Undo();
    EXPECT_EQ(std::u16string(Read(value).GetText()), before) << length;
    XCommand redo(kUndoRedoCode, nullptr, nullptr);
    redo.value.SetTag5(1);
    project->ExecuteCommand(redo);
    EXPECT_EQ(std::u16string(Read(value).GetText()), whole) << length;
  }
}

TEST_F(FieldValTest, TypedValuesFollowTheFieldType) {
  CFieldVal* amount = Value(efsNumber);
  XVariant five, date, number;
  five.SetTag5(5);
  Set(amount, five);
  EXPECT_EQ(Read(amount).Tag(), XVariant::kNumber);
  EXPECT_EQ(Read(amount).GetDouble(), 5.0);
  date.Reset(XVariant::kDate);
  date.SetDouble(100.0);
  Set(amount, date);
  EXPECT_TRUE(Read(amount).IsEmpty());

  CFieldVal* when = Value(efsDate);
  Set(when, date);
  number.SetDouble(7.0);
  Set(when, number);  // an amount is no date: the date stays
  EXPECT_EQ(Read(when).GetDouble(), 100.0);
}

TEST_F(FieldValTest, TextThatDoesNotParseIsRefusedAndTheValueKept) {
  CFieldVal* money = Value(efsMoney);
  Set(money, Text(u"$12.50"));
  EXPECT_EQ(Read(money).GetMoney(), 125000);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    money->CallSetValue(Text(u"twelve"));
    EXPECT_EQ(project->GetResult(), CFieldVal::kRefused);
  }
  EXPECT_EQ(Read(money).GetMoney(), 125000);
  Set(money, Text(u"99999999999999999999"));  // beyond the currency range: the overflow marker
  EXPECT_EQ(Read(money).GetMoney(), std::numeric_limits<CY>::min());

  CFieldVal* percent = Value(efsPercentage);
  Set(percent, Text(u"50 %"));
  EXPECT_EQ(Read(percent).GetMoney(), 500000);
  Set(percent, Text(u"50"));  // a percentage needs its sign
  EXPECT_EQ(Read(percent).GetMoney(), 500000);
}

// Without a host locale the engine reads texts by the rules of the locale service a host
// configures, not by narrower ones of its own.
TEST_F(FieldValTest, WithoutAHostLocaleTextsAreReadAsAHostsLocaleServiceReadsThem) {
  CFixedLocaleInfo american;
  CLocaleService hosts(american, american);
  struct Case {
    DWORD schema;
    const char16_t* text;
    bool read;
    double value;
  } cases[] = {
      {efsNumber, u"1,234.5 $", true, 1234.5},
      {efsNumber, u"\u20AC 7.25", true, 7.25},
      {efsNumber, u"12 %", true, 12},
      {efsNumber, u"1.234,5", false, 0},
      {efsNumber, u"twelve", false, 0},
      {efsMoney, u"\u20AC 7.25", true, 7.25},
      {efsMoney, u"50 %", true, 50},
      {efsMoney, u"(1,234.50)", true, -1234.5},
      {efsMoney, u"1.234,5", false, 0},
  };
  for (const Case& c : cases) {
    CFieldVal* value = Value(c.schema);
    Set(value, Text(c.text));
    const XVariant read = Read(value);
    EXPECT_EQ(!read.IsEmpty(), c.read) << c.schema << " " << Narrow(c.text);
    double parsed = 0;
    CY money = 0;
    const bool hostReads = c.schema == efsMoney ? hosts.ParseMoney(c.text, money, nullptr)
                                                : hosts.ParseAmount(c.text, parsed, nullptr);
    EXPECT_EQ(hostReads, c.read) << Narrow(c.text);
    if (!c.read) continue;
    if (c.schema == efsMoney) {
      EXPECT_EQ(read.GetMoney(), static_cast<CY>(c.value * 10000)) << Narrow(c.text);
      EXPECT_EQ(money, read.GetMoney()) << Narrow(c.text);
    } else {
      EXPECT_DOUBLE_EQ(read.GetDouble(), c.value) << Narrow(c.text);
      EXPECT_DOUBLE_EQ(parsed, read.GetDouble()) << Narrow(c.text);
    }
  }
}

TEST_F(FieldValTest, MoneyBecomesAnAmountAndTooLargeAmountsNeverBecomeTheSmallestMoney) {
  CFieldVal* value = Value(efsMoney);
  XVariant money;
  money.SetMoney(LONGLONG{123456});
  Set(value, money);
  SetSchema(efsNumber);
  EXPECT_EQ(Read(value).Tag(), XVariant::kNumber);
  EXPECT_DOUBLE_EQ(Read(value).GetDouble(), 12.3456);

  XVariant big;
  big.SetDouble(1.0e15);
  Set(value, big);
  SetSchema(efsMoney);
  EXPECT_TRUE(Read(value).IsEmpty());
  EXPECT_NE(Read(value).GetMoney(), static_cast<LONGLONG>(0x8000000000000000ULL));
  Undo();
  EXPECT_EQ(Read(value).GetDouble(), 1.0e15);
}

TEST_F(FieldValTest, TextThatIsNoDateEmptiesOnTheTypeChangeAndUndoRestoresIt) {
  CFieldVal* value = Value(efsGeneral);
  Set(value, Text(u"3/4/2005"));
  SetSchema(efsDate);
  EXPECT_EQ(Read(value).Tag(), XVariant::kDate);
  Undo();
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"3/4/2005");

  Set(value, Text(u"soon"));
  SetSchema(efsDate);
  EXPECT_TRUE(Read(value).IsEmpty());
  Undo();
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"soon");
}

TEST_F(FieldValTest, LinksAreKeptOnlyForLinkFields) {
  CFieldVal* value = Value(efsGeneral);
  struct Written : vlx::XAction {
    void VisitValue(LONG id, const void*, LONG) override { ids.push_back(id); }
    std::vector<LONG> ids;
  };
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    value->SetValueById(CFieldVal::kLinkValue, u"http://example.org", 0);
  }
  Written plain;
  value->Enumerate(&plain);
  EXPECT_EQ(plain.ids, (std::vector<LONG>{-1}));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    const BYTE link = CFieldDef::kLinkFlag;
    def->SetValueById(CFieldDef::kFlagsValue, &link, 0);
  }
  Written linked;
  value->Enumerate(&linked);
  EXPECT_EQ(linked.ids, (std::vector<LONG>{99, -1}));
}

TEST_F(FieldValTest, OfficesHoldTheValuesOfOfficeFieldsAndPersonsThoseOfPersonFields) {
  Value(efsGeneral);  // a person field
  XPtr<XChFieldDef> made;
  project->CreateFieldDef(&made, -1);
  const int16_t office = efoPosition;
  project->SuspendNotifications();  // office fields come from files
  dynamic_cast<CFieldDef*>(made.get())->SetValueById(CFieldDef::kKindValue, &office, 0);
  project->ResumeNotifications();
  XPtr<XChOffice> unit;
  scenario->CreateOffice(&unit);
  XPtr<XChFieldVal> value;
  EXPECT_TRUE(unit->GetFieldVal(made->GetId(), &value));
  EXPECT_FALSE(unit->GetFieldVal(def->GetId(), nullptr));
  XPtr<XChPerson> holder;
  ASSERT_TRUE(unit->GetPerson(&holder));
  EXPECT_TRUE(holder->GetFieldVal(def->GetId(), nullptr));
  EXPECT_FALSE(holder->GetFieldVal(made->GetId(), nullptr));
  XPtr<XChOffice> of;
  EXPECT_EQ(value->GetOffice(&of), unit->GetId());
  EXPECT_EQ(value->GetPerson(nullptr), -1);
}

// Another project's factory does not take a part of this one's person: what comes back is none,
// never the part that dies with the call.
TEST_F(FieldValTest, APartThatAnotherFactoryRefusesComesBackAsNone) {
  ASSERT_TRUE(Value(efsGeneral));
  CHost otherHost;
  XPtr<vlx::CProject> other = NewProject(otherHost);
  XDataFactory* const factory = other.get();
  for (vlx::CDataFactory* own : {static_cast<vlx::CDataFactory*>(other.get()), static_cast<vlx::CDataFactory*>(nullptr)})
    EXPECT_EQ(vlx::CreateFieldPart<CFieldVal>(factory, owner.get(), vlx::kFieldValueClass, def.get(), own), nullptr);
  EXPECT_EQ(vlx::CreateFieldPart<CFieldVal>(nullptr, owner.get(), vlx::kFieldValueClass, def.get()), nullptr);
}

TEST_F(FieldValTest, PictureTextsNameSharedPicturesAndTurnBackIntoTheirLocation) {
  CFieldVal* value = Value(efsPicture);
  XVariant empty = Read(value);
  ASSERT_EQ(empty.Tag(), XVariant::kObject);  // the project's empty picture
  EXPECT_EQ(Key(empty), 0);

  Set(value, Text(u"  photos/ann.png "));
  XVariant first = Read(value);
  ASSERT_EQ(first.Tag(), XVariant::kObject);
  EXPECT_NE(Key(first), 0);
  CFieldVal* other = Value(efsPicture);
  Set(other, first);  // the same picture object is shared, not copied
  EXPECT_EQ(Read(other).GetObject(), first.GetObject());
  Set(other, Text(u"https://example.org/bob.jpg"));
  EXPECT_NE(Read(other).GetObject(), first.GetObject());
  Set(other, Text(u""));
  EXPECT_EQ(Key(Read(other)), 0);  // no picture: empty again

  XPtr<XChFieldDef> field;
  value->GetFieldDef(&field);
  def = XPtr<CFieldDef>(dynamic_cast<CFieldDef*>(field.get()));
  SetSchema(efsGeneral);
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"photos/ann.png");
  SetSchema(efsPicture);
  EXPECT_EQ(Read(value).GetObject(), first.GetObject());
  Undo();
  EXPECT_EQ(std::u16string(Read(value).GetText()), u"photos/ann.png");
}

TEST_F(FieldValTest, AValueIsLeftOutWhenTheFileGivesItsFieldAnotherType) {
  CFieldVal* value = Value(efsGeneral);
  Set(value, Text(u"x"));
  struct Written : vlx::XAction {
    void VisitValue(LONG id, const void*, LONG) override { ids.push_back(id); }
    bool GetWrittenSchema(LONG fieldId, LONG& schema) override {
      if (fieldId != field) return false;
      schema = written;
      return true;
    }
    LONG field = 0, written = 0;
    std::vector<LONG> ids;
  };
  const struct {
    LONG schema;
    std::vector<LONG> ids;
  } cases[] = {{efsEMail, {35, -1}}, {efsNumber, {-1}}};
  for (const auto& c : cases) {
    Written writer;
    writer.field = def->GetId();
    writer.written = c.schema;
    value->Enumerate(&writer);
    EXPECT_EQ(writer.ids, c.ids) << c.schema;
  }
}
