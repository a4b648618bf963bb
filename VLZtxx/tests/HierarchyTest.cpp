// The hierarchy as the project's current one, its rule items, and owners that keep a live child.
#include <gtest/gtest.h>

#include "BoxFakes.h"
#include "orgdata/tree/CRecord.h"

using namespace boxfakes;

namespace {

class HierarchyTest : public BoxTest {};

}  // namespace

// A second object of a filed id arrives without the factory's collision check (a replayed or
// copied object): the owner refuses it and the live one stays filed and attached.
TEST_F(HierarchyTest, AnOwnerRefusesASecondChildOfAFiledId) {
  const LONG unit = Unit();
  XPtr<XChRecord> first;
  ASSERT_TRUE(hierarchy->GetRecord(unit, &first));
  XPtr<vlx::CRecord> second(new vlx::CRecord(hierarchy.get(), unit));
  project->NotifyCreated(static_cast<XDataUnknown*>(second.get()));
  EXPECT_TRUE(second->IsNotAttached());
  XPtr<XChRecord> found;
  ASSERT_TRUE(hierarchy->GetRecord(unit, &found));
  EXPECT_EQ(found.get(), first.get());
  EXPECT_FALSE(dynamic_cast<vlx::CRecord*>(first.get())->IsNotAttached());

  // The same child filed again is no second entry.
  auto* record = dynamic_cast<vlx::CRecord*>(first.get());
  EXPECT_TRUE(hierarchy->AcceptChild(record));
  XPtr<XIterator> records;
  hierarchy->EnumRecords(&records);
  EXPECT_EQ(records->GetSize(), 1);
}
