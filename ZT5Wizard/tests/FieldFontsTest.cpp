#include <gtest/gtest.h>

#include "ImportFixture.h"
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
