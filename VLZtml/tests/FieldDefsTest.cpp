// Field definitions read from a document: their numbers, names and types, and the formulas their
// number formats carry, which go out with the formats and come back.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ChartBuilder.h"
#include "MarkupFixture.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "values/MarkupA85.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using namespace markupfixture;

std::string fieldDef(const char* id, int uid, const char* type, const std::string& name) {
  return std::string("<ztml:fieldDef id=\"") + id + "\" uid=\"" + std::to_string(uid) + "\" type=\"" + type +
         "\" filter=\"A85\"><![CDATA[" + ZT4::EncodeA85Text(name) + "]]></ztml:fieldDef>";
}

TEST(MarkupFieldDefs, NumbersNamesAndTypes) {
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:fieldDefs>" +
      fieldDef("FldDef_7", 7, "text", "TITLE") + fieldDef("FldDef_8", 8, "mail", "Mail") +
      fieldDef("FldDef_9", 9, "amount", "Budget") + fieldDef("FldDef_7b", 7, "phone", "Second seven") +
      fieldDef("FldDef_10", 10, "Phone", "Keyword case counts") + fieldDef("FldDef_11", 11, "name", "Full name") +
      fieldDef("FldDef_12", 12, "name", "Title") + "</ztml:fieldDefs></ztml:chart>";
  CNullHost host;
  XPtr<XProject> opened;
  ASSERT_EQ(OpenMarkup(document, &host, &opened), 0);
  struct Case {
    LONG id;
    EFieldSchema schema;
    bool link;
    const char16_t* name;
  } cases[] = {
      {7, efsTitle, false, u"TITLE"},  // a text field named title is a title field
      {8, efsGeneral, true, u"Mail"},
      {9, efsNumber, false, u"Budget"},
      {10, efsGeneral, false, u"Keyword case counts"},
      {11, efsName, false, u"Full name"},
      {12, efsTitle, false, u"Title"},  // a name field after the first one, named title
  };
  for (const Case& c : cases) {
    XPtr<XChFieldDef> fieldDef;
    ASSERT_TRUE(opened->GetFieldDef(c.id, &fieldDef)) << c.id;
    EXPECT_EQ(fieldDef->GetSchema(), c.schema) << c.id;
    CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
    fieldDef->GetFieldDefStyle(style);
    EXPECT_EQ((style.flags & CFieldDefStyle::F_HYPERLINKED) != 0, c.link) << c.id;
    auto* named = dynamic_cast<XObject*>(fieldDef.get());
    ASSERT_TRUE(named) << c.id;
    EXPECT_EQ(named->GetName().str(), c.name) << c.id;  // of two elements numbered 7 the first in id order wins
  }
  // The first name field heads the project's fields.
  XPtr<XIterator> fields;
  opened->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> head;
  ASSERT_TRUE(fields && fields->GetNext(&head));
  auto* first = dynamic_cast<XChFieldDef*>(head.get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetId(), 11);
}

// A stored formula record: five header bytes the decoder passes over, then the formula's text;
// a field it reads is the byte 1 followed by the field's number as one byte.
std::string stored(const std::string& text, const std::string& header = std::string(5, '\0')) { return header + text; }
std::string a85(const std::string& bytes) { return ZT4::EncodeA85Text(bytes); }
const std::string kCount = a85(stored("@cnt(all)"));
std::string sumOf(int field) { return a85(stored(std::string("@sum(sub,\1") + static_cast<char>(field) + ")")); }

// Amount fields, each with a number format of its own holding the formula text when there is one.
std::string amountFields(const std::map<int, std::string>& formulas) {
  std::string amounts, fields;
  for (const auto& [uid, formula] : formulas) {
    const std::string number = std::to_string(uid);
    amounts += "<ztml:amountInfo id=\"AmountInfo_" + number + "\" format=\"10\" iDigits=\"0\">";
    if (!formula.empty()) amounts += "<ztml:formula><![CDATA[" + formula + "]]></ztml:formula>";
    amounts += "</ztml:amountInfo>";
    fields += "<ztml:fieldDef id=\"FldDef_" + number + "\" uid=\"" + number + "\" type=\"amount\" valueInfoRef=\"AmountInfo_" +
              number + "\"/>";
  }
  return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ztml:chart xmlns:ztml=\"urn:velmora:ztml\"><ztml:styles><ztml:amounts>" +
         amounts + "</ztml:amounts></ztml:styles><ztml:fieldDefs>" + fields + "</ztml:fieldDefs></ztml:chart>";
}

