#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "SpellTestFolders.h"
#include "WordBridge/WordBridge.h"
#include "platform/ui/MessageBox.h"
#include "spelling/SpellItem.h"
#include "vlx/XObj.h"

namespace {

class CTextObject : public vlx::CObj {
public:
  explicit CTextObject(int* released) : m_released(released) {}
  ~CTextObject() override { ++*m_released; }

private:
  int* m_released;
};

struct CText {
  CString text;
  std::vector<CRichHelper::CRichRange> ranges;  // empty: a plain text
};

// Hands out its texts as objects and records what comes back.
class CRecordingAgent : public ISpellAgent, public ISpellInfo {
public:
  explicit CRecordingAgent(std::vector<CText> texts) : m_texts(std::move(texts)) {}

  void CollectSpellTexts(ISpellChecker* sink, ISpellInfo*) override {
    ++collected;
    for (const CText& text : m_texts) {
      CSpellItem* item = nullptr;
      if (!text.ranges.empty()) {
        item = new CSpellItem;
        item->ranges = text.ranges;
      }
      auto* object = new CTextObject(&released);
      object->AddRef();
      sink->AddText(object, text.text, item, item ? 1 : 0);
      ++handedOut;
    }
  }
  void ReplaceSpellText(vlx::XObj*, const CString& text, CSpellItem* item) override {
    replaced.push_back(text);
    if (item) ranges = item->ranges;
  }
  void ReleaseSpellObject(vlx::XObj* object) override { object->Release(); }

  bool IsFieldChecked(LONG) const override { return true; }
  bool IncludeTexts() const override { return true; }
  LONG GetScope() const override { return kEntireChart; }

  int collected = 0, handedOut = 0, released = 0;
  std::vector<CString> replaced;
  std::vector<CRichHelper::CRichRange> ranges;

private:
  std::vector<CText> m_texts;
};

// Runs one check with the answers given in turn; answers the words asked.
std::vector<CString> CheckWith(CRecordingAgent& agent, std::vector<std::pair<SpellAnswer, CString>> answers) {
  std::vector<CString> asked;
  size_t next = 0;
  CSpellWindowScript window([&](const CSpellQuestion& question, CString& replacement) {
    asked.push_back(question.text.Mid(question.start, question.length));
    if (next >= answers.size()) return SpellAnswer::Cancel;
    if (!answers[next].second.IsEmpty()) replacement = answers[next].second;
    return answers[next++].first;
  });
  ISpellChecker* checker = g_fnCreateSpellChecker(&agent, &agent);
  checker->Check();
  checker->Release();
  return asked;
}

class SpellChecker : public ::testing::Test {
protected:
  void SetUp() override { folder.WriteDictionary("en_US"); }
  CSpellTestFolder folder;
};

TEST_F(SpellChecker, AnswersDecideWhichTextsComeBackCorrected) {
  using A = SpellAnswer;
  struct Case {
    const char* name;
    std::vector<CString> texts;
    std::vector<std::pair<SpellAnswer, CString>> answers;
    std::vector<CString> asked, replaced;
  };
  const std::vector<Case> cases = {
      {"letter case is a change", {u"manager"}, {{A::Change, u"Manager"}}, {u"manager"}, {u"Manager"}},
      {"line breaks stay, uncorrected texts stay",
       {u"hello\r\nworld", u"the Managr\r\nreport\nteam"},
       {{A::Change, u""}},
       {u"Managr"},
       {u"the Manager\r\nreport\nteam"}},
      {"Ignore All reaches later texts", {u"Managr", u"the Managr"}, {{A::IgnoreAll, u""}}, {u"Managr"}, {}},
      {"Change All reaches later texts",
       {u"Managr", u"the Managr team"},
       {{A::ChangeAll, u"Manager"}},
       {u"Managr"},
       {u"Manager", u"the Manager team"}},
      {"Ignore Once asks again", {u"Managr Managr"}, {{A::IgnoreOnce, u""}, {A::Change, u""}}, {u"Managr", u"Managr"},
       {u"Managr Manager"}},
      {"Cancel keeps the corrections made",
       {u"Managr", u"Anual report", u"staf"},
       {{A::Change, u""}, {A::Cancel, u""}},
       {u"Managr", u"Anual"},
       {u"Manager"}},
      {"numbers and addresses are not words",
       {u"team 2B x1y2 www.exampel.com mail@hostt.org /usr/lib/fooo C:\\Tempp http://exampel.org/x"},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CText> texts;
    for (const CString& text : c.texts) texts.push_back({text, {}});
    CRecordingAgent agent(texts);
    EXPECT_EQ(CheckWith(agent, c.answers), c.asked);
    EXPECT_EQ(agent.replaced, c.replaced);
    EXPECT_EQ(agent.released, agent.handedOut);
  }
}

TEST_F(SpellChecker, SuggestionsComeFromTheDictionary) {
  CRecordingAgent agent({{u"Anual", {}}});
  std::vector<CString> suggestions;
  CSpellWindowScript window([&](const CSpellQuestion& question, CString&) {
    suggestions = question.suggestions;
    return SpellAnswer::Change;
  });
  ISpellChecker* checker = g_fnCreateSpellChecker(&agent, &agent);
  EXPECT_TRUE(checker->Check());
  checker->Release();
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), CString(u"Annual"));
  EXPECT_EQ(agent.replaced, std::vector<CString>{u"Annual"});
}

