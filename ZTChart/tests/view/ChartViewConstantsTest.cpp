// The view's help for the constants editor: values converted as the host's locale writes and
// reads them, and the project's constants.
#include <gtest/gtest.h>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "tests/support/ViewFixture.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

using namespace elements;

namespace {

XVariant Number(XVariant::ETag tag, double value) {
  XVariant v;
  v.Reset(tag);
  v.SetDouble(value);
  return v;
}

XVariant Text(const WCHAR* text) {
  XVariant v;
  v.SetString(text);
  return v;
}

TEST(ChartViewConstants, ValuesConvertThroughTheHostsLocale) {
  CViewProject project;
  CFixedLocaleInfo locale;
  project.host.locale = &locale;
  auto view = OpenView(project.subChart.get());
  IConstantEdit* edit = view->getCnstHelper();
  ASSERT_EQ(edit, static_cast<IConstantEdit*>(view.get()));
  struct Case {
    const char* what;
    XVariant from;
    int type;
    bool ok;
    XVariant to;
  };
  XVariant object;
  object.SetTwoLongs(1, 2);
  const Case cases[] = {
      {"the same type is kept as it is", Number(XVariant::kNumber, 2.5), XVariant::kNumber, true,
       Number(XVariant::kNumber, 2.5)},
      {"a number is read back from its text", Text(u"12.5"), XVariant::kNumber, true, Number(XVariant::kNumber, 12.5)},
      {"a date as a number is its whole days less one", Number(XVariant::kDate, 45000.75), XVariant::kNumber, true,
       Number(XVariant::kNumber, 44999)},
      {"a number as a date is a day later", Text(u"12"), XVariant::kDate, true, Number(XVariant::kDate, 13)},
      {"another type has no text", object, XVariant::kText, true, Text(u"")},
      {"a text that is neither fails", Text(u"abc"), XVariant::kNumber, false, XVariant()},
      {"another target type fails", Text(u"12"), XVariant::kLong, false, XVariant()},
  };
  for (const Case& c : cases) {
    XVariant v = c.from;
    EXPECT_EQ(edit->cvtValue(v, c.type), c.ok) << c.what;
    EXPECT_TRUE(v == c.to) << c.what;
  }
  // A date's text reads back as the same day.
  XVariant date = Number(XVariant::kDate, 45000.0);
  ASSERT_TRUE(edit->cvtValue(date, XVariant::kText));
  ASSERT_TRUE(edit->cvtValue(date, XVariant::kDate));
  EXPECT_DOUBLE_EQ(date.GetDouble(), 45000.0);
  project.host.locale = nullptr;
  XVariant none = Text(u"12");
  EXPECT_FALSE(edit->cvtValue(none, XVariant::kNumber));
  EXPECT_TRUE(none.IsEmpty());
}

// The constants come from the project; a host that is not the main program does not let them be
// edited, and a view without a chart has none.
TEST(ChartViewConstants, TheProjectsConstantsAndTheTreeData) {
  CViewProject project;
  auto view = OpenView(project.subChart.get());
  XIterator* constants = nullptr;
  EXPECT_FALSE(view->getConstants(&constants));
  ASSERT_TRUE(constants);
  XIterator* direct = nullptr;
  project.made.project->EnumConstants(&direct);
  ASSERT_TRUE(direct);
  EXPECT_EQ(constants->GetSize(), direct->GetSize());
  direct->Release();
  constants->Release();
  CTestView empty;
  constants = reinterpret_cast<XIterator*>(&empty);
  EXPECT_FALSE(empty.getConstants(&constants));
  EXPECT_EQ(constants, nullptr);
  std::map<int, bool>* data = nullptr;
  view->getTreeData(data);
  ASSERT_TRUE(data);
  (*data)[3] = true;
  std::map<int, bool>* again = nullptr;
  view->getTreeData(again);
  EXPECT_EQ(again, data);
}

}  // namespace
