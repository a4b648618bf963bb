// What the legend-entry, free-text, comment and title editors of a shown chart hand to the site
// when editing ends: a changed alignment before the rich text, the text alone after typing,
// nothing for an untouched text, for a comment the project's last author; where a legend
// entry's keys move the edit; and which editor each element gets from its view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTextEdit>

#include "tests/support/ViewFixture.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/text/DateFormatDlg.h"
#include "editors/FreeTextEditors.h"
#include "platform/ui/Dialog.h"
#include "vlx/XProject.h"

using namespace elements;

namespace {

// Records what the editor hands on, in order.
class CStepSite : public ITextObjectChangesController {
public:
  void OnEditorSelChange() override {}
  void SetObjectProperty(XProperty* property, vlx::XObj*) override {
    steps.push_back("property " + std::to_string(property->GetPropId()) + " " + std::to_string(property->GetMembers()));
  }
  void SetObjectValue(XVariant& value, vlx::XObj*) override {
    steps.push_back("value");
    values.push_back(CString(value.GetText()));
  }
  void MoveToNext(bool byTab) override { steps.push_back(byTab ? "next by tab" : "next"); }
  void MoveToPrevious() override { steps.push_back("previous"); }
  void OnEditorContextMenu() override {}
  bool EditLinkProperties(CString&, CString&) override { return false; }
  void SetObjectLink(vlx::XObj*, const WCHAR*, const WCHAR*) override {}
  void CancelEditor(CZTEditor*) override { steps.push_back("cancel"); }
  void OnObjectRemoved(CZTElement*) override {}
  std::vector<std::string> steps;
  std::vector<CString> values;
};

using Edit = std::function<void(CZTRichEditor&, CXRichEdit&)>;

void TypeOk(CZTRichEditor&, CXRichEdit& control) { QTest::keyClicks(control.Widget(), "ok"); }

Edit Align(uint8_t align) {
  return [align](CZTRichEditor& editor, CXRichEdit&) {
    CTextStyle aligned(CTextStyle::M_ALIGN);
    aligned.align = align;
    editor.SetTextStyle(aligned, true);
  };
}

const std::string kLayoutProperty =
    "property " + std::to_string(XP_TEXT) + " " + std::to_string(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);

class ObjectTextEditorsTest : public ::testing::Test {
protected:
  void SetUp() override { project.Add(project.root); }
  // The element of the drawing in a view opened after it was made.
  CZTElement* Shown(XChDrawing* drawing) {
    view = OpenView(project.subChart.get());
    return view->GetZTChart()->Find(drawing, true);
  }
  // Opens the element's editor, lets the edit run and commits it.
  std::vector<std::string> Commit(CZTElement* element, const Edit& edit) {
    std::unique_ptr<CZTRichEditor> editor(dynamic_cast<CZTRichEditor*>(element->CreateEditor(view.get())));
    EXPECT_TRUE(editor);
    if (!editor) return {};
    CStepSite site;
    editor->SetSite(&site);
    CXRichEdit* control = editor->Create(view.get(), true);
    EXPECT_TRUE(control);
    if (!control) return {};
    edit(*editor, *control);
    editor->Update();
    values = site.values;
    return site.steps;
  }
  std::vector<CString> values;
  CViewProject project;
  std::unique_ptr<CTestView> view;
};

TEST_F(ObjectTextEditorsTest, AFreeTextHandsAChangedAlignmentBeforeItsText) {
  XPtr<XChDrawing> note = AddFreeText(project.made, {1.0, 1.0, 3.0, 1.5});
  project.made.project->ExecuteCommand(XCommand(u"Note", static_cast<vlx::XObj*>(note.get())));
  CZTElement* element = Shown(note.get());
  ASSERT_TRUE(dynamic_cast<CZTFreeObjBox*>(element));
  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"untouched", [](CZTRichEditor&, CXRichEdit&) {}, {}},
      {"typed", TypeOk, {"value"}},
      {"centred", Align(6), {kLayoutProperty, "value"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Commit(element, c.edit), c.steps) << c.what;
}

TEST_F(ObjectTextEditorsTest, ACommentBecomesTheLastAuthors) {
  XPtr<XChDrawing> note = AddFreeText(project.made, {1.0, 1.0, 3.0, 1.5});
  project.made.SetStyle<CDrawingStyle>(note.get(), XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE,
                                       [](CDrawingStyle& s) { s.drawingType = 7; });
  note->SetAuthorName(u"First");
  XVersion* version = project.made.project->GetVersion();
  ASSERT_TRUE(version);
  version->RecordAuthor(u"Ann Lee", u"");
  CZTElement* element = Shown(note.get());
  ASSERT_TRUE(dynamic_cast<CZTComment*>(element));
  EXPECT_EQ(Commit(element, TypeOk), std::vector<std::string>{"value"});
  CString author;
  note->GetAuthorName(author);
  EXPECT_EQ(author, u"Ann Lee");
}

// Each element asks its view for the editor of its own kind; without a view it has none.
TEST_F(ObjectTextEditorsTest, EachElementGetsTheEditorOfItsKindFromItsView) {
  XPtr<XChDrawing> text = AddFreeText(project.made, {1.0, 1.0, 3.0, 1.5});
  XPtr<XChDrawing> comment = AddFreeText(project.made, {4.0, 1.0, 6.0, 1.5});
  project.made.SetStyle<CDrawingStyle>(comment.get(), XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE,
                                       [](CDrawingStyle& s) { s.drawingType = 7; });
  XPtr<XChSubTitle> part;
  ASSERT_TRUE(project.subChart->GetSubTitle(0, &part) && part);
  project.made.project->ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(part.get())));
  view = OpenView(project.subChart.get());
  CZTChart* chart = view->GetZTChart();
  struct Case {
    const char* what;
    CZTElement* element;
    bool (*ofKind)(const CZTEditor*);
  };
  const Case cases[] = {
      {"free text", chart->Find(text.get(), true),
       [](const CZTEditor* e) { return dynamic_cast<const CZTFreeTextEditor*>(e) != nullptr; }},
      {"comment", chart->Find(comment.get(), true),
       [](const CZTEditor* e) { return dynamic_cast<const CZTCommentEditor*>(e) != nullptr; }},
      {"title", chart->GetTitle(0), [](const CZTEditor* e) { return dynamic_cast<const CZTTitleEditor*>(e) != nullptr; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.element) << c.what;
    const std::unique_ptr<CZTEditor> editor(c.element->CreateEditor(view.get()));
    EXPECT_TRUE(c.ofKind(editor.get())) << c.what;
    EXPECT_EQ(std::unique_ptr<CZTEditor>(c.element->CreateEditor(nullptr)), nullptr) << c.what;
  }
}

