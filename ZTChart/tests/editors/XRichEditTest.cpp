#include "ZTChart/editors/XRichEdit.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "tests/support/EditHost.h"

namespace {

class CRecordingOwner : public IRichEditOwner {
public:
  CZTElement* GetElement() override { return nullptr; }
  ITextObjectChangesController* GetSite() override { return nullptr; }
  bool OnSpecialKey(ESpecialKey key) override {
    special.push_back(key);
    return true;
  }
  void OnEditorOutOfView(CPoint) override {}
  void OnContextMenuRequest() override { ++contextMenus; }
  bool IsTagsEnabled() override { return tags; }
  void OnRequestResize(CRect& requested, CWnd*) override { resizes.push_back(requested); }
  void OnFormatChanged(int) override {}
  void OnChangeText(bool empty) override { emptiness.push_back(empty); }
  bool IsReadOnly() const override { return false; }

  bool tags = false;
  std::vector<ESpecialKey> special;
  std::vector<CRect> resizes;
  std::vector<bool> emptiness;
  int contextMenus = 0;
};

class CReadOnlyFilter : public IRichEditFilter {
public:
  bool IsReadOnly() override { return true; }
  bool OnChar(UINT, UINT, UINT) override { return false; }
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void Attach(CXRichEdit*, ITextObjectChangesController*) override {}
  void OnDoubleClick() override {}
};

class XRichEditTest : public ::testing::Test {
protected:
  // A control the way an editor makes it: notices on and the special keys offered first.
  std::unique_ptr<CXRichEdit> Make(bool rich, DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL) {
    auto edit = std::make_unique<CXRichEdit>(&owner, nullptr, rich);
    EXPECT_TRUE(edit->Create(style, RECT{10, 10, 300, 60}, &host, UINT(-1)));
    edit->SetEventMask(CTagRichEditBase::kFullEventMask);
    edit->SetSpecialKeys(eskEnter | eskDown | eskUp | eskEscape | eskTab);
    edit->SetNoDoubleClick(true);
    return edit;
  }

