// The Zoom dialog: the radio it opens on, the scale each choice hands back (the fit choices as -1
// and -2), typed scales refused with their messages, the spin steps, Enter on a bad text, Cancel;
// and the font-name lists with their owner-drawn items.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "ModalWatcher.h"
#include "ZTChart/text/FontEnumerator.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ScaleDialog.h"
#include "ZTViewCtrl/FontFaceNameHelper.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/MessageBox.h"

namespace {

struct CProvider : IScaleProvider {
  double page = 0.5, width = 0.8, least = 0.1, most = 4.0, current = 1.0;
  double GetFitPageScale() const override { return page; }
  double GetFitWidthScale() const override { return width; }
  double GetMinScale() const override { return least; }
  double GetMaxScale() const override { return most; }
  double GetCurrentScale() const override { return current; }
};

// Drives the dialog that CommonShowScaleDialog opens.
struct CZoom {
  CScaleDialog* dialog = nullptr;
  QWidget* Item(int id) const { return dialog->GetDlgItem(id)->GetSafeHwnd(); }
  QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(Item(CScaleDialog::IDC_EDIT)); }
  QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(Item(id)); }
  void Type(const char* text) const {
    Edit()->selectAll();
    Edit()->insert(QString::fromUtf8(text));
  }
  void Spin(bool up) const { Item(CScaleDialog::IDC_SPIN)->findChildren<QToolButton*>()[up ? 0 : 1]->click(); }
  void Ok() const { dialog->SendMessage(WM_COMMAND, IDOK, 0); }
  void Cancel() const { dialog->SendMessage(WM_COMMAND, IDCANCEL, 0); }
};

// Runs the dialog with the script; the result of CommonShowScaleDialog, and the scale it gave.
bool RunZoom(CProvider& provider, const std::function<void(const CZoom&)>& script, int& scale) {
  CModalWatcher watcher([&](QWidget* modal) {
    CZoom zoom{dynamic_cast<CScaleDialog*>(CWnd::FromHandle(modal))};
    if (!zoom.dialog) return;
    script(zoom);
    if (zoom.dialog->GetSafeHwnd() && zoom.dialog->GetSafeHwnd()->isVisible()) zoom.Cancel();
  });
  return CommonShowScaleDialog(nullptr, &provider, &scale);
}

struct CSaid {
  std::vector<CString> texts;
  CMessageBoxScript script{[this](const MessageBoxRequest& request) {
    texts.push_back(request.text);
    return IDOK;
  }};
};

TEST(ScaleDialogTest, EachChoiceHandsBackItsScale) {
  struct Case {
    const char* what;
    float page, width, current;
    std::function<void(const CZoom&)> choose;
    int scale;
  } cases[] = {
      {"unchanged", 0.5f, 0.8f, 1.0f, [](const CZoom&) {}, 100},
      {"a preset", 0.5f, 0.8f, 1.0f, [](const CZoom& z) { z.Radio(12038)->click(); }, 75},
      {"fit to width", 0.5f, 0.8f, 1.0f, [](const CZoom& z) { z.Radio(CScaleDialog::IDC_FIT_TO_WIDTH)->click(); }, -2},
      {"fit to window", 0.5f, 0.8f, 1.0f, [](const CZoom& z) { z.Radio(CScaleDialog::IDC_FIT_TO_WINDOW)->click(); }, -1},
      {"equal fits", 0.6f, 0.6f, 1.0f, [](const CZoom& z) { z.Radio(CScaleDialog::IDC_FIT_TO_WIDTH)->click(); }, -1},
      {"typed", 0.5f, 0.8f, 1.0f, [](const CZoom& z) { z.Type(" 130 % "); }, 130},
      {"typed, rounded fit", 0.333f, 0.8f, 1.0f, [](const CZoom& z) { z.Type("33"); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProvider provider;
    provider.page = c.page;
    provider.width = c.width;
    provider.current = c.current;
    int scale = 0;
    EXPECT_TRUE(RunZoom(provider, [&](const CZoom& zoom) {
      c.choose(zoom);
      zoom.Ok();
    }, scale));
    EXPECT_EQ(scale, c.scale);
  }
}

TEST(ScaleDialogTest, OpensOnThePresetOfTheCurrentScaleElseOnCustom) {
  const struct {
    float current;
    int checked;
    const char* text;
  } cases[] = {{1.0f, 12037, "100 %"}, {0.5f, 12039, "50 %"}, {0.8f, CScaleDialog::IDC_FIT_TO_WIDTH, "80 %"},
               {1.3f, CScaleDialog::IDC_CUSTOM, "130 %"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CProvider provider;
    provider.current = c.current;
    int scale = 0;
    EXPECT_FALSE(RunZoom(provider, [&](const CZoom& zoom) {
      EXPECT_TRUE(zoom.Radio(c.checked)->isChecked());
      EXPECT_FALSE(zoom.Radio(CScaleDialog::IDC_ACTUAL_SIZE)->isChecked());
      EXPECT_EQ(zoom.Edit()->text().toStdString(), c.text);
    }, scale));
  }
}

TEST(ScaleDialogTest, TypedScalesAreCheckedAtOk) {
  CProvider provider;
  CSaid said;
  int scale = 0;
  EXPECT_TRUE(RunZoom(provider, [&](const CZoom& zoom) {
    zoom.Radio(12034)->click();
    // Typing switches to "Custom"; a value out of range stays as typed, one that does not parse
    // gives way to the last scale that did.
    zoom.Type("5");
    EXPECT_TRUE(zoom.Radio(CScaleDialog::IDC_CUSTOM)->isChecked());
    EXPECT_FALSE(zoom.Radio(12034)->isChecked());
    zoom.Ok();
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "5");
    zoom.Type("75.5");
    zoom.Ok();
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "400 %");
    zoom.Type("");
    zoom.Ok();
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "400 %");
    ASSERT_TRUE(zoom.dialog->GetSafeHwnd()->isVisible());
    zoom.Type("250%");
    zoom.Ok();
  }, scale));
  EXPECT_EQ(scale, 250);
  ASSERT_EQ(said.texts.size(), 2u);
  EXPECT_EQ(said.texts[0], CString(u"The number must be between 10 and 400."));
  EXPECT_EQ(said.texts[1], CString(u"This is not a valid measurement."));
}

