#pragma once
// A style text is a comma-separated list of items name="value [option]"; the value and the option
// are comma-separated word lists read by the item's section.
#include <string_view>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

struct StyleItem {
  CString name;
  CString option;
  CString value;
};

namespace styletext {

// Appends one item per complete item of the text; an item whose quotes do not close is dropped.
ZT5WIZARD_API bool ParseStyleItems(const CString& text, std::vector<StyleItem>& items);
// The text without any of `chars` at either end.
ZT5WIZARD_API CString TrimChars(const CString& text, std::u16string_view chars);
// The words of a value list, split at commas and trimmed of `chars`; empty words are kept.
ZT5WIZARD_API std::vector<CString> SplitWords(const CString& text, std::u16string_view chars);

}  // namespace styletext
