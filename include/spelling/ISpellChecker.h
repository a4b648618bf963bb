#pragma once
// A spell check of one run: the agent hands its texts to AddText, Check walks the misspelt words
// with the user and hands the corrected texts back to the agent, Release ends it.
//
// The texts go out as engine objects with their record (CSpellItem), not as numbered rows: the
// agent gets each object back through ReleaseSpellObject once it was checked, which stands for a
// "text checked" call by number.
#include "platform/CString.h"
#include "platform/Types.h"

namespace vlx {
class XObj;
}
struct CSpellItem;

class ISpellChecker {
public:
  // The checker takes over the object's reference and the item (null for a plain text); flag 1
  // marks a title or free text, 0 a field value.
  virtual void AddText(vlx::XObj* object, const CString& text, CSpellItem* item, LONG flag) = 0;
  // False when nothing could be checked (no dictionary, no text).
  virtual bool Check() = 0;
  // Gives back what is still held and destroys the checker.
  virtual void Release() = 0;
  virtual ~ISpellChecker() = default;
};
