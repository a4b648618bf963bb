#include <gtest/gtest.h>

#include "ChartBoxesFixture.h"
#include "ImportFixture.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/gdi/CFont.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace {

using FieldFontsTest = ImportManagerFixture;

TEST_F(FieldFontsTest, NamesOfOneScriptShareAFontAndPlainNamesNeedNone) {
  const LONG plain = NewField(u"Department"), first = NewField(u"\u041E\u0442\u0434\u0435\u043B"),
             second = NewField(u"\u0418\u043C\u044F");
  CFont* font = reinterpret_cast<CFont*>(1);
  EXPECT_EQ(manager->GetFieldFont(plain, &font), ICodePageHolder::CPH_OK);
  EXPECT_EQ(font, nullptr);
  CFont* cyrillic = nullptr;
  ASSERT_EQ(manager->GetFieldFont(first, &cyrillic), ICodePageHolder::CPH_OK);
  ASSERT_NE(cyrillic, nullptr);
  EXPECT_NE(cyrillic->LogFont().lfCharSet, 0);
  EXPECT_EQ(cyrillic->LogFont().lfHeight, 12);
  CFont* again = nullptr;
  manager->GetFieldFont(second, &again);
  EXPECT_EQ(again, cyrillic) << "one font per set of code pages";

  EXPECT_EQ(manager->GetFieldFont(4711, &font), ICodePageHolder::CPH_NO_FIELD);
  EXPECT_EQ(manager->GetFieldFont(4711, &font), ICodePageHolder::CPH_NO_FIELD) << "nothing cached for it";
  EXPECT_EQ(manager->GetFieldFont(plain, nullptr), ICodePageHolder::CPH_NO_ANSWER);
  EXPECT_EQ(manager->GetPersonFieldFont(plain, 99, &font), ICodePageHolder::CPH_NO_ANSWER) << "no such person";
  unsigned long codePage = 0;
  EXPECT_EQ(manager->GetFieldCP(plain, codePage), ICodePageHolder::CPH_NOT_HANDLED);
  manager->ResetHolder();
}

}  // namespace


namespace {

struct BoxFontsTest : ChartBoxesFixture {
  LONG nameField = -1;
  XPtr<XChPosition> second;
  void SetUp() override {
    ChartBoxesFixture::SetUp();
    XPtr<XChField> shown;
    XPtr<XIterator> fields;
    top->EnumFields(&fields);
    XPtr<vlx::XObj> item;
    ASSERT_TRUE(fields && fields->GetNext(&item));
    nameField = XPtr<XChField>(item.get())->GetId();
    second = Below(top.get());
  }
  CTextStyle FontOf(XChPosition* box) const {
    XPtr<XChField> field;
    CTextStyle style(-1);
    if (box->GetField(nameField, &field)) field->GetTextStyle(style, 0);
    return style;
  }
};

TEST_F(BoxFontsTest, BoxFieldsGetAFaceForTheScriptOfTheirValues) {
  SetValue(top.get(), nameField, u"\u0418\u0432\u0430\u043D");
  SetValue(second.get(), nameField, u"Ann");
  const CTextStyle before = FontOf(second.get());
  const struct {
    const WCHAR* characterSet;
    bool changes;
  } cases[] = {{u"ASCII", false}, {u"ascii", true}};
  for (const auto& run : cases) {
    manager->PutParamStringW(1002, run.characterSet, -1);
    manager->ChangeFieldsFont();
    EXPECT_EQ(FontOf(top.get()).font.lfCharSet != before.font.lfCharSet, run.changes) << Narrow(run.characterSet);
  }
  // Every box of the field gets the face that shows the values of all of them.
  EXPECT_EQ(FontOf(second.get()).font.lfCharSet, FontOf(top.get()).font.lfCharSet);
  EXPECT_NE(FontOf(top.get()).font.lfCharSet, 0);
}

// A source of any character set but ASCII gives the boxes "Arial" (drawn with its metric twin),
// whatever the script, and never the first face that lists the script.
TEST_F(BoxFontsTest, BoxFieldsOfAnyScriptKeepTheFaceArial) {
  const struct {
    const WCHAR* top;
    const WCHAR* second;
    BYTE charSet;
  } cases[] = {{u"Ann", u"Bob", 0}, {u"\u0418\u0432\u0430\u043D", u"Ann", 204}, {u"\u0391\u03BD\u03BD\u03B1", u"Ann", 161}};
  for (const auto& c : cases) {
    SetValue(top.get(), nameField, c.top);
    SetValue(second.get(), nameField, c.second);
    manager->PutParamStringW(1002, u"UTF-8", -1);
    manager->ChangeFieldsFont();
    for (XChPosition* box : {top.get(), second.get()}) {
      EXPECT_EQ(ToUtf8(FixedTextView(FontOf(box).font.lfFaceName)), "Arial") << Narrow(c.top);
      EXPECT_EQ(FontOf(box).font.lfCharSet, c.charSet) << Narrow(c.top);
    }
  }
}

}  // namespace
