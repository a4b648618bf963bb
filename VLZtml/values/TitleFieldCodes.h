#pragma once
// Header and footer field codes as a markup title carries them ("&[PageNumber]"), beside the
// engine's own field tags in plain text ("&[PageNumber" U+0001 "]").
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace ZT4 {

struct CTitleField {
  size_t position;      // in the text with the codes removed
  LONG field;           // the engine's field number
  std::u16string format;  // the five digits of a date field's format tag; empty for none
};

// The text without the field codes, and the fields it held in the order found.
std::u16string TakeFieldCodes(std::u16string_view text, std::vector<CTitleField>& fields);
// The text with the fields put back as the engine's tags, for a project without rich text.
std::u16string WithEngineTags(std::u16string_view plain, const std::vector<CTitleField>& fields);
// The engine's plain title text with its tags of the known fields written as codes. A date
// field's format tag has no code: its five digits go to `formats`, one entry per code written
// (empty for a field without one).
std::u16string FieldCodesOf(std::u16string_view engineText, std::vector<std::u16string>* formats = nullptr);
// The formats of a title's fields as the attribute lists them: in order, space-separated, "-"
// for a field without one; empty when no field has one.
std::string FormatList(const std::vector<std::u16string>& formats);
// The formats the list names; "-", or anything but five digits, is a field's default format.
std::vector<std::u16string> FormatsOf(std::string_view list);
// A field's tag as the engine makes it, its format tag's digits replaced by the format; a tag
// without a format tag stays as it is.
std::u16string WithFormat(std::u16string_view tag, std::u16string_view format);

}  // namespace ZT4
