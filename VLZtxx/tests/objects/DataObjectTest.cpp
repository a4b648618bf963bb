#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "DataFakes.h"
#include "objects/core/CDataTNamed.h"
#include "objects/core/CKeepAliveMap.h"
#include "objects/core/DataHeap.h"
#include "objects/core/DataWalk.h"

namespace {

using fakes::CData;
using fakes::RefCount;
using vlx::CDataUnknown;

// Writes every visitor call as one line.
class CRecorder : public vlx::XAction {
public:
  void VisitRef(vlx::XObj* object) override { log.push_back("ref " + key(object)); }
  void VisitValue(LONG id, const void* data, LONG length) override {
    std::string line = "value " + std::to_string(id);
    if (id == CData::kNameValue) line += " " + fakes::CFactory::text(data, length);
    if (id == CData::kKeyValue) line += " " + std::to_string(*static_cast<const LONG*>(data));
    log.push_back(line);
  }
  void VisitChild(vlx::XObj* object) override { log.push_back("child " + key(object)); }

  static std::string key(vlx::XObj* object) { return std::to_string(object->QueryData()->GetKey()); }

  std::vector<std::string> log;
};

// A project object with a factory, and children made as the registry makes them: one reference,
// held by the test until the owner takes its own.
class DataObjectTest : public ::testing::Test {
protected:
  DataObjectTest() {
    factory.projectObject = top.get();
    factory.filter = &filter;
  }

  XPtr<CData> child(CDataUnknown* owner, LONG key) {
    XPtr<CData> made(new CData(owner, key));
    made->destroyed = &destroyed;
    return made;
  }

