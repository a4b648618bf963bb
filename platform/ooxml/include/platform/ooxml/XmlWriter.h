#pragma once
// XML parts written with libxml2's text writer: elements, attributes and escaped text, UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CString.h"

struct _xmlTextWriter;
struct _xmlBuffer;

namespace ooxml {

class CXmlWriter {
public:
  // The document starts with the declaration of a standalone UTF-8 part.
  CXmlWriter();
  ~CXmlWriter();
  CXmlWriter(const CXmlWriter&) = delete;
  CXmlWriter& operator=(const CXmlWriter&) = delete;

  CXmlWriter& Start(const char* name);
  CXmlWriter& Attr(const char* name, std::string_view value);
  CXmlWriter& Attr(const char* name, int64_t value);
  CXmlWriter& Text(std::string_view utf8);
  CXmlWriter& End();
  // An element holding only the text.
  CXmlWriter& Element(const char* name, std::string_view utf8);
  // Closes what is open and hands out the document.
  std::string Finish();

private:
  _xmlBuffer* m_buffer;
  _xmlTextWriter* m_writer;
};

// The text as UTF-8 without the characters that XML 1.0 does not allow (controls other than tab,
// line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF).
std::string XmlText(std::u16string_view text);

}  // namespace ooxml
