// Named constants: the built-in TODAY, types and values with their undo records, what is written.
#include <gtest/gtest.h>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "orgdata/formulas/CConstant.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;
using vlx::CConstant;

namespace {

class CDayLocale : public CFixedLocaleInfo {
public:
  double CurrentDate() override { return day; }
  double day = 46000.0;
};

class CDayHost : public CHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return &locale; }
  mutable CDayLocale locale;
};

struct Written : vlx::XAction {
  void VisitValue(LONG id, const void*, LONG) override {
    if (id != -1) ids.push_back(id);
  }
  std::vector<LONG> ids;
};

class ConstantTest : public ::testing::Test {
protected:
  XPtr<CConstant> Make(const WCHAR* name) {
    const LONG id = project->NextKey(vlx::kConstantClass);
    XPtr<CConstant> made(dynamic_cast<CConstant*>(MakeData(project, vlx::kConstantClass, id)));
    Set(made, 3, name, 0);
    return made;
  }
  void Set(CConstant* constant, LONG id, const void* data, LONG length) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    constant->SetValueById(id, data, length);
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  XPtr<CConstant> Today() { return XPtr<CConstant>(dynamic_cast<CConstant*>(FindData(project, -33, 100).get())); }

  CDayHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(ConstantTest, TodayFollowsTheDateAndIsNeverChangedOrWritten) {
  XPtr<CConstant> today = Today();
  ASSERT_TRUE(today);
  EXPECT_EQ(today->GetName(), CString(u"TODAY"));
  XVariant value;
  ASSERT_TRUE(today->GetValue(value));
  EXPECT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kDate));
  EXPECT_EQ(value.GetDouble(), 46000.0);
  host.locale.day = 46001.0;
  today->GetValue(value);
  EXPECT_EQ(value.GetDouble(), 46001.0);

  const LONG text = XVariant::kText;
  Set(today, CConstant::kTypeValue, &text, 0);
  Set(today, 3, u"Other", 0);
  XVariant other;
  other.SetDouble(1.0);
  today->SetValue(other);
  EXPECT_EQ(today->GetName(), CString(u"TODAY"));
  today->GetValue(value);
  EXPECT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kDate));
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  Written written;
  today->EnumValues(&written);
  EXPECT_TRUE(written.ids.empty());
}

TEST_F(ConstantTest, FindingByNameAnswersTheConstant) {
  XPtr<CConstant> rate = Make(u"Rate");
  XPtr<XChConstant> found;
  XVariant value;
  EXPECT_FALSE(project->FindConstant(u"Rate", &value, &found));  // type 0: no value
  EXPECT_EQ(found.get(), static_cast<XChConstant*>(rate.get()));
  EXPECT_EQ(found->GetId(), rate->GetId());
  EXPECT_NE(rate->GetId(), 100);
}

TEST_F(ConstantTest, TypeChangesGiveInitialValuesAndUndoRestoresTheText) {
  XPtr<CConstant> constant = Make(u"Label");
  XVariant value;
  EXPECT_FALSE(constant->GetValue(value));
  const LONG text = XVariant::kText, amount = XVariant::kNumber, date = XVariant::kDate;
  Set(constant, CConstant::kTypeValue, &text, 0);
  Set(constant, CConstant::kTextValue, u"abc\0def", 0);  // length 0: up to the terminator
  constant->GetValue(value);
  EXPECT_EQ(std::u16string(value.GetText()), u"abc");

  Set(constant, CConstant::kTypeValue, &amount, 0);
  constant->GetValue(value);
  EXPECT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kNumber));
  EXPECT_EQ(value.GetDouble(), 0.0);
  Undo();
  constant->GetValue(value);
  ASSERT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kText));
  EXPECT_EQ(std::u16string(value.GetText()), u"abc");

  Set(constant, CConstant::kTypeValue, &date, 0);
  constant->GetValue(value);
  EXPECT_EQ(value.GetDouble(), 46000.0);

  XVariant wrong;
  wrong.SetString(u"x");
  constant->SetValue(wrong);  // another type is ignored
  constant->GetValue(value);
  EXPECT_EQ(value.Tag(), static_cast<DWORD>(XVariant::kDate));
  XVariant later;
  later.Reset(XVariant::kDate);
  later.SetDouble(47000.0);
  constant->SetValue(later);
  constant->GetValue(value);
  EXPECT_EQ(value.GetDouble(), 47000.0);
}

TEST_F(ConstantTest, WritesTypeThenValueThenName) {
  XPtr<CConstant> constant = Make(u"Pi");
  const LONG amount = XVariant::kNumber;
  const double pi = 3.14;
  Set(constant, CConstant::kTypeValue, &amount, 0);
  Set(constant, CConstant::kNumberValue, &pi, 0);
  Written written;
  constant->EnumValues(&written);
  EXPECT_EQ(written.ids, (std::vector<LONG>{20, 72, 3}));

  XPtr<XProperty> style;
  ASSERT_TRUE(constant->GetConstantStyle(&style));
  auto* record = dynamic_cast<CConstantStyle*>(style.get());
  ASSERT_TRUE(record);
  EXPECT_EQ(std::u16string(record->value.GetText()), u"Pi");
  EXPECT_EQ(record->valueType, XVariant::kNumber);
}
