// A paired box or unassigned person takes the source's values: one command and one event per
// changed value, nothing for values equal across types, a locked box untouched with one event,
// and an amount beyond the money range refused.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CPosLayout.h"
#include "tools/refresh/RefreshChart.h"
#include "vlx/IPUPicture.h"

namespace {

using mergefixture::Number;
using mergefixture::Text;
using mergefixture::TextOf;

struct RefreshFieldsTest : refreshfixture::RefreshFixture {
  LONG amount1 = one.Field(u"Amount", efsNumber), money1 = one.Field(u"Pay", efsMoney);
  LONG amount2 = two.Field(u"Amount", efsNumber), money2 = two.Field(u"Pay", efsMoney);
  LONG text2 = two.Field(u"Code", efsGeneral);

  std::string FieldText(XChPosition* box, LONG field) {
    XPtr<XChField> shown;
    return box->GetField(field, &shown) && shown ? ToUtf8(TextOf(shown.get())) : "<none>";
  }
  void Lock(XChPosition* box) {
    XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(CPosLayout::M_LOCKED);
    layout.flags = CPosLayout::F_LOCKED;
    one.project->ExecuteCommand(XCommand(&layout, static_cast<vlx::XObj*>(box)));
  }
};

TEST_F(RefreshFieldsTest, ABoxTakesTheSourcesValuesAndLogsEachChange) {
  struct {
    const char* name;
    LONG targetField, sourceField;
    XVariant before, after;
    bool locked, switchedOff;
    std::vector<std::string> log;
  } const cases[] = {
      {"a changed text", one.note, two.note, Text(u"Clerk"), Text(u"Lead"), false, false,
       {"In position with id <7.00> field <Note> was changed. Old value: <Clerk>. New value: <Lead>."}},
      // The source's amount as its format shows it.
      {"a text against the source's amount", one.note, amount2, Text(u"12"), Number(12), false, false,
       {"In position with id <7.00> field <Note> was changed. Old value: <12>. New value: <12.00>."}},
      {"an amount equal to the source's text", amount1, text2, Number(12), Text(u"12"), false, false, {}},
      {"a locked box", one.note, two.note, Text(u"Clerk"), Text(u"Lead"), true, false,
       {"Position with id <7.00> is locked. Record differs in data source."}},
      {"a field the refresh leaves alone", one.note, two.note, Text(u"Clerk"), Text(u"Lead"), false, true, {}},
  };
  for (const auto& c : cases) {
    result->map.entries.clear();
    XPtr<XChPosition> target = one.Box(nullptr, 7), source = two.Box(nullptr, 7);
    one.Set(target.get(), c.targetField, c.before);
    two.Set(source.get(), c.sourceField, c.after);
    if (c.locked) Lock(target.get());
    MakeRefreshable(one.key, {{c.targetField, c.sourceField}});
    result->map.entries[c.targetField].second = !c.switchedOff;
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    Refresh::CRefreshLog caseLog(FromUtf8((folder / c.name).string() + ".ztx"));
    refresh.SetLog(&caseLog);
    Refresh::CRefreshChart chart(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    const std::string before = FieldText(target.get(), c.targetField);

    chart.RefreshPositionFields(target.get(), source.get(), false, true);
    const bool changes = c.log.size() == 1 && !c.locked;
    EXPECT_EQ(FieldText(target.get(), c.targetField) != before, changes) << c.name;
    EXPECT_EQ(LogLines(caseLog), c.log) << c.name;
  }
}

TEST_F(RefreshFieldsTest, ANewBoxTakesEveryMappedValueEvenLockedOrSwitchedOff) {
  XPtr<XChPosition> target = one.Box(nullptr, 7), source = two.Box(nullptr, 7);
  two.Set(source.get(), two.note, Text(u"Lead"));
  Lock(target.get());
  MakeRefreshable(one.key, {{one.note, two.note}});
  result->map.entries[one.note].second = false;
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  Refresh::CRefreshChart chart(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
  chart.RefreshPositionFields(target.get(), source.get(), true, false);
  EXPECT_EQ(FieldText(target.get(), one.note), "Lead");
}

TEST_F(RefreshFieldsTest, AnAmountBeyondTheMoneyRangeLeavesTheMoneyAndSaysSo) {
  XPtr<XChPosition> target = one.Box(nullptr, 7), source = two.Box(nullptr, 7);
  XVariant pay;
  pay.SetMoney(50000);
  one.Set(target.get(), money1, pay);
  two.Set(source.get(), amount2, Number(1e15));
  MakeRefreshable(one.key, {{money1, amount2}});
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  refresh.SetLog(&log);
  Refresh::CRefreshChart chart(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
  const std::string before = FieldText(target.get(), money1);
  chart.RefreshPositionFields(target.get(), source.get(), false, true);
  EXPECT_EQ(FieldText(target.get(), money1), before);
  EXPECT_FALSE(refresh.HasChanged());
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
}

TEST_F(RefreshFieldsTest, AnUnassignedPersonTakesEveryMappedValue) {
  XPtr<XChPerson> target = one.Orphan(9, u"Old"), source = two.Orphan(9, u"New");
  MakeRefreshable(one.key, {{one.note, two.note}});
  result->map.entries[one.note].second = false;
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  refresh.SetLog(&log);
  Refresh::CRefreshChart chart(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
  chart.RefreshOrphanFields(target.get(), source.get(), true);
  EXPECT_EQ(LogLines(), std::vector<std::string>{
                            "In orphan with id <9.00> field <Note> was changed. Old value: <Old>. New value: <New>."});
}

}  // namespace

namespace {

// The picture a box's field shows: its kind and its path or stored bytes as text.
std::string PictureOf(XChPosition* box, LONG field) {
  XPtr<XChField> shown;
  XPtr<XChFieldVal> value;
  XVariant held;
  if (!box->GetField(field, &shown) || !shown || !shown->GetFieldVal(&value) || !value) return "<none>";
  XObjectGetValue(value.get(), held);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(held.GetObject());
  if (!picture) return "<no picture>";
  const std::vector<BYTE> bytes = picture->GetStoredBytes();
  return std::to_string(picture->GetKind()) + " " + ToUtf8(picture->GetSourceText().str()) + " " +
         std::string(bytes.begin(), bytes.end());
}

XVariant Picture(XProject* project, int kind, const std::string& source) {
  XPtr<vlxpu::IPUPicture> store, made;
  project->GetPictureStore(&store);
  if (kind == 3) store->FromBytes(&made, 0, LONG(source.size()), source.data(), u"stored.png");
  else store->FromText(&made, FromUtf8(source).GetString(), kind);
  XVariant value;
  value.SetObject(made.get());
  return value;
}

}  // namespace

TEST_F(RefreshFieldsTest, APictureIsTakenAndLoggedWhenItsFileOrStoredBytesDiffer) {
  const LONG photo1 = one.Field(u"Photo", efsPicture), photo2 = two.Field(u"Photo", efsPicture);
  struct {
    const char* name;
    int kindBefore;
    std::string before;
    int kindAfter;
    std::string after;
    std::vector<std::string> log;
  } const cases[] = {
      {"the same file", 1, "/photos/ann.png", 1, "/photos/ann.png", {}},
      {"another file", 1, "/photos/ann.png", 1, "/photos/ann-2.png",
       {"In position with id <7.00> field <Photo> was changed. Old value: <picture: /photos/ann.png>. New value: "
        "<picture: /photos/ann-2.png>."}},
      {"a file whose name differs in case", 1, "/photos/ann.png", 1, "/photos/Ann.png",
       {"In position with id <7.00> field <Photo> was changed. Old value: <picture: /photos/ann.png>. New value: "
        "<picture: /photos/Ann.png>."}},
      {"the same stored bytes", 3, "PNG-1", 3, "PNG-1", {}},
      {"other stored bytes", 3, "PNG-1", 3, "PNG-2",
       {"In position with id <7.00> field <Photo> was changed. Old value: <embedded picture>. New value: "
        "<embedded picture>."}},
      {"a stored picture for a file", 1, "/photos/ann.png", 3, "PNG-1",
       {"In position with id <7.00> field <Photo> was changed. Old value: <picture: /photos/ann.png>. New value: "
        "<embedded picture>."}},
  };
  for (const auto& c : cases) {
    result->map.entries.clear();
    XPtr<XChPosition> target = one.Box(nullptr, 7), source = two.Box(nullptr, 7);
    one.Set(target.get(), photo1, Picture(one.project.get(), c.kindBefore, c.before));
    two.Set(source.get(), photo2, Picture(two.project.get(), c.kindAfter, c.after));
    MakeRefreshable(one.key, {{photo1, photo2}});
    Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
    Refresh::CRefreshLog caseLog(FromUtf8((folder / c.name).string() + ".ztx"));
    refresh.SetLog(&caseLog);
    Refresh::CRefreshChart chart(one.project.get(), one.chart.get(), &refresh, one.Scenario().get(), one.key);
    const std::string before = PictureOf(target.get(), photo1), wanted = PictureOf(source.get(), photo2);
    ASSERT_NE(before.substr(0, 1), "<") << c.name << ": " << before;

    chart.RefreshPositionFields(target.get(), source.get(), false, true);
    EXPECT_EQ(PictureOf(target.get(), photo1), c.log.empty() ? before : wanted) << c.name;
    EXPECT_EQ(LogLines(caseLog), c.log) << c.name;
  }
}