// The date command opens the Format Date dialog on a date field of the text and keeps the
// confirmed code in the field's mark.
TEST_F(ObjectTextEditorsTest, TheDateCommandStoresTheChosenFormat) {
  CFixedLocaleInfo locale;
  project.host.locale = &locale;
  XPtr<XChDrawing> note = AddFreeText(project.made, {1.0, 1.0, 3.0, 1.5});
  CZTElement* element = Shown(note.get());
  ASSERT_TRUE(element);
  int spacing = -1;
  Commit(element, [&](CZTRichEditor& editor, CXRichEdit& control) {
    editor.InsertTag(aatToday);
    control.SetSel(0, 1);
    ASSERT_TRUE(editor.IsFormatAutoTextEnable());
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      qobject_cast<QListWidget*>(dialog->GetDlgItem(CDateFormatDlg::IDC_DATE_LIST)->GetSafeHwnd())->setCurrentRow(19);
      dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    editor.FormatAutoText();
    QTextCursor cursor(&control.Document());
    cursor.setPosition(1);
    spacing = cursor.charFormat().property(kRichSpacing).toInt();
  });
  EXPECT_EQ(spacing & 0x7F, 13);
  project.host.locale = nullptr;
}

// A title's typed text goes alone; a changed alignment goes before it.
TEST_F(ObjectTextEditorsTest, ATitleHandsItsTextAndAChangedAlignment) {
  XPtr<XChSubTitle> part;
  ASSERT_TRUE(project.subChart->GetSubTitle(0, &part) && part);
  project.made.project->ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(part.get())));
  view = OpenView(project.subChart.get());
  CZTElement* title = view->GetZTChart()->GetTitle(0);
  ASSERT_TRUE(title && title->GetXObj() == part.get());
  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"untouched", [](CZTRichEditor&, CXRichEdit&) {}, {}},
      {"typed", TypeOk, {"value"}},
      {"right-aligned", Align(2), {kLayoutProperty, "value"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Commit(title, c.edit), c.steps) << c.what;
}

// The editor shows the title as it is drawn: a stored rich text without an alignment of its
// own stands where the title's style puts it.
TEST_F(ObjectTextEditorsTest, ATitleEditsAlignedAsItsStyleDrawsIt) {
  XPtr<XChSubTitle> part;
  ASSERT_TRUE(project.subChart->GetSubTitle(0, &part) && part);
  project.made.project->ExecuteCommand(XCommand(u"{\\rtf1\\ansi Staff\\par}", static_cast<vlx::XObj*>(part.get())));
  project.made.SetStyle<CTextStyle>(part.get(), XP_TEXT, CTextStyle::M_ALIGN, [](CTextStyle& style) { style.align = 6; });
  view = OpenView(project.subChart.get());
  CZTElement* title = view->GetZTChart()->GetTitle(0);
  ASSERT_TRUE(title);
  std::unique_ptr<CZTRichEditor> editor(dynamic_cast<CZTRichEditor*>(title->CreateEditor(view.get())));
  ASSERT_TRUE(editor);
  CXRichEdit* control = editor->Create(view.get(), true);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->GetParaAlignment(), PFA_CENTER);
}

