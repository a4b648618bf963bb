#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeltaReportFixture.h"
#include "tools/deltareports/DeltaReportRun.h"
#include "tools/deltareports/ReportTexts.h"

namespace {

using namespace DeltaReports;
using deltafixture::DeltaFixture;
using deltafixture::Number;
using deltafixture::Text;

std::vector<std::u16string> Texts(const std::vector<CString>& row) {
  std::vector<std::u16string> texts;
  for (const CString& cell : row) texts.push_back(cell.str());
  return texts;
}

// Two charts keyed by a text field "Id", each box with the reported fields.
struct DeltaTextsTest : DeltaFixture {
  LONG compareId = 0, toId = 0;
  LONG compareNote = 0, toNote = 0;   // text in both
  LONG compareSize = 0;               // a number only the Compare project has
  LONG comparePicture = 0, toPicture = 0;
  LONG compareLink = 0, toLink = 0;   // linked text in both
  LONG compareStyled = 0;             // a value style without the link mark

  void SetUp() override {
    compareId = compare.Field(u"Id", efsGeneral);
    toId = to.Field(u"Id", efsGeneral);
    compareNote = compare.Field(u"Note", efsGeneral);
    toNote = to.Field(u"Note", efsGeneral);
    compareSize = compare.Field(u"Size", efsNumber);
    comparePicture = compare.Field(u"Photo", efsPicture);
    toPicture = to.Field(u"Photo", efsPicture);
    compareLink = compare.Field(u"Web", efsGeneral, true);
    toLink = to.Field(u"Web", efsGeneral, true);
    compareStyled = compare.Field(u"Plain", efsGeneral);
    Keys(compareId, toId);
    settings.fields = {compareNote, compareSize, comparePicture, compareLink};
  }
};

TEST_F(DeltaTextsTest, KeyAndFieldTexts) {
  XPtr<XChPosition> box = compare.Box();
  compare.Set(box.get(), compareId, Text(u"00123"));
  compare.Set(box.get(), compareNote, Text(u"first\r\nsecond"));
  compare.Set(box.get(), compareSize, Number(42));
  compare.Set(box.get(), compareLink, Text(u"home"));
  compare.SetLink(box.get(), compareLink, u"https://example.org/a");
  compare.Set(box.get(), compareStyled, Text(u"plain"));
  compare.SetLink(box.get(), compareStyled, u"https://example.org/b");

  CDeltaReportRun run(settings);
  CString text;
  run.GetKeyText(nullptr, compareId, text);
  EXPECT_EQ(text.str(), u"TopOfChart") << "a root position has no manager";
  run.GetKeyText(box.get(), compareId, text);
  EXPECT_EQ(text.str(), u"00123");

  const struct {
    LONG field;
    std::u16string expected;
  } cases[] = {
      {compareNote, u"first\r\nsecond"},           // line breaks kept
      {compareSize, u"42.00"},                     // through the field's format
      {comparePicture, u""},                       // no display text
      {compareLink, u"home:https://example.org/a"},
      {compareStyled, u"plain"},                   // no link mark, no colon
  };
  for (const auto& c : cases) {
    run.GetFieldText(box.get(), c.field, text);
    EXPECT_EQ(text.str(), c.expected) << c.field;
  }
  XPtr<XChField> plain;
  ASSERT_TRUE(box->GetField(compareStyled, &plain));
  EXPECT_FALSE(GetFieldLinkText(plain.get(), text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(DeltaTextsTest, FieldCellsFollowThePreviousValuesOption) {
  XPtr<XChPosition> newer = compare.Box();
  compare.Set(newer.get(), compareNote, Text(u"new"));
  compare.Set(newer.get(), compareSize, Number(7));
  compare.Set(newer.get(), compareLink, Text(u"w"));
  XPtr<XChPosition> older = to.Box();
  to.Set(older.get(), toNote, Text(u"old"));
  to.Set(older.get(), toLink, Text(u"w"));
  to.SetLink(older.get(), toLink, u"t");

  const std::u16string missing = MissingFieldText().str();
  ASSERT_EQ(missing, u"field does not exist");
  const TDeltaRecord update{newer.get(), nullptr, older.get(), nullptr, dcUpdate, 0};
  const TDeltaRecord deleted{nullptr, nullptr, older.get(), nullptr, dcDelete, 0};
  const struct {
    DWORD flags;
    const TDeltaRecord* record;
    std::vector<std::u16string> cells;
  } cases[] = {
      {0, &update, {u"new", u"7.00", u"", u"w:"}},
      {0, &deleted, {u"old", missing, u"", u"w:t"}},
      {TDeltaReportSettings::PreviousValues, &update, {u"new", u"old", u"7.00", missing, u"", u"", u"w:", u"w:t"}},
      {TDeltaReportSettings::PreviousValues, &deleted, {u"", u"old", u"", missing, u"", u"", u"", u"w:t"}},
  };
  for (const auto& c : cases) {
    settings.flags = c.flags;
    CDeltaReportRun run(settings);
    run.MapFields();
    std::vector<CString> row;
    run.AppendFieldCells(*c.record, row);
    EXPECT_EQ(Texts(row), c.cells) << "flags " << c.flags << ", change " << c.record->change;
  }
}

TEST_F(DeltaTextsTest, AnUnusableSettingIsTheRunsFailure) {
  settings.toKeyField = 9999;
  EXPECT_THROW(CDeltaReportRun{settings}, int);
  settings.toKeyField = toId;
  settings.toChartId = 12345;
  EXPECT_THROW(CDeltaReportRun{settings}, int);
}

// --- Pairing and comparing ---

struct DeltaMatchTest : DeltaFixture {
  XPtr<XChPosition> Keyed(deltafixture::CSide& side, LONG key, const XVariant& value) {
    XPtr<XChPosition> box = side.Box();
    side.Set(box.get(), key, value);
    return box;
  }
};

TEST_F(DeltaMatchTest, KeysOfConvertibleTypesMatchInTheCompareKeyType) {
  const LONG compareKey = compare.Field(u"Id", efsNumber);
  const LONG toKey = to.Field(u"Id", efsGeneral);
  XPtr<XChPosition> c7 = Keyed(compare, compareKey, Number(7));
  XPtr<XChPosition> t7 = Keyed(to, toKey, Text(u"7"));
  XPtr<XChPosition> t8 = Keyed(to, toKey, Text(u"8"));
  Keys(compareKey, toKey);
  CDeltaReportRun run(settings);
  run.BuildKeyIndexes();
  EXPECT_EQ(run.MatchInCompare(t7.get()), c7.get());
  EXPECT_EQ(run.MatchInCompare(t8.get()), nullptr);
}

TEST_F(DeltaMatchTest, DuplicateKeysPairByOccurrence) {
  const LONG compareKey = compare.Field(u"Id", efsGeneral);
  const LONG toKey = to.Field(u"Id", efsGeneral);
  std::vector<XPtr<XChPosition>> c, t;
  for (int i = 0; i < 3; ++i) c.push_back(Keyed(compare, compareKey, Text(u"dup")));
  for (int i = 0; i < 2; ++i) t.push_back(Keyed(to, toKey, Text(u"dup")));
  Keys(compareKey, toKey);
  CDeltaReportRun run(settings);
  run.BuildKeyIndexes();
  EXPECT_EQ(run.GetCompareOccurrence(c[2].get()), 2);
  EXPECT_EQ(run.MatchInCompare(t[0].get()), c[0].get());
  EXPECT_EQ(run.MatchInCompare(t[1].get()), c[1].get());
}

TEST_F(DeltaMatchTest, TheReferenceIsLookedUpInItsOwnKeyType) {
  deltafixture::CSide reference;
  const LONG compareKey = compare.Field(u"Id", efsGeneral);
  const LONG toKey = to.Field(u"Id", efsGeneral);
  const LONG refKey = reference.Field(u"Id", efsNumber);
  XPtr<XChPosition> c = Keyed(compare, compareKey, Text(u"5"));
  XPtr<XChPosition> t = Keyed(to, toKey, Text(u"5"));
  XPtr<XChPosition> r = Keyed(reference, refKey, Number(5));
  Keys(compareKey, toKey);
  settings.flags |= TDeltaReportSettings::CompareToReference;
  settings.refProject = reference.project;
  settings.refChartId = reference.ChartId();
  settings.refKeyField = refKey;
  CDeltaReportRun run(settings);
  run.BuildKeyIndexes();
  EXPECT_EQ(run.MatchInReference(c.get(), true), r.get());
  EXPECT_EQ(run.MatchInReference(t.get(), false), r.get());
}

TEST_F(DeltaMatchTest, WhatMakesTwoPositionsDiffer) {
  const LONG compareKey = compare.Field(u"Id", efsGeneral);
  const LONG toKey = to.Field(u"Id", efsGeneral);
  const LONG compareNote = compare.Field(u"Note", efsGeneral);
  const LONG toNote = to.Field(u"Note", efsGeneral);
  const LONG compareSize = compare.Field(u"Size", efsNumber);
  to.Field(u"Size", efsGeneral);  // same name, other type
  const LONG compareOnly = compare.Field(u"Extra", efsGeneral);
  const LONG compareLink = compare.Field(u"Web", efsGeneral, true);
  const LONG toLink = to.Field(u"Web", efsGeneral, true);
  Keys(compareKey, toKey);

  XPtr<XChPosition> c = Keyed(compare, compareKey, Text(u"1"));
  XPtr<XChPosition> t = Keyed(to, toKey, Text(u"1"));
  compare.Set(c.get(), compareNote, Text(u"same"));
  to.Set(t.get(), toNote, Text(u"same"));
  compare.Set(c.get(), compareSize, Number(3));
  compare.Set(c.get(), compareLink, Text(u"w"));
  to.Set(t.get(), toLink, Text(u"w"));
  compare.SetLink(c.get(), compareLink, u"https://Example.org");
  to.SetLink(t.get(), toLink, u"https://example.org");

  const struct {
    const char* name;
    std::vector<LONG> fields;
    bool differ;
  } cases[] = {
      {"equal values", {compareNote}, false},
      {"a namesake of another type is no counterpart", {compareSize}, true},
      {"a field the To project lacks", {compareOnly}, true},
      {"links that differ in letter case", {compareLink}, true},
  };
  for (const auto& c2 : cases) {
    settings.fields = c2.fields;
    CDeltaReportRun run(settings);
    run.MapFields();
    EXPECT_EQ(run.FieldsDifferCompareTo(c.get(), t.get()), c2.differ) << c2.name;
  }
  to.Set(t.get(), toNote, Text(u"changed"));
  settings.fields = {compareNote};
  CDeltaReportRun run(settings);
  run.MapFields();
  EXPECT_TRUE(run.FieldsDifferCompareTo(c.get(), t.get()));
}

}  // namespace
