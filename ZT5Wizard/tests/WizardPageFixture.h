#pragma once
// An import's pages on real widgets: the test adapter reads 40 staff records from a tab-separated
// source, and a page of one of the engine's steps is shown alone on a sheet that notes its
// forward buttons. Controls are driven through their widgets, so their notifications run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ImportFixture.h"
#include "NotingWizardSheet.h"
#include "ZT5Wizard/CXWizardPage.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ModuleLibrary.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

struct WizardPageFixture : ImportFixture {
  std::unique_ptr<CImportManager> manager;
  // Lines a test adds to the source before SetUp reads it.
  std::string extraRecords;

  // Staff i (1 to 40) reports to (i + 1) / 3, the first to nobody: four levels.
  static std::string StaffSource() {
    std::string text = "id\tfirst\tmiddle\tlast\tmanagerid\tsalary\thired\thome page\n";
    for (int i = 1; i <= 40; ++i)
      text += std::to_string(i) + "\tAnn" + std::to_string(i) + " \t\tSmith" + std::to_string(i) + "\t" +
              (i == 1 ? std::string() : std::to_string((i + 1) / 3)) + "\t$" + std::to_string(40000 + i) + ".50\t3/" +
              std::to_string(i % 28 + 1) + "/2004\thttp://example.com/" + std::to_string(i) + "\n";
    return text;
  }

  void SetUp() override {
    ImportFixture::SetUp();
    setenv("ZT_TEST_ADAPTER", "1", 1);
    const std::filesystem::path source = folder / "staff.tab";
    std::ofstream(source) << StaffSource() << extraRecords;
    manager = std::make_unique<CImportManager>(db.get());
    CIPInfo run;
    run.m_strInputSource = FromUtf8(source.string());
    run.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libZtTestAdapter.so");
    manager->SetIPInfo(run);
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, true, true));
    ASSERT_TRUE(manager->GetActionList()->GetHead()->Execute());
  }
  void TearDown() override {
    manager.reset();
    unsetenv("ZT_TEST_ADAPTER");
    ImportFixture::TearDown();
  }

  // Runs the steps before `index` as Next would.
  void RunStepsBefore(int index) {
    for (int i = 1; i < index; ++i) {
      CWizardAction* step = manager->GetActionList()->GetAt(i);
      ASSERT_TRUE(step->Load() && step->Execute());
    }
  }

  // Shows the page of the step at `index` alone on a sheet, runs `during`, then cancels.
  template <class Page>
  void ShowStepPage(int index, const std::function<void(Page&, CNotingSheet&)>& during) {
    CWizardAction* action = manager->GetActionList()->GetAt(index);
    std::unique_ptr<CXWizardPage> page(action->CreatePage());
    ASSERT_NE(dynamic_cast<Page*>(page.get()), nullptr);
    page->setAction(action);
    CNotingSheet sheet(manager.get());
    ShowOnSheet(sheet, *page, [&] { during(*static_cast<Page*>(page.get()), sheet); });
  }

  LONG FieldId(const char16_t* sourceName) const {
    CString lower(sourceName);
    lower.MakeLower();
    return manager->GetOrigNameFieldId(lower);
  }
  std::string FieldName(LONG id) const { return Narrow(NameOf(FieldOf(project.get(), id).get())); }
  int32_t Schema(LONG id) const { return int32_t(FieldOf(project.get(), id)->GetSchema()); }
  int FieldCount() const { return int(ProjectFields(project.get()).size()); }
};

inline QWidget* Widget(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetSafeHwnd(); }

inline void Click(CWnd& dialog, int id) { qobject_cast<QAbstractButton*>(Widget(dialog, id))->click(); }

inline bool Checked(CWnd& dialog, int id) { return qobject_cast<QAbstractButton*>(Widget(dialog, id))->isChecked(); }

inline bool Enabled(CWnd& dialog, int id) { return Widget(dialog, id)->isEnabled(); }

inline std::string Text(CWnd& dialog, int id) { return Narrow(dialog.GetDlgItem(id)->GetWindowText()); }

// Chooses the entry of that text as the user does; false when the box has none.
inline bool Choose(CWnd& dialog, int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id));
  const int index = combo->findText(QString::fromStdString(text));
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  return true;
}

inline std::string Chosen(CWnd& dialog, int id) {
  return qobject_cast<QComboBox*>(Widget(dialog, id))->currentText().toStdString();
}

// Types into the edit and leaves it.
inline void Type(CWnd& dialog, int id, const std::string& text) {
  auto* edit = qobject_cast<QLineEdit*>(Widget(dialog, id));
  edit->setText(QString::fromStdString(text));
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(edit, &leave);
}

// Runs `during` on the dialog of that title once it shows; the dialog is left to `during` to end.
inline void WhenShown(const QString& title, const std::function<void(CWnd&)>& during) {
  QTimer::singleShot(0, [=] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowTitle() == title) return during(*CWnd::FromHandle(window));
    WhenShown(title, during);
  });
}
