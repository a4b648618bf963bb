#pragma once
// Which font can show an imported field's name or a person's value of it.
#include "platform/Types.h"

class CFont;

class ICodePageHolder {
public:
  enum ECPHRetVal { CPH_OK = 0, CPH_NO_FIELD = -1, CPH_NOT_HANDLED = -2, CPH_NO_ANSWER = -3 };

  virtual void ResetHolder() = 0;
  virtual LONG GetFieldCP(LONG field, unsigned long& codePage) = 0;
  virtual LONG GetPersonFieldCP(LONG field, LONG person, unsigned long& codePage) = 0;
  // The font stays the holder's; a caller never deletes it.
  virtual LONG GetFieldFont(LONG field, CFont** font) = 0;
  virtual LONG GetPersonFieldFont(LONG field, LONG person, CFont** font) = 0;

protected:
  ~ICodePageHolder() = default;
};
