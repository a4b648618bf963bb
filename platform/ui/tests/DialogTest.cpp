// Dialogs from templates: a script drives the controls by id, OK hands the values to the members
// and Cancel leaves them; the layout in dialog units is the same on every run; a localised module
// replaces the template and the strings; a modal loop that nobody ends is ended by the watchdog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QHelpEvent>
#include <string>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ToolTipNotice.h"
#include "platform/ui/UiMode.h"
#include "qt/ModalWatchdog.h"

namespace {

constexpr int IDC_NAME = 1001, IDC_VISIBLE = 1002, IDC_SHAPE = 1003, IDC_LEVEL = 1004, IDC_COUNT = 1005;

// Geometry authored for these tests.
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"&Name:", 7, 9, 40, 8, 0},
    {EDlgItemKind::Edit, IDC_NAME, u"", 50, 7, 120, 14, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_VISIBLE, u"&Visible", 7, 26, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::ComboBox, IDC_SHAPE, nullptr, 50, 40, 120, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::ListBox, IDC_LEVEL, nullptr, 7, 58, 80, 40, LBS_NOTIFY | WS_TABSTOP},
    {EDlgItemKind::Edit, IDC_COUNT, u"", 100, 58, 30, 14, ES_NUMBER},
    {EDlgItemKind::Button, IDOK, u"OK", 66, 104, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 120, 104, 50, 14, WS_TABSTOP},
};
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DLGTEMPLATE kBox{300, u"Box", kStyle, 177, 125, u"MS Shell Dlg", 8, kItems, std::size(kItems)};
constexpr DLGTEMPLATE kLocalBox{300, u"Kasten", kStyle, 177, 125, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

class CBoxDialog : public CDialog {
public:
  using CDialog::CDialog;
  CString name = u"Ann";
  int visible = BST_CHECKED;
  int shape = 1;
  int level = 2;
  int count = 3;
  std::vector<UINT> notices;

protected:
  BOOL OnInitDialog() override {
    auto* shapes = static_cast<CComboBox*>(GetDlgItem(IDC_SHAPE));
    for (const WCHAR* text : {u"Rectangle", u"Oval", u"Diamond"}) shapes->AddString(text);
    auto* levels = static_cast<CListBox*>(GetDlgItem(IDC_LEVEL));
    for (const WCHAR* text : {u"One", u"Two", u"Three", u"Four"}) levels->AddString(text);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_NAME, name);
    DDX_Check(dx, IDC_VISIBLE, visible);
    DDX_CBIndex(dx, IDC_SHAPE, shape);
    DDX_LBIndex(dx, IDC_LEVEL, level);
    DDX_Text(dx, IDC_COUNT, count);
    DDV_MinMaxInt(dx, count, 1, 99);
  }
  void OnShapeChanged() { notices.push_back(CBN_SELCHANGE); }
  void OnVisibleClicked() { notices.push_back(BN_CLICKED); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBoxDialog, CDialog)
ON_CBN_SELCHANGE(IDC_SHAPE, OnShapeChanged)
ON_BN_CLICKED(IDC_VISIBLE, OnVisibleClicked)
END_MESSAGE_MAP()

template <class Widget>
Widget* Item(CDialog& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<Widget*>(item->GetSafeHwnd()) : nullptr;
}

// Runs the script once the dialog's loop runs.
void WhenShown(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }

// Two edits with a spin each: what the dialog hears of them, by range of ids.
constexpr DLGITEMTEMPLATE kSpinItems[] = {
    {EDlgItemKind::Edit, 2001, u"", 7, 7, 40, 12, WS_TABSTOP},
    {EDlgItemKind::UpDown, 2011, u"", 47, 7, 10, 12, 0},
    {EDlgItemKind::Edit, 2002, u"", 7, 27, 40, 12, WS_TABSTOP},
    {EDlgItemKind::UpDown, 2012, u"", 47, 27, 10, 12, 0},
    {EDlgItemKind::Button, 2020, u"", 70, 7, 20, 20, BS_OWNERDRAW},
};
constexpr DLGTEMPLATE kSpinBox{301, u"Spins", kStyle, 100, 50, u"MS Shell Dlg", 8, kSpinItems, std::size(kSpinItems)};

class CSpinDialog : public CDialog {
public:
  CSpinDialog() : CDialog(kSpinBox) {}
  std::vector<std::string> heard;

protected:
  void OnFocus(UINT id) { heard.push_back("focus " + std::to_string(id)); }
  void OnSpin(UINT id, NMHDR* header, LRESULT* result) {
    heard.push_back("spin " + std::to_string(id) + " " + std::to_string(reinterpret_cast<NMUPDOWN*>(header)->iDelta));
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSpinDialog, CDialog)
ON_CONTROL_RANGE(EN_SETFOCUS, 2001, 2002, OnFocus)
ON_NOTIFY_RANGE(UDN_DELTAPOS, 2011, 2012, OnSpin)
END_MESSAGE_MAP()

// Draws itself red.
class CRedButton : public CButton {
public:
  CRedButton() : CButton(nullptr) {}
  void Bind(CWnd* item) { Attach(item->GetSafeHwnd()); }
  void DrawItem(DRAWITEMSTRUCT* item) override {
    item->hDC->FillSolidRect(&item->rcItem, RGB(255, 0, 0));
    states.push_back(item->itemState);
  }
  std::vector<UINT> states;
};

TEST(Dialog, OkHandsTheControlsToTheMembersAndCancelLeavesThem) {
  for (const bool ok : {true, false}) {
    CBoxDialog dialog(kBox);
    CString seenName;
    WhenShown([&] {
      // The members reached the controls.
      seenName = Item<QLineEdit>(dialog, IDC_NAME)->text().toStdU16String().c_str();
      EXPECT_TRUE(Item<QCheckBox>(dialog, IDC_VISIBLE)->isChecked());
      EXPECT_EQ(Item<QComboBox>(dialog, IDC_SHAPE)->currentIndex(), 1);
      EXPECT_EQ(Item<QListWidget>(dialog, IDC_LEVEL)->currentRow(), 2);
      // The user changes each of them.
      QLineEdit* name = Item<QLineEdit>(dialog, IDC_NAME);
      name->clear();
      QTest::keyClicks(name, "Bo ");
      name->insert(QString::fromUtf16(u"\u00e9"));
      Item<QCheckBox>(dialog, IDC_VISIBLE)->click();
      Item<QComboBox>(dialog, IDC_SHAPE)->setCurrentIndex(2);
      Item<QListWidget>(dialog, IDC_LEVEL)->setCurrentRow(0);
      Item<QLineEdit>(dialog, IDC_COUNT)->setText("42");
      Item<QPushButton>(dialog, ok ? IDOK : IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
    EXPECT_EQ(seenName, u"Ann");
    EXPECT_EQ(dialog.notices, (std::vector<UINT>{BN_CLICKED, CBN_SELCHANGE}));
    EXPECT_EQ(dialog.name, ok ? u"Bo \u00e9" : u"Ann") << ok;
    EXPECT_EQ(dialog.visible, ok ? BST_UNCHECKED : BST_CHECKED) << ok;
    EXPECT_EQ(dialog.shape, ok ? 2 : 1) << ok;
    EXPECT_EQ(dialog.level, ok ? 0 : 2) << ok;
    EXPECT_EQ(dialog.count, ok ? 42 : 3) << ok;
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  }
}

TEST(Dialog, SpinsEditFocusAndOwnerDrawnButtonsReachTheDialog) {
  CSpinDialog dialog;
  CRedButton red;
  QImage drawn;
  WhenShown([&] {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(Item<QLineEdit>(dialog, 2002), &in);
    const QList<QToolButton*> arrows = dialog.GetDlgItem(2011)->GetSafeHwnd()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[0]->click();
    arrows[1]->click();
    red.Bind(dialog.GetDlgItem(2020));
    QPushButton* button = Item<QPushButton>(dialog, 2020);
    button->setDown(true);
    drawn = button->grab().toImage();
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.heard, (std::vector<std::string>{"focus 2002", "spin 2011 -1", "spin 2011 1"}));
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(drawn.pixel(drawn.width() / 2, drawn.height() / 2) & 0xFFFFFF, 0xFF0000u);
  ASSERT_FALSE(red.states.empty());
  EXPECT_TRUE(red.states.back() & ODS_SELECTED);
}

// Asks for the tips of its spin dialog's controls: the first edit field has one.
class CTipDialog : public CSpinDialog {
public:
  std::vector<UINT> asked;

protected:
  void OnTip(UINT id, NMHDR* header, LRESULT*) {
    asked.push_back(id);
    if (id == 2001) reinterpret_cast<TOOLTIPTEXTW*>(header)->lpszText = u"Count";
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipDialog, CSpinDialog)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnTip)
END_MESSAGE_MAP()

TEST(Dialog, ControlsAskTheirDialogForTheirTips) {
  CTipDialog dialog;
  std::vector<std::string> shown;
  WhenShown([&] {
    EnableToolTipNotices(&dialog);
    for (int id : {2002, 2001}) {
      QWidget* field = Item<QLineEdit>(dialog, id);
      QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(field, &ask);
      shown.push_back(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string());
    }
    dialog.EndDialog(IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.asked, (std::vector<UINT>{2002, 2001}));
  EXPECT_EQ(shown, (std::vector<std::string>{"", "Count"}));
}

// A note and a read-only history, both of several lines.
constexpr int IDC_NOTE = 2101, IDC_HISTORY = 2102;
constexpr DLGITEMTEMPLATE kNoteItems[] = {
    {EDlgItemKind::Edit, IDC_NOTE, u"", 7, 7, 160, 40, ES_MULTILINE | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Edit, IDC_HISTORY, u"", 7, 52, 160, 30, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, IDOK, u"OK", 66, 88, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 120, 88, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kNoteBox{302, u"Note", kStyle, 177, 106, u"MS Shell Dlg", 8, kNoteItems, std::size(kNoteItems)};

class CNoteDialog : public CDialog {
public:
  CNoteDialog() : CDialog(kNoteBox) {}
  CString note = u"first\r\nsecond";
  CString history = u"one\r\ntwo\r\nthree";
  int changes = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_NOTE, note);
    DDX_Text(dx, IDC_HISTORY, history);
  }
  void OnNoteChanged() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoteDialog, CDialog)
ON_EN_CHANGE(IDC_NOTE, OnNoteChanged)
END_MESSAGE_MAP()

// A multi-line edit keeps its lines both ways, scrolls by its styles, starts a line on Ctrl+Enter
// and leaves Enter to the default button, as the Windows control does in a dialog.
TEST(Dialog, AMultiLineEditKeepsItsLinesAndLeavesEnterToTheDefaultButton) {
  CNoteDialog dialog;
  WhenShown([&] {
    auto* note = Item<QPlainTextEdit>(dialog, IDC_NOTE);
    auto* history = Item<QPlainTextEdit>(dialog, IDC_HISTORY);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(note->blockCount(), 2);
    EXPECT_EQ(history->blockCount(), 3);
    EXPECT_FALSE(note->isReadOnly());
    EXPECT_TRUE(history->isReadOnly());
    EXPECT_EQ(note->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(history->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(note->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    note->setFocus();
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, "!");
    QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(note, "third");
    EXPECT_EQ(note->blockCount(), 3);
    // Ends the dialog; the watchdog ends it when Enter does not.
    QTest::keyClick(note, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.note, u"first\r\nsecond!\r\nthird");
  EXPECT_EQ(dialog.history, u"one\r\ntwo\r\nthree");
  EXPECT_GT(dialog.changes, 0);
}

TEST(Dialog, AValueOutsideItsRangeKeepsTheDialogOpenWithABox) {
  CBoxDialog dialog(kBox);
  std::vector<CString> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(request.text);
    return IDOK;
  });
  WhenShown([&] {
    Item<QLineEdit>(dialog, IDC_COUNT)->setText("500");
    Item<QPushButton>(dialog, IDOK)->click();
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
    Item<QLineEdit>(dialog, IDC_COUNT)->setText("x");
    Item<QPushButton>(dialog, IDOK)->click();
    Item<QLineEdit>(dialog, IDC_COUNT)->setText("5");
    Item<QPushButton>(dialog, IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 5);
  EXPECT_EQ(boxes, (std::vector<CString>{u"Please enter an integer between 1 and 99.", u"Please enter an integer."}));
}

std::vector<QRect> Layout(const DLGTEMPLATE& dialogTemplate) {
  CBoxDialog dialog(dialogTemplate);
  std::vector<QRect> rects;
  WhenShown([&] {
    rects.push_back(QRect(QPoint(), dialog.GetSafeHwnd()->size()));
    for (const DLGITEMTEMPLATE& item : kItems) {
      if (item.id > 0) rects.push_back(dialog.GetDlgItem(item.id)->GetSafeHwnd()->geometry());
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  return rects;
}

TEST(Dialog, ATemplateGivesTheSameRectanglesOnEveryRun) {
  // Liberation Sans at 8 pt on 96 dpi (11 pixels): base units of 6 by 12 pixels.
  const std::vector<QRect> expected = {
      QRect(0, 0, 266, 188),  QRect(75, 11, 180, 21), QRect(11, 39, 120, 15), QRect(75, 60, 180, 0),
      QRect(11, 87, 120, 60), QRect(150, 87, 45, 21), QRect(99, 156, 75, 21), QRect(180, 156, 75, 21),
  };
  std::vector<QRect> first = Layout(kBox);
  ASSERT_EQ(first.size(), expected.size());
  // The combo box is one line high whatever its template says; its height is the style's.
  EXPECT_GT(first[3].height(), 0);
  first[3].setHeight(0);
  EXPECT_EQ(first, expected);
  std::vector<QRect> second = Layout(kBox);
  second[3].setHeight(0);
  EXPECT_EQ(second, first);
}

const ResString kOwnStrings[] = {{61, u"Shape"}, {62, u"Level"}};
const ResString kLocalStrings[] = {{61, u"Form"}};

TEST(Dialog, ALocalisedModuleReplacesTheCaptionAndAString) {
  const ResData ownData[] = {DialogResource(kBox)};
  const ResData localData[] = {DialogResource(kLocalBox)};
  CResModule own("own", kOwnStrings, 2, ownData, 1), local("local", kLocalStrings, 1, localData, 1);
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &own));
  state.hResource = &local;
  CDynLinkLibrary link(state);
  CBoxDialog dialog(300);
  QString caption;
  WhenShown([&] {
    caption = dialog.GetSafeHwnd()->windowTitle();
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Kasten");
  CString text;
  ASSERT_TRUE(AfxLoadString(61, text));
  EXPECT_EQ(text, u"Form");
  ASSERT_TRUE(AfxLoadString(62, text));
  EXPECT_EQ(text, u"Level");
  AfxTermExtensionModule(state);
  EXPECT_EQ(CBoxDialog(301).DoModal(), -1);
}

TEST(Dialog, TheWatchdogEndsADialogThatNobodyCloses) {
  std::vector<std::string> reports;
  AfxSetModalWatchdog(100, [&](const CString& what) {
    reports.push_back(ToUtf8(std::u16string_view(what.GetString(), what.GetLength())));
  });
  CBoxDialog dialog(kBox);
  EXPECT_EQ(dialog.DoModal(), -1);
  WatchModalLoops();
  EXPECT_EQ(reports, std::vector<std::string>{"Box"});
  EXPECT_EQ(dialog.name, u"Ann");
}

TEST(Dialog, AModelessDialogStaysUntilDestroyed) {
  CBoxDialog dialog(kBox);
  ASSERT_TRUE(dialog.Create());
  ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Item<QLineEdit>(dialog, IDC_NAME)->text(), "Ann");
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), nullptr);
}

// Two groups of radio buttons, the second started by WS_GROUP on its first button.
constexpr DLGITEMTEMPLATE kRadioItems[] = {
    {EDlgItemKind::Button, 3001, u"&Portrait", 7, 7, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, 3002, u"&Landscape", 7, 19, 60, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, 3003, u"&Across", 80, 7, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, 3004, u"&Down", 80, 19, 60, 10, BS_AUTORADIOBUTTON},
};
constexpr DLGTEMPLATE kRadios{302, u"Radios", kStyle, 150, 40, u"MS Shell Dlg", 8, kRadioItems, std::size(kRadioItems)};

TEST(Dialog, RadioButtonsExcludeOnlyTheButtonsOfTheirGroup) {
  CDialog dialog(kRadios);
  ASSERT_TRUE(dialog.Create());
  const auto button = [&](int id) { return static_cast<CButton*>(dialog.GetDlgItem(id)); };
  const auto checks = [&] {
    std::string marks;
    for (const int id : {3001, 3002, 3003, 3004}) marks += button(id)->GetCheck() == BST_CHECKED ? '1' : '0';
    return marks;
  };
  button(3002)->SetCheck(BST_CHECKED);
  button(3003)->SetCheck(BST_CHECKED);
  EXPECT_EQ(checks(), "0110");
  Item<QAbstractButton>(dialog, 3004)->click();
  EXPECT_EQ(checks(), "0101");
  // A program may clear a group, as on Windows.
  button(3002)->SetCheck(BST_UNCHECKED);
  EXPECT_EQ(checks(), "0001");
  button(3001)->SetCheck(BST_CHECKED);
  EXPECT_EQ(checks(), "1001");
  dialog.DestroyWindow();
}

TEST(Dialog, AStaticShowsABitmapAndAnyWrapperKnowsWhichOne) {
  CBoxDialog dialog(kBox);
  ASSERT_TRUE(dialog.Create());
  CBitmap red, blue;
  QImage pixels(4, 3, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  ASSERT_TRUE(red.CreateFromPixels(pixels));
  pixels.fill(Qt::blue);
  ASSERT_TRUE(blue.CreateFromPixels(pixels));
  HWND label = dialog.GetDlgItem(-1)->GetSafeHwnd();  // "&Name:"
  EXPECT_EQ(CStatic(label).SetBitmap(&red), nullptr);
  EXPECT_EQ(CStatic(label).SetBitmap(&blue), &red);
  EXPECT_EQ(qobject_cast<QLabel*>(label)->pixmap().toImage().pixel(1, 1), QColor(Qt::blue).rgb());
  dialog.DestroyWindow();
}

}  // namespace

// A box whose list hears of check changes, with a second box to open over it.
class CCheckDialog : public CDialog {
public:
  using CDialog::CDialog;
  int checkChanges = 0;

protected:
  void OnCheckChange() { ++checkChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckDialog, CDialog)
ON_CONTROL(CLBN_CHKCHANGE, IDC_LEVEL, OnCheckChange)
END_MESSAGE_MAP()

TEST(Dialog, OnlyTheUsersCheckChangesOfACheckListReachTheDialog) {
  CCheckDialog dialog(kBox);
  ASSERT_TRUE(dialog.Create());
  CCheckListBox list(dialog.GetDlgItem(IDC_LEVEL)->GetSafeHwnd());
  list.AddString(u"One");
  list.SetCheck(0, 1);
  EXPECT_EQ(dialog.checkChanges, 0);
  Item<QListWidget>(dialog, IDC_LEVEL)->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(dialog.checkChanges, 1);
  EXPECT_EQ(list.GetCheck(0), 0);
  dialog.DestroyWindow();
}

TEST(Dialog, ADialogOpenedFromAModalDialogTakesInputWhileItsOwnerWaits) {
  CBoxDialog owner(kBox);
  bool ownerWaited = false, innerUsable = false;
  WhenShown([&] {
    CBoxDialog inner(kBox, &owner);
    // A timer: a call posted while this one runs would wait for it to end.
    QTimer::singleShot(1, [&] {
      ownerWaited = !owner.IsWindowEnabled();
      innerUsable = inner.IsWindowEnabled() && Item<QPushButton>(inner, IDOK)->isEnabled();
      Item<QPushButton>(inner, IDCANCEL)->click();
    });
    EXPECT_EQ(inner.DoModal(), IDCANCEL);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(owner.DoModal(), IDCANCEL);
  EXPECT_TRUE(ownerWaited);
  EXPECT_TRUE(innerUsable);
}

namespace {

constexpr DLGITEMTEMPLATE kBarItems[] = {{EDlgItemKind::ScrollBar, 4001, u"", 7, 7, 100, 10, SBS_HORZ}};
constexpr DLGTEMPLATE kBars{303, u"Bars", kStyle, 120, 30, u"MS Shell Dlg", 8, kBarItems, std::size(kBarItems)};

class CBarDialog : public CDialog {
public:
  CBarDialog() : CDialog(kBars) {}
  std::vector<std::pair<UINT, UINT>> heard;

protected:
  LRESULT OnHScroll(WPARAM wParam, LPARAM) {
    heard.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarDialog, CDialog)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
END_MESSAGE_MAP()

}  // namespace

TEST(Dialog, AScrollBarTellsItsDialogEveryMoveAndGoesOnlyWhereTheDialogPutsIt) {
  CBarDialog dialog;
  ASSERT_TRUE(dialog.Create());
  auto* bar = static_cast<CScrollBar*>(dialog.GetDlgItem(4001));
  ASSERT_NE(bar, nullptr);
  bar->SetScrollRange(0, 100);
  EXPECT_EQ(bar->SetScrollPos(140), 0);
  EXPECT_EQ(bar->GetScrollPos(), 100);
  bar->SetScrollPos(40);
  auto* widget = qobject_cast<QAbstractSlider*>(bar->GetSafeHwnd());
  ASSERT_NE(widget, nullptr);
  widget->triggerAction(QAbstractSlider::SliderSingleStepSub);
  widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->GetScrollPos(), 40);
  widget->setSliderDown(true);
  widget->setSliderPosition(70);
  EXPECT_EQ(dialog.heard, (std::vector<std::pair<UINT, UINT>>{{0, 40}, {3, 40}, {5, 70}}));
  bar->SetScrollPos(70);
  EXPECT_EQ(bar->GetScrollPos(), 70);
  dialog.DestroyWindow();
}

namespace {

constexpr DLGITEMTEMPLATE kRowItems[] = {
    {EDlgItemKind::ListView, 4101, u"", 7, 7, 120, 60, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP}};
constexpr DLGTEMPLATE kRows{304, u"Rows", kStyle, 140, 80, u"MS Shell Dlg", 8, kRowItems, std::size(kRowItems)};

// Each change notice of the list: its row, and its selected state before and after.
class CRowsDialog : public CDialog {
public:
  CRowsDialog() : CDialog(kRows) {}
  struct CHeard {
    int row;
    bool was, now;
    bool operator==(const CHeard&) const = default;
  };
  std::vector<CHeard> heard;

protected:
  void OnChanged(NMHDR* notice, LRESULT*) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
    if (change->uChanged & LVIF_STATE)
      heard.push_back({change->iItem, bool(change->uOldState & LVIS_SELECTED), bool(change->uNewState & LVIS_SELECTED)});
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRowsDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, 4101, OnChanged)
END_MESSAGE_MAP()

}  // namespace

// An owner that acts on a row becoming selected (as one that opens its label for editing) hears
// which row it is, whether a click or the program selects it.
TEST(Dialog, AListTellsItsDialogWhichRowItsSelectionTakesOrLeaves) {
  CRowsDialog dialog;
  ASSERT_TRUE(dialog.Create());
  auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(4101));
  list->InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
  for (const WCHAR* name : {u"One", u"Two", u"Three"}) list->InsertItem(list->GetItemCount(), name);
  auto* tree = qobject_cast<QTreeWidget*>(list->GetSafeHwnd());
  ASSERT_NE(tree, nullptr);
  dialog.ShowWindow(SW_SHOW);
  const auto lastHeard = [&] { return dialog.heard.empty() ? CRowsDialog::CHeard{-2, false, false} : dialog.heard.back(); };
  list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(lastHeard(), (CRowsDialog::CHeard{1, false, true})) << "the program selects row 1";
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(tree->topLevelItem(2)).center());
  EXPECT_EQ(lastHeard(), (CRowsDialog::CHeard{2, false, true})) << "a click selects row 2";
  list->SetItemState(2, 0, LVIS_SELECTED);
  EXPECT_EQ(lastHeard(), (CRowsDialog::CHeard{2, true, false})) << "the program leaves row 2";
  dialog.DestroyWindow();
}
