// Name-value texts split at the caller's separators, and percent escapes decoded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ZT5Wizard/StrParser.h"

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs Parse(const WCHAR* text, const WCHAR* nameValue = u"=", const WCHAR* pair = u"&") {
  std::vector<tagNameValuePar> parsed;
  EXPECT_TRUE(SimpleStrParser(text, parsed, tagParserSettings{nameValue, pair}));
  Pairs pairs;
  for (const tagNameValuePar& one : parsed) pairs.emplace_back(one.name.str(), one.value.str());
  return pairs;
}

TEST(StrParser, TextsSplitIntoNameValuePairs) {
  struct Case {
    const WCHAR* text;
    const WCHAR* nameValue;
    const WCHAR* pair;
    Pairs expected;
  } const cases[] = {
      {u"chart=Org&subchart=12", u"=", u"&", {{u"chart", u"Org"}, {u"subchart", u"12"}}},
      {u"a=1=2&b", u"=", u"&", {{u"a", u"1=2"}}},
      {u"a=1&", u"=", u"&", {{u"a", u"1"}}},
      {u"&a=1", u"=", u"&", {{u"a", u"1"}}},
      {u"=x&a=1", u"=", u"&", {{u"xa", u"1"}}},
      {u"a=&b=2", u"=", u"&", {{u"a", u""}, {u"b", u"2"}}},
      {u"a=", u"=", u"&", {}},
      {u"A=1", u"a=", u"&", {}},
      {u"", u"=", u"&", {}},
      // A longer separator's characters stay in the text until it completes.
      {u"a::1;;b::2", u"::", u";;", {{u"a:", u"1;"}, {u"b:", u"2"}}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Parse(test.text, test.nameValue, test.pair), test.expected) << ToUtf8(test.text);
  }
}

TEST(StrParser, PairsAreAppendedToThoseGiven) {
  std::vector<tagNameValuePar> pairs = {{u"kept", u"1"}};
  SimpleStrParser(u"a=2", pairs, tagParserSettings{u"=", u"&"});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].name, CString(u"kept"));
  EXPECT_EQ(pairs[1].value, CString(u"2"));
}

// UTF-8 as links write it; a byte outside UTF-8 in the ANSI code page, as older links did.
TEST(StrParser, QueriesDecodeTheirEscapesAsUtf8OrElseInTheAnsiCodePage) {
  const std::pair<const WCHAR*, const WCHAR*> cases[] = {
      {u"My%20Chart%2", u"My Chart"}, {u"%zz", u""},         {u"a+b", u"a+b"},     {u"%41%62c", u"Abc"},
      {u"%e9t%C3%A9", u"\u00e9t\u00e9"}, {u"50%", u"50"}, {u"%4", u""}, {u"", u""},
      {u"%E2%82%AC%F0%9F%98%80", u"\u20ac\U0001F600"}, {u"%C3", u"\u00c3"}, {u"%ED%A0%80", u"\u00ed\u00a0\u20ac"},
  };
  for (const auto& [in, expected] : cases) {
    CString out(u"stale");
    TranslateURIQuery(in, out);
    EXPECT_EQ(out, CString(expected)) << ToUtf8(in);
  }
}

}  // namespace
