#include "VLZtxx/NameFormat.h"

#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace formatname {
namespace {

using Text = std::u16string;

enum EParticle { None = 0, Single = 1, Leading = 2, Article = 3 };

bool IsSpace(WCHAR c) { return u_isUWhiteSpace(c); }
bool IsDelimiter(WCHAR c) { return IsSpace(c) || c == u',' || c == u'.'; }

Text TrimRight(Text text) {
  while (!text.empty() && IsSpace(text.back())) text.pop_back();
  return text;
}

Text Trim(const Text& text) {
  size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  return TrimRight(text.substr(start));
}

// Case mapping by ICU's root rules: the same on every machine, whatever the process locale.
Text Upper(const Text& text) {
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.toUpper(icu::Locale::getRoot());
  return Text(s.getBuffer(), static_cast<size_t>(s.length()));
}

WCHAR UpperChar(WCHAR c) { return static_cast<WCHAR>(u_toupper(c)); }

EParticle GetParticleClass(const Text& word) {
  static const char16_t* const leading[] = {u"DE", u"VAN", u"VON"};
  static const char16_t* const articles[] = {u"LA", u"LOS", u"DER", u"DEN"};
  static const char16_t* const singles[] = {u"D'",    u"DA",     u"DAL",    u"DE",     u"DEL",   u"DELA",  u"DELOS",
                                            u"DES",   u"DEN",    u"DI",     u"DU",     u"LA",    u"LE",    u"LOS",
                                            u"O'",    u"MC",     u"MAC",    u"ST.",    u"SAN",   u"SANTA", u"SAINT",
                                            u"VAN",   u"VON",    u"VANDEN", u"VANDER", u"VONDEN", u"VONDER"};
  const Text upper = Upper(word);
  for (const char16_t* p : leading)
    if (upper == p) return Leading;
  for (const char16_t* p : articles)
    if (upper == p) return Article;
  for (const char16_t* p : singles)
    if (upper == p) return Single;
  return None;
}

// The words of a stored name, first name first: "Last, First Middle" is turned round, and an
// empty middle name stands in when only the first name came before the last.
class CNameSplitter {
public:
  std::vector<Text> Split(const CString& name) {
    const Text text = Trim(name.str());
    const size_t n = text.size();
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
      const WCHAR c = text[i];
      if (!IsDelimiter(c)) continue;
      if (i > w) Word(text.substr(w, i - w) + (c == u'.' ? u"." : u""), c);
      else if (m_particle == None || !IsSpace(c)) Add(Text(), c);
      for (w = i + 1; w < n && IsSpace(text[w]); ++w) {
      }
      i = w;  // the scan goes on after the start of the next word
    }
    if (w < n || m_particle != None) Place(TrimRight(m_prefix + m_article + (w < n ? text.substr(w) : Text())));
    if (m_front == 1) m_words.insert(m_words.begin() + 1, Text());
    return m_words;
  }

private:
  // A particle is held back and put before the word that follows it.
  void Word(const Text& word, WCHAR delimiter) {
    const Text joint = delimiter == u'.' ? u"" : u" ";
    if (m_particle == None) {
      m_particle = GetParticleClass(word);
      if (m_particle != None) {
        m_prefix = word + joint;
        return;
      }
    } else if (m_particle == Leading) {
      m_particle = GetParticleClass(word);
      if (m_particle == Article) {
        m_article = word + joint;
        return;
      }
    }
    Add(word, delimiter);
  }

  void Add(const Text& word, WCHAR delimiter) {
    const bool wasEmpty = m_words.empty();
    const bool toFront = m_toFront;
    Place(TrimRight(m_prefix + m_article + word));
    if (!toFront) m_toFront = delimiter == u',' && wasEmpty;
    m_prefix.clear();
    m_article.clear();
    m_particle = None;
  }

  void Place(const Text& entry) {
    if (m_toFront) {
      m_words.insert(m_words.begin() + static_cast<long>(m_front), entry);
      ++m_front;
      m_toFront = m_front < 2;
    } else {
      m_words.push_back(entry);
    }
  }

  std::vector<Text> m_words;
  Text m_prefix, m_article;
  EParticle m_particle = None;
  bool m_toFront = false;
  size_t m_front = 0;
};

