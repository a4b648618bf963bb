// The small shared controls: the drag bar's split, the edits' hand-over to their parent, the
// thumbnail and gradient lists, the fixed-column list, and the work area of a point.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <vector>

#include "dialogs/controls/MonitorWorkRect.h"
#include "dialogs/controls/SmallControls.h"
#include "Widgetry/DragBar.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr int kEdit = 100, kThumbs = 101, kVariants = 102, kList = 103;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, kEdit, u"", 7, 7, 80, 14, WS_TABSTOP},
    {EDlgItemKind::ListBox, kThumbs, u"", 7, 25, 120, 60, WS_TABSTOP},
    {EDlgItemKind::ListBox, kVariants, u"", 130, 25, 60, 60, WS_TABSTOP},
    {EDlgItemKind::ListView, kList, u"", 7, 90, 120, 40, LVS_REPORT},
    {EDlgItemKind::Button, IDOK, u"OK", 140, 100, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{9001, u"Controls", WS_POPUP | WS_CAPTION, 200, 140, u"MS Shell Dlg", 8, kItems,
                                std::size(kItems)};

// A parent that notes what its edits hand over and answers with `answer`.
class CNotingDialog : public CDialog {
public:
  CNotingDialog() : CDialog(kTemplate) {}
  std::vector<WPARAM> told;
  LRESULT answer = 0;

protected:
  LRESULT OnAutoEdit(WPARAM what, LPARAM) {
    told.push_back(what);
    return answer;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotingDialog, CDialog)
ON_MESSAGE(WM_AUTOEDIT, OnAutoEdit)
END_MESSAGE_MAP()

// A parent of a drag bar that notes the WM_SIZE kinds it receives.
class CSplitParent : public CWnd {
public:
  std::vector<UINT> sizes;

protected:
  void OnSize(UINT kind, int, int) { sizes.push_back(kind); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSplitParent, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

void Key(CWnd& edit, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(edit.GetSafeHwnd(), &press);
}

TEST(DragBar, SplitsAtItsFractionAndRefusesADragPastAGap) {
  CSplitParent parent;
  ASSERT_TRUE(parent.Create(nullptr, u"Split", WS_POPUP, CRect(0, 0, 400, 100), nullptr, 0));
  CDragBar bar;
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 210, 100), &parent, 1));
  EXPECT_EQ(bar.GetPosition(301), 151);
  bar.SetMinGapLeft(50);
  bar.SetMinGapRight(50);
  struct Case {
    const char* what;
    int to;  // the pointer's x within the bar after grabbing it at x 2
    bool moves;
    double fraction;
  } const cases[] = {
      {"within the gaps", 102, true, 300.0 / 400},
      {"past the right gap", 146, false, 300.0 / 400},
      {"past the left gap", -300, false, 300.0 / 400},
  };
  for (const Case& c : cases) {
    parent.sizes.clear();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(short(c.to)), 2));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(short(c.to)), 2));
    EXPECT_DOUBLE_EQ(bar.GetFraction(), c.fraction) << c.what;
    EXPECT_EQ(parent.sizes, c.moves ? std::vector<UINT>{SIZE_DRAGBAR} : std::vector<UINT>{}) << c.what;
  }
  // A double click goes back to the default.
  bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_DOUBLE_EQ(bar.GetFraction(), 0.5);
  bar.DestroyWindow();
  parent.DestroyWindow();
}

TEST(AutoEdits, EscapeCancelsWithoutACommitAndARefusalKeepsTheChange) {
  CNotingDialog dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.ShowWindow(SW_SHOW);
  {
    CAutoRemoveEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &dialog));
    edit.ShowWindow(SW_SHOW);
    qobject_cast<QLineEdit*>(edit.GetSafeHwnd())->setText("typed text");
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog.told, std::vector<WPARAM>{0});
    EXPECT_FALSE(edit.IsWindowVisible());
    // A change refused on Return is dropped from view; taken on Return it is handed over once.
    dialog.told.clear();
    edit.ShowWindow(SW_SHOW);
    qobject_cast<QLineEdit*>(edit.GetSafeHwnd())->setText("other text");
    dialog.answer = -1;
    edit.update();
    EXPECT_EQ(dialog.told, std::vector<WPARAM>{1});
    EXPECT_TRUE(edit.IsWindowVisible());
    edit.update();  // nothing new to hand over
    EXPECT_EQ(dialog.told.size(), 1u);
    EXPECT_FALSE(edit.IsWindowVisible());
  }
  {
    CAutoEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &dialog));
    dialog.told.clear();
    edit.SetText(u"12");
    EXPECT_FALSE(edit.IsChanged());
    EXPECT_TRUE(edit.update());
    EXPECT_TRUE(dialog.told.empty());
    qobject_cast<QLineEdit*>(edit.GetSafeHwnd())->setText("13");
    dialog.answer = -1;
    EXPECT_FALSE(edit.update());
    EXPECT_TRUE(edit.IsChanged());
    dialog.answer = 0;
    EXPECT_TRUE(edit.update());
    EXPECT_FALSE(edit.IsChanged());
    EXPECT_EQ(dialog.told, (std::vector<WPARAM>{1, 1}));
  }
  dialog.DestroyWindow();
}

