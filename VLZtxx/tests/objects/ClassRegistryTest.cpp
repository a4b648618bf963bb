#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <thread>
#include <vector>

#include "DataFakes.h"
#include "objects/core/CDataHolder.h"

namespace {

using vlx::CDataHolder;
using vlx::CDataUnknown;

constexpr LONG kFakeClass = 9001;
constexpr LONG kThrowingClass = 9002;
constexpr LONG kNoStorageClass = 9003;

class CThrowing : public fakes::CData {
public:
  CThrowing(CDataUnknown* owner, LONG key) : CData(owner, key) { throw std::runtime_error("no"); }
};

// As when the private heap gives no storage.
class CNoStorage : public fakes::CData {
public:
  using CData::CData;
  static void* operator new(std::size_t) noexcept { return nullptr; }
};

// Registered while the test program's static objects are initialised, as the engine's own are.
template <class T, LONG ClassId>
class CTestCreator : public CDataHolder::Creator {
public:
  CTestCreator() : Creator(ClassId) {}
  bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override { return CreateObject<T>(owner, key, out); }
};

CTestCreator<fakes::CData, kFakeClass> g_fakeCreator;
CTestCreator<CThrowing, kThrowingClass> g_throwingCreator;
CTestCreator<CNoStorage, kNoStorageClass> g_noStorageCreator;

class ClassRegistryTest : public ::testing::Test {
protected:
  fakes::CFactory factory;
  XPtr<fakes::CData> owner{new fakes::CData(&factory)};
};

TEST_F(ClassRegistryTest, CreatesByClassIdWithOneReferenceAndNoOwnerEntry) {
  XDataUnknown* out = nullptr;
  CDataHolder::CreateByClassId(owner.get(), kFakeClass, 7, &out);
  ASSERT_NE(out, nullptr);
  XPtr<XDataUnknown> created;
  created.Attach(out);
  EXPECT_EQ(created->GetKey(), 7);
  EXPECT_EQ(fakes::RefCount(created.get()), 1);
  auto* data = dynamic_cast<fakes::CData*>(created.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOwner(), owner.get());
  EXPECT_EQ(data->GetFactory(), &factory);
  EXPECT_TRUE(data->IsNotAttached());
  EXPECT_TRUE(owner->children.empty());
}

TEST_F(ClassRegistryTest, UnknownClassIdLeavesTheOutPointerAsItWas) {
  XDataUnknown* const untouched = owner.get();
  for (LONG classId : {-48, -19, 0, 4010}) {
    XDataUnknown* out = untouched;
    CDataHolder::CreateByClassId(owner.get(), classId, 1, &out);
    EXPECT_EQ(out, untouched) << classId;
  }
}

TEST_F(ClassRegistryTest, SecondCreatorForAnIdIsRefusedAndTheFirstStays) {
  EXPECT_TRUE(g_fakeCreator.IsRegistered());
  CTestCreator<CThrowing, kFakeClass> rival;
  EXPECT_FALSE(rival.IsRegistered());
  XPtr<XDataUnknown> created;
  CDataHolder::CreateByClassId(owner.get(), kFakeClass, 1, &created);
  EXPECT_NE(dynamic_cast<fakes::CData*>(created.get()), nullptr);
}

TEST_F(ClassRegistryTest, ThrowingConstructionFreesItsStorageAndPassesTheException) {
  XDataUnknown* out = nullptr;
  EXPECT_THROW(CDataHolder::CreateByClassId(owner.get(), kThrowingClass, 1, &out), std::runtime_error);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ClassRegistryTest, NoStorageMakesNothingThroughEitherEntry) {
  XDataUnknown* out = owner.get();
  CDataHolder::CreateByClassId(owner.get(), kNoStorageClass, 1, &out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CDataHolder::MakeByClassId(owner.get(), kNoStorageClass, 1), nullptr);
}

TEST_F(ClassRegistryTest, MakesTheEngineTypeByClassIdWithOneReference) {
  const XPtr<CDataUnknown> made = CDataHolder::MakeByClassId(owner.get(), kFakeClass, 7);
  ASSERT_NE(dynamic_cast<fakes::CData*>(made.get()), nullptr);
  EXPECT_EQ(made->GetKey(), 7);
  EXPECT_EQ(fakes::RefCount(made.get()), 1);
  EXPECT_EQ(CDataHolder::MakeByClassId(owner.get(), 4010, 1), nullptr);
}

// Creators registered while other threads register and create: each thread creates through the
// creators it has registered while the others keep adding theirs, and of rival creators for the
// same ids exactly one is taken.
TEST_F(ClassRegistryTest, RegisteringAndCreatingFromSeveralThreadsKeepsOneCreatorPerId) {
  class CNumbered final : public CDataHolder::Creator {
  public:
    explicit CNumbered(LONG classId) : Creator(classId) {}
    bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) override {
      return CreateObject<fakes::CData>(owner, key, out);
    }
  };
  constexpr LONG kFirst = 95000, kIds = 200, kThreads = 4, kShared = kFirst + kThreads * kIds;
  static std::deque<CNumbered> creators[kThreads];  // creators live as long as the registry
  std::atomic<int> registered = 0, created = 0, rivals = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (LONG id = kFirst + t * kIds; id < kFirst + (t + 1) * kIds; ++id) {
        registered += creators[t].emplace_back(id).IsRegistered();
        XPtr<XDataUnknown> made;
        CDataHolder::CreateByClassId(owner.get(), id, 1, &made);
        created += made != nullptr;
      }
      for (LONG id = kShared; id < kShared + kIds; ++id) rivals += creators[t].emplace_back(id).IsRegistered();
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(registered, kIds * kThreads);
  EXPECT_EQ(created, kIds * kThreads);
  EXPECT_EQ(rivals, kIds);
}

}  // namespace
