#pragma once
// What the readers of rich texts share: the project's rich-text service, and texts whose line
// ends are the line feeds that rich texts take.
#include <string>
#include <string_view>

#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"

namespace ZT4 {

// None when the project's host offers no rich-text service.
inline XRichText* RichTextOf(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getRichText() : nullptr;
}

// Every CR LF pair and every other CR becomes a line feed.
inline std::u16string WithLineFeeds(std::u16string_view text) {
  std::u16string out;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') continue;
    out += text[at] == u'\r' ? u'\n' : text[at];
  }
  return out;
}

}  // namespace ZT4
