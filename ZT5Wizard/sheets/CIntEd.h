#pragma once
// A numeric edit for whole counts: it takes digits, backspace and the clipboard and undo keys, and
// swallows every other character.
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/NumberEdits.h"

class QLineEdit;
class QObject;

class ZT5WIZARD_API CIntEd : public CDblEd {
public:
  CIntEd();
  ~CIntEd() override;
  // Binds the edit of an editable combo box or any other line edit.
  BOOL AttachEdit(QLineEdit* edit);
  // Digits, backspace (8), and copy (3), paste (22), cut (24) and undo (26).
  static bool Accepts(char16_t c);

private:
  std::unique_ptr<QObject> m_digitsOnly;
};