  fakes::CFactory factory;
  fakes::CAccessFilter filter;
  XPtr<CData> top{new CData(&factory)};
  int destroyed = 0;
};

TEST_F(DataObjectTest, LastReleaseRunsTheHookOnceAndDestroysOnce) {
  int hooks = 0;
  CData* object = new CData(top.get(), 1);
  object->destroyed = &destroyed;
  object->hooks = &hooks;
  EXPECT_EQ(object->AddRef(), 1);
  EXPECT_EQ(object->AddRef(), 2);
  EXPECT_EQ(object->Release(), 1);
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(object->Release(), 0);  // the hook's own AddRef and Release do not bring it down again
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DataObjectTest, HookIsSkippedWhenTheObjectIsAlreadyMarkedReleased) {
  int hooks = 0;
  XPtr<CData> object = child(top.get(), 1);
  object->hooks = &hooks;
  object->OnLastRelease();
  object.Release();
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DataObjectTest, CountsStayExactUnderConcurrentReferences) {
  XPtr<CData> object = child(top.get(), 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        object->AddRef();
        object->Release();
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(RefCount(object.get()), 1);
  object.Release();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DataObjectTest, GuardsRaiseTheCountWithoutDestroyingAndNotifyNothing) {
  CData* object = new CData(top.get(), 1);
  object->destroyed = &destroyed;
  {
    DataUseGuard use(object);
    EXPECT_EQ(RefCount(object), 1);
  }
  EXPECT_EQ(destroyed, 0);  // back to 0, yet never destroyed by the guard
  {
    DataChangeGuard change(object);
    factory.log.push_back("inside");
  }
  EXPECT_EQ(factory.log, (std::vector<std::string>{"inside"}));
  XPtr<CData> owned(object);
  owned.Release();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DataObjectTest, AttachEntersTheOwnerAndRegistersKeys) {
  XPtr<CData> keyed = child(top.get(), 5);
  keyed->key64 = 0x0000000700000005;
  XPtr<CData> plain = child(top.get(), 6);
  EXPECT_TRUE(keyed->IsDeleted());
  EXPECT_TRUE(keyed->IsNotAttached());

  EXPECT_TRUE(keyed->Attach());
  EXPECT_TRUE(plain->Attach());
  EXPECT_FALSE(keyed->IsDeleted());
  EXPECT_FALSE(keyed->IsNotAttached());
  EXPECT_EQ(RefCount(keyed.get()), 2);  // the owner's collection holds it
  // An object without a 64-bit key stays out of the key index.
  EXPECT_EQ(factory.log, (std::vector<std::string>{"key -39 5", "index 5", "key -39 6"}));
}

TEST_F(DataObjectTest, RefusedAttachLeavesTheObjectDeleted) {
  top->accepts = false;
  XPtr<CData> object = child(top.get(), 5);
  EXPECT_FALSE(object->Attach());
  EXPECT_TRUE(object->IsDeleted());
  EXPECT_TRUE(object->IsNotAttached());
  EXPECT_TRUE(factory.log.empty());
  EXPECT_EQ(RefCount(object.get()), 1);
}

TEST_F(DataObjectTest, DetachTellsTheOwnerAndDropsTheKeyOnce) {
  XPtr<CData> object = child(top.get(), 5);
  object->key64 = 5;
  ASSERT_TRUE(object->Attach());
  factory.log.clear();
  object->Detach();
  EXPECT_TRUE(object->IsDeleted());
  EXPECT_TRUE(top->children.empty());
  EXPECT_EQ(RefCount(object.get()), 1);
  object->Detach();  // parked now: nothing more to drop
  EXPECT_EQ(factory.log, (std::vector<std::string>{"unindex 5"}));
}

// A deleted object that something still holds keeps the chain above it alive until it is
// attached again or destroyed.
TEST_F(DataObjectTest, DetachedObjectKeepsItsAncestorsAlive) {
  int midDestroyed = 0;
  XPtr<CData> mid = child(top.get(), 1);
  mid->destroyed = &midDestroyed;
  ASSERT_TRUE(mid->Attach());
  XPtr<CData> leaf = child(mid.get(), 2);
  ASSERT_TRUE(leaf->Attach());
  CData* midRaw = mid.get();
  mid.Release();

  leaf->Detach();   // mid parks in the keep-alive map under leaf
  midRaw->Detach(); // top lets mid go
  EXPECT_TRUE(top->children.empty());
  EXPECT_EQ(midDestroyed, 0);
  EXPECT_EQ(RefCount(midRaw), 1);

  leaf.Release();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(midDestroyed, 1);
}

TEST_F(DataObjectTest, AttachingAgainReleasesTheParkedAncestors) {
  XPtr<CData> mid = child(top.get(), 1);
  ASSERT_TRUE(mid->Attach());
  XPtr<CData> leaf = child(mid.get(), 2);
  ASSERT_TRUE(leaf->Attach());
  leaf->Detach();
  EXPECT_EQ(RefCount(mid.get()), 3);  // test, top, keep-alive entry

  ASSERT_TRUE(leaf->Attach());
  EXPECT_EQ(RefCount(mid.get()), 2);
  EXPECT_EQ(mid->children.size(), 1u);
}

// The owner that only the keep-alive entry holds must outlive its own acceptance of the child.
TEST_F(DataObjectTest, AttachToAnOwnerHeldOnlyByTheKeepAliveEntry) {
  XPtr<CData> mid = child(top.get(), 1);
  ASSERT_TRUE(mid->Attach());
  XPtr<CData> leaf = child(mid.get(), 2);
  ASSERT_TRUE(leaf->Attach());
  leaf->Detach();
  CData* midRaw = mid.get();
  mid.Release();
  midRaw->Detach();
  ASSERT_EQ(RefCount(midRaw), 1);

  EXPECT_TRUE(leaf->Attach());
  EXPECT_EQ(destroyed, 1);  // mid went with its last reference, after accepting leaf
  EXPECT_EQ(RefCount(leaf.get()), 1);
}

// Parts parked together below a deep chain hold its upper owners once between them, and keep the
// whole chain alive after the owners have let go.
TEST_F(DataObjectTest, PartsParkedTogetherShareTheUpperChainAndKeepItAlive) {
  constexpr int kOwners = 40;
  std::vector<XPtr<CData>> owners{child(top.get(), 1)};
  ASSERT_TRUE(owners.back()->Attach());
  while (owners.size() < kOwners) {
    owners.push_back(child(owners.back().get(), static_cast<LONG>(owners.size()) + 1));
    ASSERT_TRUE(owners.back()->Attach());
  }
  // Two parts below the lowest owner, one below the tenth.
  std::vector<XPtr<CData>> parts;
  for (const auto& [owner, key] : {std::pair{kOwners - 1, 100}, std::pair{kOwners - 1, 101}, std::pair{9, 102}}) {
    parts.push_back(child(owners[owner].get(), key));
    ASSERT_TRUE(parts.back()->Attach());
  }
  {
    const vlx::CKeepAliveMap::CSharedChains shared;
    for (const XPtr<CData>& part : parts) part->Detach();
  }
  EXPECT_EQ(RefCount(owners[0].get()), 4) << "test, top, the upper chain of both deep parts, the third part";
  EXPECT_EQ(RefCount(owners[kOwners - 1].get()), 4) << "test, its owner, each deep part's own near owners";

  for (auto it = owners.rbegin(); it != owners.rend(); ++it) (*it)->children.clear();
  top->children.clear();
  owners.clear();
  EXPECT_EQ(destroyed, 0) << "the parked parts keep their owners";
  parts[0].Release();
  EXPECT_EQ(destroyed, 1);
  parts[1].Release();
  EXPECT_EQ(destroyed, 2 + kOwners - 10) << "the owners below the tenth go with the last part below them";
  parts[2].Release();
  EXPECT_EQ(destroyed, 3 + kOwners);
}

// A part parked at the foot of a chain of any depth lets it go without a recursion as deep.
TEST_F(DataObjectTest, ASharedChainOfAnyDepthIsLetGoLinkByLink) {
  constexpr LONG kDepth = 100000;
  std::vector<XPtr<CData>> chain{child(top.get(), 1)};
  ASSERT_TRUE(chain.back()->Attach());
  for (LONG key = 2; key <= kDepth; ++key) {
    chain.push_back(child(chain.back().get(), key));
    ASSERT_TRUE(chain.back()->Attach());
  }
  {
    const vlx::CKeepAliveMap::CSharedChains shared;
    chain.back()->Detach();
  }
  XPtr<CData> part = chain.back();
  chain.pop_back();
  // The owners let their children go from below, so that only the parked chain holds them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->children.clear();
  top->children.clear();
  chain.clear();
  EXPECT_EQ(destroyed, 0);
  part.Release();
  EXPECT_EQ(destroyed, kDepth);
}

TEST_F(DataObjectTest, EnumeratesRefsValuesEndAndChildren) {
  XPtr<CData> shared = child(top.get(), 40);
  XPtr<CData> object = child(top.get(), 7);
  object->refs.emplace_back(shared.get());
  object->SetValueById(CData::kNameValue, u"Anna", 0);
  object->key64 = (static_cast<LONGLONG>(CData::kProjectKeyHigh) << 32) | 12;
  for (LONG key : {8, 9}) ASSERT_TRUE(child(object.get(), key)->Attach());

  CRecorder recorder;
  object->DoEnum(&recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"ref 40", "value 3 Anna", "value 10 12", "value -1", "child 8",
                                                    "child 9"}));

