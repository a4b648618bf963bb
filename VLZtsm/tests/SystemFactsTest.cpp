// System facts, user identity, the old-edition palette, the profiler and the lock.
#include <gtest/gtest.h>
#include <fenv.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <thread>

#include "VLZtsm/CZT4QXColor.h"
#include "VLZtsm/TSysData.h"
#include "system/CCriticalSectionWrapper.h"
#include "system/CProfiler.h"
#include "system/CUserComp.h"

namespace {

// Sets the version fields, which the record otherwise takes from its stand-in.
class VersionedSysData : public TSysData {
public:
  VersionedSysData(int major, int minor) {
    m_major = major;
    m_minor = minor;
    m_platform = 1;
  }
};

TEST(SysData, VersionQueries) {
  const VersionedSysData vista(6, 0), xp(5, 1), w2000(5, 0);
  EXPECT_TRUE(vista.IsVista() && vista.IsWinXPorMore() && vista.IsWin2000orMore());
  EXPECT_TRUE(xp.IsWin2000orMore() && xp.IsWinXPorMore() && xp.IsWinXP());
  EXPECT_FALSE(xp.IsWin2000() || xp.IsVista());
  EXPECT_TRUE(w2000.IsWin2000() && !w2000.IsWinXPorMore());
  const TSysData& standIn = TSysData::GetSigletonSysData();
  EXPECT_TRUE(standIn.IsNT() && standIn.IsWinXP() && !standIn.IsW95() && !standIn.isNT4());
}

TEST(SysData, MetricsFollowTheInjectedDensity) {
  TSysData& data = TSysData::GetSigletonSysData();
  data.UpdateSysMetrics();
  EXPECT_EQ(data.m_pixelsPerInchX, 96);
  EXPECT_EQ(data.m_twipsPerPixelX, 15);
  EXPECT_EQ(data.m_borderWidthTwips, 15);
  EXPECT_EQ(data.m_dialogUnitXTwips, 120);
  EXPECT_EQ(data.m_dialogUnitYTwips, 240);
  TSysData::SetDisplay(144, 144, -1, 0);
  data.onSettingChange();
  EXPECT_EQ(data.m_twipsPerPixelY, 10);
  EXPECT_EQ(data.m_vScrollWidth, 26);
  TSysData::SetDisplay(96, 96, -1, 0);
  data.onSettingChange();
}

TEST(SysData, ColourClasses) {
  TSysData& data = TSysData::GetSigletonSysData();
  const struct {
    int count, palette, colorClass, colors;
  } cases[] = {{-1, 0, 3, -1}, {0, 0, 3, 0}, {2, 0, 0, 2}, {20, 256, 2, 256}, {20, 16, 1, 16}, {64, 0, 1, 16}};
  for (const auto& c : cases) {
    TSysData::SetDisplay(96, 96, c.count, c.palette);
    data.UpdateNumColors();
    EXPECT_EQ(data.m_colorClass, c.colorClass) << c.count;
    EXPECT_EQ(data.m_numColors, c.colors) << c.count;
  }
  TSysData::SetDisplay(96, 96, -1, 0);
  data.UpdateNumColors();
}

TEST(SysData, ColoursAndOfficeStandIns) {
  TSysData& data = TSysData::GetSigletonSysData();
  EXPECT_EQ(data.m_btnFace, 0xC8D0D4u);
  EXPECT_EQ(data.m_highlight, 0x6A240Au);
  // 255 × 165 + 212 × 835 → 219; 208 → 216; 200 → 209.
  EXPECT_EQ(data.m_softFace, 0xD1D8DBu);
  EXPECT_TRUE(data.hasWordApplication() && data.hasExcelApplication() && data.hasPowerPointApplication());
  EXPECT_EQ(data.GetWordVersion(), 12);
}

TEST(SysData, PrinterProbeAndFloatingPointReset) {
  TSysData& data = TSysData::GetSigletonSysData();
  TSysData::SetDefaultPrinterProbe(nullptr);
  feenableexcept(FE_DIVBYZERO);
  feraiseexcept(FE_INEXACT);
  data.updatePrinterExisting();
  EXPECT_FALSE(data.hasDefaultPrinter());
  EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(fegetexcept(), 0);
  TSysData::SetDefaultPrinterProbe([] { return true; });
  data.updatePrinterExisting();
  EXPECT_TRUE(data.hasDefaultPrinter());
  TSysData::SetDefaultPrinterProbe(nullptr);
  data.updatePrinterExisting();
}

TEST(UserComp, NamesOfThisMachine) {
  const CUserComp me;
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  std::string user = entry->pw_name;
  for (char& c : user) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(me.isMe(user.c_str()));
  EXPECT_FALSE(me.isMe(nullptr));
  EXPECT_FALSE(me.isMe("no-such-user-here"));
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(me.isMyComp(host), std::string(host).size() <= 15);
  EXPECT_FALSE(me.isMyComp(nullptr));
}

TEST(ZT4QXColor, NearestPaletteColour) {
  const CZT4QXColor palette;
  const struct {
    COLORREF in, out;
    int index;
  } cases[] = {{0x0000FF, 0x0000FF, 20}, {0x0302FA, 0x0000FF, 20}, {0x000000, 0x000000, 9},
               {0xFFFFFF, 0xFFFFFF, 59}, {0xC0E0F8, 0xC0E0F8, 62}};
  for (const auto& c : cases) {
    COLORREF colour = c.in;
    EXPECT_EQ(palette.GetZT4QXColor(colour), c.index) << std::hex << c.in;
    EXPECT_EQ(colour, c.out) << std::hex << c.in;
  }
}

void Spin() {
  const int64_t start = CProfiler::ThreadUserTime();
  while (CProfiler::ThreadUserTime() - start < 20000) {
  }
}

TEST(Profiler, NestedEntriesEachAddTheirSpan) {
  CProfiler profiler("draw", false);
  EXPECT_EQ(profiler.GetName(), "draw");
  {
    CProfiler::CEntry outer(profiler);
    Spin();
    {
      CProfiler::CEntry inner(profiler);
      Spin();
      EXPECT_TRUE(inner.Delta(0));
      EXPECT_FALSE(inner.Delta(int64_t(1) << 40));
    }
  }
  EXPECT_EQ(profiler.GetCount(), 2);
  EXPECT_GE(profiler.GetTotal(), 3 * 20000);
  EXPECT_EQ(CProfiler(nullptr, true).GetName(), "");
}

TEST(CriticalSectionWrapper, ReentrantForItsHolderAndExclusiveForOthers) {
  CCriticalSectionWrapper lock;
  int counter = 0;
  lock.Lock();
  lock.Lock();
  std::thread other([&] {
    lock.Lock();
    ++counter;
    lock.Unlock();
  });
  counter = 10;
  lock.Unlock();
  lock.Unlock();
  other.join();
  EXPECT_EQ(counter, 11);
}

}  // namespace
