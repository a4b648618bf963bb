// The access filter: creation, the read/save gate and on-demand loading.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "system/AccessFilter.h"
#include "vlx/XDataFactory.h"
#include "vlx/XDataReader.h"

namespace {

// Only its address is used: the filter hands it on to the reader and writer.
XDataFactory* const kFactory = reinterpret_cast<XDataFactory*>(uintptr_t{0x1000});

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

class FakeReader : public XDataReader {
public:
  int Begin(XAccessFilter* f) override {
    filter = f;
    return beginAnswer;
  }
  int Read(XDataFactory* factory) override {
    readFactory = factory;
    return during ? during() : 5;
  }
  int beginAnswer = 0;
  XAccessFilter* filter = nullptr;
  XDataFactory* readFactory = nullptr;
  std::function<int()> during;
};

class FakeWriter : public XDataWriter {
public:
  int Begin(XAccessFilter*) override { return beginAnswer; }
  int Write(XDataFactory* factory) override {
    writeFactory = factory;
    return during ? during() : 1;
  }
  int beginAnswer = 0;
  XDataFactory* writeFactory = nullptr;
  std::function<int()> during;
};

class AccessFilterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(XCreateAccessFilter(&filter, kFactory), 0); }
  XPtr<XAccessFilter> filter;
};

TEST(AccessFilterCreate, NullArgumentsCreateNothing) {
  XAccessFilter* out = reinterpret_cast<XAccessFilter*>(uintptr_t{8});
  EXPECT_EQ(XCreateAccessFilter(&out, nullptr), -2);
  EXPECT_EQ(out, reinterpret_cast<XAccessFilter*>(uintptr_t{8}));
  EXPECT_EQ(XCreateAccessFilter(nullptr, kFactory), -2);
}

TEST_F(AccessFilterTest, CreatedWithOneReference) {
  filter->AddRef();
  EXPECT_EQ(filter->Release(), 1);
}

TEST_F(AccessFilterTest, ReadAndSavePassTheFilterAndFactoryAndAnswerTheLastCall) {
  FakeReader reader;
  EXPECT_EQ(filter->ReadChart(&reader), 5);
  EXPECT_EQ(reader.filter, filter.get());
  EXPECT_EQ(reader.readFactory, kFactory);

  FakeReader refusing;
  refusing.beginAnswer = 106;
  EXPECT_EQ(filter->ReadChart(&refusing), 106);
  EXPECT_EQ(refusing.readFactory, nullptr);

  FakeWriter writer;
  EXPECT_EQ(filter->SaveChart(&writer), 1);
  EXPECT_EQ(writer.writeFactory, kFactory);
  FakeWriter stopped;
  stopped.beginAnswer = 3;
  EXPECT_EQ(filter->SaveChart(&stopped), 3);
  EXPECT_EQ(stopped.writeFactory, nullptr);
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
  EXPECT_EQ(writer.writeFactory, nullptr);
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
  std::vector<std::string> log;
  XAccessFilter* filter = nullptr;
  ASSERT_EQ(XCreateAccessFilter(&filter, kFactory), 0);
  filter->xxDataSet(XPtr<XDataSet>(new FakeDataSet(&log)));
  EXPECT_TRUE(log.empty());
  filter->Release();
  EXPECT_EQ(log, std::vector<std::string>{"destroyed"});
}

}  // namespace
