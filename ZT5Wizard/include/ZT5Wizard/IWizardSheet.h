#pragma once
// What the pages, steps and managers of a wizard ask of its sheet, and what the sheet asks of a
// page.

class CWizardManager;

// The masks of DisableNextStep.
constexpr unsigned long kStepNext = 1, kStepLast = 2, kStepFinish = 4;

class IWizardSheet {
public:
  virtual void showStatistic() = 0;
  virtual void showViews() = 0;
  virtual void doHelp() = 0;
  // "Last >>": runs the steps up to the last page and shows it.
  virtual bool GotoLast() = 0;
  // Finish: runs every later step without its page and ends the sheet with 12325.
  virtual bool GotoFinish() = 0;
  virtual void SetFinishPressed(bool pressed) = 0;
  // The buttons as the active page's place allows.
  virtual void CheckButtons() = 0;
  // Sets the buttons of `mask` (kStepNext, kStepLast, kStepFinish) to `enable`.
  virtual void DisableNextStep(bool enable, unsigned long mask) = 0;
  virtual void DisablePrevStep(bool enable) = 0;
  virtual CWizardManager* getWizardManager() = 0;
  // Non-zero locks the buttons while a step works; zero restores them.
  virtual void PreventBtnClick(int disable, int unused) = 0;
  virtual void EndSheetDialog(int code) = 0;

  // 0 in the framework, 1 the publishing wizard, 2 the import wizard.
  int m_nWizardKind = 0;

protected:
  ~IWizardSheet() = default;
};

class IWizardPage {
public:
  // Moves the controls' values into the page's step: forward for Next, Last and Finish.
  virtual bool SaveData(bool) { return true; }
  // Fills the controls from the step, at every activation.
  virtual bool ReadData() { return true; }
  // The last check after SaveData(true).
  virtual bool IsValid() { return true; }

protected:
  ~IWizardPage() = default;
};
