// The save visitor tells the storage of each object as a walk into every child at the moment it
// is named would: also when an object goes on with values or references after its children, with
// or without a marking pass, for a branch deeper than any stack of calls, and for the children an
// object keeps without objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copy/CMarker.h"
#include "objects/core/CNumberRun.h"
#include "objects/core/XWriteOnlyPass.h"
#include "tests/objects/DataFakes.h"

namespace {

using fakes::CData;

class CLoggingStorage final : public vlx::XStorage {
public:
  bool BeginObject(LONG, LONG id, bool output) override {
    log.push_back((output ? "begin " : "mark ") + std::to_string(id));
    return true;
  }
  void PutValue(LONG key, const void*, LONG) override { log.push_back("value " + std::to_string(key)); }
  void EndObject(LONG, LONG id, bool output) override { log.push_back((output ? "end " : "marked ") + std::to_string(id)); }
  std::vector<std::string> log;
};

// After its children it writes one more value and names a reference.
class CTrailing final : public CData {
public:
  using CData::CData;
  void Enumerate(vlx::XAction* visitor) override {
    CData::Enumerate(visitor);
    visitor->VisitValue(kAfter, nullptr, 0);
    visitor->VisitRef(after.get());
  }
  static constexpr LONG kAfter = 77;
  XPtr<CData> after;
};

// Shows a pass that only writes two children it keeps as values (keys 8 and 9, one value each:
// the key times ten) between its child objects, then writes one more value; any other pass gets
// objects for them.
class CKeeping final : public CData {
public:
  using CData::CData;
  void EnumChildren(vlx::XAction* visitor) override {
    auto* pass = dynamic_cast<vlx::XWriteOnlyPass*>(visitor);
    if (!pass || !pass->WritesOnly()) {
      kept = true;  // a real object is made: not what the pass over everything may cause
      return CData::EnumChildren(visitor);
    }
    if (!children.empty()) visitor->VisitChild(children.front().get());
    pass->VisitKeptChildren({kClass, 8, 2, this, &Values});
    for (size_t i = 1; i < children.size(); ++i) visitor->VisitChild(children[i].get());
    visitor->VisitValue(kAfter, nullptr, 0);
  }
  static size_t Values(const void*, LONG key, vlx::CKeptValue* into) {
    into[0] = {key * 10, 0};
    return 1;
  }
  static constexpr LONG kClass = 33, kAfter = 77;
  bool kept = false;
};

// Writes two numbers as a run, then one more value.
class CNumbering final : public CData {
public:
  using CData::CData;
  void EnumValues(vlx::XAction* visitor) override {
    vlx::CNumberRun numbers(visitor);
    numbers.Add(20, 200);
    numbers.Add(21, 210);
    numbers.Flush();
    visitor->VisitValue(22, nullptr, 0);
  }
};

// Takes each value as it is handed over one by one.
class CValueLog final : public vlx::XAction {
public:
  void VisitValue(LONG id, const void* data, LONG) override {
    log.push_back(std::to_string(id) + (data ? "=" + std::to_string(*static_cast<const LONG*>(data)) : ""));
  }
  std::vector<std::string> log;
};

class MarkerTest : public ::testing::Test {
protected:
  template <class T = CData>
  XPtr<T> Child(vlx::CDataUnknown* owner, LONG key) {
    XPtr<T> made(new T(owner, key));
    EXPECT_TRUE(made->Attach());
    return made;
  }

