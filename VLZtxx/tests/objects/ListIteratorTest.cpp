// The ready-made list iterator keeps what it lists alive.
#include <gtest/gtest.h>

#include "vlx/XIterator.h"

namespace {

struct Item : vlx::CObj {
  explicit Item(bool* gone) : m_gone(gone) {}
  ~Item() override { *m_gone = true; }
  bool* m_gone;
};

}  // namespace

TEST(ListIterator, EntriesHoldReferencesUntilTheIteratorGoes) {
  bool gone = false;
  XPtr<CStdListIterator> list(new CStdListIterator);
  {
    XPtr<Item> item(new Item(&gone));
    list->push_back(item.get());
  }
  EXPECT_FALSE(gone);  // only the iterator holds it now
  vlx::XObj* out = nullptr;
  ASSERT_TRUE(list->Restart());
  ASSERT_TRUE(list->GetNext(&out));
  out->Release();
  EXPECT_FALSE(list->GetNext(&out));
  ASSERT_TRUE(list->Restart());  // restarting after the end hands the elements out again
  ASSERT_TRUE(list->GetNext(&out));
  out->Release();
  list.Release();
  EXPECT_TRUE(gone);
}

TEST(ListIterator, NullEndsEarlyButCountsAndAutoFormSurvivesItsReferences) {
  bool gone = false;
  XPtr<Item> a(new Item(&gone)), b(new Item(&gone));
  CAutoStdListIterator list;
  list.push_back(a.get());
  list.push_back(nullptr);
  list.push_back(b.get());
  EXPECT_EQ(list.GetSize(), 3);
  {
    XPtr<XIterator> handed(static_cast<XIterator*>(&list));
  }
  list.Restart();
  vlx::XObj* out = nullptr;
  ASSERT_TRUE(list.GetNext(&out));
  out->Release();
  EXPECT_FALSE(list.GetNext(&out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(list.GetNext(&out));  // the element after the null is never handed out
}
