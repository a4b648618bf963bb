// The colour button: the messages it hands its parent, its popup and its modal dialog, its face,
// and its data exchange.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "Widgetry/ColorPicker.h"
#include "platform/SysColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr int kPickerId = 1200;

class CNotingParent : public CWnd {
public:
  struct Told {
    UINT message;
    COLORREF colour;
    LPARAM id;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;

protected:
  LRESULT OnCloseUp(WPARAM c, LPARAM id) { return Note(UM_CLOSEUP, c, id); }
  LRESULT OnOK(WPARAM c, LPARAM id) { return Note(UM_SELENDOK, c, id); }
  LRESULT OnCancel(WPARAM c, LPARAM id) { return Note(UM_SELENDCANCEL, c, id); }
  LRESULT OnChange(WPARAM c, LPARAM id) { return Note(UM_SELCHANGE, c, id); }
  LRESULT Note(UINT message, WPARAM c, LPARAM id) {
    told.push_back({message, COLORREF(c), id});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotingParent, CWnd)
ON_MESSAGE(UM_CLOSEUP, OnCloseUp)
ON_MESSAGE(UM_SELENDOK, OnOK)
ON_MESSAGE(UM_SELENDCANCEL, OnCancel)
ON_MESSAGE(UM_SELCHANGE, OnChange)
END_MESSAGE_MAP()

// The shown colour popup, or null.
CColorPopup* OpenPopup() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandle(window)); popup && window->isVisible()) return popup;
  }
  return nullptr;
}

// Runs `during` on the shown "Select Color" dialog once the modal loop runs.
void WhenSelectColorShows(std::function<void(CWnd*)> during) {
  QTimer::singleShot(0, [during = std::move(during)] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == "Select Color") return during(CWnd::FromHandle(window));
  });
}

QColor FacePixel(CColorPicker& picker) {
  const QImage face = picker.GetSafeHwnd()->grab().toImage();
  return face.pixelColor(5, face.height() / 2);
}

class ColorPickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    CColorPopup::m_crLastEightColors.Reset();
    ASSERT_TRUE(parent.Create(nullptr, u"Owner", WS_VISIBLE, CRect(40, 40, 400, 300), nullptr, 0));
    ASSERT_TRUE(picker.Create(u"", WS_VISIBLE, CRect(10, 10, 110, 30), &parent, kPickerId));
  }
  void TearDown() override { QApplication::processEvents(); }
  using Told = CNotingParent::Told;
  CNotingParent parent;
  CColorPicker picker;
};

TEST_F(ColorPickerTest, ConfirmingTellsAChangeOnlyForANewColour) {
  picker.SetColor(RGB(1, 2, 3));
  picker.onEvColorSelected(RGB(1, 2, 3));
  EXPECT_EQ(parent.told, (std::vector<Told>{{UM_CLOSEUP, RGB(1, 2, 3), kPickerId}, {UM_SELENDOK, RGB(1, 2, 3), kPickerId}}));
  parent.told.clear();
  picker.onEvDefaultColorSelected();
  EXPECT_EQ(parent.told, (std::vector<Told>{{UM_CLOSEUP, kDefaultColor, kPickerId},
                                            {UM_SELENDOK, kDefaultColor, kPickerId},
                                            {UM_SELCHANGE, kDefaultColor, kPickerId}}));
  EXPECT_EQ(picker.GetColor(), kDefaultColor);
  parent.told.clear();
  picker.onEvHitCancel(RGB(4, 5, 6));
  EXPECT_EQ(parent.told, (std::vector<Told>{{UM_CLOSEUP, RGB(4, 5, 6), kPickerId}, {UM_SELENDCANCEL, RGB(4, 5, 6), kPickerId}}));
  EXPECT_FALSE(picker.isActive());
}

TEST_F(ColorPickerTest, TheClickOpensThePopupBelowAndTakesItsChoice) {
  picker.SetColor(RGB(0, 0, 0));
  picker.OnClicked();
  CColorPopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(picker.isActive());
  CRect button, window;
  picker.GetWindowRect(&button);
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(button.left, button.bottom));
  EXPECT_EQ(popup->GetAuxRect(), button) << "the release of the opening click is ignored";
  // Nothing is hot at first: more colours, then the first colour, then the next.
  for (int i = 0; i < 3; ++i) popup->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(picker.GetColor(), RGB(165, 42, 0)) << "Brown";
  EXPECT_FALSE(picker.isActive());
  ASSERT_FALSE(parent.told.empty());
  EXPECT_EQ(parent.told.back(), (Told{UM_SELCHANGE, RGB(165, 42, 0), kPickerId}));
  QApplication::processEvents();
  EXPECT_EQ(OpenPopup(), nullptr);
  picker.EnableWindow(FALSE);
  picker.OnClicked();
  EXPECT_EQ(OpenPopup(), nullptr) << "a disabled picker opens nothing";
}

