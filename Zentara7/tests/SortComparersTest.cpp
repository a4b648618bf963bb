// Keyword matchers over a stream of characters, the box comparer's keys and the defaults of new
// comments.
#include <gtest/gtest.h>

#include <string>

#include "document/CommentDefaults.h"
#include "document/SortComparers.h"

namespace {

struct Fed {
  int at = -1;  // the index of the character that completed a keyword
  int id = -1;
  int length = -1;
};

// Feeds the characters and records the first completion.
Fed FeedAll(CStrComparer& matcher, std::u16string_view text) {
  Fed fed;
  for (size_t i = 0; i < text.size(); ++i) {
    int id = 0, length = 0;
    if (matcher.FeedChar(text[i], &id, &length) && fed.at < 0) fed = Fed{static_cast<int>(i), id, length};
  }
  return fed;
}

TEST(Keywords, MatchersFindTheirKeywordsInTheFedText) {
  struct Case {
    const char* what;
    bool once;
    bool caseSensitive;
    std::u16string_view text;
    Fed expected;
  };
  const Case cases[] = {
      {"once: subchart in any case", true, false, u"SubChart", {7, 1, 8}},
      {"once: a first character that is no keyword's drops them all", true, false, u"xchart", {}},
      {"once: chart from the start", true, false, u"chart", {4, 0, 5}},
      {"once, case-sensitive: capitals do not match", true, true, u"Chart", {}},
      {"anywhere: the second a resets the entry and is not retried", false, false, u"aab", {}},
      {"anywhere: a and b complete on the second character", false, false, u"abx", {1, 2, 2}},
      {"anywhere: after a mismatch a later start matches", false, false, u"xab", {2, 2, 2}},
  };
  for (const Case& test : cases) {
    COnceStrComparer once(test.caseSensitive);
    CStrComparer anywhere(test.caseSensitive);
    CStrComparer& matcher = test.once ? static_cast<CStrComparer&>(once) : anywhere;
    if (test.once) {
      matcher.AddKeyword(u"chart", 0);
      matcher.AddKeyword(u"subchart", 1);
    } else {
      matcher.AddKeyword(u"ab", 2);
    }
    const Fed fed = FeedAll(matcher, test.text);
    EXPECT_EQ(fed.at, test.expected.at) << test.what;
    EXPECT_EQ(fed.id, test.expected.id) << test.what;
    EXPECT_EQ(fed.length, test.expected.length) << test.what;
  }
}

TEST(Keywords, AMatcherStartsOverAfterACompletion) {
  COnceStrComparer once(false);
  once.AddKeyword(u"chart", 0);
  EXPECT_EQ(FeedAll(once, u"chart").id, 0);
  EXPECT_EQ(FeedAll(once, u"chart").id, 0);
  int id = 0, length = 0;
  CStrComparer empty(false);
  EXPECT_FALSE(empty.FeedChar(u'a', &id, &length));
  EXPECT_EQ(id, -1);
  EXPECT_EQ(length, -1);
}

TEST(SortBoxes, EmptyKeysOrNoPositionsCompareEqual) {
  CSortInfo none;
  XPtr<XSortBoxCompare> comparer(new XSortBoxCompare(&none));
  EXPECT_TRUE(none.IsSortEmpty());
  EXPECT_EQ(comparer->Compare(nullptr, nullptr), 0);
  EXPECT_EQ(comparer->GetClassId(), -39);
}

}  // namespace

namespace {

TEST(CommentDefaults, KeepsTheKindsOfCommentsAndLetsEverythingThrough) {
  XPtr<Comment::CDefaultProps> defaults(new Comment::CDefaultProps);
  XPtr<XProperty> drawing, layout;
  ASSERT_TRUE(XCreateProp(&drawing, XP_DRAWING));
  ASSERT_TRUE(XCreateProp(&layout, XP_POS_LAYOUT));
  EXPECT_TRUE(defaults->hasPropId(XP_DRAWING));
  EXPECT_FALSE(defaults->hasPropId(XP_POS_LAYOUT));
  EXPECT_TRUE(defaults->preAnalyze(nullptr));
  EXPECT_TRUE(defaults->preAnalyze(layout.get()));
  EXPECT_TRUE(defaults->preAnalyze(drawing.get()));
  EXPECT_EQ(defaults->GetCount(), 1u);
  ASSERT_NE(defaults->Get(XP_DRAWING), nullptr);
  EXPECT_NE(defaults->Get(XP_DRAWING), drawing.get());
  EXPECT_EQ(defaults->Get(XP_POS_LAYOUT), nullptr);
}

}  // namespace
