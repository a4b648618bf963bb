#include "platform/OleDb.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct CEntry {
  CString key, value;
  size_t begin = 0, end = 0;  // the entry's place in the text, its ";" included
};
using Entries = std::vector<CEntry>;

bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(const std::u16string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && Blank(text[begin])) ++begin;
  while (end > begin && Blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The OLE DB syntax: "key=value" entries split at ";", "==" in a key for "=", a value in double
// or single quotes (or ODBC's braces) holding ";" and its closing quote doubled.
bool ParseOleDb(const std::u16string& text, Entries& entries, CString& error) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = at;
    std::u16string key;
    for (; at < text.size(); ++at) {
      if (text[at] == u'=' && at + 1 < text.size() && text[at + 1] == u'=') key += text[at++];
      else if (text[at] == u'=' || text[at] == u';') break;
      else key += text[at];
    }
    key = Trimmed(key);
    if (at >= text.size() || text[at] == u';') {
      if (!key.empty()) return error = u"the entry \"" + CString(key) + u"\" has no value", false;
      ++at;
      continue;
    }
    ++at;  // past "="
    while (at < text.size() && Blank(text[at])) ++at;
    std::u16string value;
    if (at < text.size() && (text[at] == u'"' || text[at] == u'\'' || text[at] == u'{')) {
      // ODBC's braces, "}" doubled inside, read as quotes too.
      const char16_t quote = text[at] == u'{' ? u'}' : text[at];
      ++at;
      bool closed = false;
      for (; at < text.size(); ++at) {
        if (text[at] != quote) value += text[at];
        else if (at + 1 < text.size() && text[at + 1] == quote) value += text[at++];
        else {
          closed = true;
          ++at;
          break;
        }
      }
      while (at < text.size() && Blank(text[at])) ++at;
      if (!closed || (at < text.size() && text[at] != u';'))
        return error = u"the value of \"" + CString(key) + u"\" is not quoted properly", false;
    } else {
      while (at < text.size() && text[at] != u';') value += text[at++];
      value = Trimmed(value);
    }
    if (at < text.size()) ++at;  // past ";"
    if (!key.empty()) entries.push_back({CString(key), CString(value), begin, at});
  }
  return true;
}

// A value as it stands where nothing in it could end it or be trimmed, else in braces with "}"
// doubled, so that no value can add attributes.
CString OdbcValue(const CString& value) {
  const std::u16string& text = value.str();
  const bool plain = text.find_first_of(u";{}=") == std::u16string::npos && (text.empty() || (!Blank(text.front()) && !Blank(text.back())));
  if (plain) return value;
  CString braced = value;
  braced.Replace(u"}", u"}}");
  return u"{" + braced + u"}";
}

bool Is(const CString& key, const char16_t* name) { return key.CompareNoCase(name) == 0; }

bool StartsWith(const CString& provider, const char16_t* prefix) {
  CString start = provider.Left(CString(prefix).GetLength());
  return start.CompareNoCase(prefix) == 0;
}

void Add(CString& odbc, const CString& key, const CString& value) {
  if (!odbc.IsEmpty()) odbc += u";";
  odbc += key + u"=" + OdbcValue(value);
}

// The entries every provider shares: the login, and the rest under its own name.
void AddCommon(CString& odbc, const CString& key, const CString& value) {
  if (Is(key, u"User ID") || Is(key, u"UID")) Add(odbc, u"UID", value);
  else if (Is(key, u"Password") || Is(key, u"PWD")) Add(odbc, u"PWD", value);
  else if (key.Find(u' ') < 0) Add(odbc, key, value);
  // OLE DB's own properties ("Persist Security Info") mean nothing to a driver.
}

}  // namespace

bool OleDbToOdbc(const CString& oleDb, const CString& sqlServerDriver, CString& odbc, CString& error) {
  odbc.Empty();
  error.Empty();
  Entries entries;
  if (!ParseOleDb(oleDb.str(), entries, error)) {
    // An ODBC string may brace a ";" that OLE DB's syntax does not know.
    CString lower = oleDb;
    lower.MakeLower();
    if (lower.Find(u"provider") >= 0) return false;
    error.Empty();
    return odbc = oleDb, true;
  }
  CString provider;
  for (const CEntry& entry : entries)
    if (Is(entry.key, u"Provider")) provider = entry.value;
  if (provider.IsEmpty()) return odbc = oleDb, true;

  const bool sqlServer = StartsWith(provider, u"SQLOLEDB") || StartsWith(provider, u"SQLNCLI") || StartsWith(provider, u"MSOLEDBSQL");
  if (sqlServer) {
    if (sqlServerDriver.IsEmpty())
      return error = u"no SQL Server driver is installed for the OLE DB provider \"" + provider + u"\"", false;
    odbc = u"DRIVER=" + OdbcValue(sqlServerDriver);
    for (const auto& [key, value, begin, end] : entries) {
      if (Is(key, u"Provider")) continue;
      if (Is(key, u"Data Source") || Is(key, u"Server")) Add(odbc, u"SERVER", value);
      else if (Is(key, u"Initial Catalog") || Is(key, u"Database")) Add(odbc, u"DATABASE", value);
      else if (Is(key, u"Integrated Security"))
        Add(odbc, u"Trusted_Connection", Is(value, u"SSPI") || Is(value, u"true") || Is(value, u"yes") ? u"yes" : u"no");
      else AddCommon(odbc, key, value);
    }
    return true;
  }
  if (StartsWith(provider, u"MSDASQL")) {
    for (const auto& [key, value, begin, end] : entries) {
      if (Is(key, u"Provider")) continue;
      if (Is(key, u"Data Source") || Is(key, u"DSN")) Add(odbc, u"DSN", value);
      else if (Is(key, u"DRIVER")) Add(odbc, u"DRIVER", value.Left(1) == u"{" ? value.Mid(1, value.GetLength() - 2) : value);
      else if (Is(key, u"Extended Properties")) {
        // An ODBC string of its own, entries and all.
        CString extra = value;
        while (!extra.IsEmpty() && extra[extra.GetLength() - 1] == u';') extra = extra.Left(extra.GetLength() - 1);
        if (!extra.IsEmpty()) odbc += (odbc.IsEmpty() ? u"" : u";") + extra;
      } else AddCommon(odbc, key, value);
    }
    return true;
  }
  const bool oracle = StartsWith(provider, u"OraOLEDB") || StartsWith(provider, u"MSDAORA");
  error = u"the OLE DB provider \"" + provider + u"\" has no ODBC form here" +
          (oracle ? CString(u"; import Oracle data through an Oracle (.ora) definition") : CString());
  return false;
}

CString OleDbWithoutPassword(const CString& text, CString& password) {
  password.Empty();
  Entries entries;
  CString error;
  if (!ParseOleDb(text.str(), entries, error)) return text;
  std::u16string rest = text.str();
  const auto secret = [](const CEntry& entry) { return Is(entry.key, u"Password") || Is(entry.key, u"PWD"); };
  for (const CEntry& entry : entries)
    if (secret(entry)) {
      password = entry.value;
      break;
    }
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    if (secret(*entry)) rest.erase(entry->begin, entry->end - entry->begin);
  // No ";" is left hanging at the end.
  while (!rest.empty() && (rest.back() == u';' || Blank(rest.back()))) rest.pop_back();
  return CString(rest);
}
