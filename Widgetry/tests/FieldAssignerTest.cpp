// The field assigner pairs exactly equal fields by itself and leaves the others to the Map Fields
// dialog; cancelled, it pairs nothing and says nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/FieldAssigner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

// A field of a test project: its name, schema and owner, and for a formula field the field
// (by index among those made before) whose sum it is.
struct FieldSpec {
  std::u16string name;
  EFieldSchema schema = efsGeneral;
  EFieldOwner owner = efoPerson;
  int sums = -1;
};

template <class Style>
XPtr<XProperty> PropertyOf(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return property;
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

class FieldAssignerTest : public ::testing::Test {
protected:
  XPtr<XProject> Project(bool predefined, const std::vector<FieldSpec>& fields) {
    XPtr<XProject> project;
    EXPECT_LE(XCreateProject(&project, &host, predefined, nullptr), kFailureAbove);
    std::vector<XPtr<XChFieldDef>> made;
    for (const FieldSpec& wanted : fields) {
      XPtr<XChFieldDef> field;
      EXPECT_GE(project->CreateFieldDef(&field, -1), 0);
      CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
      kind.schema = wanted.schema;
      kind.owner = wanted.owner;
      project->ExecuteCommand(XCommand(PropertyOf(XP_FIELD_DEF, kind).get(), field.get()));
      project->ExecuteCommand(XCommand(wanted.name.c_str(), static_cast<vlx::XObj*>(field.get())));
      if (wanted.sums >= 0) {
        CFormula6 formula(CFormula6::M_FUNCTION);
        formula.function = ef6Sum;
        formula.range = ef6RangeBrn;
        XVariant argument;
        argument.SetObject(made[size_t(wanted.sums)].get());
        formula.arguments = {{0, argument}};
        project->ExecuteCommand(XCommand(PropertyOf(XP_FORMULA6, formula).get(), field.get()));
      }
      made.push_back(field);
    }
    return project;
  }
  static int FieldCount(XProject* project) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    return all ? int(all->GetSize()) : 0;
  }

  CNullHost host;
};

TEST_F(FieldAssignerTest, ProjectsWithThePredefinedFieldsPairEveryFieldWithoutAsking) {
  XPtr<XProject> destination = Project(true, {}), source = Project(true, {});
  ASSERT_GT(FieldCount(source.get()), 0);
  std::vector<std::string> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(ToUtf8(request.text.str()));
    return IDOK;
  });
  CWnd parent;
  CFieldAssigner assigner(destination.get(), source.get(), 4);
  EXPECT_EQ(assigner.Assign(&parent, nullptr, 0, false, false), FieldCount(source.get()));
  EXPECT_TRUE(shown.empty());
  XPtr<XIterator> all;
  source->EnumFieldDefs(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) {
    auto* field = dynamic_cast<XChFieldDef*>(next.get());
    XChFieldDef* partner = assigner.ToDst(field);
    ASSERT_TRUE(partner);
    EXPECT_EQ(dynamic_cast<XObject*>(partner)->GetName(), dynamic_cast<XObject*>(field)->GetName());
    EXPECT_EQ(assigner.ToSrc(partner), field);
  }
}

TEST_F(FieldAssignerTest, OnlyExactTwinsPairAndTheRestGoesToTheDialog) {
  const FieldSpec amount{u"Amount", efsNumber}, total{u"Total", efsNumber, efoComputed, 0};
  struct Case {
    const char* what;
    std::vector<FieldSpec> destination, source;
    long mode;
    int pairs;
    bool asks;
  } const cases[] = {
      {"identical fields", {{u"Name"}, {u"Title"}}, {{u"Title"}, {u"Name"}}, 4, 2, false},
      {"a name in other letters", {{u"Name"}, {u"Title"}}, {{u"Name"}, {u"TITLE"}}, 4, 0, true},
      {"another schema", {{u"Name"}, {u"Phone", efsPhone}}, {{u"Name"}, {u"Phone"}}, 4, 0, true},
      {"a formula over paired fields", {amount, total}, {amount, total}, 4, 2, false},
      {"a formula over a field that does not pair", {{u"amount", efsNumber}, total}, {amount, total}, 4, 0, true},
      {"mode 3 leaves the source's formulas out", {amount}, {amount, total}, 3, 1, false},
  };
  for (const Case& c : cases) {
    XPtr<XProject> destination = Project(false, c.destination), source = Project(false, c.source);
    std::vector<std::string> shown;
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      shown.push_back(ToUtf8(request.text.str()));
      return IDOK;
    });
    CWnd parent;
    bool opened = false;
    // The dialog is cancelled as soon as it shows.
    QTimer::singleShot(0, [&opened] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == "Map Fields")
          if (CWnd* dialog = CWnd::FromHandle(window)) {
            opened = true;
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
          }
    });
    CFieldAssigner assigner(destination.get(), source.get(), c.mode);
    EXPECT_EQ(assigner.Assign(&parent, nullptr, 0, false, false), c.pairs) << c.what;
    EXPECT_EQ(assigner.GetAssignedCount(), c.pairs) << c.what;
    EXPECT_EQ(opened, c.asks) << c.what;
    EXPECT_TRUE(shown.empty()) << c.what;
    QCoreApplication::processEvents();
    // Without a window nobody is asked: the exact pairs stand.
    CFieldAssigner quiet(destination.get(), source.get(), c.mode);
    EXPECT_EQ(quiet.Assign(nullptr, nullptr, 0, false, false), c.asks ? quiet.GetAssignedCount() : c.pairs) << c.what;
    EXPECT_TRUE(shown.empty()) << c.what;
  }
}

}  // namespace
