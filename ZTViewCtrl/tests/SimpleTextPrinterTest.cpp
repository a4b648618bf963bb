// The text printer's measures: points on the screen, margins beyond the printer's border, the
// orientation read from a copy of the application's printer, and the refusal without a printer.
#include <gtest/gtest.h>

#include <vector>

#include "VLZtsm/TSysData.h"
#include "ZTViewCtrl/SimpleTextPrinter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/WinApp.h"

namespace {

class CTextPrinter : public CSimpleTextPrinter {
public:
  bool DoPrint(const WCHAR*) override { return true; }
  using CSimpleTextPrinter::StoreUnprintableMargins;
};

// An application whose printer writes a PDF file, as a portrait letter page.
class CFilePrinterApp : public CWinApp {
public:
  CFilePrinterApp() : CWinApp(u"TextPrinterTest") {
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = AfxFileOutput(u"/tmp/zt-text-printer.pdf");
    m_hDevNames = names.ToBlock();
    m_hDevMode = CDevMode(u"PDF").ToBlock();
  }
};

void SetPrinterPresent(bool present) {
  TSysData::SetDefaultPrinterProbe(present ? +[] { return true; } : nullptr);
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

void RestorePrinterProbe() {
  TSysData::SetDefaultPrinterProbe([] {
    CString printer;
    return AfxGetDefaultPrinter(printer);
  });
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

TEST(SimpleTextPrinterTest, MeasuresAndComparisons) {
  ASSERT_EQ(AfxGetScreenFacts().dpiX, 96);
  EXPECT_EQ(CSimpleTextPrinter::LogToScreen(72), 96);
  EXPECT_EQ(CSimpleTextPrinter::LogToScreen(20), 27);  // 26.67 rounds up

  RECT in{-3, 10, 7, 1000}, out{};
  CSimpleTextPrinter::MulDivRect(&out, &in, 1, 2);
  EXPECT_EQ(out.left, -2);
  EXPECT_EQ(out.top, 5);
  EXPECT_EQ(out.right, 4);
  EXPECT_EQ(out.bottom, 500);

  CDevMode letter(u"PDF"), a4(u"PDF"), landscape(u"PDF");
  a4.SetPaperSize(9);
  landscape.SetOrientation(DMORIENT_LANDSCAPE);
  EXPECT_TRUE(CSimpleTextPrinter::CompareDM(letter, a4));
  EXPECT_FALSE(CSimpleTextPrinter::CompareDM(letter, landscape));

  CTextPrinter printer;
  const CDevMode kept = *CDevMode::FromBlock(printer.GetDevModeObject());
  EXPECT_EQ(kept.Size(), CSimpleTextPrinter::kDevModeSize);
  EXPECT_EQ(kept.Orientation(), 0);
}

TEST(SimpleTextPrinterTest, OffsetsAreTheMarginsBeyondTheUnprintableBorder) {
  CTextPrinter printer;
  // The defaults: 30 points above and below, 20 at the sides, no border known yet.
  EXPECT_EQ(printer.GetTopOffset(), 40);
  EXPECT_EQ(printer.GetLeftOffset(), 27);

  // A quarter-inch border on a 600 dpi printer is 24 screen pixels on every side.
  printer.StoreUnprintableMargins(CRect(150, 150, 150, 150), 600, 600);
  struct Case {
    int left, top, right, bottom;
    int leftOffset, topOffset, rightOffset, bottomOffset;
  };
  const std::vector<Case> cases = {
      {20, 30, 20, 30, 3, 16, 3, 16},
      {-5, -1, 0, 72, 0, 0, 0, 72},  // negative margins count as none
      {18, 18, 19, 100, 0, 0, 1, 109},
  };
  for (const Case& c : cases) {
    printer.SetPrnMargins(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(printer.GetLeftOffset(), c.leftOffset) << c.left;
    EXPECT_EQ(printer.GetTopOffset(), c.topOffset) << c.top;
    EXPECT_EQ(printer.GetRightOffset(), c.rightOffset) << c.right;
    EXPECT_EQ(printer.GetBottomOffset(), c.bottomOffset) << c.bottom;
  }

  CTextPrinter copy(printer);
  EXPECT_EQ(copy.GetBottomOffset(), 109);
  EXPECT_NE(copy.GetDevModeObject(), printer.GetDevModeObject());
}

TEST(SimpleTextPrinterTest, OrientationTurnsTheCopyNotTheApplicationsPrinter) {
  CFilePrinterApp app;
  CTextPrinter printer;
  ASSERT_GT(printer.GetPrnResX(), 0);
  EXPECT_FALSE(printer.IsLandscape());
  EXPECT_DOUBLE_EQ(printer.GetScreenPrintZoom(), printer.GetPrnResX() / 96.0);
  const int width = printer.GetPrnPageWidth(), height = printer.GetPrnPageHeight();
  EXPECT_LT(width, height);

  printer.SetPrintPageOrientaion(true);
  EXPECT_TRUE(printer.IsLandscape());
  EXPECT_EQ(printer.GetPrnPageWidth(), height);
  EXPECT_EQ(printer.GetPrnPageHeight(), width);
  EXPECT_EQ(CDevMode::FromBlock(app.m_hDevMode)->Orientation(), DMORIENT_PORTRAIT);

  std::unique_ptr<CPrinterDC> dc;
  ASSERT_TRUE(printer.GetPrinterDC(dc));
  CRect margins(-1, -1, -1, -1);
  printer.GetPrinterMargins(margins);
  EXPECT_EQ(margins, CRect(0, 0, 0, 0));  // a file has no border
}

TEST(SimpleTextPrinterTest, PreviewAndSetupNeedADefaultPrinter) {
  CFilePrinterApp app;
  std::vector<MessageBoxRequest> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(request);
    return IDOK;
  });
  CTextPrinter printer;
  SetPrinterPresent(false);
  EXPECT_FALSE(printer.DoPrintPreview());
  EXPECT_FALSE(printer.DoPrintSetup());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Default printer is absent");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONERROR));

  SetPrinterPresent(true);
  EXPECT_TRUE(printer.DoPrintPreview());
  EXPECT_TRUE(printer.DoPrintSetup());
  EXPECT_EQ(boxes.size(), 2u);
  RestorePrinterProbe();
}

}  // namespace