  CRecorder unnamed;
  child(top.get(), 1)->DoEnum(&unnamed);
  EXPECT_EQ(unnamed.log, (std::vector<std::string>{"value -1"}));
}

TEST_F(DataObjectTest, ForAllDataVisitsEachObjectBeforeItsChildren) {
  struct Keys : vlx::XDataAction {
    void Apply(XDataUnknown* object) override { keys.push_back(object->GetKey()); }
    std::vector<LONG> keys;
  } action;
  XPtr<CData> a = child(top.get(), 1);
  ASSERT_TRUE(a->Attach());
  XPtr<CData> b = child(a.get(), 2);
  ASSERT_TRUE(b->Attach());
  ASSERT_TRUE(child(b.get(), 3)->Attach());
  ASSERT_TRUE(child(a.get(), 4)->Attach());

  top->forAllData(&action);
  EXPECT_EQ(action.keys, (std::vector<LONG>{0, 1, 2, 3, 4}));

  // A branch of any depth, walked in the same order.
  constexpr LONG kDepth = 100000;
  std::vector<XPtr<CData>> chain{b};
  for (LONG key = 10; key < 10 + kDepth; ++key) {
    chain.push_back(child(chain.back().get(), key));
    ASSERT_TRUE(chain.back()->Attach());
  }
  action.keys.clear();
  top->forAllData(&action);
  ASSERT_EQ(action.keys.size(), 5u + kDepth);
  EXPECT_EQ(action.keys[3], 3);
  EXPECT_EQ(action.keys[4], 10);
  EXPECT_EQ(action.keys[3 + kDepth], 10 + kDepth - 1);
  EXPECT_EQ(action.keys.back(), 4);
  // An object kept out is skipped with everything below it.
  action.keys.clear();
  vlx::ForAllDataWhere(top.get(), &action, [](XDataUnknown* object) { return object->GetKey() != 2; });
  EXPECT_EQ(action.keys, (std::vector<LONG>{0, 1, 4}));
  // The fake owners release their children in a recursion of their own: the chain goes from below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->children.clear();
}

