#include "ZTChart/editors/InPlaceEditor.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/EditHost.h"
#include "editors/FreeTextEditors.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/view/CZTView.h"

namespace {

// A view at 96 pixels an inch, its chart at the window's origin.
class CTestView : public CZTView {
public:
  void ABStoDP(CDRect& rect) const override { rect = CDRect(rect.left * 96, rect.top * 96, rect.right * 96, rect.bottom * 96); }
  CDSize DPtoABS(int cx, int cy) const override { return CDSize(cx / 96.0, cy / 96.0); }
  void InvalidateRect(const CRect& rect, bool) override { invalidated.push_back(rect); }
  std::vector<CRect> invalidated;
};

class CTestElement : public CZTElement {
public:
  bool GetEditRect(CDRect& out) override {
    out = rect;
    return true;
  }
  void SetEditRect(const CDRect& given) override { given_rects.push_back(given); }
  CDRect rect{1, 1, 2, 1.25};  // 96 x 24 pixels at (96, 96)
  std::vector<CDRect> given_rects;
};

class CRecordingSite : public ITextObjectChangesController {
public:
  void OnEditorSelChange() override {}
  void SetObjectProperty(XProperty*, vlx::XObj*) override { ++properties; }
  void SetObjectValue(XVariant&, vlx::XObj*) override { ++values; }
  void MoveToNext(bool byTab) override { moves.push_back(byTab ? "next by tab" : "next"); }
  void MoveToPrevious() override { moves.push_back("previous"); }
  void OnEditorContextMenu() override {}
  bool EditLinkProperties(CString&, CString&) override { return false; }
  void SetObjectLink(vlx::XObj*, const WCHAR*, const WCHAR*) override {}
  void CancelEditor(CZTEditor* editor) override { cancelled.push_back(editor); }
  void OnObjectRemoved(CZTElement*) override {}
  int properties = 0, values = 0;
  std::vector<std::string> moves;
  std::vector<CZTEditor*> cancelled;
};

// A plain editor with every special key, as the field editors set themselves up.
class CPlainEditor : public CZTRichEditor {
public:
  CPlainEditor(CZTElement* element, CZTView* view) : CZTRichEditor(element, view) {
    m_bRich = false;
    m_textMode = etmPlain;
    m_specialKeys = eskEnter | eskDown | eskUp | eskEscape | eskTab;
  }
};

class InPlaceEditorTest : public ::testing::Test {
protected:
  CEditHost host;
  CTestView view;
  CTestElement element;
  CRecordingSite site;
};

TEST_F(InPlaceEditorTest, TheStartKeyIsTheFirstTextAndEscapeCancelsWithoutTouchingTheElement) {
  CPlainEditor editor(&element, &view);
  editor.SetSite(&site);
  editor.SetStartKey('X', 1);
  CXRichEdit* control = editor.Create(&host, true);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Text(*control), u"X");
  const QRect place = control->Widget()->geometry();
  EXPECT_EQ(place, QRect(96, 96, 96, 24));
  EXPECT_TRUE(element.GetEditMode());

  Key(*control, Qt::Key_Escape);
  EXPECT_EQ(site.cancelled, std::vector<CZTEditor*>{&editor});
  EXPECT_TRUE(element.given_rects.empty());
  EXPECT_EQ(site.values + site.properties, 0);
}

TEST_F(InPlaceEditorTest, ACentredEditorGrowsOnBothSidesAndShrinksBackToTheElement) {
  CPlainEditor editor(&element, &view);
  ASSERT_NE(editor.Create(&host, true), nullptr);
  CXRichEdit& control = *editor.GetControl();
  const auto requestWidth = [&](int width) {
    CRect requested(0, 0, width, 24);
    editor.OnRequestResize(requested, &control);
    const QRect place = control.Widget()->geometry();
    return std::pair(place.left(), place.left() + place.width());
  };
  // 5 pixels more, then 5 more: the odd pixel goes to one side and then to the other.
  const auto first = requestWidth(101);
  const auto second = requestWidth(106);
  EXPECT_EQ(first.second - first.first, 101);
  EXPECT_EQ(second.second - second.first, 106);
  EXPECT_EQ((96 - second.first) + (second.second - 192), 10);
  EXPECT_EQ(96 - second.first, 5);
  ASSERT_EQ(element.given_rects.size(), 2u);
  EXPECT_NEAR(element.given_rects.back().Width() * 96, 106, 1e-9);

  // Fitting again, the window is the element's, and the strip it left is drawn again.
  const auto back = requestWidth(60);
  EXPECT_EQ(back, std::pair(96, 192));
  EXPECT_FALSE(view.invalidated.empty());

  // Less than 3 pixels moves the window but leaves the element alone.
  element.given_rects.clear();
  requestWidth(98);
  EXPECT_TRUE(element.given_rects.empty());
}

