// The one-property editors: OK hands the property back only when it changed and was taken, the
// entry refuses a list without the kind, and the money editor's caption follows the field.
#include <gtest/gtest.h>

#include <QTimer>
#include <iterator>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "ZT5Wizard/DialogBasedProp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/IXPropEvent.h"
#include "wizard/DialogBasedEditors.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Button, IDOK, u"OK", 7, 7, 50, 14, BS_DEFPUSHBUTTON}};
constexpr DLGTEMPLATE kTemplate{1, u"Editor", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 64, 28, u"MS Shell Dlg", 8, kItems,
                                std::size(kItems)};

struct CCountingEvent : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode mode) override {
    applied.push_back({list, mode});
    return true;
  }
  EPropEventType GetType() override { return 0; }
  std::vector<std::pair<CStdPropList*, EApplyMode>> applied;
};

class CTestEditor : public CDialogBasedProp {
public:
  CTestEditor(XProperty* property, bool takes) : CDialogBasedProp(kTemplate, nullptr), m_property(property), m_takes(takes) {}
  bool doApply() override { return m_takes; }
  XProperty* getXProperty() override { return m_property; }

private:
  XProperty* m_property;
  bool m_takes;
};

TEST(DialogBasedPropTest, OkHandsTheListBackOnlyWhenTheEditorChangedAndTookIt) {
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_AMOUNT));
  struct Case {
    bool modified, takes;
    size_t applied;
    bool stillModified;
  };
  for (const Case& c : {Case{false, true, 0, false}, Case{true, false, 0, true}, Case{true, true, 1, false}}) {
    CStdPropList list;
    CCountingEvent event;
    list.SetEvent(&event);
    list.Add(property.get());
    CTestEditor editor(property.get(), c.takes);
    editor.SetPropList(&list);
    editor.SetModified(c.modified);
    QTimer::singleShot(0, [&] { editor.SendMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(editor.DoModal(), IDOK);
    ASSERT_EQ(event.applied.size(), c.applied) << c.modified << c.takes;
    if (c.applied) EXPECT_EQ(event.applied[0], std::make_pair(&list, eamSelection));
    EXPECT_EQ(editor.IsModified(), c.stillModified);
    EXPECT_EQ(editor.GetHelpID(), 5);
  }
}

TEST(DialogBasedPropTest, TheEntryAnswersCancelWithoutShowingWhenNoEditorCanOpen) {
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_AMOUNT));
  CStdPropList list;
  list.Add(property.get());
  EXPECT_EQ(DoXDialogBasedProperty(nullptr, XP_AMOUNT, nullptr, 0, nullptr), IDCANCEL);
  EXPECT_EQ(DoXDialogBasedProperty(&list, XP_MONEY, nullptr, 0, nullptr), IDCANCEL);
  EXPECT_EQ(DoXDialogBasedProperty(&list, XP_SPLIT, nullptr, 0, nullptr), IDCANCEL);
}

TEST(DialogBasedPropTest, TheMoneyCaptionSaysPercentageOnlyForAPercentageFieldOfTheDefineFieldsGrid) {
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
  EXPECT_EQ(AmountEditorCaption(XP_AMOUNT, nullptr), 4019u);
  EXPECT_EQ(AmountEditorCaption(XP_MONEY, nullptr), 4020u);
  for (const EFieldSchema schema : {efsPercentage, efsMoney}) {
    CCmnFieldDefList fields(project.get());
    fields.addNewField(schema, u"Share", false, false);
    CCGridDefineLabels grid(fields, nullptr, nullptr);
    UINT amount = 0, money = 0;
    QTimer::singleShot(0, [&] {
      amount = AmountEditorCaption(XP_AMOUNT, &grid);
      money = AmountEditorCaption(XP_MONEY, &grid);
      grid.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    grid.DoModal();
    EXPECT_EQ(amount, 4019u);
    EXPECT_EQ(money, schema == efsPercentage ? 4323u : 4020u);
  }
}

}  // namespace
