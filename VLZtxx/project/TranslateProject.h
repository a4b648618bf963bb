#pragma once
// Project translation: every translatable text of a project is offered to a translator under a
// key made from the chain of objects that leads to it, and the texts it replaces are written back.
#include <string>

#include "platform/Types.h"

class XProject;

namespace vlxtools {

// Implemented by the caller.
class XTranslate {
public:
  // True: translations are written, as one undoable change; false: a dry run that only shows the
  // texts.
  virtual bool writeMode() = 0;
  // On entry text holds the plain text and rich the stored rich text (empty for plain values).
  // True keeps the translation left in text; false leaves the value alone.
  virtual bool translate(const WCHAR* key, std::u16string& rich, std::u16string& text) = 0;
  // Told of each text that was left alone.
  virtual void report(LONG level, const WCHAR* message) = 0;

protected:
  ~XTranslate() = default;
};

// Does nothing for anything that is not an engine project. A translator that throws leaves the
// project as it was; the exception goes on to the caller.
void XTranslateProject(XProject* project, XTranslate* translator);

}  // namespace vlxtools
