#pragma once
// Our own plain design for presentations written without a template: one slide master on a white
// background with Arial text, its layouts and its theme.
#include <string>

namespace slides {

// The layouts in the master's order, by PowerPoint's layout number and Open XML kind.
struct CBuiltInLayout {
  int number;
  const char* kind;
  const char* name;
};
inline constexpr CBuiltInLayout kBuiltInLayouts[] = {
    {1, "title", "Title Slide"},       {2, "obj", "Title and Content"}, {3, "twoObj", "Two Content"},
    {11, "titleOnly", "Title Only"},   {12, "blank", "Blank"},
};

std::string BuiltInMaster();
std::string BuiltInLayout(const CBuiltInLayout& layout);
std::string BuiltInTheme();

}  // namespace slides