// A centred name typed past the element's width, as a box's field editor takes it: at every zoom
// the window grows to the whole text with each key and shows it from its first letter to its last.
TEST_F(InPlaceEditorTest, TypedTextPastTheElementsWidthShowsWholeAtEveryZoom) {
  constexpr uint8_t kCentred = 0x06;
  class CCentredEditor : public CPlainEditor {
  public:
    using CPlainEditor::CPlainEditor;
    void Centre() {
      m_textStyle.members |= CTextStyle::M_ALIGN;
      m_textStyle.align = kCentred;
    }
  };
  for (const double zoom : {1.0, 1.46, 0.75, 2.0}) {
    CCentredEditor editor(&element, &view);
    editor.Centre();
    editor.SetZoom(zoom);
    CXRichEdit* control = editor.Create(&host, true);
    ASSERT_NE(control, nullptr) << zoom;
    auto* widget = static_cast<QTextEdit*>(control->Widget());
    for (const QChar ch : QString("Anna Schmidt-Lindqvist")) {
      Key(*control, ch == u' ' ? int(Qt::Key_Space) : int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
      const QTextDocument& document = *widget->document();
      EXPECT_GE(widget->viewport()->width() + 0.5, document.idealWidth() * zoom) << zoom << " at " << ch.toLatin1();
    }
    EXPECT_EQ(widget->horizontalScrollBar()->value(), 0) << zoom;
    // The line lies inside what the window shows at this zoom.
    const QTextLine line = widget->document()->firstBlock().layout()->lineAt(0);
    EXPECT_GE(line.x() + line.naturalTextRect().left(), -0.5) << zoom;
    EXPECT_LE((line.x() + line.naturalTextRect().right()) * zoom, widget->viewport()->width() + 1.0) << zoom;
  }
}

TEST_F(InPlaceEditorTest, LegendFreeTextCommentAndTitleEditorsTakeTheirKeysAndGrowTheirWay) {
  struct Case {
    const char* name;
    std::function<CZTRichEditor*()> make;
    bool rich;
    int anchor;
    DWORD style;
    std::vector<std::string> moves;  // for Enter, Down, Up, Tab, Shift+Tab, Escape
  };
  const std::vector<Case> cases = {
      {"legend item", [&] { return new CZTLegendItemEditor(&element, &view); }, false, 2, 0x40000084,
       {"next", "next", "previous", "next by tab", "previous", "cancel"}},
      {"free text", [&] { return new CZTFreeTextEditor(&element, &view); }, true, 2, 0x40000084,
       {"next by tab", "next by tab", "cancel"}},
      {"comment", [&] { return new CZTCommentEditor(&element, &view); }, true, 0, 0x40000084, {"cancel"}},
      {"title", [&] { return new CZTTitleEditor(&element, &view); }, true, 6, 0x400000C4,
       {"next by tab", "next by tab", "cancel"}},
  };
  for (const Case& c : cases) {
    site.moves.clear();
    site.cancelled.clear();
    std::unique_ptr<CZTRichEditor> editor(c.make());
    editor->SetSite(&site);
    CXRichEdit* control = editor->Create(&host, true);
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(editor->IsRichEditor(), c.rich) << c.name;
    EXPECT_EQ(editor->GetGrowthAnchor(), c.anchor) << c.name;
    EXPECT_EQ(editor->GetControlStyle(), c.style) << c.name;
    EXPECT_TRUE(editor->IsTagsEnabled()) << c.name;
    Key(*control, Qt::Key_Return, Qt::NoModifier, "\r");
    Key(*control, Qt::Key_Down);
    Key(*control, Qt::Key_Up);
    Key(*control, Qt::Key_Tab, Qt::NoModifier, "\t");
    Key(*control, Qt::Key_Backtab, Qt::ShiftModifier);
    Key(*control, Qt::Key_Escape);
    std::vector<std::string> got = site.moves;
    if (!site.cancelled.empty()) got.push_back("cancel");
    EXPECT_EQ(got, c.moves) << c.name;
  }
}

}  // namespace
