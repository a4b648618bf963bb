// Field definitions read from a document: their numbers, names and types.
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "values/MarkupA85.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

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
      fieldDef("FldDef_10", 10, "Phone", "Keyword case counts") + "</ztml:fieldDefs></ztml:chart>";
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
}

}  // namespace