TEST_F(DataObjectTest, RenamingNotifiesOnlyRealChanges) {
  XPtr<CData> object = child(top.get(), 1);
  EXPECT_EQ(object->SetValueById(CData::kNameValue, u"Anna", 0), CData::kNameChanged);
  EXPECT_EQ(object->SetValueById(CData::kNameValue, u"Anna", 0), 0);
  EXPECT_EQ(object->SetValueById(CData::kNameValue, u"Bertha", 4), CData::kNameChanged);  // a length cuts
  EXPECT_EQ(ToUtf8(object->GetName().str()), "Bert");
  factory.suspended = true;
  EXPECT_EQ(object->SetValueById(CData::kNameValue, u"Carl", -1), CData::kNameChanged);
  factory.suspended = false;

  XVariant number;
  number.SetDouble(1.5);
  object->SetValue(number);  // anything but a text clears the name
  EXPECT_FALSE(object->HasName());
  EXPECT_EQ(factory.log, (std::vector<std::string>{"value 3 ->Anna", "value 3 Anna->Bert", "value 3 Carl->"}));

  XVariant text;
  text.SetString(u"Dora");
  object->SetValue(text);
  XVariant read;
  EXPECT_TRUE(object->GetValue(&read));
  EXPECT_EQ(ToUtf8(read.GetText()), "Dora");
}

TEST_F(DataObjectTest, KeyValueIsAcceptedOnlyWhileTheFactoryIsSuspended) {
  XPtr<CData> object = child(top.get(), 1);
  const LONG value = 77;
  object->SetValueById(CData::kKeyValue, &value, 0);
  EXPECT_EQ(object->acceptedKey, 0);
  factory.suspended = true;
  object->SetValueById(CData::kKeyValue, &value, 0);
  EXPECT_EQ(object->acceptedKey, 77);
}

TEST_F(DataObjectTest, OnDemandPartsAreLoadedBeforeTheyAreRead) {
  XPtr<CData> object = child(top.get(), 1);
  ASSERT_TRUE(child(object.get(), 2)->Attach());
  object->SetOnDemand(CDataUnknown::kOnDemandValues | CDataUnknown::kOnDemandChildren | 0xFF);
  EXPECT_EQ(object->GetOnDemand(), CDataUnknown::kOnDemandValues | CDataUnknown::kOnDemandChildren);

  XVariant value;
  object->GetValue(&value);
  EXPECT_TRUE(object->GetSubObject(-39, 2, nullptr));  // loads and answers without an out-pointer
  EXPECT_FALSE(object->GetSubObject(-39, 3, nullptr));
  XPtr<XIterator> none;
  EXPECT_TRUE(object->GetSubObjects(-39, &none));
  EXPECT_EQ(XIterCount(none), 0);
  EXPECT_EQ(filter.requests, (std::vector<DWORD>{CDataUnknown::kOnDemandValues, CDataUnknown::kOnDemandChildren}));
  EXPECT_EQ(object->GetOnDemand(), 0u);

  factory.filter = nullptr;
  object->SetOnDemand(CDataUnknown::kOnDemandValues);
  object->GetValue(&value);  // without a filter nothing is called
  EXPECT_EQ(object->GetOnDemand(), CDataUnknown::kOnDemandValues);
}

TEST_F(DataObjectTest, MarksAreBitsEightToFifteenOnly) {
  XPtr<CData> object = child(top.get(), 1);
  EXPECT_EQ(object->SetMarks(0x10300, true), 0x300u);
  EXPECT_EQ(object->GetMarks(), 0x300u);
  EXPECT_EQ(object->GetOnDemand(), 0u);
  EXPECT_EQ(object->SetMarks(0x100, false), 0u);
  EXPECT_EQ(object->GetMarks(), 0x200u);
}

TEST_F(DataObjectTest, ChangeKeyMovesTheObjectInTheKeyIndex) {
  XPtr<CData> object = child(top.get(), 1);
  object->key64 = 3;
  object->ChangeKey(4, &object->key64);
  EXPECT_EQ(object->GetKey64(), 4);
  object->ChangeKey(CDataUnknown::kNoKey64, &object->key64);
  EXPECT_EQ(factory.log, (std::vector<std::string>{"unindex 1", "index 1", "unindex 1"}));
}

TEST_F(DataObjectTest, FindInOwnerAnswersTheSharedRecordsKey) {
  XPtr<CData> record = child(top.get(), 31);
  factory.cached = record.get();
  factory.cachedClass = -27;
  XPtr<CData> object = child(top.get(), 1);
  XPtr<XDataUnknown> found;
  EXPECT_EQ(object->FindInOwner(nullptr, -27, &found), 31);
  EXPECT_EQ(found.get(), static_cast<XDataUnknown*>(record.get()));
  EXPECT_EQ(object->FindInOwner(nullptr, -28, nullptr), -1);
}

TEST(DataHeap, SizeZeroGivesNoBlock) {
  EXPECT_EQ(DataHeapAlloc(0), nullptr);
  void* block = DataHeapAlloc(16);
  EXPECT_NE(block, nullptr);
  DataHeapFree(block);
  DataHeapFree(nullptr);
}

}  // namespace
