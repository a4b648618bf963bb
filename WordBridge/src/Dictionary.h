#pragma once
// One dictionary opened for a check, with the user's own words: words go to hunspell in the
// dictionary's own encoding.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"

class Hunspell;

class CSpellDictionary {
public:
  // Null when the dictionary cannot be opened.
  static std::unique_ptr<CSpellDictionary> Open(const std::string& path);
  ~CSpellDictionary();

  bool IsCorrect(const CString& word);
  std::vector<CString> Suggest(const CString& word);
  // Accepts the word from now on and keeps it in the user's list; false when the list could not
  // be written (the word is still accepted for this check).
  bool AddWord(const CString& word);

  // The words of a list as far as it is sound: one word a line, bounded.
  static std::vector<std::string> ReadWordList(const std::string& path);
  static std::vector<std::string> ParseWordList(const std::vector<uint8_t>& bytes);
  static constexpr size_t kMaxWordBytes = 100;

private:
  CSpellDictionary() = default;
  bool toDictionary(const CString& word, std::string& out) const;
  CString fromDictionary(const std::string& text) const;

  std::unique_ptr<Hunspell> m_hunspell;
  std::string m_encoding;
  std::string m_listPath;
  std::vector<std::string> m_words;  // the user's list, UTF-8
};
