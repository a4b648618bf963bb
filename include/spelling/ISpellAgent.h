#pragma once
// What the spell checker asks of the window whose texts it checks: each text goes out with its
// engine object and, for a rich text, the record of its runs; a correction comes back through
// ReplaceSpellText, and every object handed out is given back through ReleaseSpellObject.
#include "platform/CString.h"

namespace vlx {
class XObj;
}
struct CSpellItem;
class ISpellChecker;
class ISpellInfo;

class ISpellAgent {
public:
  // Hands every text that the choices cover to the checker's AddText.
  virtual void CollectSpellTexts(ISpellChecker* sink, ISpellInfo* info) = 0;
  // Puts the corrected text into the object as one undo step; item is the record that went out
  // with the text, or null for a plain text.
  virtual void ReplaceSpellText(vlx::XObj* object, const CString& text, CSpellItem* item) = 0;
  virtual void ReleaseSpellObject(vlx::XObj* object) = 0;

protected:
  ~ISpellAgent() = default;
};
