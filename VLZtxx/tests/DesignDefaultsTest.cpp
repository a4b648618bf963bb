// The factory defaults of the property kinds.
#include <gtest/gtest.h>

#include "FormatFakes.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/formats/LocaleCodes.h"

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
      {XP_INDEX, 0x7},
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
