// Hyperlinks edited in Hyperlink Properties: a Shift-click on a selected box's link field and Edit
// Hyperlink on a free text show the address and text in their places; OK writes what changed,
// the address trimmed, in one "Edit Hyperlink" step that one Undo takes back; an OK that changes
// nothing leaves no step.
#include <QApplication>
#include <QTimer>
#include <utility>

#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "Widgetry/LinkPropsDlg.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace chartwin {
namespace {

using Link = std::pair<CString, CString>;  // address, shown text

class HyperlinkEditingTest : public ToolTest {
protected:
  static constexpr UINT kSelectCommand = 251, kTextTool = 195, kEditHyperlink = 32813, kUndo = 33092;

  // Answers the dialog that opens next with the typed link; what it offered comes back in `offered`.
  void Answer(Link typed, bool confirm, Link& offered) {
    QTimer::singleShot(0, [typed, confirm, &offered] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->GetWindowText(offered.first);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->GetWindowText(offered.second);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(typed.first);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->SetWindowText(typed.second);
      dialog->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    });
  }
  CPoint Centre(CZTElement* element) const {
    CDRect rect = element->GetDrawRect();
    view->ABStoDP(rect);
    return CPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
};

TEST_F(HyperlinkEditingTest, ShiftClickOnABoxFieldsLinkEditsItInOneStepThatUndoTakesBack) {
  CZTBox* box = nullptr;
  for (CZTBox* each : Boxes(view))
    if (!box && each->IsSelectable() && !each->IsIntermediate() && each->GetFirstField() &&
        each->GetFirstField()->GetXField() && !each->GetFirstField()->GetPicture())
      box = each;
  ASSERT_TRUE(box);
  XPtr<XChPosition> position(box->GetXPosition());
  XPtr<XChField> field(box->GetFirstField()->GetXField());
  XPtr<XChFieldDef> definition;
  ASSERT_TRUE(field->GetFieldDef(&definition) && definition);
  CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
  linked.flags = CFieldDefStyle::F_HYPERLINKED;
  // Through the model, so that the chart is laid out again with its link fields.
  CZTModel& model = document->GetModel();
  ASSERT_TRUE(model.DoCommandOnObject(definition.get(), MakeProperty(XP_FIELD_DEF, linked).get(), 6, 0));
  CFieldValStyle address(CFieldValStyle::M_VALUE);
  address.value.SetString(u"https://example.org/staff");
  ASSERT_TRUE(model.DoCommandOnObject(field.get(), MakeProperty(XP_FIELD_VAL, address).get(), 6, 0));
  document->GetXProject()->ClearUndoHistory(true, true);
  Pump();
  const auto linkOf = [&field] {
    XPtr<XChFieldVal> value;
    CFieldValStyle now(CFieldValStyle::M_VALUE);
    EXPECT_TRUE(field->GetFieldVal(&value) && value && value->GetFieldValStyle(now) && now.value.Tag() == XVariant::kText);
    return Link(CString(now.value.GetText()), GetFieldDisplayText(field.get()));
  };
  const Link before = linkOf();
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  ASSERT_TRUE(box);
  view->ScrollToBox(box, true, false);
  Pump();
  box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(position.get(), 1));
  view->SetActiveElement(box, true, true, true);
  Pump();
  const CPoint at = Centre(box->GetField(field.get()));
  Link offered;
  Answer({u" https://example.org/team  ", u"Team page"}, true, offered);
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, QPoint(at.x, at.y));
  Pump();
  EXPECT_EQ(offered, before);
  EXPECT_EQ(linkOf(), Link(u"https://example.org/team", u"Team page"));
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(UndoText(), UndoOf("Edit Hyperlink"));
  Run(view, kUndo);
  Pump();
  EXPECT_EQ(linkOf(), before);
}

// What OK writes on a free text's link: only a change makes a step, the address trimmed.
TEST_F(HyperlinkEditingTest, EditHyperlinkOnAFreeTextWritesOnlyWhatChanged) {
  const std::optional<QPoint> place = EmptyPlace(48);
  ASSERT_TRUE(place);
  Choose(kTextTool);
  PressAndDrag(Window(), *place, {*place + QPoint(20, 10), *place + QPoint(40, 24)});
  Choose(kSelectCommand);
  vlx::XObj* text = document->GetModel().GetLastInsertedObject();
  ASSERT_TRUE(text);
  CDrawingStyle initial(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  initial.linkTitle.SetString(u"Home");
  initial.linkAddress.SetString(u"https://example.org/");
  ASSERT_TRUE(document->GetModel().DoCommandOnObject(text, MakeProperty(XP_DRAWING, initial).get(), 6, 0));
  Pump();
  const auto linkOf = [&] {
    CDrawingStyle now(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
    auto* object = dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(text, true));
    EXPECT_TRUE(object && object->GetXDrawing()->GetDrawingStyle(now));
    return Link(CString(now.linkAddress.GetText()), CString(now.linkTitle.GetText()));
  };
  const struct {
    const char* what;
    Link typed;
    int newSteps;
    Link stored;
  } cases[] = {
      {"unchanged", {u"https://example.org/", u"Home"}, 0, {u"https://example.org/", u"Home"}},
      {"blanks around the same address", {u"  https://example.org/ ", u"Home"}, 0, {u"https://example.org/", u"Home"}},
      {"a new title only", {u"https://example.org/", u"Start"}, 1, {u"https://example.org/", u"Start"}},
      {"a padded new address", {u" https://example.org/team ", u"Start"}, 1, {u"https://example.org/team", u"Start"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const Link before = linkOf();
    view->SetActiveElement(dynamic_cast<CZTFreeObj*>(view->GetZTChart()->Find(text, true)), true, true, true);
    const int steps = Steps();
    Link offered;
    Answer(test.typed, true, offered);
    Run(view, kEditHyperlink);
    Pump();
    EXPECT_EQ(offered, before);
    EXPECT_EQ(Steps(), steps + test.newSteps);
    EXPECT_EQ(linkOf(), test.stored);
  }
  // Address and title came in two steps; one Undo takes the address back alone.
  Run(view, kUndo);
  Pump();
  EXPECT_EQ(linkOf(), Link(u"https://example.org/", u"Start"));
}

}  // namespace
}  // namespace chartwin