struct Attached {
  int32_t function;
  LONG reads;  // the field the formula reads; 0 for none
};

TEST(MarkupFieldDefs, FormulasAttachAfterTheFieldsTheyRead) {
  // The first four bytes make the Ascii85 text start with "]]", which the document spreads.
  const std::string brackets = a85(stored("@cnt(all)", std::string("\xBC\xE1\x59\x08\0", 5)));
  ASSERT_NE(brackets.find("] ] "), std::string::npos);
  const Attached none{ef6None, 0}, count{ef6Cnt, 0};
  struct Case {
    const char* what;
    std::map<int, std::string> formulas;
    std::map<LONG, Attached> expected;
  } cases[] = {
      {"a count", {{3, kCount}}, {{3, count}}},
      {"the lower reads the higher", {{2, sumOf(5)}, {5, kCount}}, {{2, {ef6Sum, 5}}, {5, count}}},
      {"the higher reads the lower", {{2, kCount}, {5, sumOf(2)}}, {{2, count}, {5, {ef6Sum, 2}}}},
      {"a chain up the numbers", {{1, sumOf(2)}, {2, sumOf(3)}, {3, kCount}}, {{1, {ef6Sum, 2}}, {2, {ef6Sum, 3}}, {3, count}}},
      {"a field without formula", {{2, sumOf(6)}, {6, ""}}, {{2, {ef6Sum, 6}}, {6, none}}},
      // A ring, a formula waiting on the ring and one reading itself stay off; the count past them goes on.
      {"a ring", {{2, sumOf(5)}, {5, sumOf(2)}, {7, sumOf(2)}, {8, sumOf(8)}, {9, kCount}},
       {{2, none}, {5, none}, {7, none}, {8, none}, {9, count}}},
      {"a field the project lacks", {{2, sumOf(40)}}, {{2, none}}},
      {"an unknown function", {{2, a85(stored("@foo(all)"))}}, {{2, none}}},
      {"cut inside the formula", {{2, a85(stored("@sum(sub,\1"))}}, {{2, none}}},
      {"no more than the header", {{2, a85("\0\0\0@c")}}, {{2, none}}},
      // A "z" inside a group decodes to fewer bytes than the text promises: the whole text is damaged.
      {"a count, then damage", {{2, a85(stored("@cnt(all)") + std::string(2, '\0')) + "!!z!!"}}, {{2, none}}},
      {"text of blanks", {{2, "  "}}, {{2, none}}},
      {"brackets spread in the text", {{3, brackets}}, {{3, count}}},
  };
  for (const Case& c : cases) {
    CNullHost host;
    XPtr<XProject> opened;
    ASSERT_EQ(OpenMarkup(amountFields(c.formulas), &host, &opened), 0) << c.what;
    for (const auto& [uid, expected] : c.expected) {
      XPtr<XChFieldDef> fieldDef;
      ASSERT_TRUE(opened->GetFieldDef(uid, &fieldDef)) << c.what << " " << uid;  // every case's fields exist
      CFormula6 formula(CFormula6::M_FUNCTION);
      fieldDef->GetFormula6(formula);
      EXPECT_EQ(formula.function, expected.function) << c.what << " " << uid;
      EXPECT_EQ(fieldDef->GetKind(), expected.function == ef6None ? efoPerson : efoComputed) << c.what << " " << uid;
      LONG reads = 0;
      if (!formula.arguments.empty())
        if (auto* read = dynamic_cast<XChFieldDef*>(formula.arguments.front().second.GetObject())) reads = read->GetId();
      EXPECT_EQ(reads, expected.reads) << c.what << " " << uid;
    }
  }
}

// The function, scope and field of a field's formula.
Attached attachedTo(XChFieldDef* fieldDef, int32_t* range) {
  CFormula6 formula(CFormula6::M_FUNCTION);
  fieldDef->GetFormula6(formula);
  *range = formula.range;
  LONG reads = 0;
  if (!formula.arguments.empty())
    if (auto* read = dynamic_cast<XChFieldDef*>(formula.arguments.front().second.GetObject())) reads = read->GetId();
  return {formula.function, reads};
}

