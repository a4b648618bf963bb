// The factory defaults of the property kinds.
#include <gtest/gtest.h>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CFormulaStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/formats/LocaleCodes.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

class DesignDefaultsTest : public ::testing::Test {
protected:
  XPtr<XProperty> Filled(EXProperty kind) {
    XPtr<XProperty> property;
    if (XCreateProp(&property, kind)) vlx::FillDesignDefaults(property.get(), project.get());
    return property;
  }

  CLocaleHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(DesignDefaultsTest, FreshMasksPerKind) {
  const std::pair<EXProperty, LONG> masks[] = {
      {XP_BOX, 0x1F},         {XP_BOX_SHADOW, 0x3F},   {XP_LINE, 0x7F},          {XP_TEXT, 0x3FF},
      {XP_IMAGE, 0xFE},       {XP_SUBCHART, 0x1FF73},  {XP_AMOUNT, 0x7F},        {XP_MONEY, 0x1FF},
      {XP_SPACING, 0x1F},     {XP_POS_LAYOUT, 0x1E7FB}, {XP_LS_ITEM_LINE1, 0x3F}, {XP_PROJECT, 0x7FFFF},
      {XP_DESIGN_ITEM, 0x3},  {XP_PROFILE, 0x71F},     {XP_PICTURE_IMAGE, 0x1},  {XP_PICTURE, 0xF},
      {XP_SUBTITLE, 0x1},     {XP_LABEL_SHADOW, 0x3F},  {XP_DRAWING, 0x3FF},     {XP_FIELD_DEF, 0x1FF},
      {XP_DATE_TIME, 0x1},    {XP_FIELD_VAL, 0x3},     {XP_NAME, 0x1},           {XP_BRANCH_LAYOUT, 0x7},
      {XP_GROUP_LAYOUT, 0x7}, {XP_EXP_GROUP, 0x7},     {XP_AUX_LINE, 0xF81},     {XP_REP_GROUP, 0xF},
      {XP_CONSTANT, 0x3},     {XP_DRAWING_TABLE, 0xF}, {XP_DRAWING_TABLE_ITEM, 0xF}, {XP_DRAWING_LEGEND_ITEM, 0x3},
      {XP_L6_BOX_LAYOUT, 0x1FF}, {XP_L6_CELL, 0x7},    {XP_L6_ITEM, 0x7F},       {XP_SPLIT, 0xF},
      {XP_LS_BOX_LAYOUT, 0x1FF}, {XP_LS_ITEM, 0xFF},   {XP_CHART, 0x3FF},        {XP_INDEX_ITEM, 0x7},
      {XP_INDEX, 0x7},        {XP_L5_POS, 0x1},        {XP_FORMULA, 0xFF},       {XP_PROFILE_ITEM, 0xFFF},
      {XP_REPORT, 0x3FF},     {XP_FORMULA6, 0x3FF},    {XP_L6_POS, 0},  // no default layout to take
  };
  for (const auto& [kind, mask] : masks) EXPECT_EQ(Filled(kind)->GetMembers(), mask) << kind;
  EXPECT_EQ(dynamic_cast<CPosLayout&>(*Filled(XP_POS_LAYOUT)).flags, 0x1800u);
  EXPECT_EQ(dynamic_cast<CProfileStyle&>(*Filled(XP_PROFILE)).flags, 0x5u);
}

TEST_F(DesignDefaultsTest, KindsThatShareARecordShareTheirDefaults) {
  const XPtr<XProperty> text = Filled(XP_TEXT);
  for (EXProperty kind : {XP_LABEL_TEXT, XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3, XP_REPORT_TEXT4})
    EXPECT_TRUE(Filled(kind)->IsEqual(*text)) << kind;
  EXPECT_EQ(dynamic_cast<CTextStyle&>(*text).font.lfHeight, -12);
  const XPtr<XProperty> shadow = Filled(XP_BOX_SHADOW);
  for (EXProperty kind : {XP_LINE_SHADOW, XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW})
    EXPECT_TRUE(Filled(kind)->IsEqual(*shadow)) << kind;

  const XPtr<XProperty> first = Filled(XP_LS_ITEM_LINE1), second = Filled(XP_LS_ITEM_LINE2);
  auto& one = dynamic_cast<CLineStyle&>(*first);
  auto& two = dynamic_cast<CLineStyle&>(*second);
  EXPECT_EQ(one.direction, 3);
  EXPECT_EQ(two.direction, 5);
  EXPECT_EQ(dynamic_cast<CLineStyle&>(*Filled(XP_LINE)).lineKind, 2);
}

TEST_F(DesignDefaultsTest, ProjectRecordsGiveThePageAndNumberDefaults) {
  const XPtr<XProperty> filled = Filled(XP_BOX);
  auto& box = dynamic_cast<CBoxStyle&>(*filled);
  XPtr<XDataUnknown> picture;
  project->GetSubObject(vlx::kPictureUrlClass, 0, &picture);
  EXPECT_EQ(dynamic_cast<XDataUnknown*>(box.background.picture.get()), picture.get());
  EXPECT_EQ(box.background.color, 0xFFFFFFu);
  EXPECT_EQ(dynamic_cast<CSubChartStyle&>(*Filled(XP_SUBCHART)).paperSize, 1);

  host.locale.texts[vlx::locale::kMeasure] = u"0";
  host.locale.texts[vlx::locale::kThousand] = u" ";
  XPtr<vlx::CProject> metric = NewProject(host);
  XPtr<XProperty> page, amount;
  XCreateProp(&page, XP_SUBCHART);
  XCreateProp(&amount, XP_AMOUNT);
  vlx::FillDesignDefaults(page.get(), metric.get());
  vlx::FillDesignDefaults(amount.get(), metric.get());
  EXPECT_EQ(dynamic_cast<CSubChartStyle&>(*page).paperSize, 9);
  EXPECT_EQ(std::u16string(FixedTextView(dynamic_cast<CAmountStyle&>(*amount).thousandSep)), u" ");
}

TEST_F(DesignDefaultsTest, ReportsFormulasAndProfileItems) {
  EXPECT_EQ(dynamic_cast<CReportStyle&>(*Filled(XP_REPORT)).paperSize, 1u);
  host.locale.texts[vlx::locale::kMeasure] = u"0";
  XPtr<vlx::CProject> metric = NewProject(host);
  XPtr<XProperty> report;
  XCreateProp(&report, XP_REPORT);
  vlx::FillDesignDefaults(report.get(), metric.get());
  EXPECT_EQ(dynamic_cast<CReportStyle&>(*report).paperSize, 9u);

  // Both formula forms leave their range open.
  const XPtr<XProperty> older = Filled(XP_FORMULA), current = Filled(XP_FORMULA6);
  auto& old = dynamic_cast<CFormulaStyle&>(*older);
  auto& now = dynamic_cast<CFormula6&>(*current);
  EXPECT_EQ(old.lowerBound, -1.7976931348623157e308);
  EXPECT_EQ(old.upperBound, 1.7976931348623157e308);
  EXPECT_EQ(old.excludeEmpty, 1);
  EXPECT_EQ(now.lowerBound, CFormula6::kOpenLower);
  EXPECT_EQ(now.duplicates, 1u);
  EXPECT_EQ(now.excludeEmpty, 1);

  // A profile item's icons take the picture and shadow defaults.
  const XPtr<XProperty> item = Filled(XP_PROFILE_ITEM);
  auto& icons = dynamic_cast<CProfileItemStyle&>(*item);
  for (const CNestedProp* style : {&icons.iconBeforeStyle, &icons.iconAfterStyle}) {
    EXPECT_EQ(dynamic_cast<CZtImageStyle&>(**style).sizeMode, 1);
    EXPECT_EQ((*style)->GetMembers(), 0xFE);
  }
  EXPECT_TRUE(icons.iconBeforeShadow->IsEqual(*Filled(XP_IMAGE_SHADOW)));
  EXPECT_TRUE(icons.labelFill.picture);
}

// Positions take the shared layout equal to the project's default layout, never the default itself.
TEST_F(DesignDefaultsTest, PositionLayoutsShareTheDefaultLayout) {
  auto* owner = dynamic_cast<vlx::CDataUnknown*>(project->GetProjectObject());
  XPtr<vlx::CL6Root> pattern(new vlx::CL6Root(owner, vlx::CL6Root::kDefaultLayoutKey));
  pattern->InsertRow(0, 0);
  pattern->InsertColumn(0);
  pattern->InsertColumn(1);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    ASSERT_TRUE(project->Create(static_cast<XDataUnknown*>(owner), vlx::kLayoutRootClass, -1, static_cast<XDataUnknown*>(pattern.get())));
  }
  const XPtr<XProperty> first = Filled(XP_L6_POS), second = Filled(XP_L6_POS);
  auto& one = dynamic_cast<CL6PosStyle&>(*first);
  EXPECT_EQ(one.members, 0x3);
  EXPECT_FALSE(one.layout2);
  auto* layout = dynamic_cast<vlx::CL6Root*>(one.layout.get());
  ASSERT_NE(layout, nullptr);
  EXPECT_NE(layout, pattern.get());
  EXPECT_EQ(layout->Count(vlx::CL6Root::kGridColumns), 2);
  EXPECT_EQ(dynamic_cast<CL6PosStyle&>(*second).layout.get(), one.layout.get());
}
