// The access filter: creation, the read/save gate and on-demand loading.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelFakes.h"
#include "VLZtsm/CAccessFilter.h"
#include "vlx/XDataFactory.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"

namespace {

// Answers only GetProject, counting the calls: reads and saves work on the factory's project.
class FakeFactory : public NullDataFactory {
public:
  XProject* GetProject() override {
    ++projectAsked;
    return nullptr;
  }
  int projectAsked = 0;
  LONG NextKey(LONG) override { return -1; }
};

class FakeData : public XDataUnknown, public vlx::CAutoObj {
public:
  explicit FakeData(DWORD onDemand) : onDemand(onDemand) {}
  DWORD GetOnDemand() override { return onDemand & 0xFF0000; }
  void SetOnDemand(DWORD mask) override { onDemand = mask & 0xFF0000; }
  LONG GetClassId() override { return -8; }
  LONG GetKey() override { return 1; }
  void DoEnum(vlx::XAction*) override {}
  DWORD onDemand;
};

class FakeDataSet : public XDataSet, public vlx::CObj {
public:
  explicit FakeDataSet(std::vector<std::string>* log) : log(log) {}
  ~FakeDataSet() override { log->push_back("destroyed"); }
  void LoadValues(XDataUnknown*) override { log->push_back("values"); }
  void LoadChildren(XDataUnknown*) override { log->push_back("children"); }
  std::vector<std::string>* log;
};

class FakeReader : public XDataReader, public vlx::CAutoObj {
public:
  int Begin(XAccessFilter* f) override {
    filter = f;
    return beginAnswer;
  }
  int Read(vlx::XObj*) override {
    ++reads;
    return during ? during() : 5;
  }
  int beginAnswer = 0;
  XAccessFilter* filter = nullptr;
  int reads = 0;
  std::function<int()> during;
};

class FakeWriter : public XDataWriter, public vlx::CAutoObj {
public:
  bool GetErrors(XProject*, XIterator**) override { return false; }
  int Begin(XAccessFilter*) override { return beginAnswer; }
  int Write(XProject*) override {
    ++writes;
    return during ? during() : 1;
  }
  DWORD GetResult() override { return 0x700F2; }
  int beginAnswer = 0;
  int writes = 0;
  std::function<int()> during;
};

class AccessFilterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(XCreateAccessFilter(&filter, &factory), 0); }
  FakeFactory factory;
  XPtr<XAccessFilter> filter;
};

TEST(AccessFilterCreate, NullArgumentsCreateNothing) {
  FakeFactory factory;
  XAccessFilter* out = reinterpret_cast<XAccessFilter*>(uintptr_t{8});
  EXPECT_EQ(XCreateAccessFilter(&out, nullptr), -2);
  EXPECT_EQ(out, reinterpret_cast<XAccessFilter*>(uintptr_t{8}));
  EXPECT_EQ(XCreateAccessFilter(nullptr, &factory), -2);
}

TEST_F(AccessFilterTest, CreatedWithOneReference) {
  filter->AddRef();
  EXPECT_EQ(filter->Release(), 1);
}

TEST_F(AccessFilterTest, ReadAndSavePassTheFilterAndFactoryAndAnswerTheLastCall) {
  FakeReader reader;
  EXPECT_EQ(filter->ReadChart(&reader), 5);
  EXPECT_EQ(reader.filter, filter.get());
  EXPECT_EQ(reader.reads, 1);
  EXPECT_EQ(factory.projectAsked, 1);

  FakeReader refusing;
  refusing.beginAnswer = 106;
  EXPECT_EQ(filter->ReadChart(&refusing), 106);
  EXPECT_EQ(refusing.reads, 0);

  FakeWriter writer;
  EXPECT_EQ(filter->SaveChart(&writer), 1);
  EXPECT_EQ(writer.writes, 1);
  EXPECT_EQ(factory.projectAsked, 2);
  FakeWriter stopped;
  stopped.beginAnswer = 3;
  EXPECT_EQ(filter->SaveChart(&stopped), 3);
  EXPECT_EQ(stopped.writes, 0);
}

TEST_F(AccessFilterTest, SaveInsideReadIsRefusedAndReadingGoesOn) {
  FakeWriter writer;
  FakeReader nested;
  FakeReader reader;
  int saveAnswer = 0, secondSave = 0, nestedRead = 0;
  reader.during = [&] {
    saveAnswer = filter->SaveChart(&writer);
    nestedRead = filter->ReadChart(&nested);  // still reading: runs normally
    secondSave = filter->SaveChart(&writer);
    return 0;
  };
  EXPECT_EQ(filter->ReadChart(&reader), 0);
  EXPECT_EQ(saveAnswer, XACCESS_REFUSED);
  EXPECT_EQ(secondSave, XACCESS_REFUSED);
  EXPECT_EQ(nestedRead, 5);
  EXPECT_EQ(writer.writes, 0);
  // Back to idle: a save now runs.
  EXPECT_EQ(filter->SaveChart(&writer), 1);
}

TEST_F(AccessFilterTest, ReadInsideSaveIsRefused) {
  FakeReader reader;
  FakeWriter writer;
  int readAnswer = 0;
  writer.during = [&] {
    readAnswer = filter->ReadChart(&reader);
    return 1;
  };
  EXPECT_EQ(filter->SaveChart(&writer), 1);
  EXPECT_EQ(readAnswer, XACCESS_REFUSED);
  EXPECT_EQ(reader.filter, nullptr);
  EXPECT_EQ(filter->ReadChart(&reader), 5);
}

TEST_F(AccessFilterTest, GetAccessClearsTheMaskAndLoadsValuesBeforeChildren) {
  struct Case {
    DWORD mask;
    DWORD left;
    std::vector<std::string> loads;
  };
  const Case cases[] = {
      {0x30000, 0x40000, {"values", "children"}},
      {0x10000, 0x60000, {"values"}},
      {0x20000, 0x50000, {"children"}},
      {0, 0x70000, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    filter->xxDataSet(XPtr<XDataSet>(new FakeDataSet(&log)));
    FakeData object(0x70000);
    filter->GetAccess(&object, c.mask);
    EXPECT_EQ(object.onDemand, c.left) << c.mask;
    EXPECT_EQ(log, c.loads) << c.mask;
    filter->xxDataSet(nullptr);
    EXPECT_EQ(log.back(), "destroyed");
  }
}

TEST_F(AccessFilterTest, WithoutDataSetGetAccessOnlyClearsTheBits) {
  FakeData object(0x30000);
  filter->GetAccess(&object, 0x30000);
  EXPECT_EQ(object.onDemand, 0u);
}

TEST(AccessFilterLifetime, ReleasesItsDataSetWhenDestroyed) {
  FakeFactory factory;
  std::vector<std::string> log;
  XAccessFilter* filter = nullptr;
  ASSERT_EQ(XCreateAccessFilter(&filter, &factory), 0);
  filter->xxDataSet(XPtr<XDataSet>(new FakeDataSet(&log)));
  EXPECT_TRUE(log.empty());
  filter->Release();
  EXPECT_EQ(log, std::vector<std::string>{"destroyed"});
}

}  // namespace
