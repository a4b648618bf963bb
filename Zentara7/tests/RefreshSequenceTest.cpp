// The order the import's "sequence" column gave a manager's lower boxes and its assistants in the
// source reaches the target's, logged once for the manager; boxes the column did not place, an
// unused column and an order that already agrees change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RefreshFixture.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/XCommand.h"

namespace {

constexpr LONG kSequenceColumn = 0x40;

// The target's Ada heads Ben, then Cy; the source's Ada heads Cy, then Ben.
struct RefreshSequenceTest : refreshfixture::RefreshFixture {
  XPtr<XChPosition> ada = one.Box(nullptr, 1, u"Ada"), ben = one.Box(ada.get(), 2, u"Ben"),
                    cy = one.Box(ada.get(), 3, u"Cy");
  XPtr<XChPosition> ada2 = two.Box(nullptr, 1, u"Ada"), cy2 = two.Box(ada2.get(), 3, u"Cy"),
                    ben2 = two.Box(ada2.get(), 2, u"Ben");

  RefreshSequenceTest() { MakeRefreshable(one.key, {{one.note, two.note}}); }

  void UseColumns(LONG columns) {
    XVariant bits;
    bits.SetTag5(columns);
    one.project->SetParameterValue(1204, 5, bits);
  }
  // The manager's lower boxes, or its assistants, by their keys.
  std::vector<double> Order(XChPosition* manager, bool assistants = false) {
    std::vector<double> keys;
    XPtr<XChPosition> holder(manager);
    if (assistants && !manager->GetAssistantsGroup(&holder)) return keys;
    for (LONG i = 0; i < holder->GetChildCount(nullptr); ++i)
      if (XPtr<XChPosition> box; holder->GetChild(i, &box) >= 0 && box) keys.push_back(KeyOf(box.get(), one.key));
    return keys;
  }
  // The boxes join their manager's assistants, in the given order.
  static void MakeAssistants(XProject* project, XChPosition* manager, std::initializer_list<XChPosition*> boxes) {
    XPtr<XChPosition> holder;
    ASSERT_TRUE(manager->CreateGroup(&holder, true) && holder);
    project->BeginUpdate(0, 0, true);
    for (XChPosition* box : boxes)
      project->ExecuteCommand(XCommand(kAttachCode, static_cast<vlx::XObj*>(holder.get()), static_cast<vlx::XObj*>(box)));
    project->EndUpdate(0, false);
  }
  std::vector<std::string> Refresh() {
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    Refresh::CRefreshLog passLog(FromUtf8((folder / ("pass" + std::to_string(++passes) + ".ztx")).string()));
    refresh.SetLog(&passLog);
    Refresh::CRefreshChart target(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    Refresh::CRefreshChart source(two.project.get(), two.chart.get(), &refresh, two.Scenario().get(), two.key);
    target.BuildPositionKeys();
    one.project->BeginUpdate(0, 0, true);
    target.UpdateSequence(source);
    one.project->EndUpdate(0, false);
    return LogLines(passLog);
  }
  int passes = 0;
};

TEST_F(RefreshSequenceTest, TheManagersBoxesTakeTheSourcesOrderOnce) {
  UseColumns(kSequenceColumn);
  for (XChPosition* box : {cy2.get(), ben2.get()}) SetObjectFlag(box, 0x100, true);
  EXPECT_EQ(Refresh(), std::vector<std::string>{"Sequence of employees was changed for position with id <1.00>."});
  EXPECT_EQ(Order(ada.get()), (std::vector<double>{3, 2}));
  EXPECT_EQ(Refresh(), std::vector<std::string>{});
}

TEST_F(RefreshSequenceTest, AssistantsTakeTheSourcesOrderUnderAnEventOfTheirOwn) {
  UseColumns(kSequenceColumn);
  MakeAssistants(two.project.get(), ada2.get(), {cy2.get(), ben2.get()});
  MakeAssistants(one.project.get(), ada.get(), {ben.get(), cy.get()});
  ASSERT_EQ(Order(ada.get(), true), (std::vector<double>{2, 3}));
  for (XChPosition* box : {cy2.get(), ben2.get()}) SetObjectFlag(box, 0x100, true);
  EXPECT_EQ(Refresh(), std::vector<std::string>{"Sequence of assistants was changed for position with id <1.00>."});
  EXPECT_EQ(Order(ada.get(), true), (std::vector<double>{3, 2}));
}

TEST_F(RefreshSequenceTest, BoxesTheColumnDidNotPlaceOrAnUnusedColumnKeepTheirOrder) {
  const struct {
    LONG columns;
    bool marked;
  } cases[] = {{kSequenceColumn, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    UseColumns(c.columns);
    for (XChPosition* box : {cy2.get(), ben2.get()}) SetObjectFlag(box, 0x100, c.marked);
    EXPECT_EQ(Refresh(), std::vector<std::string>{});
    EXPECT_EQ(Order(ada.get()), (std::vector<double>{2, 3}));
  }
}

}  // namespace
