// What the free-text and comment editors of a shown chart hand to the site when editing ends: a
// changed alignment before the rich text, nothing for an untouched text, and for a comment the
// project's last author.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>

#include "ViewFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/text/FreeTextEditors.h"
#include "vlx/XProject.h"

using namespace elements;

namespace {

// Records what the editor hands on, in order.
class CStepSite : public ITextObjectChangesController {
public:
  void OnEditorSelChange() override {}
  void SetObjectProperty(XProperty* property, vlx::XObj*) override {
    steps.push_back("text property " + std::to_string(property->GetMembers()));
  }
  void SetObjectValue(XVariant&, vlx::XObj*) override { steps.push_back("value"); }
  void MoveToNext(bool) override {}
  void MoveToPrevious() override {}
  void OnEditorContextMenu() override {}
  bool EditLinkProperties(CString&, CString&) override { return false; }
  void SetObjectLink(vlx::XObj*, const WCHAR*, const WCHAR*) override {}
  void CancelEditor(CZTEditor*) override {}
  void OnObjectRemoved(CZTElement*) override {}
  std::vector<std::string> steps;
};

class ObjectTextEditorsTest : public ::testing::Test {
protected:
  void SetUp() override { project.Add(project.root); }
  // The element of the drawing in a view opened after it was made.
  CZTElement* Shown(XChDrawing* drawing) {
    view = OpenView(project.subChart.get());
    return view->GetZTChart()->Find(drawing, true);
  }
  // Opens the element's editor, lets the edit run and commits it.
  std::vector<std::string> Commit(CZTElement* element, const std::function<void(CZTRichEditor&, CXRichEdit&)>& edit) {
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
    return site.steps;
  }
  CViewProject project;
  std::unique_ptr<CTestView> view;
};

TEST_F(ObjectTextEditorsTest, AFreeTextHandsAChangedAlignmentBeforeItsText) {
  XPtr<XChDrawing> note = AddFreeText(project.made, {1.0, 1.0, 3.0, 1.5});
  project.made.project->ExecuteCommand(XCommand(u"Note", static_cast<vlx::XObj*>(note.get())));
  CZTElement* element = Shown(note.get());
  ASSERT_TRUE(dynamic_cast<CZTFreeObjBox*>(element));
  const std::string layout = "text property " + std::to_string(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);
  struct Case {
    const char* what;
    std::function<void(CZTRichEditor&, CXRichEdit&)> edit;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {"untouched", [](CZTRichEditor&, CXRichEdit&) {}, {}},
      {"centred",
       [](CZTRichEditor& editor, CXRichEdit&) {
         CTextStyle centred(CTextStyle::M_ALIGN);
         centred.align = 6;
         editor.SetTextStyle(centred, true);
       },
       {layout, "value"}},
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
  EXPECT_EQ(Commit(element, [](CZTRichEditor&, CXRichEdit& control) { QTest::keyClicks(control.Widget(), "ok"); }),
            std::vector<std::string>{"value"});
  CString author;
  note->GetAuthorName(author);
  EXPECT_EQ(author, u"Ann Lee");
}

}  // namespace
