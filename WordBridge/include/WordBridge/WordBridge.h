#pragma once
// The word-processor services of the system: spell checking of the caller's texts against the
// system's hunspell dictionaries, and the clipboard's text pasted into a new .docx document.
#include <functional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "spelling/ISpellAgent.h"
#include "spelling/ISpellChecker.h"
#include "spelling/ISpellInfo.h"

// Makes a checker and has the agent fill it. Without a dictionary it says so and the agent is
// not asked; Check then answers false.
ISpellChecker* g_fnCreateSpellChecker(ISpellAgent* agent, ISpellInfo* info);

// The clipboard's text as a new document saved under path (null or empty: none); show opens it
// with the desktop, or a copy in the user's cache when there is no path. False when the document
// could not be written.
bool g_fnDoWordPaste(const WCHAR* path, bool show);

// One misspelt word as the spelling window shows it.
struct CSpellQuestion {
  CString text;  // the text as corrected so far
  int start = 0;
  int length = 0;
  std::vector<CString> suggestions;
};

enum class SpellAnswer { Change, ChangeAll, IgnoreOnce, IgnoreAll, AddToDictionary, Cancel };

// Answers every question while it lives, in place of the spelling window (the innermost script
// answers); Change and Change All put the word to use into replacement.
class CSpellWindowScript {
public:
  using Answer = std::function<SpellAnswer(const CSpellQuestion&, CString& replacement)>;
  explicit CSpellWindowScript(Answer answer);
  ~CSpellWindowScript();
  CSpellWindowScript(const CSpellWindowScript&) = delete;
  CSpellWindowScript& operator=(const CSpellWindowScript&) = delete;

  static SpellAnswer Ask(const CSpellQuestion& question, CString& replacement);

private:
  Answer m_answer;
  CSpellWindowScript* m_outer;
};

// The dictionary a check uses: the user's locale (LC_ALL, LC_MESSAGES, LANG), else one of the same
// language, else en_US, looked up along DICPATH when it is set, else in the system's hunspell
// folder. The path without its ".aff"/".dic" ending; empty when there is none.
std::string FindSpellDictionary();
// The user's own words for a dictionary: $XDG_CONFIG_HOME/Zentara7/<name>.words.
std::string PersonalWordListPath(const std::string& dictionary);
