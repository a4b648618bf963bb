#include <gtest/gtest.h>

#include <string>

#include "ModelFakes.h"
#include "PictureFakes.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/utils/CIntersect.h"

namespace {

using CPicture = picturefakes::CNullPicture;

class CPictureProject : public NullProject {
public:
  bool GetPictureStore(vlxpu::IPUPicture** store) override { return XObjCopyRef(picture.get(), store); }
  XPtr<CPicture> picture{new CPicture};
};

// A field definition of a project, with a schema and a hyperlink flag.
class CField : public NullFieldDef, public XObject, public vlx::CAutoObj {
public:
  CField(LONG fieldSchema, bool linked, XProject* owner) : schema(fieldSchema), hyperlinked(linked), project(owner) {}
  EFieldSchema GetSchema() override { return EFieldSchema(schema); }
  bool GetFieldDefStyle(CFieldDefStyle& style) override {
    style.flags = hyperlinked ? DWORD(CFieldDefStyle::F_HYPERLINKED) : 0u;
    style.members &= CFieldDefStyle::M_HYPERLINKED;
    return true;
  }
  LONGLONG GetKey64() override { return -1; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return project; }
  bool HasName() override { return false; }
  CString GetName() override { return {}; }
  bool GetValue(XVariant*) override { return false; }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }

  LONG schema;
  bool hyperlinked;
  XProject* project;
};

std::u16string Face(const CTextStyle& text) { return std::u16string(FixedTextView(text.font.lfFaceName)); }

TEST(XGetReportDefaultStyle, GivesEachReportPartItsFont) {
  struct Case {
    EXProperty kind;
    LONG classId, height, weight;
  };
  using namespace vlx;
  for (const Case& c : {Case{XP_TEXT, kReportSummaryClass, -10, 700}, Case{XP_TEXT, kReportGroupItemClass, -8, 700},
                        Case{XP_TEXT, kReportSelectionItemClass, -8, 400}, Case{XP_TEXT, kReportClass, -8, 400},
                        Case{XP_TEXT, kProfileClass, 0, 400}, Case{XP_LABEL_TEXT, kProfileClass, -10, 700},
                        Case{XP_REPORT_TEXT3, kReportSummaryClass, -8, 400}, Case{XP_BOX, kReportSummaryClass, 0, 400}}) {
    CTextStyle text;
    text.font.lfQuality = 3;
    ASSERT_TRUE(XGetReportDefaultStyle(&text, c.kind, c.classId));
    EXPECT_EQ(Face(text), u"Verdana");
    EXPECT_EQ(text.font.lfHeight, c.height) << c.kind << " " << c.classId;
    EXPECT_EQ(text.font.lfWeight, c.weight) << c.kind << " " << c.classId;
    EXPECT_EQ(text.font.lfQuality, 0);
    EXPECT_EQ(text.align, 8);
    EXPECT_EQ(text.wordWrap, 0);
    EXPECT_EQ(text.color, 0u);
    EXPECT_EQ(text.members, 0x3FF);
  }
  CShadowStyle shadow;
  EXPECT_FALSE(XGetReportDefaultStyle(&shadow, XP_TEXT, vlx::kReportClass));
  EXPECT_FALSE(XGetReportDefaultStyle(nullptr, XP_TEXT, vlx::kReportClass));
}

TEST(XGetItemDefaultStyle, TextsFollowTheFieldTheyShow) {
  CField money(efsMoney, false, nullptr), link(efsGeneral, true, nullptr);
  struct Case {
    EXProperty kind;
    CField* field;
    BYTE align, italic;
    COLORREF color;
  };
  for (const Case& c :
       {Case{XP_TEXT, &money, 26, 0, 0}, Case{XP_LABEL_TEXT, &money, 24, 0, 0}, Case{XP_TEXT, &link, 24, 1, 0xFF0000},
        Case{XP_LABEL_TEXT, &link, 24, 0, 0}, Case{XP_TEXT, nullptr, 24, 0, 0}}) {
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(0);
    text.AllMembers = 0;
    ASSERT_TRUE(XGetItemDefaultStyle(&text, c.kind, c.field));
    EXPECT_EQ(text.AllMembers, 0x3FF);
    EXPECT_EQ(Face(text), u"Arial");
    EXPECT_EQ(text.font.lfHeight, -10);
    EXPECT_EQ(text.align, c.align);
    EXPECT_EQ(text.font.lfItalic, c.italic);
    EXPECT_EQ(text.font.lfUnderline, c.italic);
    EXPECT_EQ(text.color, c.color);
    EXPECT_EQ(text.GetMembers(), 0x3FF);
  }
}