TEST_F(ColorPickerTest, ModalModeRunsThePopupInADialog) {
  picker.SetModalMode(true);
  picker.SetColor(RGB(10, 20, 30));
  WhenSelectColorShows([](CWnd* dialog) { dialog->SendMessage(WM_NCACTIVATE, FALSE, 0); });
  picker.OnClicked();
  ASSERT_FALSE(parent.told.empty());
  EXPECT_EQ(parent.told.back(), (Told{UM_SELENDCANCEL, RGB(10, 20, 30), kPickerId})) << "deactivation cancels";
  parent.told.clear();
  WhenSelectColorShows([](CWnd* dialog) {
    auto* host = dynamic_cast<CColorPopupDialog*>(dialog);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetPopup(), nullptr);
    host->GetPopup()->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    host->GetPopup()->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    host->GetPopup()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  });
  picker.OnClicked();
  EXPECT_EQ(picker.GetColor(), RGB(0, 0, 0)) << "the first colour";
  ASSERT_FALSE(parent.told.empty());
  EXPECT_EQ(parent.told.back(), (Told{UM_SELCHANGE, RGB(0, 0, 0), kPickerId}));
  EXPECT_FALSE(picker.isActive());
}

TEST_F(ColorPickerTest, TheFaceShowsTheColourOrTheDefaultText) {
  struct Case {
    const char* what;
    COLORREF colour;
    bool noTransparent, disabled;
    COLORREF face;
  } const cases[] = {
      {"a colour", RGB(200, 10, 10), false, false, RGB(200, 10, 10)},
      {"the default value", kDefaultColor, false, false, GetSysColor(COLOR_BTNFACE)},
      {"the default value, no transparency", kDefaultColor, true, false, GetSysColor(COLOR_WINDOW)},
      {"disabled", RGB(200, 10, 10), false, true, GetSysColor(COLOR_BTNFACE)},
  };
  picker.SetDefaultText(u"Automatic");
  for (const Case& c : cases) {
    picker.SetBkColor(c.colour);
    picker.SetNoTransparent(c.noTransparent);
    picker.EnableWindow(!c.disabled);
    const QColor pixel = FacePixel(picker);
    EXPECT_EQ(RGB(BYTE(pixel.red()), BYTE(pixel.green()), BYTE(pixel.blue())), c.face) << c.what;
  }
}

TEST_F(ColorPickerTest, DataExchangeReadsTheColourOfTheSelectionMode) {
  picker.SetBkColor(RGB(1, 1, 1));
  picker.SetTextColor(RGB(2, 2, 2));
  COLORREF value = 0;
  CDataExchange save(&parent, TRUE);
  DDX_ColorPicker(&save, kPickerId, value);
  EXPECT_EQ(value, RGB(1, 1, 1));
  picker.SetSelectionMode(1);
  DDX_ColorPicker(&save, kPickerId, value);
  EXPECT_EQ(value, RGB(2, 2, 2));
  value = RGB(3, 3, 3);
  CDataExchange load(&parent, FALSE);
  DDX_ColorPicker(&load, kPickerId, value);
  EXPECT_EQ(picker.GetTextColor(), RGB(3, 3, 3));
  EXPECT_EQ(picker.GetBkColor(), RGB(1, 1, 1));
}

constexpr DLGITEMTEMPLATE kFormatItems[] = {
    {EDlgItemKind::Button, kPickerId, u"", 7, 7, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 70, 7, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kFormat{9101, u"Format", WS_POPUP | WS_CAPTION, 120, 30, u"MS Shell Dlg", 8, kFormatItems,
                              std::size(kFormatItems)};

// A dialog's button taken over by a picker, bound to a colour by the data exchange.
class CFormatDialog : public CDialog {
public:
  CFormatDialog() : CDialog(kFormat) {}
  CColorPicker picker;
  COLORREF colour = RGB(20, 40, 60);

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    picker.SubclassDlgItem(kPickerId, this);
    UpdateData(FALSE);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_ColorPicker(dx, kPickerId, colour); }
};

TEST(ColorPickerDialogTest, APickerTakesThePlaceOfTheDialogsButton) {
  CFormatDialog dialog;
  QTimer::singleShot(0, [&dialog] {
    CWnd* button = dialog.GetDlgItem(kPickerId);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsWindowVisible());
    CRect was, now;
    button->GetWindowRect(&was);
    dialog.picker.GetWindowRect(&now);
    EXPECT_EQ(now.TopLeft(), was.TopLeft());
    EXPECT_EQ(dialog.picker.GetColor(), RGB(20, 40, 60));
    dialog.picker.onEvColorSelected(RGB(1, 2, 3));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.colour, RGB(1, 2, 3));
}

}  // namespace