// The first letter of every word becomes a capital; a word in capitals gets small letters after it.
void NormalizeNameCase(Text& text) {
  for (size_t start = 0; start < text.size();) {
    if (IsSpace(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    bool capitals = true;
    while (end < text.size() && !IsSpace(text[end])) {
      if (end > start && u_isalpha(text[end]) && !u_isupper(text[end])) capitals = false;
      ++end;
    }
    text[start] = UpperChar(text[start]);
    if (capitals)
      for (size_t i = start + 1; i < end; ++i) text[i] = static_cast<WCHAR>(u_tolower(text[i]));
    start = end;
  }
}

Text MakeInitial(const Text& part) { return part.empty() ? Text() : Text(1, part[0]) + u"."; }

Text JoinNameParts(const std::vector<Text>& parts) {
  Text out = parts.empty() ? Text() : parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (!out.empty()) out += u' ';
    out += parts[i];
  }
  return out;
}

// The parts of each code, in order: F M L S the parts, f m their initials, U the last name in
// capitals, l u those two with a comma, s the suffix with a comma.
const char* const kFormats[63] = {
    "",     "FMLS", "FmLS", "FLS",  "fmLS", "fLS",  "L",    "LS",   "FMUS", "FmUS", "FUS",  "fmUS", "fUS",
    "U",    "US",   "lFMS", "lFmS", "lFS",  "lfmS", "lfS",  "L",    "LS",   "uFMS", "uFmS", "uFS",  "ufmS",
    "ufS",  "U",    "uS",   "FML",  "FmL",  "fmL",  "FL",   "fL",   "MFLS", "MLSF", "FMU",  "FmU",  "fmU",
    "FU",   "fU",   "MFUS", "MUSF", "lFM",  "lFm",  "lfm",  "lF",   "lf",   "uFM",  "uFm",  "ufm",  "uF",
    "uf",   "LsFM", "LsFm", "Lsfm", "LsF",  "Lsf",  "UsFM", "UsFm", "Usfm", "UsF",  "Usf",
};

}  // namespace

void DecodeZtxName(const CString& name, CString& first, CString& middle, CString& last, CString& suffix) {
  const std::vector<Text> words = CNameSplitter().Split(name);
  const size_t n = words.size();
  Text rest;
  for (size_t i = 3; i < n; ++i) rest += (i > 3 ? u" " : u"") + words[i];
  first = n >= 2 ? words[0].c_str() : u"";
  middle = n >= 3 ? words[1].c_str() : u"";
  last = n == 0 ? u"" : n == 1 ? words[0].c_str() : n == 2 ? words[1].c_str() : words[2].c_str();
  suffix = rest.c_str();
}

void ZtxFormatName(CString& name, long code) {
  if (name.IsEmpty() || code < 1 || code > 62) return;
  Text text = name.str();
  NormalizeNameCase(text);
  CString parts[4];
  DecodeZtxName(CString(text.c_str()), parts[0], parts[1], parts[2], parts[3]);
  Text F, M, L, S;
  Text* targets[] = {&F, &M, &L, &S};
  for (int i = 0; i < 4; ++i) {
    *targets[i] = parts[i].str();
    if (!targets[i]->empty()) (*targets[i])[0] = UpperChar((*targets[i])[0]);
  }
  std::vector<Text> joined;
  for (const char* p = kFormats[code]; *p; ++p) {
    switch (*p) {
      case 'F': joined.push_back(F); break;
      case 'M': joined.push_back(M); break;
      case 'L': joined.push_back(L); break;
      case 'S': joined.push_back(S); break;
      case 'f': joined.push_back(MakeInitial(F)); break;
      case 'm': joined.push_back(MakeInitial(M)); break;
      case 'U': joined.push_back(Upper(L)); break;
      case 'l': joined.push_back(L + u","); break;
      case 'u': joined.push_back(Upper(L) + u","); break;
      default: joined.push_back(S + u","); break;
    }
  }
  Text result = JoinNameParts(joined);
  while (!result.empty() && result.back() == u',') result.pop_back();
  name = result.c_str();
}

}  // namespace formatname
