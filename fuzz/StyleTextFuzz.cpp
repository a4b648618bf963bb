// An imported style text, split into items and every item's value read by its section's words
// (a fill into a project of its own): no text makes them read outside it, and what they set
// stays within the records' ranges.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/styletext/StyleItems.h"
#include "ZT5Wizard/styletext/StyleWords.h"

namespace {

void ReadValue(XProject* project, const StyleItem& item) {
  using namespace styletext;
  const BoxStyleSection* section = FindStyleSection(item.name);
  if (!section) return;
  const std::u16string name = section->name;
  if (name == u"font") {
    CTextStyle text;
    ParseFontWords(text, section, item.value);
    FuzzCheck(!(text.members & CTextStyle::M_HEIGHT) || (text.font.lfHeight <= -8 && text.font.lfHeight >= -72),
              "a font size outside 8 to 72 points");
    FuzzCheck(text.font.lfFaceName[std::size(text.font.lfFaceName) - 1] == 0, "a face name without its end");
  } else if (name == u"connector") {
    CLineStyle line;
    ParseConnectorWords(line, section, item.value);
    FuzzCheck(line.width >= 0.0 && line.width <= 6.0 / 72, "a connector wider than 6 points");
  } else if (name == u"box") {
    CBoxStyle box;
    ParseBoxWords(box, section, item.value);
  } else if (name == u"box_fill") {
    CBoxStyle box;
    ParseFillWords(project, box, section, item.value, item.option);
  } else if (name == u"fields_show") {
    std::vector<LONG> ids;
    ResolveFieldNames(project, nullptr, item.value, ids);
  } else {
    CShadowStyle shadow;
    ParseShadowWords(shadow, section, item.value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  static XPtr<XProject> project = [] {
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    return made;
  }();
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const CString text(units);
  std::vector<StyleItem> items;
  styletext::ParseStyleItems(text, items);
  for (const StyleItem& item : items) {
    FuzzCheck(item.name.GetLength() + item.value.GetLength() + item.option.GetLength() <= text.GetLength(),
              "an item longer than its text");
    ReadValue(project.get(), item);
  }
  return 0;
}