  fakes::CFactory factory;
  XPtr<CData> top{new CData(&factory)};
  CLoggingStorage storage;
  vlx::CMarker marker{&storage, vlx::kCurrentFileVersion};
};

TEST_F(MarkerTest, WhatAnObjectNamesAfterItsChildrenComesAfterThem) {
  factory.projectObject = top.get();
  XPtr<CTrailing> a = Child<CTrailing>(top.get(), 1);
  XPtr<CData> b = Child(top.get(), 2);
  Child(a.get(), 3);
  a->after = b;

  marker.Select(top.get());
  EXPECT_EQ(storage.log, (std::vector<std::string>{"mark 0", "mark 1", "mark 3", "marked 3", "mark 2", "marked 2",
                                                   "marked 1", "marked 0"}));
  storage.log.clear();
  marker.WriteSelected(top.get());
  EXPECT_EQ(storage.log, (std::vector<std::string>{"begin 0", "value -1", "begin 1", "value -1", "begin 3", "value -1",
                                                   "end 3", "value 77", "end 1", "begin 2", "value -1", "end 2",
                                                   "end 0"}));
  // Without a marking pass before it, the pass over everything tells the same.
  CLoggingStorage other;
  vlx::CMarker second{&other, vlx::kCurrentFileVersion};
  second.WriteAll(top.get());
  EXPECT_EQ(other.log, storage.log);
}

// A kept child comes where it was named, as an object with its values and nothing in it; what the
// object names after it, and a value the object goes on with, come after it.
TEST_F(MarkerTest, AKeptChildIsWrittenWhereItWasNamed) {
  factory.projectObject = top.get();
  XPtr<CKeeping> keeping = Child<CKeeping>(top.get(), 1);
  Child(keeping.get(), 2);
  Child(Child(keeping.get(), 3).get(), 4);
  marker.WriteAll(top.get());
  EXPECT_FALSE(keeping->kept);
  EXPECT_EQ(storage.log, (std::vector<std::string>{"begin 0", "value -1", "begin 1", "value -1", "begin 2", "value -1",
                                                   "end 2", "begin 8", "value 80", "value -1", "end 8", "begin 9",
                                                   "value 90", "value -1", "end 9", "begin 3", "value -1", "begin 4",
                                                   "value -1", "end 4", "end 3", "value 77", "end 1", "end 0"}));
}

// A run of numbers reaches the storage in its place among the values, with and without a marking
// pass, and any other visitor takes its numbers one by one.
TEST_F(MarkerTest, ARunOfNumbersComesWhereItsValuesWould) {
  factory.projectObject = top.get();
  XPtr<CNumbering> numbering = Child<CNumbering>(top.get(), 1);
  const std::vector<std::string> expected{"begin 0", "value -1", "begin 1", "value 20", "value 21",
                                          "value 22", "value -1", "end 1", "end 0"};
  marker.WriteAll(top.get());
  EXPECT_EQ(storage.log, expected);
  CLoggingStorage other;
  vlx::CMarker second{&other, vlx::kCurrentFileVersion};
  second.Select(top.get());
  second.WriteSelected(top.get());
  EXPECT_EQ(std::vector<std::string>(other.log.end() - expected.size(), other.log.end()), expected);
  CValueLog plain;
  numbering->EnumValues(&plain);
  EXPECT_EQ(plain.log, (std::vector<std::string>{"20=200", "21=210", "22"}));
}

TEST_F(MarkerTest, ABranchOfAnyDepthIsMarkedAndWrittenWhole) {
  factory.projectObject = top.get();
  constexpr LONG kDepth = 100000;
  std::vector<XPtr<CData>> chain{top};
  for (LONG key = 1; key <= kDepth; ++key) chain.push_back(Child(chain.back().get(), key));
  marker.Select(top.get());
  marker.WriteSelected(top.get());
  // Each object marked and ended in the marking, begun, closing its values and ended in the writing.
  const size_t objects = kDepth + 1;
  ASSERT_EQ(storage.log.size(), 5 * objects);
  EXPECT_EQ(storage.log[objects], "marked " + std::to_string(kDepth));
  EXPECT_EQ(storage.log[2 * objects], "begin 0");
  EXPECT_EQ(storage.log.back(), "end 0");
  // The fake owners release their children in a recursion of their own: the chain goes from below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->children.clear();
}

// A copy storage keeps its marker while the project is saved: the two walks over the same objects
// each tell every object once, whichever of them began first.
TEST_F(MarkerTest, TwoMarkersAtOnceEachTellEveryObjectOnce) {
  factory.projectObject = top.get();
  XPtr<CData> a = Child(top.get(), 1);
  Child(a.get(), 2);
  const std::vector<std::string> alone{"begin 0", "value -1", "begin 1", "value -1", "begin 2", "value -1",
                                       "end 2", "end 1", "end 0"};
  CLoggingStorage other;
  vlx::CMarker second{&other, vlx::kCurrentFileVersion};
  marker.Select(top.get());
  // The second meets the objects in another order.
  XPtr<CData> apart(new CData(&factory));
  second.Select(apart.get());
  second.Select(a.get());
  second.Select(top.get());
  for (vlx::CMarker* each : {&second, &marker}) each->WriteSelected(top.get());
  for (CLoggingStorage* each : {&storage, &other})
    EXPECT_EQ(std::vector<std::string>(each->log.end() - alone.size(), each->log.end()), alone);
  // Marked and written again, each object is still told once.
  storage.log.clear();
  marker.WriteSelected(top.get());
  EXPECT_EQ(storage.log, alone);
}

}  // namespace