// A title's rich text that names no alignment opens as the title's style aligns it, and one that
// names its own keeps it; only a changed alignment is handed on.
TEST_F(ObjectTextEditorsTest, ATitleOpensAlignedAsItsTextOrElseItsStyleSays) {
  XPtr<XChSubTitle> part;
  ASSERT_TRUE(project.subChart->GetSubTitle(0, &part) && part);
  project.made.SetStyle<CTextStyle>(part.get(), XP_TEXT, CTextStyle::M_ALIGN, [](CTextStyle& s) { s.align = 2 | 0x18; });
  struct Case {
    const char16_t* text;
    Qt::Alignment shown;
  } cases[] = {
      {u"{\\rtf1 Staff\\par List}", Qt::AlignRight},
      {u"Staff", Qt::AlignRight},
      {u"{\\rtf1\\qc Staff}", Qt::AlignHCenter},
  };
  for (const Case& c : cases) {
    const std::string what(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    project.made.project->ExecuteCommand(XCommand(c.text, static_cast<vlx::XObj*>(part.get())));
    view = OpenView(project.subChart.get());
    CZTElement* title = view->GetZTChart()->GetTitle(0);
    ASSERT_TRUE(title) << what;
    std::vector<Qt::Alignment> shown;
    const std::vector<std::string> typed = Commit(title, [&](CZTRichEditor&, CXRichEdit& control) {
      for (QTextBlock block = control.Document().begin(); block.isValid(); block = block.next())
        shown.push_back(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
      QTest::keyClicks(control.Widget(), "ok");
    });
    EXPECT_EQ(shown, std::vector<Qt::Alignment>(shown.size(), c.shown)) << what;
    EXPECT_FALSE(shown.empty()) << what;
    if (c.shown == Qt::AlignRight) EXPECT_EQ(typed, std::vector<std::string>{"value"}) << what;
  }
}

class LegendEditorTest : public ObjectTextEditorsTest {
protected:
  void SetUp() override {
    ObjectTextEditorsTest::SetUp();
    project.made.chart->CreateDrawing(&legend, project.subChart.get(), 1);
    ASSERT_TRUE(legend && legend->GetLegend());
    project.made.SetStyle<CDrawingStyle>(legend.get(), XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE | 0xF0, [](CDrawingStyle& s) {
      s.drawingType = 2;
      s.rect = CDoubleRect{1.0, 1.0, 3.0, 2.0};
    });
    for (const char16_t* text : {u"Vacant", u"Interim"}) {
      XPtr<XChDrawingLegendItem> item;
      ASSERT_TRUE(legend->GetLegend()->AddItem(&item) && item);
      project.made.project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(item.get())));
      items.push_back(item);
    }
    element = Shown(items[0].get());
    ASSERT_TRUE(dynamic_cast<CZTLegendItem*>(element));
  }
  XPtr<XChDrawing> legend;
  std::vector<XPtr<XChDrawingLegendItem>> items;
  CZTElement* element = nullptr;
};

// The entry's keys move the edit on or back, and Escape cancels; none of them commits.
TEST_F(LegendEditorTest, KeysMoveToTheNextOrThePreviousEntry) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* step;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "next"},   {Qt::Key_Down, Qt::NoModifier, "next"},
      {Qt::Key_Up, Qt::NoModifier, "previous"},   {Qt::Key_Tab, Qt::NoModifier, "next by tab"},
      {Qt::Key_Tab, Qt::ShiftModifier, "previous"}, {Qt::Key_Escape, Qt::NoModifier, "cancel"},
  };
  for (const Case& c : cases) {
    // A commit lays the legend out again, with new entries.
    element = view->GetZTChart()->Find(items[0].get(), true);
    const auto steps = Commit(element, [&](CZTRichEditor&, CXRichEdit& control) {
      control.Widget()->setFocus();
      QTest::keyClick(control.Widget(), Qt::Key(c.key), c.modifiers);
    });
    EXPECT_EQ(steps, std::vector<std::string>{c.step}) << c.step;
  }
}

// A typed entry makes its drawing a text drawing, then takes the plain text.
TEST_F(LegendEditorTest, ATypedEntryIsATextDrawingWithThePlainText) {
  const std::string textDrawing =
      "property " + std::to_string(XP_DRAWING) + " " + std::to_string(CDrawingStyle::M_DRAWING_TYPE);
  EXPECT_EQ(Commit(element, [](CZTRichEditor&, CXRichEdit&) {}), std::vector<std::string>{});
  element = view->GetZTChart()->Find(items[0].get(), true);
  EXPECT_EQ(Commit(element,
                   [](CZTRichEditor&, CXRichEdit& control) {
                     control.SetSel(0, -1);
                     QTest::keyClicks(control.Widget(), "Open");
                   }),
            (std::vector<std::string>{textDrawing, "value"}));
  EXPECT_EQ(values, std::vector<CString>{u"Open"});
}

}  // namespace
