#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Dictionary.h"
#include "WordBridge/WordBridge.h"
#include "WordStrings.h"
#include "vlx/XObj.h"
#include "platform/ui/MessageBox.h"
#include "spelling/SpellItem.h"

namespace {

struct CAddedText {
  vlx::XObj* object;
  CString text;
  std::unique_ptr<CSpellItem> item;
  LONG flag;
  bool changed = false;
};

bool isSpace(WCHAR c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || c == 0x2028; }

// Web, mail and file addresses are no words to check.
bool inAddress(const CString& text, int start, int end) {
  while (start > 0 && !isSpace(text[start - 1])) --start;
  while (end < text.GetLength() && !isSpace(text[end])) ++end;
  const CString chunk = text.Mid(start, end - start);
  CString lower = chunk;
  lower.MakeLower();
  return chunk.Find(u"://") >= 0 || chunk.Find(u'@') >= 0 || chunk.Find(u'/') >= 0 || chunk.Find(u'\\') >= 0 ||
         lower.Find(u"www.") == 0;
}

bool hasDigit(const CString& word) {
  for (int i = 0; i < word.GetLength(); ++i)
    if (u_isdigit(word[i])) return true;
  return false;
}

// The next word to check at or after `from`, as [start, end); false at the end of the text.
bool nextWord(const CString& text, int from, int& start, int& end) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* words = ubrk_open(UBRK_WORD, "", text.GetString(), text.GetLength(), &status);
  if (U_FAILURE(status)) return false;
  bool found = false;
  int32_t begin = ubrk_isBoundary(words, from) ? from : ubrk_following(words, from);
  while (begin != UBRK_DONE && begin < text.GetLength()) {
    const int32_t finish = ubrk_following(words, begin);
    if (finish == UBRK_DONE) break;
    const int32_t kind = ubrk_getRuleStatus(words);
    if (kind >= UBRK_WORD_LETTER && !hasDigit(text.Mid(begin, finish - begin)) && !inAddress(text, begin, finish)) {
      start = begin;
      end = finish;
      found = true;
      break;
    }
    begin = finish;
  }
  ubrk_close(words);
  return found;
}

// With no document to read the formats back from, the runs follow the replacement: runs after
// the word move by the change in length, a run that holds the word's end takes the new length.
void moveRuns(CSpellItem* item, int start, int oldLength, int newLength) {
  if (!item) return;
  const int oldEnd = start + oldLength, delta = newLength - oldLength;
  for (CRichHelper::CRichRange& run : item->ranges) {
    if (run.cpMin >= oldEnd) {
      run.cpMin += delta;
      run.cpMax += delta;
      continue;
    }
    if (run.cpMin > start + newLength) run.cpMin = start + newLength;
    if (run.cpMax >= oldEnd) run.cpMax += delta;
    else if (run.cpMax > start + newLength) run.cpMax = start + newLength;
  }
}

class CSpellChecker final : public ISpellChecker {
public:
  CSpellChecker(ISpellAgent* agent, std::unique_ptr<CSpellDictionary> dictionary)
      : m_agent(agent), m_dictionary(std::move(dictionary)) {}
  ~CSpellChecker() override { giveBack(); }

  void AddText(vlx::XObj* object, const CString& text, CSpellItem* item, LONG flag) override {
    m_texts.push_back({object, text, std::unique_ptr<CSpellItem>(item), flag});
  }

  bool Check() override {
    if (!m_dictionary || m_texts.empty()) return false;
    bool cancelled = false;
    for (CAddedText& added : m_texts) {
      if (cancelled || !checkText(added)) cancelled = true;
    }
    // Corrections made before a cancel are kept, as they would stay in an open document.
    for (CAddedText& added : m_texts) {
      if (added.changed && m_agent) m_agent->ReplaceSpellText(added.object, added.text, added.item.get());
    }
    giveBack();
    return true;
  }

  void Release() override { delete this; }

private:
  // False when the user cancelled the check.
  bool checkText(CAddedText& added) {
    int from = 0, start = 0, end = 0;
    while (nextWord(added.text, from, start, end)) {
      const CString word = added.text.Mid(start, end - start);
      from = end;
      if (m_ignored.count(word) || m_dictionary->IsCorrect(word)) continue;
      CString replacement;
      if (auto all = m_changeAll.find(word); all != m_changeAll.end()) {
        replacement = all->second;
      } else {
        CSpellQuestion question{added.text, start, end - start, m_dictionary->Suggest(word)};
        replacement = question.suggestions.empty() ? word : question.suggestions.front();
        switch (CSpellWindowScript::Ask(question, replacement)) {
        case SpellAnswer::Cancel:
          return false;
        case SpellAnswer::IgnoreOnce:
          continue;
        case SpellAnswer::IgnoreAll:
          m_ignored.insert(word);
          continue;
        case SpellAnswer::AddToDictionary:
          m_dictionary->AddWord(word);
          continue;
        case SpellAnswer::ChangeAll:
          m_changeAll[word] = replacement;
          break;
        case SpellAnswer::Change:
          break;
        }
      }
      if (replacement == word) continue;
      added.text.Delete(start, end - start);
      added.text.Insert(start, replacement.GetString());
      moveRuns(added.item.get(), start, end - start, replacement.GetLength());
      added.changed = true;
      from = start + replacement.GetLength();
    }
    return true;
  }

  void giveBack() {
    for (CAddedText& added : m_texts)
      if (m_agent && added.object) m_agent->ReleaseSpellObject(added.object);
    m_texts.clear();
  }

  ISpellAgent* m_agent;
  std::unique_ptr<CSpellDictionary> m_dictionary;
  std::vector<CAddedText> m_texts;
  std::set<CString> m_ignored;
  std::map<CString, CString> m_changeAll;
};

}  // namespace

ISpellChecker* g_fnCreateSpellChecker(ISpellAgent* agent, ISpellInfo* info) {
  std::unique_ptr<CSpellDictionary> dictionary = CSpellDictionary::Open(FindSpellDictionary());
  const bool opened = dictionary != nullptr;
  auto* checker = new CSpellChecker(agent, std::move(dictionary));
  // Without a dictionary there is nothing to check the texts against: the agent is not asked.
  if (!opened) AfxMessageBox(WordString(IDS_WORD_NO_PROOFING).GetString(), MB_OK | MB_ICONERROR);
  else if (agent && info) agent->CollectSpellTexts(checker, info);
  return checker;
}