TEST_F(SpellChecker, RunsOfARichTextCoverTheSameWordsAfterALongerReplacement) {
  CRichHelper::CRichRange bold, plain, tail;
  bold.cpMin = 0, bold.cpMax = 10;        // "the Managr"
  plain.cpMin = 10, plain.cpMax = 17;     // " report"
  tail.cpMin = 17, tail.cpMax = 22;       // " Anul"
  CRecordingAgent agent({{u"the Managr report Anul", {bold, plain, tail}}});
  CheckWith(agent, {{SpellAnswer::Change, u"Manager"}, {SpellAnswer::Change, u"Annual"}});
  ASSERT_EQ(agent.replaced, std::vector<CString>{u"the Manager report Annual"});
  ASSERT_EQ(agent.ranges.size(), 3u);
  const CString text = agent.replaced.front();
  EXPECT_EQ(text.Mid(agent.ranges[0].cpMin, agent.ranges[0].cpMax - agent.ranges[0].cpMin), CString(u"the Manager"));
  EXPECT_EQ(text.Mid(agent.ranges[1].cpMin, agent.ranges[1].cpMax - agent.ranges[1].cpMin), CString(u" report"));
  EXPECT_EQ(text.Mid(agent.ranges[2].cpMin, agent.ranges[2].cpMax - agent.ranges[2].cpMin), CString(u" Annual"));
}

TEST_F(SpellChecker, AddedWordsAreAcceptedInLaterChecksAndADamagedListIsReadAsFarAsItIsSound) {
  {
    CRecordingAgent agent({{u"Zentaro", {}}});
    EXPECT_EQ(CheckWith(agent, {{SpellAnswer::AddToDictionary, u""}}), std::vector<CString>{u"Zentaro"});
  }
  {
    CRecordingAgent agent({{u"the Zentaro team", {}}});
    EXPECT_TRUE(CheckWith(agent, {}).empty());
  }
  const std::string list = PersonalWordListPath(folder.Root() + "/dict/en_US");
  EXPECT_TRUE(std::filesystem::exists(list));
  folder.Write(std::filesystem::relative(list, folder.Root()).string(),
               "Orgchrt\n" + std::string(300, 'x') + "\nTeamz\n");
  CRecordingAgent agent({{u"Orgchrt Teamz", {}}});
  EXPECT_EQ(CheckWith(agent, {{SpellAnswer::IgnoreOnce, u""}}), std::vector<CString>{u"Teamz"});
}

TEST_F(SpellChecker, WithoutADictionaryItSaysSoAndChangesNothing) {
  std::filesystem::remove_all(folder.Root() + "/dict");
  std::vector<MessageBoxRequest> boxes;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    boxes.push_back(request);
    return IDOK;
  });
  int asked = 0;
  CSpellWindowScript window([&](const CSpellQuestion&, CString&) {
    ++asked;
    return SpellAnswer::Change;
  });
  CRecordingAgent agent({{u"Managr", {}}});
  ISpellChecker* checker = g_fnCreateSpellChecker(&agent, &agent);
  EXPECT_FALSE(checker->Check());
  checker->Release();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.Find(u"Cannot proceed spell checking."), 0);
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONERROR));
  EXPECT_EQ(agent.collected, 0);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(agent.replaced.empty());
}

TEST_F(SpellChecker, TheDictionaryFollowsTheUsersLocale) {
  folder.WriteDictionary("de_DE");
  folder.WriteDictionary("de_CH");
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* dictionary;
  };
  const Case cases[] = {
      {nullptr, "de_DE.UTF-8", "de_DE"},  {nullptr, "de_AT.UTF-8@euro", "de_CH"},
      {"de_CH", "en_US.UTF-8", "de_CH"}, {nullptr, "fr_FR.UTF-8", "en_US"},
      {nullptr, "C", "en_US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    folder.Set("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
    folder.Set("LANG", c.lang);
    EXPECT_EQ(FindSpellDictionary(), folder.Root() + "/dict/" + c.dictionary);
  }
}

TEST_F(SpellChecker, WordsReachADictionaryInItsOwnEncoding) {
  // "Grüße" and "Straße" in ISO 8859-1.
  folder.Write("dict/de_DE.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xdf\xfc\n");
  folder.Write("dict/de_DE.dic", "2\nGr\xfc\xdf" "e\nStra\xdf" "e\n");
  folder.Set("LANG", "de_DE.UTF-8");
  CRecordingAgent agent({{u"Grüße Grüsse Straße", {}}});
  std::vector<CString> suggestions;
  CSpellWindowScript window([&](const CSpellQuestion& question, CString&) {
    if (question.text.Mid(question.start, question.length) == u"Grüsse") suggestions = question.suggestions;
    return SpellAnswer::IgnoreOnce;
  });
  ISpellChecker* checker = g_fnCreateSpellChecker(&agent, &agent);
  checker->Check();
  checker->Release();
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), CString(u"Grüße")), suggestions.end());
  EXPECT_EQ(CheckWith(agent, {}), std::vector<CString>{u"Grüsse"});
}

TEST_F(SpellChecker, TheInstalledEnglishDictionaryKnowsTheWords) {
  folder.Set("DICPATH", std::nullopt);
  ASSERT_TRUE(std::filesystem::exists("/usr/share/hunspell/en_US.dic")) << "hunspell-en-us is not installed";
  CRecordingAgent agent({{u"The Managr of the anual report", {}}});
  std::vector<std::vector<CString>> suggestions;
  CSpellWindowScript window([&](const CSpellQuestion& question, CString&) {
    suggestions.push_back(question.suggestions);
    return SpellAnswer::IgnoreOnce;
  });
  ISpellChecker* checker = g_fnCreateSpellChecker(&agent, &agent);
  checker->Check();
  checker->Release();
  ASSERT_EQ(suggestions.size(), 2u);
  EXPECT_NE(std::find(suggestions[0].begin(), suggestions[0].end(), CString(u"Manager")), suggestions[0].end());
  EXPECT_NE(std::find(suggestions[1].begin(), suggestions[1].end(), CString(u"annual")), suggestions[1].end());
}

}  // namespace