TEST(MarkupFieldDefs, FormulasOfAmountFieldsComeBack) {
  CNullHost host;
  XPtr<XProject> project = SampleProject(&host);
  CChartBuilder build(project.get());
  XPtr<XChPosition> box = build.FirstBox();
  XPtr<XChFieldDef> salary = build.ShownField(box.get(), u"Salary", efsMoney);
  struct Case {
    const char16_t* name;
    EFieldSchema schema;
    int32_t function, range;
    bool readsSalary;
  } cases[] = {
      {u"Total", efsNumber, ef6Sum, ef6RangeSub, true},
      {u"Count", efsNumber, ef6Cnt, ef6RangeAll, false},
      {u"Share", efsNumber, ef6Fot, ef6RangeBrn, true},
      {u"Highest", efsMoney, ef6Max, ef6RangeLvl, true},
      {u"Mean", efsMoney, ef6Avg, ef6RangeMgr, true},
  };
  std::vector<XPtr<XChFieldDef>> fields;
  for (const Case& c : cases) {
    fields.push_back(build.ShownField(box.get(), c.name, c.schema));
    XPropAuto<CPropT<CFormulaStyle, XP_FORMULA>> formula(CFormulaStyle::M_FUNCTION);
    formula.function = c.function;
    formula.range = c.range;
    if (c.readsSalary) formula.fieldRef = salary;
    project->ExecuteCommand(XCommand(&formula, fields.back().get()));
  }
  const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
  ASSERT_TRUE(opened);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    int32_t range = 0, madeRange = 0;
    const Attached made = attachedTo(fields[i].get(), &madeRange);
    ASSERT_EQ(made.function, c.function) << i;  // the formula as the engine holds it
    XPtr<XChFieldDef> read;
    ASSERT_TRUE(opened->GetFieldDef(fields[i]->GetId(), &read) && read) << i;
    const Attached back = attachedTo(read.get(), &range);
    EXPECT_EQ(back.function, made.function) << i;
    EXPECT_EQ(range, madeRange) << i;
    EXPECT_EQ(back.reads, made.reads) << i;
    EXPECT_EQ(read->GetSchema(), fields[i]->GetSchema()) << i;
    EXPECT_EQ(read->GetKind(), efoComputed) << i;
  }
}

// A date field comes back a date field with its format, its value the same date.
TEST(MarkupFieldDefs, DateFieldsKeepTheirFormat) {
  for (const char16_t* pattern : {u"dd.MM.yyyy", u""}) {
    CNullHost host;
    XPtr<XProject> project = SampleProject(&host);
    CChartBuilder build(project.get());
    XPtr<XChPosition> box = build.FirstBox();
    XPtr<XChFieldDef> born = build.ShownField(box.get(), u"Born", efsDate);
    if (*pattern) {
      XPropAuto<CPropT<CDateTimeStyle, XP_DATE_TIME>> format(CDateTimeStyle::M_DATE_TIME_FORMAT);
      format.dateTimeFormat.SetString(pattern);
      project->ExecuteCommand(XCommand(&format, born.get()));
    }
    XVariant date;
    date.Reset(XVariant::kDate);
    date.SetDouble(45000.25);
    build.SetValue(box.get(), born.get(), date);
    const XPtr<XProject> opened = SavedAndOpened(project.get(), &host);
    ASSERT_TRUE(opened);
    XPtr<XChFieldDef> read;
    ASSERT_TRUE(opened->GetFieldDef(born->GetId(), &read) && read);
    EXPECT_EQ(read->GetSchema(), efsDate);
    CDateTimeStyle written(CDateTimeStyle::M_DATE_TIME_FORMAT), back(CDateTimeStyle::M_DATE_TIME_FORMAT);
    born->GetDateTimeStyle(written);
    read->GetDateTimeStyle(back);
    EXPECT_EQ(ToUtf8(back.dateTimeFormat.GetText()), ToUtf8(written.dateTimeFormat.GetText()));
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    XVariant held;
    ASSERT_TRUE(CChartBuilder(opened.get()).FirstBox()->GetField(born->GetId(), &field) && field && field->GetFieldVal(&value));
    dynamic_cast<XObject*>(value.get())->GetValue(&held);
    EXPECT_EQ(held.Tag(), XVariant::kDate);
    EXPECT_EQ(held.GetDouble(), 45000.25);
  }
}

}  // namespace
