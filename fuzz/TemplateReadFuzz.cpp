// PowerPoint design templates: any bytes are read as a presentation package without a crash, a
// hang or a read out of bounds; a package that is read names only parts it holds.
#include "FuzzSupport.h"
#include "SlidesOut/TemplatePackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  slides::CTemplatePackage design;
  std::string error;
  if (!design.OpenBytes(std::vector<uint8_t>(data, data + size), error)) return 0;
  for (const auto& part : design.Parts()) FuzzCheck(design.Package().HasPart(part), "a part that the package lacks was named");
  for (const char* kind : {"title", "obj", "blank"}) {
    const std::string layout = design.Layout(kind);
    FuzzCheck(layout.empty() || design.Package().HasPart(layout), "a layout that the package lacks was named");
  }
  FuzzCheck(design.SlideWidth() > 0 && design.SlideHeight() > 0, "a slide without size was read");
  return 0;
}
