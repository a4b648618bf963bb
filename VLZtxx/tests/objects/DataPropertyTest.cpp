#include <gtest/gtest.h>

#include <vector>

#include "DataFakes.h"
#include "VLZtxx/records/CLineStyle.h"

namespace {

using fakes::CData;

// Carries a line and a text property; fills only the line, and only in variant 0.
class CLined : public CData {
public:
  using CData::CData;

  LONG GetPropIds(const EXProperty** ids) override {
    static const EXProperty kinds[] = {XP_LINE, XP_TEXT};
    *ids = kinds;
    return 2;
  }
  bool ReadProp(XProperty* property, LONG variant) override {
    auto* line = dynamic_cast<CLineStyle*>(property);
    if (!line || variant != 0) return CData::ReadProp(property, variant);
    line->color = 0xFF;
    line->members = CLineStyle::M_COLOR;
    return true;
  }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    set.push_back({valueId, *static_cast<const LONG*>(data)});
    return CData::SetValueById(valueId, data, length);
  }

  std::vector<std::pair<LONG, LONG>> set;
};

class CReceiver : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty* property) override {
    kinds.push_back(property->GetPropId());
    return true;
  }
  std::vector<EXProperty> kinds;
};

class CSelector : public IXPropSelector, public vlx::CAutoObj {
public:
  bool preAnalyze(XProperty*) override { return passes; }
  bool hasPropId(EXProperty kind) override { return kind != refused; }
  bool passes = true;
  EXProperty refused = EXProperty(-1);
};

// The record referred to now: it gives the line width it holds.
class CWidthSource : public XObject, public vlx::CAutoObj {
public:
  LONGLONG GetKey64() override { return -1; }
  bool IsDeleted() override { return false; }
  XProject* GetProject() override { return nullptr; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  bool GetValue(XVariant* value) override {
    auto* line = dynamic_cast<CLineStyle*>(value->GetObject());
    if (!line) return false;
    line->width = 2.5;
    return true;
  }
  DWORD SetMarks(DWORD, bool) override { return 0; }
  DWORD GetMarks() override { return 0; }
};

XPtr<XProperty> NewLine(LONG members, COLORREF color) {
  XPtr<XProperty> made;
  EXPECT_TRUE(XCreateProp(&made, XP_LINE));
  auto* line = dynamic_cast<CLineStyle*>(made.get());
  line->members = members;
  line->color = color;
  return made;
}

class DataPropertyTest : public ::testing::Test {
protected:
  DataPropertyTest() { factory.projectObject = top.get(); }

  fakes::CFactory factory;
  XPtr<CData> top{new CData(&factory)};
  XPtr<CLined> object{new CLined(top.get(), 1)};
};

TEST_F(DataPropertyTest, GetPropsHandsOnTheFilledPropertiesTheSelectorAdmits) {
  CSelector admitsAll, refusesLine, refusesAfterFill;
  refusesLine.refused = XP_LINE;
  refusesAfterFill.passes = false;
  const struct {
    LONG variant;
    IXPropSelector* selector;
    std::vector<EXProperty> expected;
  } cases[] = {
      {0, nullptr, {XP_LINE}},  // the text is not filled
      {0, &admitsAll, {XP_LINE}},
      {1, nullptr, {}},
      {0, &refusesLine, {}},
      {0, &refusesAfterFill, {}},
  };
  for (const auto& c : cases) {
    CReceiver receiver;
    object->GetProps(c.variant, &receiver, c.selector);
    EXPECT_EQ(receiver.kinds, c.expected) << c.variant;
  }
}

TEST_F(DataPropertyTest, ReadPropByDefaultEmptiesTheProperty) {
  XPtr<XProperty> line = NewLine(0x7F, 0);
  EXPECT_FALSE(top->GetProp(0, line.get()));
  EXPECT_EQ(line->GetMembers(), 0);
}

TEST_F(DataPropertyTest, ApplyPropCompletesTheMissingFieldsFromTheSourceAndSetsTheRecordsKey) {
  XPtr<CData> record{new CData(top.get(), 31)};
  factory.cached = record.get();
  factory.cachedClass = -27;
  CWidthSource source;
  XPtr<XProperty> given = NewLine(CLineStyle::M_STYLE | CLineStyle::M_COLOR, 0x11);

  object->ApplyProp(given.get(), &source, 50, -27, CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
  ASSERT_NE(factory.lastCached.get(), given.get());
  const auto* applied = dynamic_cast<CLineStyle*>(factory.lastCached.get());
  EXPECT_EQ(applied->members, CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
  EXPECT_EQ(applied->color, 0x11u);
  EXPECT_EQ(applied->width, 2.5);

  object->ApplyProp(given.get(), &source, 51, -28, CLineStyle::M_COLOR);  // nothing missing
  EXPECT_EQ(factory.lastCached.get(), given.get());
  object->ApplyProp(given.get(), &source, 52, -27, CLineStyle::M_WIDTH);  // nothing of the mask set
  EXPECT_EQ(object->set, (std::vector<std::pair<LONG, LONG>>{{50, 31}, {51, -1}}));
}

}  // namespace
