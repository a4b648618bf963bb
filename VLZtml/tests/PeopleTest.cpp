// Values of people as markup holds them: a link value is its text, ": " and its target.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MarkupDump.h"
#include "MarkupFixture.h"

namespace {

using namespace markupfixture;

TEST(MarkupPeople, LinkValuesSplitAtTheFirstSeparator) {
  std::stringstream written;
  written << std::ifstream("fuzz/corpus/MarkupReadFuzz/fixture.ztml", std::ios::binary).rdbuf();
  const std::string fixture = written.str(), value = "<ztml:fieldTextValue fieldDefRef=\"FldDef_3\"";
  const size_t start = fixture.find(value);
  ASSERT_NE(start, std::string::npos);
  const size_t end = fixture.find("</ztml:fieldTextValue>", start);
  ASSERT_NE(end, std::string::npos);
  struct Case {
    std::string written, shown;
  } cases[] = {
      {"Home: http://a.example/", "=Home -> http://a.example/ ("},
      {"Note: see: here", "=Note -> see: here ("},
      {"Home:   \thttp://b.example/", "=Home -> http://b.example/ ("},
      {"Home: ", "=Home ("},
      {"No target", "=No target ("},
  };
  CNullHost host;
  for (const Case& c : cases) {
    std::string document = fixture;
    document.replace(start, end - start, value + ">" + c.written);
    XPtr<XProject> opened;
    ASSERT_EQ(OpenMarkup(document, &host, &opened), 0) << c.written;
    EXPECT_NE(DumpChart(opened.get()).find(c.shown), std::string::npos) << c.written;
  }
}

}  // namespace
