// The stand-alone host services: counted start-up, the configured locale service and the backing
// defaults.
#include <gtest/gtest.h>

#include <string>

#include "NullHost.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "platform/OleDate.h"

namespace {

double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  COleDateParts parts;
  parts.year = year, parts.month = month, parts.day = day;
  parts.hour = hour, parts.minute = minute, parts.second = second;
  return PartsToOleDate(parts);
}

class ZTIFHolderFakeTest : public ::testing::Test {
protected:
  CNullHost host;
  CFixedLocaleInfo american;
  CZTIFHolderFake holder{host, american, american};
};

TEST_F(ZTIFHolderFakeTest, StartsAreCountedAndAnExitWithoutItsStartChangesNothing) {
  CZTIFHolderFake second(host);
  EXPECT_TRUE(holder.initInstance(nullptr, false));
  EXPECT_TRUE(second.initInstance(nullptr, true));
  second.exitInstance();
  // The services stay up for the first holder: rich text still builds.
  CTextStyle style;
  holder.GetRichText()->SetTextW(u"still here", style);
  std::u16string text;
  holder.GetRichText()->GetTextAndRelease(text);
  EXPECT_EQ(text, u"still here");
  holder.exitInstance();
  holder.exitInstance();  // unbalanced: ignored
  EXPECT_TRUE(holder.initInstance(nullptr, false));
  holder.exitInstance();
}

TEST_F(ZTIFHolderFakeTest, AnswersWithTheLocaleItIsConfiguredWith) {
  CIcuLocaleInfo german("de-DE");
  CZTIFHolderFake local(host, german, american);
  double date = -7;
  EXPECT_TRUE(holder.ParseDate(u"1.2.2003", date));  // month first in en-US
  EXPECT_EQ(date, Date(2003, 1, 2));
  EXPECT_TRUE(local.ParseDate(u"1.2.2003", date));  // day first in de-DE
  EXPECT_EQ(date, Date(2003, 2, 1));
  std::u16string text;
  local.FormatMoney(text, 12345000, nullptr);
  EXPECT_EQ(text, u"1.234,50 \u20AC");
}

TEST_F(ZTIFHolderFakeTest, TheBackingListsTheHostsEntriesForAStrippedSave) {
  const std::pair<int, int>* pairs = nullptr;
  ASSERT_EQ(holder.GetKeyPairs(1, &pairs), 39);
  EXPECT_EQ(pairs[0], std::make_pair(1204, 0));
  EXPECT_EQ(pairs[11], std::make_pair(1204, 11));
  EXPECT_EQ(pairs[12], std::make_pair(1156, -1));
  EXPECT_EQ(pairs[38], std::make_pair(1213, -1));
  EXPECT_EQ(holder.GetKeyPairs(2, &pairs), 0);
  EXPECT_EQ(pairs, nullptr);
  CString path(u"x");
  EXPECT_FALSE(holder.GetTemplatesPath(static_cast<ETemplateType>(1), path, true));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(holder.GetURLLinkColor(), 0x00FF0000u);
  EXPECT_EQ(holder.GetURLLinkVisitedColor(), 0x00800080u);
}

}  // namespace
