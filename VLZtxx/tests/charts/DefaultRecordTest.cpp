// The default records a project makes when it is attached, and the picture records.
#include <gtest/gtest.h>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "charts/formats/LocaleCodes.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;
namespace loc = vlx::locale;

namespace {

template <class Style>
XPtr<XPropT<Style>> DefaultOf(vlx::CProject* project, LONG classId, LONG members) {
  XPtr<XDataUnknown> record;
  auto style = Prop<Style>(members);
  if (project->GetSubObject(classId, 0, &record)) Fill(record.get(), style.get());
  return style;
}

XPtr<XPropT<CPictureImage>> Picture(EImgStgType kind, const char16_t* text, const std::vector<BYTE>& bytes = {}) {
  auto picture = Prop<CPictureImage>(0x01);
  picture->storage = kind;
  picture->name.SetString(text);
  if (!bytes.empty()) {
    picture->format = 4;
    picture->data.SetBytes(static_cast<DWORD>(bytes.size()), bytes.data());
  }
  return picture;
}

}  // namespace

TEST(DefaultRecordTest, AProjectTakesItsDefaultsFromTheLocale) {
  CLocaleHost metric;
  metric.locale.texts = {{loc::kMeasure, u"0"}, {loc::kThousand, u"."}, {loc::kDecimal, u","}};
  XPtr<vlx::CProject> project = NewProject(metric);
  auto page = DefaultOf<CSubChartStyle>(project, vlx::kPageFmtClass, 0x1FF73);
  EXPECT_EQ(page->paperSize, 9);
  EXPECT_DOUBLE_EQ(page->printableSize.first, 11.692913385826772);
  EXPECT_DOUBLE_EQ(page->printableSize.second, 8.267716535433072);
  auto amount = DefaultOf<CAmountStyle>(project, vlx::kAmountFmtClass, 0x7F);
  EXPECT_EQ(std::u16string(FixedTextView(amount->thousandSep)), u".");
  EXPECT_EQ(std::u16string(FixedTextView(amount->decimalSep)), u",");
  EXPECT_TRUE(project->GetSubObject(vlx::kArrowFmtClass, 0, nullptr));
  EXPECT_TRUE(project->GetSubObject(vlx::kPictureUrlClass, 0, nullptr));

  CLocaleHost us;  // the fixed en-US locale
  XPtr<vlx::CProject> usProject = NewProject(us);
  EXPECT_EQ((DefaultOf<CSubChartStyle>(usProject, vlx::kPageFmtClass, 0x400)->paperSize), 1);
  auto money = DefaultOf<CMoneyStyle>(usProject, vlx::kMoneyFmtClass, 0x1FF);
  EXPECT_EQ(std::u16string(FixedTextView(money->currencySymbol)), u"$");

  // The defaults outlive a purge: the cache keeps them.
  usProject->ClearUndoHistory(true, true);
  EXPECT_TRUE(usProject->GetSubObject(vlx::kMoneyFmtClass, 0, nullptr));
}

TEST(DefaultRecordTest, PictureRecordsCompareTheirWholeSource) {
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  const auto cached = [&](XProperty* property) { return project->GetCached(property, vlx::kPictureUrlClass); };

  // File names keep their case and compare exactly, as addresses do.
  XDataUnknown* file = cached(Picture(STG_FILE, u"/pics/Logo.png").get());
  EXPECT_EQ(file, cached(Picture(STG_FILE, u"/pics/Logo.png").get()));
  EXPECT_NE(file, cached(Picture(STG_FILE, u"/pics/logo.png").get()));
  EXPECT_NE(cached(Picture(STG_URL, u"http://a/X").get()), cached(Picture(STG_URL, u"http://a/x").get()));
  EXPECT_EQ(Written(file).Ids(), (std::vector<LONG>{0x40, 0x53, -1}));

  std::vector<BYTE> one(2000, 7), two(2000, 7);
  two.back() = 8;  // equal first 1024 bytes, different tails
  XDataUnknown* stored = cached(Picture(STG_DATA, u"logo", one).get());
  EXPECT_NE(stored, cached(Picture(STG_DATA, u"logo", two).get()));
  EXPECT_EQ(stored, cached(Picture(STG_DATA, u"logo", one).get()));
  const CRecordingWriter written = Written(stored);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x10, 0x21, 0x33, -1}));
  EXPECT_EQ(written.values[1].length, 2000);

  XPtr<XDataUnknown> back = Replayed(project, vlx::kPictureUrlClass, written);
  auto read = Prop<CPictureImage>(0x01);
  ASSERT_TRUE(Fill(back.get(), read.get()));
  EXPECT_EQ(read->storage, STG_DATA);
  EXPECT_EQ(read->data.GetLength(), 2000u);
  EXPECT_EQ(std::u16string(read->name.GetText()), u"logo");

  // A filled record is never refilled.
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  XVariant value;
  auto other = Picture(STG_FILE, u"/other.png");
  value.SetObject(other.get());
  AsCached(file)->SetValue(value);
  EXPECT_EQ(project->GetResult(), 200);
  EXPECT_TRUE(AsCached(file)->MatchesProp(Picture(STG_FILE, u"/pics/Logo.png").get()));
}
