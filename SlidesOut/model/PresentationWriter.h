#pragma once
// Writes the presentation model as a PresentationML package: the presentation part, one part per
// slide with its pictures and hyperlinks, and the slide masters, layouts and theme, either our
// own plain design or those copied from a design template. A hyperlink to a slide that does not
// exist is left out and counted.
#include <string>

#include "model/Presentation.h"
#include "SlidesOut/TemplatePackage.h"

namespace slides {

struct CWriteResult {
  bool written = false;
  std::string error;
  int droppedLinks = 0;
};

CWriteResult WritePresentation(const CPresentation& presentation, const CTemplatePackage* design, const CString& title,
                               const std::string& path);

}  // namespace slides