TEST(ScaleDialogTest, TheSpinStepsByOneWithinTheRange) {
  CProvider provider;
  provider.current = 3.99f;
  int scale = 0;
  EXPECT_TRUE(RunZoom(provider, [&](const CZoom& zoom) {
    zoom.Spin(true);
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "400 %");
    EXPECT_TRUE(zoom.Radio(CScaleDialog::IDC_CUSTOM)->isChecked());
    zoom.Spin(true);  // past the maximum: nothing
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "400 %");
    zoom.Spin(false);
    zoom.Spin(false);
    zoom.Ok();
  }, scale));
  EXPECT_EQ(scale, 398);
}

TEST(ScaleDialogTest, EnterOnABadTextIsSwallowedAndCancelHandsBackNothing) {
  CProvider provider;
  CSaid said;
  int scale = 7;
  EXPECT_FALSE(RunZoom(provider, [&](const CZoom& zoom) {
    auto* edit = dynamic_cast<CScaleEdit*>(CWnd::FromHandle(zoom.Edit()));
    ASSERT_NE(edit, nullptr);
    zoom.Type("%75");
    MSG enter{zoom.Edit(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(edit->PreTranslateMessage(&enter));
    zoom.Type("75");
    EXPECT_FALSE(edit->PreTranslateMessage(&enter));
    EXPECT_EQ(zoom.Edit()->text().toStdString(), "75 %");
    zoom.Radio(CScaleDialog::IDC_CUSTOM)->click();
    EXPECT_EQ(zoom.Edit()->selectedText().toStdString(), "75 %");
    zoom.Cancel();
  }, scale));
  EXPECT_EQ(scale, 7);
  EXPECT_EQ(said.texts.size(), 1u);
}

TEST(FontFaceNameHelperTest, ListsEachFaceOnceAndDrawsItsItem) {
  const CFontEnumerator& fonts = CFontEnumerator::GetFontEnumerator();
  QComboBox widget;
  CComboBox combo(&widget);
  CFontFaceNameHelper::FillComboBox(combo);
  QListWidget listWidget;
  CListBox list(&listWidget);
  CFontFaceNameHelper::FillListBox(list);
  ASSERT_GT(combo.GetCount(), 0);
  EXPECT_EQ(list.GetCount(), combo.GetCount());
  int sans = -1;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString name;
    combo.GetLBText(i, name);
    const CEnumFontInfo* font = fonts.GetFontInfo(int(combo.GetItemData(i)));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFace(), name);
    EXPECT_EQ(list.GetItemData(i), combo.GetItemData(i));
    EXPECT_EQ(widget.findText(widget.itemText(i)), i) << "listed twice: " << widget.itemText(i).toStdString();
    if (name == CString(u"Liberation Sans")) sans = i;
  }
  ASSERT_GE(sans, 0);

  // Selected: the highlight behind the mark at the left edge and the name from 16 pixels on.
  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(160, 16));
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 0, UINT(sans), ODA_DRAWENTIRE, ODS_SELECTED, &widget, &dc,
                        RECT{0, 0, 160, 16}, combo.GetItemData(sans)};
    CFontFaceNameHelper::DrawItemComboBox(combo, &item);
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
  }
  const QImage& drawn = target.Pixels();
  const QRgb highlight = qRgb(GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
                              GetBValue(GetSysColor(COLOR_HIGHLIGHT)));
  const auto inked = [&](int left, int right) {
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = left; x < right; ++x) count += (drawn.pixel(x, y) & 0xFFFFFF) != (highlight & 0xFFFFFF);
    return count;
  };
  EXPECT_EQ(drawn.pixel(11, 2) & 0xFFFFFF, highlight & 0xFFFFFF);  // the mark's white is transparent
  EXPECT_GT(inked(0, 14), 0);                                     // the mark
  EXPECT_GT(inked(16, 160), 0);                                   // the name
  EXPECT_EQ(inked(14, 16), 0);
  EXPECT_FALSE(CFontFaceNameHelper::m_bmTTFont.Pixels().isNull());
}

}  // namespace
