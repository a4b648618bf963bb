#include "Dictionary.h"

#include <hunspell/hunspell.hxx>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "WordBridge/WordBridge.h"
#include "platform/AtomicFile.h"

namespace {

// A user's list beyond these is not a word list; what came before stays usable.
constexpr size_t kMaxListBytes = 1 << 20;

// Hunspell reads its files when made; one instance belongs to one check on one thread.
std::mutex g_openLock;

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> dictionaryFolders() {
  std::vector<std::string> folders;
  const char* dicpath = std::getenv("DICPATH");
  if (dicpath && *dicpath) {
    std::string all(dicpath);
    size_t start = 0;
    while (start <= all.size()) {
      const size_t end = std::min(all.find(':', start), all.size());
      if (end > start) folders.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  } else {
    folders.push_back("/usr/share/hunspell");
  }
  return folders;
}

bool isDictionary(const std::string& base) { return exists(base + ".aff") && exists(base + ".dic"); }

// "de_DE.UTF-8@euro" → "de_DE"; empty for C and POSIX.
std::string localeName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    return locale;
  }
  return {};
}

bool validWord(const std::string& word) {
  if (word.empty() || word.size() > CSpellDictionary::kMaxWordBytes) return false;
  for (unsigned char c : word)
    if (c < 0x20 || c == 0x7f) return false;
  return FromUtf8(word).GetLength() > 0 && ToUtf8(FromUtf8(word).str()) == word;
}

}  // namespace

std::string FindSpellDictionary() {
  const std::vector<std::string> folders = dictionaryFolders();
  const std::string locale = localeName();
  if (!locale.empty()) {
    for (const std::string& folder : folders)
      if (isDictionary(folder + "/" + locale)) return folder + "/" + locale;
    const std::string language = locale.substr(0, locale.find('_'));
    for (const std::string& folder : folders) {
      if (isDictionary(folder + "/" + language)) return folder + "/" + language;
      std::set<std::string> found;
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        const std::string stem = file.stem().string();
        if (file.extension() == ".dic" && stem.rfind(language + "_", 0) == 0 &&
            isDictionary(folder + "/" + stem))
          found.insert(stem);
      }
      if (!found.empty()) return folder + "/" + *found.begin();
    }
  }
  for (const std::string& folder : folders)
    if (isDictionary(folder + "/en_US")) return folder + "/en_US";
  return {};
}

std::string PersonalWordListPath(const std::string& dictionary) {
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::string(home) + "/.config";
  } else {
    return {};
  }
  return config + "/Zentara7/" + std::filesystem::path(dictionary).filename().string() + ".words";
}

std::vector<std::string> CSpellDictionary::ReadWordList(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (path.empty() || !CAtomicFile::Read(path, bytes, kMaxListBytes)) return {};
  return ParseWordList(bytes);
}

std::vector<std::string> CSpellDictionary::ParseWordList(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    std::string line(bytes.begin() + start, bytes.begin() + end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A damaged line ends the list: what follows it cannot be trusted either.
    if (!line.empty() && !validWord(line)) break;
    if (!line.empty()) words.push_back(std::move(line));
    start = end + 1;
  }
  return words;
}

std::unique_ptr<CSpellDictionary> CSpellDictionary::Open(const std::string& path) {
  if (path.empty() || !isDictionary(path)) return nullptr;
  std::unique_ptr<CSpellDictionary> dictionary(new CSpellDictionary);
  {
    std::lock_guard<std::mutex> lock(g_openLock);
    dictionary->m_hunspell = std::make_unique<Hunspell>((path + ".aff").c_str(), (path + ".dic").c_str());
  }
  const char* encoding = dictionary->m_hunspell->get_dic_encoding();
  dictionary->m_encoding = encoding && *encoding ? encoding : "ISO8859-1";
  dictionary->m_listPath = PersonalWordListPath(path);
  dictionary->m_words = ReadWordList(dictionary->m_listPath);
  for (const std::string& word : dictionary->m_words) {
    std::string converted;
    if (dictionary->toDictionary(FromUtf8(word), converted)) dictionary->m_hunspell->add(converted);
  }
  return dictionary;
}

CSpellDictionary::~CSpellDictionary() = default;

bool CSpellDictionary::toDictionary(const CString& word, std::string& out) const {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(m_encoding.c_str(), &status);
  if (U_FAILURE(status)) return false;
  // A character the dictionary's encoding lacks makes the word unknown to it, not a "?".
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::string bytes(size_t(word.GetLength()) * 4 + 4, '\0');
  const int32_t length = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()), word.GetString(),
                                         word.GetLength(), &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) return false;
  bytes.resize(size_t(length));
  out = std::move(bytes);
  return true;
}

CString CSpellDictionary::fromDictionary(const std::string& text) const {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(m_encoding.c_str(), &status);
  if (U_FAILURE(status)) return {};
  std::u16string units(text.size() * 2 + 2, u'\0');
  const int32_t length =
      ucnv_toUChars(converter, units.data(), int32_t(units.size()), text.data(), int32_t(text.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status)) return {};
  units.resize(size_t(length));
  return CString(std::u16string_view(units));
}

bool CSpellDictionary::IsCorrect(const CString& word) {
  std::string converted;
  if (!toDictionary(word, converted)) return false;
  return m_hunspell->spell(converted);
}

std::vector<CString> CSpellDictionary::Suggest(const CString& word) {
  std::vector<CString> suggestions;
  std::string converted;
  if (!toDictionary(word, converted)) return suggestions;
  for (const std::string& suggestion : m_hunspell->suggest(converted)) {
    CString text = fromDictionary(suggestion);
    if (!text.IsEmpty()) suggestions.push_back(text);
  }
  return suggestions;
}

bool CSpellDictionary::AddWord(const CString& word) {
  std::string converted;
  if (toDictionary(word, converted)) m_hunspell->add(converted);
  const std::string utf8 = ToUtf8(word.str());
  if (!validWord(utf8) || m_listPath.empty()) return false;
  if (std::find(m_words.begin(), m_words.end(), utf8) != m_words.end()) return true;
  // Re-read, so that a word another check added meanwhile is kept.
  std::vector<std::string> words = ReadWordList(m_listPath);
  if (std::find(words.begin(), words.end(), utf8) == words.end()) words.push_back(utf8);
  std::vector<uint8_t> bytes;
  for (const std::string& each : words) {
    bytes.insert(bytes.end(), each.begin(), each.end());
    bytes.push_back('\n');
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(m_listPath).parent_path(), error);
  if (!CAtomicFile::Write(m_listPath, bytes)) return false;
  m_words = std::move(words);
  return true;
}
