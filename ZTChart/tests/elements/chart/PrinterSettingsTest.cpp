// The printer settings: papers by code, page settings without a printer and from a PDF file's
// printer, the device mode written from page settings, the once-only default-printer lookup, and
// the two printer records read and written byte for byte, damaged ones refused.
#include <gtest/gtest.h>

#include <cstring>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr double kMm = 1 / 25.4;

// A program's application object: the framework's application with the printer holder.
class CPrintingApp : public CWinApp, public CPrintDataHolder {
public:
  CPrintingApp() { initInstance(this); }
  ~CPrintingApp() override { exitInstance(); }
  void UpdatePrinterSelection(BOOL) override { ++lookups; }
  int lookups = 0;
};

CDevNames FileNames(const char16_t* path) {
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(path);
  return names;
}

TEST(PrinterSettingsTest, PapersAndPageSettingsWithoutAPrinter) {
  struct Case {
    const char* what;
    int code;
    bool landscape;
    double width, height;
  } cases[] = {
      {"A4", 9, false, 210 * kMm, 297 * kMm},
      {"a code without a paper of its own", 50, false, 8.5, 11},
      {"legal turned", 5, true, 14, 8.5},
      {"an unknown code", 300, false, 8.5, 11},
  };
  for (const Case& c : cases) {
    CPageSettings settings;
    settings.paperSize = uint16_t(c.code);
    settings.landscape = c.landscape;
    EXPECT_FALSE(CPrintHelper(nullptr, nullptr).UpdatePageSettings(settings)) << c.what;
    EXPECT_NEAR(settings.paperWidth, c.width, 1e-9) << c.what;
    EXPECT_NEAR(settings.paperHeight, c.height, 1e-9) << c.what;
    EXPECT_EQ(settings.printerMargins, CDRect()) << c.what;
  }
  EXPECT_NEAR(CPrintHelper::GetPrinterPageSize(34).cx, 176 * kMm, 1e-9);
  EXPECT_NEAR(CPrintHelper::GetPrinterPageSize(34).cy, 10, 1e-9);
}

TEST(PrinterSettingsTest, ACustomPaperGoesIntoTheDeviceModeInTenthsOfAMillimetre) {
  CDevMode start(u"queue");
  start.SetPaperSize(9);
  HGLOBAL mode = start.ToBlock();
  CPageSettings settings;
  settings.paperSize = 0;
  settings.paperWidth = 8.5;
  settings.paperHeight = 11;
  settings.landscape = true;
  ASSERT_TRUE(CPrintHelper(mode, nullptr).UpdateDevMode(settings));
  const auto written = CDevMode::FromBlock(mode);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->PaperWidth(), 2159);
  EXPECT_EQ(written->PaperLength(), 2794);
  EXPECT_EQ(written->PaperSize(), 9);  // the code keeps its value
  EXPECT_EQ(written->Orientation(), DMORIENT_LANDSCAPE);
  EXPECT_EQ(written->Fields() & (DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH),
            DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH);
  EXPECT_FALSE(CPrintHelper(nullptr, nullptr).UpdateDevMode(settings));
  GlobalFree(mode);
}

TEST(PrinterSettingsTest, AFilesPrinterGivesItsSheetWithoutBorder) {
  CDevMode a4(u"PDF");
  a4.SetPaperSize(9);
  a4.SetOrientation(DMORIENT_LANDSCAPE);
  HGLOBAL mode = a4.ToBlock(), names = FileNames(u"/tmp/unused.pdf").ToBlock();
  CPageSettings settings;
  settings.margins = CDRect(0.1, 0.1, 5, 0.1);
  ASSERT_TRUE(CPrintHelper(mode, names).UpdatePageSettings(settings));
  EXPECT_TRUE(settings.landscape);
  EXPECT_EQ(settings.paperSize, 9);
  EXPECT_NEAR(settings.paperWidth, 297 * kMm, 0.01);
  EXPECT_NEAR(settings.paperHeight, 210 * kMm, 0.01);
  EXPECT_EQ(settings.printerMargins, CDRect());
  EXPECT_EQ(settings.resolutionX, 600);
  // The margins were kept within a third of the sheet.
  EXPECT_NEAR(settings.margins.right, settings.paperWidth / 3, 1e-9);
  CDSize printable;
  const auto readMode = CDevMode::FromBlock(mode);
  const auto readNames = CDevNames::FromBlock(names);
  ASSERT_TRUE(CPrintHelper::GetRealPageSize(&*readMode, &*readNames, printable));
  EXPECT_NEAR(printable.cx, 297 * kMm, 0.01);
  GlobalFree(mode);
  GlobalFree(names);
}

