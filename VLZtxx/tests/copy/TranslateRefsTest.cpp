// Copying into another project: the shared records and value maps that directory items, reports
// and formulas hold are replaced by their matches in the target project.
#include <gtest/gtest.h>

#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/MapEntry.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "VLZtxx/RefTranslator.h"
#include "VLZtxx/CMapsTo6.h"
#include "orgdata/groups/CIndex.h"
#include "orgdata/profiles/CProfile.h"
#include "orgdata/reports/CReport.h"
#include "tests/fixtures/FormulaFixture.h"

using namespace projectfakes;

namespace {

// The look of a text or fill record, to compare records of two projects.
XPtr<XProperty> Look(vlx::CDataUnknown& record) {
  const LONG classId = record.GetClassId();
  XPtr<XProperty> look;
  if (classId == vlx::kBckFmtClass) XCreateProp(&look, XP_BOX), look->SetMembers(CBoxStyle::M_BACKGROUND);
  else if (classId == vlx::kFontFmtClass) XCreateProp(&look, XP_TEXT), look->SetMembers(0x41);
  else if (classId == vlx::kTextFmtClass) XCreateProp(&look, XP_TEXT), look->SetMembers(0x3BE);
  else return look;
  XVariant asked;
  asked.SetObject(look.get());
  return record.GetValue(asked) ? look : XPtr<XProperty>();
}

struct Refs : vlx::XAction {
  void VisitRef(vlx::XObj* object) override {
    if (auto* record = dynamic_cast<vlx::CDataUnknown*>(object); record && record->GetClassId() != vlx::kFieldDefClass)
      records.push_back(record);
  }
  std::vector<vlx::CDataUnknown*> records;
};

class TranslateRefsTest : public ::testing::Test {
protected:
  // The records are the target's now and look as the source's did.
  void ExpectMatched(const std::vector<XDataUnknown*>& before, const std::vector<XDataUnknown*>& after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      auto* was = dynamic_cast<vlx::CDataUnknown*>(before[i]);
      auto* now = dynamic_cast<vlx::CDataUnknown*>(after[i]);
      ASSERT_TRUE(was && now) << i;
      EXPECT_EQ(now->GetProject(), static_cast<XProject*>(target.get())) << i;
      XPtr<XProperty> look = Look(*now), old = Look(*was);
      EXPECT_TRUE(look && old && look->IsEqual(*old)) << i;
    }
  }
  static std::vector<XDataUnknown*> RefsOf(vlx::CDataHolded& object) {
    Refs refs;
    object.EnumRefs(&refs);
    return std::vector<XDataUnknown*>(refs.records.begin(), refs.records.end());
  }

  CHost sourceHost, targetHost;
  XPtr<vlx::CProject> source = NewProject(sourceHost), target = NewProject(targetHost);
};

}  // namespace

TEST_F(TranslateRefsTest, DirectoryItemsAndReportsTakeTheTargetsRecords) {
  using vlx::CIndexItem;
  auto field = formulafixture::Field(source.get(), efsGeneral);
  XPtr<XChIndex> index;
  source->GetFirstBuiltInIndex(&index, true);
  XPtr<XChIndexItem> item;
  {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    index->AddItem(&item, field->GetId(), nullptr);
  }
  auto* column = dynamic_cast<CIndexItem*>(item.get());
  ASSERT_TRUE(column);
  const auto texts = [&] {
    std::vector<XDataUnknown*> refs;
    for (auto ref : {CIndexItem::rLabelFont, CIndexItem::rLabelFormat, CIndexItem::rValueFont, CIndexItem::rValueFormat})
      refs.push_back(column->GetRef(ref));
    return refs;
  };
  const std::vector<XDataUnknown*> before = texts();
  XDataUnknown* fill = column->GetRef(CIndexItem::rFill1);
  vlx::CCopyTranslator translator(target.get(), nullptr);
  column->TranslateRefs(translator);
  ExpectMatched(before, texts());
  EXPECT_EQ(column->GetRef(CIndexItem::rFill1), fill);  // fills and shadows are not translated

  XPtr<XChReport> report;
  {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    source->CreateReport(&report);
  }
  auto* held = dynamic_cast<vlx::CReport*>(report.get());
  ASSERT_TRUE(held);
  const std::vector<XDataUnknown*> fonts = RefsOf(*held);
  EXPECT_GE(fonts.size(), 12u);
  held->TranslateRefs(translator);
  ExpectMatched(fonts, RefsOf(*held));
}

TEST_F(TranslateRefsTest, AFormulasValueMapIsRebuiltWithItsEntriesAndDefault) {
  auto region = formulafixture::Field(source.get(), efsGeneral);
  auto mapped = formulafixture::Field(source.get(), efsGeneral, efoComputed);
  formulafixture::SetFunction(source.get(), mapped.get(), ef6Map, ef6RangeSlf, {{0, formulafixture::Of(region.get())}});
  XVariant north, south, one, two, found;
  north.SetString(u"North");
  south.SetString(u"South");
  one.SetString(u"1");
  two.SetString(u"2");
  for (const auto& entry : {vlx::WriteMapEntry(north, one, false), vlx::WriteMapEntry(south, two, true)}) {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    mapped->SetValueById(vlx::CFieldDef::kMapEntryValue, entry.data(), static_cast<LONG>(entry.size()));
  }
  vlx::CCopyTranslator translator(target.get(), nullptr);
  mapped->TranslateRefs(translator);
  CFormula6 after;
  mapped->GetFormula6(after);
  auto* copy = dynamic_cast<CMapsTo6*>(after.valueMap.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Count(), 2);
  EXPECT_TRUE(copy->GetAt(north, found, false) && std::u16string(found.GetText()) == u"1");
  EXPECT_TRUE(copy->IsDefaultKey(south));
}

TEST_F(TranslateRefsTest, ProfileItemsTakeTheTargetsLabelAndValueTexts) {
  using vlx::CProfileItem;
  auto field = formulafixture::Field(source.get(), efsGeneral);
  XPtr<XChProfile> profile;
  XPtr<XChProfileItem> made;
  {
    CAutoUpdate update(static_cast<XProject*>(source.get()));
    source->CreateProfile(&profile);
    profile->CreateProfileItem(&made, field->GetId(), nullptr);
  }
  auto* item = dynamic_cast<CProfileItem*>(made.get());
  ASSERT_TRUE(item);
  const auto texts = [&] {
    std::vector<XDataUnknown*> refs;
    for (auto ref : {CProfileItem::rLabelFont, CProfileItem::rLabelFormat, CProfileItem::rValueFont, CProfileItem::rValueFormat})
      refs.push_back(item->GetRef(ref));
    return refs;
  };
  const std::vector<XDataUnknown*> before = texts();
  XDataUnknown* fill = item->GetRef(CProfileItem::rLabelFill);
  vlx::CCopyTranslator translator(target.get(), nullptr);
  item->TranslateRefs(translator);
  ExpectMatched(before, texts());
  EXPECT_EQ(item->GetRef(CProfileItem::rLabelFill), fill);
}
