// The Colors dialog: its colour conversions, the value fields and their limits, the wheel and the
// cube's handles under the mouse, and what OK and Cancel report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "Widgetry/ColorPickerDlg.h"

namespace {

class CDialogReceiver : public CXColorReceiver {
public:
  std::vector<std::string> events;
  void onEvColorSelected(COLORREF c) override { events.push_back("colour " + std::to_string(c)); }
  void onEvHitCancel(COLORREF c) override { events.push_back("cancel " + std::to_string(c)); }
};

class CNotedUpdates : public IUpdateLastSelectedColors {
public:
  std::vector<COLORREF> recorded;
  void doUpdateLastSelectedColor(COLORREF colour) override { recorded.push_back(colour); }
};

// Runs the dialog with the script played once it shows; the script ends it.
INT_PTR RunWith(CColorPickerDlg& dialog, std::function<void(CColorPickerDlg&)> script) {
  QTimer::singleShot(0, [&dialog, script = std::move(script)] { script(dialog); });
  return dialog.DoModal();
}

void Type(CColorPickerDlg& dialog, int id, const char16_t* text) {
  CWnd* field = dialog.GetDlgItem(id);
  ASSERT_NE(field, nullptr);
  field->SetWindowText(text);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(EN_CHANGE)), LPARAM(field->GetSafeHwnd()));
}

std::u16string Shown(CColorPickerDlg& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText().str(); }

TEST(ColorPickerDlgTest, GreysAndPrimariesConvertBothWays) {
  struct Case {
    int red, green, blue, hue, saturation, brightness;
  } const cases[] = {
      {0, 0, 0, 0, 0, 0},         {128, 128, 128, 0, 0, 128}, {255, 255, 255, 0, 0, 255},
      {255, 0, 0, 0, 255, 255},   {0, 255, 0, 120, 255, 255}, {0, 0, 255, 240, 255, 255},
      {0, 128, 255, 209, 255, 255},
  };
  for (const Case& c : cases) {
    int h = -1, s = -1, b = -1;
    CColorPickerDlg::RgbToHsb(c.red, c.green, c.blue, h, s, b);
    EXPECT_EQ(h, c.hue) << c.red << "," << c.green << "," << c.blue;
    EXPECT_EQ(s, c.saturation) << c.red << "," << c.green << "," << c.blue;
    EXPECT_EQ(b, c.brightness) << c.red << "," << c.green << "," << c.blue;
    if (c.saturation == 0 || c.hue % 120 == 0) {
      int r = -1, g = -1, bl = -1;
      CColorPickerDlg::HsbToRgb(h, s, b, r, g, bl);
      EXPECT_EQ(RGB(BYTE(r), BYTE(g), BYTE(bl)), RGB(BYTE(c.red), BYTE(c.green), BYTE(c.blue))) << "back";
    }
  }
}

TEST(ColorPickerDlgTest, FieldsKeepTheirLimitsAndOkRecordsTheColour) {
  CDialogReceiver receiver;
  CNotedUpdates updates;
  CColorPickerDlg dialog(RGB(10, 20, 30), &receiver, &updates, nullptr);
  const INT_PTR result = RunWith(dialog, [](CColorPickerDlg& d) {
    Type(d, CColorPickerDlg::IDC_RED, u"300");
    EXPECT_EQ(Shown(d, CColorPickerDlg::IDC_RED), u"255");
    Type(d, CColorPickerDlg::IDC_GREEN, u"ab");
    EXPECT_EQ(Shown(d, CColorPickerDlg::IDC_GREEN), u"0") << "letters read as 0";
    Type(d, CColorPickerDlg::IDC_HUE, u"360");
    EXPECT_EQ(d.GetHue(), 359);
    // A click at the wheel's centre: no hue, no saturation.
    const CPoint centre = d.GetWheelCentre();
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(centre.x, centre.y));
    d.SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(centre.x, centre.y));
    EXPECT_EQ(d.GetHue(), 0);
    EXPECT_EQ(d.GetSaturation(), 0);
    // The green handle dragged to the right of the cube's centre stays at the centre.
    Type(d, CColorPickerDlg::IDC_GREEN, u"128");
    const CPoint handle = d.GetHandle(1), right(d.GetCubeCentre().x + 40, handle.y);
    d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(handle.x, handle.y));
    d.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKEPOINTLPARAM(right.x, right.y));
    d.SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(right.x, right.y));
    EXPECT_EQ(GetGValue(d.GetColor()), 0);
    Type(d, CColorPickerDlg::IDC_RED, u"0");
    Type(d, CColorPickerDlg::IDC_GREEN, u"128");
    Type(d, CColorPickerDlg::IDC_BLUE, u"255");
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(receiver.events, std::vector<std::string>{"colour " + std::to_string(RGB(0, 128, 255))});
  EXPECT_EQ(updates.recorded, std::vector<COLORREF>{RGB(0, 128, 255)});
}

TEST(ColorPickerDlgTest, CancelTellsTheOpeningColour) {
  CDialogReceiver receiver;
  CNotedUpdates updates;
  CColorPickerDlg dialog(RGB(1, 2, 3), &receiver, &updates, nullptr);
  const INT_PTR result = RunWith(dialog, [](CColorPickerDlg& d) {
    Type(d, CColorPickerDlg::IDC_BLUE, u"200");
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(receiver.events, std::vector<std::string>{"cancel " + std::to_string(RGB(1, 2, 3))});
  EXPECT_TRUE(updates.recorded.empty());
}

// The popup's more-colours cell runs the dialog, and the confirmed colour leads the recent row.
TEST(ColorPickerDlgTest, MoreColorsRecordsTheColourFirstAmongTheRecentOnes) {
  CColorPopup::m_crLastEightColors.Reset();
  CDialogReceiver receiver;
  auto* popup = new CColorPopup(&receiver, CPoint(50, 50), RGB(0, 0, 0), nullptr, nullptr, u"More Colors...", nullptr, 1);
  ASSERT_TRUE(popup->GetSafeHwnd());
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CColorPickerDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, CColorPickerDlg::IDC_RED, u"0");
    Type(*dialog, CColorPickerDlg::IDC_GREEN, u"128");
    Type(*dialog, CColorPickerDlg::IDC_BLUE, u"255");
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
  });
  // Down from nothing hot takes the more-colours cell; Enter opens the dialog.
  popup->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(receiver.events, std::vector<std::string>{"colour " + std::to_string(RGB(0, 128, 255))});
  EXPECT_EQ(CColorPopup::m_crLastEightColors.getCurrentDefinedColorCount(), 1);
  EXPECT_EQ(CColorPopup::GetColor(40), RGB(0, 128, 255));
  CColorPopup::m_crLastEightColors.Reset();
}

}  // namespace
