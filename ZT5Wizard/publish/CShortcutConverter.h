#pragma once
// Brings a job saved by an older version into the current parameter layout of its wizard
// manager's store. The import and publish jobs each have their own conversion. Exported for the
// tests.
#include "ZT5Wizard/ZT5WizardApi.h"

class CWizardManager;
class XProperty;

class ZT5WIZARD_API CShortcutConverter {
public:
  explicit CShortcutConverter(CWizardManager* manager) : m_manager(manager) {}
  virtual ~CShortcutConverter() = default;
  CShortcutConverter(const CShortcutConverter&) = delete;
  CShortcutConverter& operator=(const CShortcutConverter&) = delete;

  virtual void Convert() = 0;

  // Only a job with neither a settings record nor an input source is of the older layout.
  bool NeedsConversion();
  // Arial of height 24, black, centred, without wrapping; alignment and wrapping are not offered.
  static void SetDefaultFont(XProperty* font);
  // Empty the binary list and the text of the older layout.
  void ClearBinarySetting();
  void ClearTextSetting();
  // The publish job's contents and index pages get their default titles.
  void SetDefaultPageTitles();

protected:
  CWizardManager* m_manager;
};