  CEditHost host;
  CRecordingOwner owner;
};

TEST_F(XRichEditTest, PlainSpacesShowNonBreakingUnlessTheFieldWraps) {
  for (const signed char wrap : {0, 1}) {
    auto edit = Make(false);
    edit->SetWordWrap(wrap);
    edit->SetPlainText(u"a b\r\nc");
    Focus(*edit);
    edit->SetSel(edit->GetTextLength(), edit->GetTextLength());
    Type(*edit, " d");
    const std::u16string shown = Text(*edit);
    CString stored;
    edit->GetPlainText(stored, true);
    if (wrap) {
      EXPECT_EQ(shown, u"a b\rc d");
    } else {
      EXPECT_EQ(shown, u"a\u00a0b\u00a0c\u00a0d");
      EXPECT_EQ(stored, u"a b c d");
    }
  }
}

TEST_F(XRichEditTest, ZoomIsKeptInThousandthsWithinItsLimits) {
  struct Case {
    double zoom;
    int numerator, denominator;
  };
  const Case cases[] = {{200, 63000, 1000}, {0.001, 16, 1000}, {1.0, 0, 0}, {1.5, 1500, 1000}};
  for (const Case& c : cases) {
    auto edit = Make(true);
    edit->SetZoom(c.zoom);
    int n = -1, d = -1;
    static_cast<CRichEditCtrl&>(*edit).GetZoom(n, d);
    EXPECT_EQ(n, c.numerator) << c.zoom;
    EXPECT_EQ(d, c.denominator) << c.zoom;
  }
}

TEST_F(XRichEditTest, SpecialKeysGoToTheOwnerFirstAndEnterOnlyInPlainMode) {
  auto plain = Make(false);
  Key(*plain, Qt::Key_Escape);
  Key(*plain, Qt::Key_Return, Qt::NoModifier, "\r");
  Key(*plain, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(owner.special, (std::vector<ESpecialKey>{eskEscape, eskEnter, eskTab}));
  EXPECT_EQ(Text(*plain), u"");

  owner.special.clear();
  auto rich = Make(true);
  rich->SetRTFText(u"ab");
  rich->SetSel(1, 1);
  Key(*rich, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(owner.special.empty());
  EXPECT_EQ(Text(*rich), u"a\rb");
}

TEST_F(XRichEditTest, WithTagsTypingAfterATagIsPlainAndBackspaceTakesTheWholeTag) {
  owner.tags = true;
  GetTag(aatPages)->SetDefaultValue(u"12");
  auto edit = Make(true);
  CString tag;
  GetTagString(aatPages, tag);
  edit->SetRTFText(u"ab" + tag);
  ASSERT_EQ(Text(*edit), u"ab12");
  edit->SetSel(4, 4);
  Type(*edit, "x");
  EXPECT_EQ(Text(*edit), u"ab12x");
  CString rtf;
  edit->GetRTFText(rtf);
  EXPECT_EQ(edit->GetWindowText(), u"ab" + tag + u"x");
  edit->ExposeTags();
  edit->SetSel(4, 4);
  Key(*edit, Qt::Key_Backspace);
  EXPECT_EQ(Text(*edit), u"abx");
  GetTag(aatPages)->SetDefaultValue(u"");
}

TEST_F(XRichEditTest, AReadOnlyFilterSwallowsClicksAndArrowsAndSelectsEverything) {
  auto edit = Make(false);
  edit->SetPlainText(u"label");
  CReadOnlyFilter filter;
  edit->SetFilter(&filter);
  edit->SetSel(2, 2);
  Focus(*edit);
  Click(*edit, QPoint(20, 10));
  Key(*edit, Qt::Key_Left);
  long start, end;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
}

TEST_F(XRichEditTest, AnEarlyClickActsAsADoubleClick) {
  // However loaded the machine, the click comes within the double-click time.
  const int interval = QApplication::doubleClickInterval();
  QApplication::setDoubleClickInterval(60000);
  auto edit = std::make_unique<CXRichEdit>(&owner, nullptr, false);
  ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, RECT{10, 10, 300, 60}, &host, UINT(-1)));
  edit->SetPlainText(u"one two");
  Focus(*edit);
  const QPoint onTwo = QPoint(edit->PosFromChar(5).x, edit->PosFromChar(5).y + 4);
  Click(*edit, onTwo);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QApplication::setDoubleClickInterval(interval);
  EXPECT_EQ(edit->GetSelText(), u"two");
}

// At a zoom the text is drawn that much larger, and a click lands on the character drawn under it.
TEST_F(XRichEditTest, TextIsDrawnAndClickedAtTheZoom) {
  // The right end of the ink in the control.
  const auto inkRight = [](CXRichEdit& edit) {
    const QImage shown = edit.Widget()->grab().toImage();
    const QRgb paper = shown.pixel(shown.width() - 1, shown.height() - 1);
    int right = -1;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != paper) right = std::max(right, x);
    return right;
  };
  auto plain = Make(false), zoomed = Make(false);
  for (CXRichEdit* edit : {plain.get(), zoomed.get()}) edit->SetPlainText(u"one two");
  zoomed->SetZoom(2.0);
  const int natural = inkRight(*plain), large = inkRight(*zoomed);
  ASSERT_GT(natural, 10);
  EXPECT_NEAR(large, 2 * natural, 6);

  const CPoint two = zoomed->PosFromChar(4);
  EXPECT_NEAR(two.x, 2 * plain->PosFromChar(4).x, 2);
  Focus(*zoomed);
  Click(*zoomed, QPoint(two.x + 1, two.y + 8));
  long start, end;
  zoomed->GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
}

// A control sized to its text at a zoom, as an editor over a small box is, shows the text from
// its top however far the caret is; drawn larger than the control holds, it scrolls as far as the
// scaled text passes the control.
TEST_F(XRichEditTest, AZoomedTextScrollsOnlyAsFarAsItsScaledSizePassesTheControl) {
  struct Case {
    double zoom, heightShare;  // the control's height against the scaled text's
  } cases[] = {{0.5, 1.0}, {0.4, 1.2}, {2.0, 0.5}};
  for (const Case& c : cases) {
    auto edit = Make(false);
    edit->SetZoom(c.zoom);
    edit->SetPlainText(u"one two");
    const QTextEdit* widget = edit->Widget();
    const double text = widget->document()->size().height() * c.zoom;
    const int height = int(std::ceil(text * c.heightShare));
    edit->MoveWindow(CRect(10, 10, 300, 10 + height), FALSE);
    Focus(*edit);
    edit->SetSel(edit->GetTextLength(), edit->GetTextLength());
    Type(*edit, "x");
    const double beyond = std::max(0.0, (text - widget->viewport()->height()) / c.zoom);
    EXPECT_NEAR(widget->verticalScrollBar()->maximum(), beyond, 1) << c.zoom;
    if (beyond == 0) EXPECT_GE(edit->PosFromChar(0).y, 0) << c.zoom;
  }
}

}  // namespace