TEST(XGetItemDefaultStyle, BoxesShadowsPicturesAndItems) {
  CBoxStyle box;
  ASSERT_TRUE(XGetItemDefaultStyle(&box, XP_BOX, nullptr));
  EXPECT_EQ(box.members, 0x1C);
  EXPECT_EQ(box.style, BORDER_SINGLE);
  CShadowStyle shadow;
  EXPECT_FALSE(XGetItemDefaultStyle(&shadow, XP_LINE_SHADOW, nullptr));
  ASSERT_TRUE(XGetItemDefaultStyle(&shadow, XP_LABEL_SHADOW, nullptr));
  EXPECT_EQ(shadow.offsetVertical, 1.0 / 18);
  EXPECT_EQ(shadow.hiliteColor, 0xFFFFFFu);
  EXPECT_EQ(shadow.members, 0x3F);
  EXPECT_FALSE(XGetItemDefaultStyle(&box, XP_TEXT, nullptr));  // a record of another class

  CPictureProject project;
  CField picture(efsPicture, false, &project);
  CZtImageStyle image;
  ASSERT_TRUE(XGetItemDefaultStyle(&image, XP_IMAGE, &picture));
  EXPECT_EQ(image.members, 0xFE);
  EXPECT_EQ(image.scale, std::make_pair(100.0, 100.0));
  EXPECT_EQ(image.rect.bottom, 25.0 / 72);
  EXPECT_EQ(image.align, 30);
  EXPECT_EQ(image.background.style, CBackground::STYLE_NONE);
  EXPECT_EQ(image.background.picture, project.picture.get());

  CProfileItemStyle item;
  ASSERT_TRUE(XGetItemDefaultStyle(&item, XP_PROFILE_ITEM, &picture));
  EXPECT_EQ(item.members, 0xFFF);
  EXPECT_EQ(item.mergeColumns, 1);
  EXPECT_EQ(item.labelFill.color, 0xEBEBEBu);
  EXPECT_EQ(item.valueFill.color, 0xFFFFFFu);
  EXPECT_EQ(item.value.Tag(), XVariant::kText);
  EXPECT_EQ(item.iconAfterStyle->GetMembers(), 0xFE);
  EXPECT_EQ(item.iconBeforeShadow->GetMembers(), 0x3F);

  CIndexItemStyle column;
  ASSERT_TRUE(XGetItemDefaultStyle(&column, XP_INDEX_ITEM, &picture));
  EXPECT_EQ(column.param, 1u);
  EXPECT_EQ(column.fill2.style, CBackground::STYLE_SIMPLE);
  EXPECT_FALSE(XGetItemDefaultStyle(&column, XP_REPORT, nullptr));
}

TEST(Names, SchemasDesignItemsAndBoxLevels) {
  EXPECT_EQ(std::u16string(XGetFieldSchemaName(EFieldSchema(0xD01), true)), u"");
  EXPECT_EQ(std::u16string(XGetFieldSchemaName(EFieldSchema(0xD01), false)), u"E-mail");
  EXPECT_EQ(std::u16string(XGetFieldSchemaName(EFieldSchema(0x20B03), false)), u"Percentage");
  EXPECT_EQ(std::u16string(XGetFieldSchemaName(EFieldSchema(0xB03), false)), u"");
  EXPECT_EQ(std::u16string(XGetFieldSchemaName(EFieldSchema(0x904), true)), u"Amount");

  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_IMAGE, true)), u"");
  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_IMAGE_SHADOW, true)), u"Picture Shadow");
  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_IMAGE_SHADOW, false)), u"Picture Shadow");
  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_DESIGN_ITEM, true)), u"");
  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_SPACING, true)), u"Branch Spacings");
  EXPECT_EQ(std::u16string(XGetDesignItemName(XP_LINE, false)), u"Line (or Connector) Style");

  EXPECT_EQ(std::u16string(XGetBoxLevelName(3)), u"Level3 Boxes");
  EXPECT_EQ(std::u16string(XGetBoxLevelName(12)), u"Level12 Boxes");
  EXPECT_EQ(XGetBoxLevelName(12), XGetBoxLevelName(12));
  EXPECT_EQ(std::u16string(XGetBoxLevelName(-1)), u"Groups");
  EXPECT_EQ(std::u16string(XGetBoxLevelName(0)), u"Assistant Boxes");
  EXPECT_EQ(std::u16string(XGetBoxLevelName(-2)), u"Invalid level");

  const EXProperty *first = nullptr, *second = nullptr;
  EXPECT_EQ(XGetDesignItemPropIds(&first, XP_TEXT), 2);
  EXPECT_EQ(XGetDesignItemPropIds(&second, XP_TEXT), 2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[0], XP_DESIGN_ITEM);
  EXPECT_EQ(first[1], XP_TEXT);
}

TEST(XGetProject, AnswersForDataObjectsOnly) {
  CPictureProject project;
  CField field(efsGeneral, false, &project);
  EXPECT_EQ(XGetProject(&field), &project);
  EXPECT_EQ(XGetProject(nullptr), nullptr);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_TEXT);
  EXPECT_EQ(XGetProject(property), nullptr);
}

TEST(CIntersect, AdmitsItsOwnCopyOfTheKinds) {
  EXProperty kinds[] = {XP_TEXT, XP_BOX};
  XPtr<vlxPropSelector::CIntersect> selector(new vlxPropSelector::CIntersect(2, kinds));
  kinds[0] = XP_LINE;
  EXPECT_TRUE(selector->hasPropId(XP_TEXT));
  EXPECT_FALSE(selector->hasPropId(XP_LINE));
  XPtr<vlxPropSelector::CIntersect> none(new vlxPropSelector::CIntersect(0, nullptr));
  const EXProperty* ids = kinds;
  EXPECT_EQ(none->getPropIds(ids), 0);
  EXPECT_EQ(ids, nullptr);
}

}  // namespace
