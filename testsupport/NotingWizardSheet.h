#pragma once
// A wizard sheet for one page under test: it hands out the run's manager and notes how the page
// sets the forward buttons.
#include <QTimer>
#include <functional>

#include "ProgressWindowWatch.h"
#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/IWizardSheet.h"
#include "platform/ui/PropertySheet.h"

class CNotingSheet : public CPropertySheet, public IWizardSheet {
public:
  explicit CNotingSheet(CWizardManager* manager) : CPropertySheet(u"Import Wizard"), m_manager(manager) {
    SetWizardMode();
  }
  void showStatistic() override {}
  void showViews() override {}
  void doHelp() override {}
  bool GotoLast() override { return false; }
  bool GotoFinish() override { return false; }
  void SetFinishPressed(bool) override {}
  void CheckButtons() override {}
  void DisableNextStep(bool enable, unsigned long mask) override {
    forwardEnabled = enable;
    forwardMask = mask;
  }
  void DisablePrevStep(bool) override {}
  CWizardManager* getWizardManager() override { return m_manager; }
  void PreventBtnClick(int, int) override {}
  void EndSheetDialog(int code) override { EndDialog(code); }

  bool forwardEnabled = false;
  unsigned long forwardMask = 0;

private:
  CWizardManager* m_manager;
};

// Shows the page alone on the sheet, runs `during` once what the page posted itself on showing
// has run (a preview under a progress window included), then cancels.
inline void ShowOnSheet(CNotingSheet& sheet, CXWizardPage& page, const std::function<void()>& during) {
  page.SetIWizardSheet(&sheet);
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    AfterProgress([&] {
      during();
      sheet.EndDialog(IDCANCEL);
    });
  });
  sheet.DoModal();
}
