// The selectors of mail recipients over the sample chart: everyone with a box, the people an
// expression group takes, a chart's boxes and its orphans.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mail/MailFixture.h"
#include "PubKit/MailSelectors.h"

using namespace MailAddress;

namespace {

struct MailSelectorsTest : MailFixture {
  // The names of what the selector collects, sorted.
  static std::vector<std::string> Collected(IMailSelector& selector) {
    std::vector<XPtr<vlx::XObj>> items;
    EXPECT_TRUE(selector.CollectItems(&items));
    std::vector<std::string> names;
    for (const XPtr<vlx::XObj>& item : items) names.push_back(Name(item.get()));
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(MailSelectorsTest, SelectorsCollectTheSamplesPeople) {
  XPtr<XChExpGroup> group = SecondLevel();
  XPtr<XChPerson> newcomer;
  scenario->CreatePerson(&newcomer);

  XPtr<CTypeSelector> all(new CTypeSelector(project.get()));
  XPtr<CGroupSelector> grouped(new CGroupSelector(group.get()));
  XPtr<CChartSelector> boxes(new CChartSelector(chart.get(), false)), orphans(new CChartSelector(chart.get(), true));
  CString title;
  EXPECT_TRUE(all->GetSelectorTitle(&title));
  EXPECT_EQ(title, CString(u"All Records"));
  EXPECT_TRUE(grouped->GetSelectorTitle(&title));
  EXPECT_EQ(title, CString(u"Second level"));
  EXPECT_EQ(std::make_tuple(all->GetSelectorKind(), grouped->GetSelectorKind(), boxes->GetSelectorKind(),
                            orphans->GetSelectorKind()),
            std::make_tuple(0, 1, 2, 3));

  const std::vector<std::string> everyone = Collected(*all);
  EXPECT_EQ(everyone.size(), 32u);  // every box, the internal auditor's second one too
  EXPECT_EQ(std::count(everyone.begin(), everyone.end(), "Ruth Evans"), 2);
  // The split-off sub-chart counts its levels from its own top box: its engineers are on the second.
  EXPECT_EQ(Collected(*grouped),
            (std::vector<std::string>{"Daniel Brooks", "James Wilson", "Lena Fischer", "Marcus Reed", "Olivia Grant",
                                      "Ravi Patel", "Ruth Evans", "Sophie Laurent", "Tom Weber"}));
  EXPECT_EQ(Collected(*boxes).size(), everyone.size());

  // The orphans: the newcomer and the people each box was made with before the sample gave it its
  // named person; no one who has a box.
  std::vector<XPtr<vlx::XObj>> lost;
  ASSERT_TRUE(orphans->CollectItems(&lost));
  vlx::XObj* added = newcomer.get();
  EXPECT_EQ(std::count_if(lost.begin(), lost.end(), [added](const XPtr<vlx::XObj>& person) { return person.get() == added; }), 1);
  for (const XPtr<vlx::XObj>& person : lost) EXPECT_EQ(Name(person.get()), "");
}

TEST_F(MailSelectorsTest, ASelectorWithoutItsKindOfSourceAnswersFalse) {
  XPtr<CMailSelector> selectors[] = {XPtr<CMailSelector>(new CGroupSelector(chart.get())),
                                     XPtr<CMailSelector>(new CChartSelector(project.get(), false)),
                                     XPtr<CMailSelector>(new CChartSelector(nullptr, true)),
                                     XPtr<CMailSelector>(new CTypeSelector(nullptr))};
  for (XPtr<CMailSelector>& selector : selectors) {
    CString title;
    std::vector<XPtr<vlx::XObj>> items;
    EXPECT_FALSE(selector->GetSelectorTitle(&title));
    EXPECT_FALSE(selector->CollectItems(&items));
    EXPECT_TRUE(items.empty());
  }
}