TEST(PrinterSettingsTest, TheDefaultPrinterIsLookedUpOnceAndTheHolderKeepsTheBlocks) {
  CPrintingApp app;
  const int before = app.lookups;
  app.IsPrinterInstalled();
  const int once = app.lookups;
  EXPECT_FALSE(app.IsPrinterInstalled());
  EXPECT_LE(once - before, 1);
  EXPECT_EQ(app.lookups, once);

  app.SetPrintData(CDevMode(u"PDF").ToBlock(), FileNames(u"/tmp/x.pdf").ToBlock());
  EXPECT_TRUE(app.IsPrinterInstalled());
  HGLOBAL mode = nullptr, names = nullptr;
  ASSERT_TRUE(CPrintHelper::GetAppPrintCopy(mode, names));
  HGLOBAL own = nullptr;
  app.GetPrintData(&own, nullptr);
  EXPECT_NE(mode, own);  // a copy
  EXPECT_EQ(CDevNames::FromBlock(names)->output, CString(u"FILE:/tmp/x.pdf"));
  GlobalFree(mode);
  GlobalFree(names);
}

TEST(PrinterSettingsTest, TheRecordsRoundTripByteForByteAndDamagedOnesAreRefused) {
  CDevMode mode(u"office-laser");
  mode.SetPaperSize(9);
  mode.SetCopies(3);
  std::vector<BYTE> bytes = mode.Bytes();
  // A driver's private bytes follow the public part.
  bytes[70] = 6;
  for (int i = 0; i < 6; ++i) bytes.push_back(BYTE(0xA0 + i));
  const auto read = CDevMode::Read(bytes.data(), bytes.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Bytes(), bytes);
  EXPECT_EQ(read->DeviceName(), CString(u"office-laser"));
  EXPECT_EQ(read->Copies(), 3);

  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"office-laser";
  names.output = u"office-laser";
  names.flags = DN_DEFAULTPRN;
  const std::vector<BYTE> written = names.Bytes();
  const auto back = CDevNames::Read(written.data(), written.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Bytes(), written);
  EXPECT_EQ(back->device, names.device);

  struct Damaged {
    const char* what;
    std::vector<BYTE> bytes;
    bool devMode;
  };
  std::vector<BYTE> tooLarge = mode.Bytes(), extraPastEnd = mode.Bytes(), tooSmall = mode.Bytes();
  tooLarge[68] = 0xFF;
  extraPastEnd[70] = 40;
  tooSmall[68] = 20;
  std::vector<BYTE> unterminated(written.begin(), written.end() - 2), offsetPastEnd = written, intoHeader = written;
  offsetPastEnd[2] = 0xF0;
  intoHeader[2] = 1;
  const Damaged cases[] = {
      {"a short device mode", std::vector<BYTE>(mode.Bytes().begin(), mode.Bytes().begin() + 60), true},
      {"a size past the public part", tooLarge, true},
      {"driver bytes past the block", extraPastEnd, true},
      {"a size below every version", tooSmall, true},
      {"a name without its end", unterminated, false},
      {"an offset past the block", offsetPastEnd, false},
      {"an offset into the header", intoHeader, false},
      {"a header cut short", std::vector<BYTE>(written.begin(), written.begin() + 6), false},
  };
  for (const Damaged& c : cases) {
    if (c.devMode) EXPECT_FALSE(CDevMode::Read(c.bytes.data(), c.bytes.size())) << c.what;
    else EXPECT_FALSE(CDevNames::Read(c.bytes.data(), c.bytes.size())) << c.what;
  }
}

}  // namespace
