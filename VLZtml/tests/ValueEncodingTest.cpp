// The value syntax every element shares: colours, numbers, Ascii85 texts and the "tab" filter.
#include <gtest/gtest.h>

#include <atomic>

#include "document/CNodeReader.h"
#include "document/MarkupNames.h"
#include "values/MarkupA85.h"
#include "values/MarkupCharsets.h"
#include "values/MarkupColor.h"
#include "values/MarkupNumbers.h"
#include "values/MarkupTabFilter.h"

namespace {

using namespace ZT4;

// Reads the first element of a small document the way element readers do.
class NodeReading {
public:
  explicit NodeReading(const std::string& body) {
    const std::string text = "<ztml:chart xmlns:ztml=\"urn:velmora:ztml\">" + body + "</ztml:chart>";
    EXPECT_TRUE(m_document.Parse(text));
    m_document.RegisterNamespace(kPrefix, kNamespace);
  }
  xmlNodePtr First() { return m_document.SelectFirst(nullptr, "/ztml:chart/*"); }
  CNodeReader& Reader() { return m_reader; }

private:
  xml::CXmlDocument m_document;
  std::atomic<bool> m_cancel{false};
  CNodeReader m_reader{m_document, m_cancel};
};

TEST(MarkupValues, Colours) {
  EXPECT_EQ(FormatColorRef(0x0000FF), "0000FF");  // pure red reads blue, green, red
  EXPECT_EQ(FormatColorRef(kNoColor), "FF000000");
  struct Case {
    const char* element;
    COLORREF expected;
  } cases[] = {
      {"<ztml:c colorref=\"FF\"/>", 0x0000FF},
      {"<ztml:c colorref=\"FF000000\"/>", kNoColor},
      {"<ztml:c colorref=\"12FF0000\"/>", 0xFF0000},  // the top byte is dropped: pure blue
      {"<ztml:c colorref=\"\"/>", 0},
      {"<ztml:c colorref=\"zz\"/>", 0},
      {"<ztml:c red=\"1\" green=\"0.5\"/>", 0x0080FF},
      {"<ztml:c red=\"2\" blue=\"-1\"/>", 0x0000FF},  // fractions are clamped
  };
  for (const Case& c : cases) {
    NodeReading doc(std::string("<ztml:x>") + c.element + "</ztml:x>");
    COLORREF color = 0x123456;
    ASSERT_TRUE(doc.Reader().ReadColor(doc.First(), "c", color)) << c.element;
    EXPECT_EQ(color, c.expected) << c.element;
  }
  NodeReading none("<ztml:x/>");
  COLORREF kept = 0x123456;
  EXPECT_FALSE(none.Reader().ReadColor(none.First(), "c", kept));
  EXPECT_EQ(kept, 0x123456u);
}

TEST(MarkupValues, Numbers) {
  struct Case {
    const char* text;
    bool parses;
    LONG value;
  } integers[] = {{"010", true, 8}, {"0x10", true, 16}, {"-12", true, -12}, {"12abc", true, 12}, {"", false, 0}, {"x", false, 0}};
  for (const Case& c : integers) {
    LONG value = 99;
    EXPECT_EQ(ParseInt(c.text, value), c.parses) << c.text;
    EXPECT_EQ(value, c.parses ? c.value : 99) << c.text;
  }
  double real = 0;
  ASSERT_TRUE(ParseReal(FormatReal(0.1), real));
  EXPECT_EQ(real, static_cast<double>(0.1f));
  EXPECT_EQ(FormatReal(0.1), "0.1");
  EXPECT_EQ(FormatReal(-0.07), "-0.07");
}

TEST(MarkupValues, Ascii85Texts) {
  // 64 bytes make 80 characters, one line; 65 bytes make 82, cut into 72 and 10.
  const std::string sixtyFour(64, 'a'), sixtyFive(65, 'a');
  const std::string one = EncodeA85Text(sixtyFour);
  EXPECT_EQ(one.size(), 80u);
  EXPECT_EQ(one.find('\n'), std::string::npos);
  const std::string two = EncodeA85Text(sixtyFive);
  ASSERT_EQ(two.size(), 82u + 3 * 5);
  EXPECT_EQ(two.substr(0, 5), "\n    ");
  EXPECT_EQ(two.substr(77, 5), "\n    ");
  EXPECT_EQ(two.substr(two.size() - 5), "\n    ");
  // These four bytes encode to "]]>" and more: the brackets are spread and read back.
  const std::string bracketBytes("\xBC\xE4\x8B\x7D", 4);
  const std::string spread = EncodeA85Text(bracketBytes);
  EXPECT_EQ(spread.find("]]"), std::string::npos);
  EXPECT_NE(spread.find("] ] "), std::string::npos);
  std::vector<BYTE> back;
  ASSERT_TRUE(DecodeA85Text(spread, back));
  EXPECT_EQ(std::string(back.begin(), back.end()), bracketBytes);
  ASSERT_TRUE(DecodeA85Text(two, back));
  EXPECT_EQ(std::string(back.begin(), back.end()), sixtyFive);
}

TEST(MarkupValues, TabFilter) {
  struct Case {
    std::u16string plain, written;
    bool escaped;
  } cases[] = {
      {u"a b", u"a\\sb", true},
      {u"abc", u"abc", false},
      {u"C:\\temp", u"C:\\\\temp", true},
      {u"17 Salary\n", u"17\\sSalary\\n", true},
      {u"\\n", u"\\\\n", true},
  };
  for (const Case& c : cases) {
    bool escaped = false;
    EXPECT_EQ(EscapeTabText(c.plain, escaped).str(), c.written);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_EQ(UnescapeTabText(c.written).str(), c.plain);
  }
  EXPECT_EQ(UnescapeTabText(u"a\\s b\n\\q").str(), u"a b\\q");  // raw white space is dropped, \q stays
}

TEST(MarkupValues, FilteredElementTexts) {
  NodeReading doc("<ztml:x filter=\"tab\">C:\\\\temp\\sdir</ztml:x>");
  CString text;
  doc.Reader().ReadFilteredText(doc.First(), text, 0);
  EXPECT_EQ(text.str(), u"C:\\temp dir");
  const std::string encoded = EncodeA85Text(std::string("\xC4pfel", 5));
  NodeReading a85("<ztml:x filter=\"A85\"><![CDATA[" + encoded + "]]></ztml:x>");
  a85.Reader().ReadFilteredText(a85.First(), text, 1252);
  EXPECT_EQ(text.str(), u"\u00C4pfel");
}

TEST(MarkupValues, Charsets) {
  EXPECT_EQ(CharsetCodePage(0), 1252u);
  EXPECT_EQ(CharsetCodePage(204), 1251u);
  EXPECT_EQ(CharsetCodePage(99), 0u);
  EXPECT_EQ(TextCharset(u"M\u00FCller"), 0);
  EXPECT_EQ(TextCharset(u"\u0418\u0432\u0430\u043D"), 204);
  EXPECT_EQ(TextCharset(u"\u0141\u00F3d\u017A"), 238);
}

}  // namespace
