#include <gtest/gtest.h>

#include "vlx/XAction.h"
#include "vlx/XIterator.h"

namespace {

// Counts its destructions; its destructor takes and drops references to itself.
class Probe : public vlx::CObj {
public:
  explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
  ~Probe() override {
    AddRef();
    XPtr<vlx::XObj> self(this);
    self.Release();
    Release();
    ++*m_destroyed;
  }

private:
  int* m_destroyed;
};

class AutoProbe : public vlx::CAutoObj {};

struct Element : vlx::CObj {};

}  // namespace

TEST(ObjectRoot, ReleaseAtOneDestroysExactlyOnce) {
  int destroyed = 0;
  auto* probe = new Probe(&destroyed);
  EXPECT_EQ(probe->AddRef(), 1);
  EXPECT_EQ(probe->AddRef(), 2);
  EXPECT_EQ(probe->Release(), 1);
  EXPECT_EQ(probe->Release(), 0);
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectRoot, AutoObjectsAreNeverCounted) {
  AutoProbe probe;
  CXObjList list;
  for (vlx::XObj* object : {static_cast<vlx::XObj*>(&probe), static_cast<vlx::XObj*>(&list)}) {
    EXPECT_EQ(object->AddRef(), -1);
    EXPECT_EQ(object->Release(), -1);
  }
}

TEST(ObjectRoot, SmartPointerCounting) {
  int destroyed = 0;
  {
    XPtr<vlx::XObj> held(new Probe(&destroyed));
    held = held.get();  // self-assignment keeps the object alive
    EXPECT_EQ(destroyed, 0);
    XPtr<vlx::XObj> copy = held;
    held.Release();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(copy == copy.get());
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectRoot, CopyRefAndQueries) {
  XPtr<Element> element(new Element);
  EXPECT_TRUE(XObjCopyRef(element.get(), static_cast<vlx::XObj**>(nullptr)));
  EXPECT_EQ(element->AddRef(), 2);  // the call above added nothing
  element->Release();

  vlx::XObj* out = reinterpret_cast<vlx::XObj*>(1);
  EXPECT_FALSE(XNoInterface(&out));
  EXPECT_EQ(out, nullptr);
  XIterator* iterator = nullptr;
  EXPECT_FALSE(XObjQueryIterator(element.get(), &iterator));
  Element* cast = nullptr;
  EXPECT_TRUE(XObjCastAddRef(element.get(), &cast));
  EXPECT_EQ(cast->Release(), 1);
}

TEST(Iterators, ListAndMapIteratorsAtTheirEnds) {
  XPtr<Element> owner(new Element);
  std::list<Element*> empty;
  XPtr<XIterator> it(new vlx::CListIterator<Element>(owner, &empty));
  vlx::XObj* out = owner;
  EXPECT_FALSE(it->Restart());
  EXPECT_FALSE(it->GetNext(&out));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(XIterCount(it), 0);

  Element a, b;
  a.AddRef();
  b.AddRef();
  std::map<LONG, Element*> map{{7, &b}, {3, &a}};
  XPtr<vlx::CMapIterator<Element>> pairs(new vlx::CMapIterator<Element>(owner, &map));
  LONG key = 0;
  ASSERT_TRUE(pairs->GetNextPair(&key, &out));
  EXPECT_EQ(key, 3);
  EXPECT_EQ(out, &a);
  out->Release();
  ASSERT_TRUE(pairs->GetNext(&out));
  EXPECT_EQ(out, &b);
  out->Release();
  EXPECT_FALSE(pairs->GetNextPair(&key, &out));
  EXPECT_EQ(key, -1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(XIterCount(XPtr<XIterator>(pairs.get())), 2);
}

TEST(Iterators, NullEntriesEndStdListButNotObjList) {
  Element a, b;
  a.AddRef();
  b.AddRef();
  CAutoStdListIterator std;
  std.push_back(&a);
  std.push_back(nullptr);
  std.push_back(&b);
  CXObjList list;
  list.AddTail(&a);
  list.AddTail(nullptr);
  list.AddTail(&b);

  const auto walk = [](XIterator& it) {
    int count = 0;
    vlx::XObj* out = nullptr;
    while (it.GetNext(&out)) {
      ++count;
      if (out) out->Release();
    }
    return count;
  };
  EXPECT_EQ(walk(std), 1);
  EXPECT_EQ(walk(list), 3);
  EXPECT_EQ(std.AddRef(), 2);  // its own first reference keeps it alive
  std.Release();

  CFakeIterator* fake = new CFakeIterator(&a);
  XPtr<XIterator> held(fake);
  EXPECT_EQ(walk(*fake), 1);
  EXPECT_EQ(XIterCount(XPtr<XIterator>(new CFakeIterator(nullptr))), 0);
}

TEST(Selectors, Defaults) {
  struct Selector : IXPropSelector, vlx::CAutoObj {} selector;
  EXPECT_FALSE(selector.hasPropId(static_cast<EXProperty>(0)));
  EXPECT_TRUE(selector.preAnalyze(nullptr));
  struct Assigner : IXFieldAssigner {} assigner;
  EXPECT_EQ(assigner.AssignField(42), 42);
}
