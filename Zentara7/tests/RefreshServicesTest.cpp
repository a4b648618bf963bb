// The refresh log file, the event lines written to it, the checks a refresh makes before it starts
// and the options it reads from the project.
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "tools/refresh/RefreshErrors.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshLog.h"

namespace {

namespace fs = std::filesystem;
using Refresh::CRefreshLog;
using refreshfixture::ReadAll;
using refreshfixture::Utf16;

using RefreshServicesTest = refreshfixture::RefreshFixture;

TEST_F(RefreshServicesTest, TheLogIsUtf16WithItsMarkAndCrLfBesideTheChartAndNothingWhenEmpty) {
  const fs::path chart = folder / "Sales.ztx";
  CRefreshLog empty(FromUtf8(chart.string()));
  EXPECT_FALSE(empty.Save());
  EXPECT_TRUE(empty.GetLogPath().IsEmpty());
  EXPECT_TRUE(fs::is_empty(folder));

  CRefreshLog lines(FromUtf8(chart.string()));
  lines.WriteLine(u"One");
  lines.WriteLine(u"");
  ASSERT_TRUE(lines.Save());
  const fs::path written = folder / "refresh_Sales_log.txt";
  EXPECT_EQ(ToUtf8(lines.GetLogPath().str()), written.string());
  EXPECT_EQ(ReadAll(written), "\xFF\xFE" + Utf16("One\r\n\r\n"));
  EXPECT_EQ(ToUtf8(CRefreshLog::LogPathFor(u"Sales.ztx").str()), "refresh_Sales_log.txt");
}

TEST_F(RefreshServicesTest, EventsFillTheirTextsInOrderAndOnlyAChangeMarksTheRefreshChanged) {
  MakeRefreshable(one.key);
  Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
  refresh.Log(Refresh::evPositionAdded, {u"7"});
  EXPECT_FALSE(refresh.HasChanged()) << "nothing is logged without a log";

  refresh.SetLog(&log);
  refresh.Log(Refresh::evNoChanges, {});
  EXPECT_FALSE(refresh.HasChanged());
  refresh.Log(Refresh::evPositionField, {u"7", u"Note", u"50%s", u"60%"});
  refresh.Log(Refresh::evAssigned, {u"7"});
  EXPECT_TRUE(refresh.HasChanged());
  ASSERT_TRUE(log.Save());
  EXPECT_EQ(ReadAll(folder / "refresh_Sales_log.txt"),
            "\xFF\xFE" + Utf16("No changes were detected in the source.\r\n"
                               "In position with id <7> field <Note> was changed. Old value: <50%s>. New value: <60%>.\r\n"
                               "Position with id <7> was assigned to position with id <>.\r\n"));
}

TEST_F(RefreshServicesTest, ARefreshKeyThatIsUnknownGoneOrUnmappedStopsTheRefreshWithItsKind) {
  struct {
    const char* name;
    LONG stamped, mapped;
    int kind;
  } const cases[] = {
      {"no refresh key", -2, -2, 1},
      {"key not mapped from the source", one.key, -2, 2},
      {"key gone from the chart", 9999, 9999, 3},
  };
  for (const auto& c : cases) {
    result->map.entries.clear();
    if (c.stamped != -2) StampHierarchies(one.project.get(), MakeRefreshInfo(c.stamped, 0, u"s", u"Text"));
    if (c.mapped != -2) result->map.entries[c.mapped] = {c.mapped, true};
    try {
      Refresh::CImportRefreshImpl refresh(one.project.get(), result.get());
      ADD_FAILURE() << c.name;
    } catch (const Refresh::CRefreshException& error) {
      EXPECT_EQ(error.GetKind(), c.kind) << c.name;
    }
  }
}

TEST_F(RefreshServicesTest, OptionsComeFromTheProjectAndAConsolidationRefreshesEverything) {
  MakeRefreshable(one.key);
  Refresh::CImportRefreshImpl defaults(one.project.get(), result.get());
  EXPECT_EQ(defaults.GetOptionFlags(), 0x3FU);
  EXPECT_EQ(defaults.GetSortField(), -1);

  XVariant off, bits, field;
  off.SetTag4(0);
  bits.SetTag5(3);
  field.SetTag5(12);
  one.project->SetParameterValue(1204, 1, off);
  one.project->SetParameterValue(1204, 13, bits);
  one.project->SetParameterValue(1204, 6, field);
  Refresh::CImportRefreshImpl stored(one.project.get(), result.get());
  EXPECT_FALSE(stored.IsRefreshHier());
  EXPECT_TRUE(stored.IsRemoveOrphans());
  EXPECT_TRUE(stored.IsMaintainMapping());
  EXPECT_EQ(stored.GetSortField(), 12);
  EXPECT_EQ(stored.GetOptionFlags() & 0x40, 0x40U);

  Refresh::CCollabRefreshImpl collab(one.project.get(), result.get());
  EXPECT_TRUE(collab.IsRefreshHier());
  EXPECT_FALSE(collab.IsRemoveOrphans());
  EXPECT_FALSE(collab.IsMaintainMapping());
}

}  // namespace