TEST(PictureLists, ThumbnailsOfTheFolderItselfAndFourGradientVariants) {
  QTemporaryDir folder;
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colours[i]);
    ASSERT_TRUE(picture.save(folder.filePath(QString("p%1.png").arg(i))));
  }
  QFile text(folder.filePath("notes.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("no picture");
  text.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir("inner"));
  QImage deeper(8, 8, QImage::Format_RGB32);
  deeper.fill(Qt::yellow);
  ASSERT_TRUE(deeper.save(folder.filePath("inner/deep.png")));

  CNotingDialog dialog;
  ASSERT_TRUE(dialog.Create());
  CImageListBox thumbs;
  ASSERT_TRUE(thumbs.SubclassDlgItem(kThumbs, &dialog));
  const auto path = [&](const char* name) {
    const QString full = folder.filePath(name);
    return CString(reinterpret_cast<const WCHAR*>(full.utf16()), int(full.size()));
  };
  ASSERT_TRUE(thumbs.LoadFolder(path("*.png"), 20, 20));
  ASSERT_EQ(thumbs.GetCount(), 3);  // neither the text nor the inner folder's picture
  EXPECT_FALSE(thumbs.AddFile(path("p1.png")));
  EXPECT_EQ(thumbs.SelectFile(path("p2.png")), 2);
  EXPECT_EQ(thumbs.SelectFile(path("p9.png")), -1);
  thumbs.RemoveAt(0);
  ASSERT_EQ(thumbs.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const QImage* shown = thumbs.GetEntryImage(i);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelColor(10, 10).rgb(), colours[i + 1].rgb()) << i;
  }
  EXPECT_FALSE(thumbs.LoadFolder(path("*.gif"), 20, 20));

  CVariantListBox variants;
  ASSERT_TRUE(variants.SubclassDlgItem(kVariants, &dialog));
  variants.SetVariantCount(5, false);
  EXPECT_EQ(variants.GetVariantCount(), 3);
  ASSERT_EQ(variants.GetCount(), 6);
  CString last;
  variants.GetText(5, last);
  EXPECT_EQ(last, CString(u"variant5"));
  EXPECT_EQ(variants.GetCurSel(), 0);
  EXPECT_TRUE(variants.SetMode(-1));
  EXPECT_FALSE(variants.IsDrawing());
  EXPECT_EQ(variants.GetBackground().style, CBackground::STYLE_GRADIENT);
  variants.SetMode(2);
  EXPECT_TRUE(variants.IsDrawing());

  CNoTrackListCtrl fixed;
  ASSERT_TRUE(fixed.SubclassDlgItem(kList, &dialog));
  auto* tree = qobject_cast<QTreeWidget*>(fixed.GetSafeHwnd());
  fixed.InsertColumn(0, u"Field", LVCFMT_LEFT, 60);
  EXPECT_EQ(tree->header()->sectionResizeMode(0), QHeaderView::Fixed);
  dialog.DestroyWindow();
}

TEST(MonitorWorkRect, APointOffEveryScreenGetsAScreensWorkArea) {
  QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_TRUE(primary);
  const QRect work = primary->availableGeometry();
  for (const CPoint point : {CPoint(work.center().x(), work.center().y()), CPoint(-100000, -100000), CPoint(900000, 5)}) {
    const CRect got = GetMonitorWorkRect(point);
    EXPECT_FALSE(got.IsRectEmpty()) << point.x;
    bool isAScreens = false;
    for (QScreen* screen : QGuiApplication::screens()) {
      const QRect area = screen->availableGeometry();
      isAScreens |= got == CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
    }
    EXPECT_TRUE(isAScreens) << point.x;
  }
}

}  // namespace
