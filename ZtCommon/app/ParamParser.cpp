#include "ZtCommon/ParamParser.h"

#include <string_view>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/CommandLine.h"

namespace {

constexpr int kLongPathSize = 4096;

bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool EndsWord(WCHAR c) { return c == 0 || IsBlank(c) || c == u'-' || c == u'/'; }
WCHAR LowerAscii(WCHAR c) { return c >= u'A' && c <= u'Z' ? WCHAR(c + 32) : c; }

// Reads the token at `pos` and moves behind it; an empty token at the end of the line.
CConstiStr NextToken(const WCHAR*& pos, bool& quoted) {
  while (IsBlank(*pos)) ++pos;
  quoted = false;
  const WCHAR* const start = pos;
  if (*pos == u'"') {
    const WCHAR* close = pos + 1;
    while (*close && *close != u'"') ++close;
    if (*close) {
      quoted = true;
      pos = close + 1;
      return CConstiStr(start + 1, int(close - start - 1));
    }
    pos = close;
    return CConstiStr(start, int(close - start));
  }
  if (*pos == u'-' || *pos == u'/') ++pos;
  while (!EndsWord(*pos)) ++pos;
  return CConstiStr(start, int(pos - start));
}

// The token's leading decimal number (blanks and a sign before the digits); false without digits.
bool LeadingNumber(CConstiStr token, int32_t& number) {
  int i = 0;
  while (i < token.GetLength() && IsBlank(token[i])) ++i;
  const bool negative = i < token.GetLength() && token[i] == u'-';
  if (i < token.GetLength() && (token[i] == u'-' || token[i] == u'+')) ++i;
  if (i >= token.GetLength() || token[i] < u'0' || token[i] > u'9') return false;
  long long value = 0;
  for (; i < token.GetLength() && token[i] >= u'0' && token[i] <= u'9'; ++i)
    value = std::min<long long>(value * 10 + (token[i] - u'0'), 1LL + INT_MAX);
  value = negative ? -value : value;
  number = int32_t(std::max<long long>(std::min<long long>(value, INT_MAX), INT_MIN));
  return true;
}

bool HexValue(CConstiStr digits, uint32_t& value) {
  value = 0;
  for (int i = 0; i < digits.GetLength(); ++i) {
    const WCHAR c = LowerAscii(digits[i]);
    const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | uint32_t(digit);
  }
  return true;
}

struct TemplateLetter {
  WCHAR letter;
  int32_t bits;
};
constexpr TemplateLetter kTemplateLetters[] = {
    {u'd', 1},   {u'b', 2},   {u'l', 4},    {u'i', 8},    {u'r', 16},   {u'g', 32},   {u'p', 64},  {u'f', 128},
    {u'm', 256}, {u'h', 512}, {u'c', 1024}, {u's', 2048}, {u'a', 4095}, {u'o', 4096}, {u'n', 8192},
};
constexpr int32_t kAllTemplateParts = 16383;

CString Quoted(const CString& text) { return u"\"" + text + u"\""; }
CString Decimal(long long value) { return FromUtf8(std::to_string(value)); }
CString Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return FromUtf8(text);
}

}  // namespace

CConstiStr::CConstiStr(const WCHAR* start, int length)
    : m_start(start), m_length(length < 0 ? int(std::u16string_view(start ? start : u"").size()) : length) {}

bool CConstiStr::operator==(const char* literal) const {
  if (!literal || std::strlen(literal) != size_t(m_length)) return false;
  for (int i = 0; i < m_length; ++i)
    if (LowerAscii(m_start[i]) != LowerAscii(WCHAR(uint8_t(literal[i])))) return false;
  return true;
}

void CConstiStr::Advance(int count) {
  count = std::max(0, std::min(count, m_length));
  m_start += count;
  m_length -= count;
}

CString CConstiStr::Left(int count) const { return CString(m_start, std::max(0, std::min(count, m_length))); }

const CParamParser::shrcmd CParamParser::shorts[6] = {{"pr", 2}, {"w", 3}, {"pp", 4}, {"o", 5}, {"html", 7}, {"pdf", 8}};

CParamParser::CParamParser() { Reset(); }

void CParamParser::Reset() {
  m_bShowSplash = TRUE;
  m_bRunEmbedded = FALSE;
  m_bRunAutomated = FALSE;
  m_nShellCommand = FileNothing;
  m_strFileName.Empty();
  m_strPrinterName.Empty();
  m_strDriverName.Empty();
  m_strPortName.Empty();
  const uint32_t topRecordId = m_nTopRecordId;
  static_cast<CmdLineParams&>(*this) = CmdLineParams{};
  m_nTargetKind = m_nSKind = m_nS1 = m_nSS = m_nShortcutId = -1;
  m_nTopRecordId = topRecordId;
}

CParamParser::EError CParamParser::ParseLine(const WCHAR* line, bool skipFirstToken, CConstiStr* badToken) {
  const WCHAR* pos = line ? line : u"";
  bool quoted = false;
  if (skipFirstToken) NextToken(pos, quoted);
  ENextItem next = NextNone;
  bool deferred = false;
  for (CConstiStr token = NextToken(pos, quoted); token.GetLength() > 0; token = NextToken(pos, quoted)) {
    const bool isSwitch = !quoted && (token[0] == u'-' || token[0] == u'/');
    EError error = ErrNone;
    if (!CheckForTwoCommands(next, deferred, isSwitch)) {
      error = ErrSwitchForArgument;
    } else if (next == NextNone && isSwitch) {
      error = ParseCommand(token, next);
      if (error == ErrNone) continue;
    } else {
      error = next == NextNone ? TakeFileArgument(token, pos) : TakeAwaited(next, token);
      next = NextNone;
    }
    if (error != ErrNone) {
      if (badToken) *badToken = token;
      return error;
    }
  }
  if (m_strFile.IsEmpty()) m_strFile = m_strFirstFile;
  if (m_nCommand == CmdNone && !m_strFile.IsEmpty()) m_nCommand = CmdOpen;
  UpdateBaseClass();
  return ErrNone;
}

bool CParamParser::CheckForTwoCommands(ENextItem& next, bool& deferred, bool isSwitch) {
  if (!isSwitch) {
    if (next == NextNone && deferred) {
      next = NextShortcut;
      deferred = false;
    }
    return true;
  }
  if (next == NextShortcut) {
    next = NextNone;
    deferred = true;
  }
  return next == NextNone || next == NextPassword;
}

CParamParser::EError CParamParser::TakeFileArgument(CConstiStr token, const WCHAR*& pos) {
  if (m_nCommand != CmdShortcut && m_strFirstFile.IsEmpty()) {
    // An unquoted name that ends the line may hold blanks: when the whole rest names a file, it is
    // that file, and its further words are read no more.
    const CString rest(token.GetStart());
    std::vector<WCHAR> longPath(kLongPathSize);
    const DWORD length = GetLongPathNameW(rest, longPath.data(), kLongPathSize);
    if (length > 0 && length < DWORD(kLongPathSize) && length >= DWORD(rest.GetLength())) {
      m_strFirstFile = CString(longPath.data());
      pos += std::u16string_view(pos).size();
    } else {
      m_strFirstFile = token.ToString();
    }
    return ErrNone;
  }
  if (m_nCommand == CmdPrintTo) {
    for (CString* name : {&m_strPrinterName, &m_strDriverName, &m_strPortName})
      if (name->IsEmpty()) {
        *name = token.ToString();
        return ErrNone;
      }
    return ErrTooManyFiles;
  }
  if (!m_strSecondFile.IsEmpty()) return ErrTooManyFiles;
  m_strSecondFile = token.ToString();
  return ErrNone;
}

CParamParser::EError CParamParser::TakeAwaited(ENextItem next, CConstiStr token) {
  switch (next) {
    case NextFile: m_strFile = token.ToString(); break;
    case NextShortcut:
      if (!LeadingNumber(token, m_nShortcutId)) return ErrShortcutNumber;
      break;
    case NextTaskId:
      if (!LeadingNumber(token, m_nTaskId)) m_nTaskId = 0;
      break;
    case NextPassword: m_strPassword = token.ToString(); break;
    case NextTopRecord:
      if (!ParseTopRec(token)) return ErrTopRecord;
      break;
    case NextTemplateFile: m_strTemplateFile = token.ToString(); break;
    case NextSValue:
      if (m_nSKind == 0 && !LeadingNumber(token, m_nS1)) return ErrSNumber;
      if (m_nSKind == 1) m_strS2 = token.ToString();
      if (m_nSKind == 2) {
        m_strS3 = token.ToString();
        m_strS3.Replace(u",", u";");
      }
      break;
    case NextSS:
      if (!LeadingNumber(token, m_nSS)) return ErrSNumber;
      break;
    case NextSN: m_strSN = token.ToString(); break;
    case NextNone: break;
  }
  return ErrNone;
}

CParamParser::EError CParamParser::ParseCommand(CConstiStr token, ENextItem& next) {
  next = NextNone;
  token.Advance(1);
  if (token.GetLength() == 0) return ErrUnknownSwitch;
  struct Flag {
    const char* word;
    bool CmdLineParams::*flag;
  };
  static constexpr Flag kFlags[] = {{"q", &CmdLineParams::m_bQuiet},          {"f", &CmdLineParams::m_bQuiet},
                                    {"or", &CmdLineParams::m_bOpenInRunning}, {"CloseOnError", &CmdLineParams::m_bCloseOnError},
                                    {"NoSave", &CmdLineParams::m_bNoSave}};
  for (const Flag& flag : kFlags)
    if (token == flag.word) {
      this->*flag.flag = true;
      return ErrNone;
    }
  struct Awaits {
    const char* word;
    ENextItem next;
  };
  static constexpr Awaits kAwaits[] = {{"TopRecord", NextTopRecord}, {"pass", NextPassword}, {"i", NextFile},
                                       {"TaskId", NextTaskId}};
  for (const Awaits& awaits : kAwaits)
    if (token == awaits.word) {
      next = awaits.next;
      return ErrNone;
    }
  if (LowerAscii(token[0]) == u't') {
    if (token.GetLength() == 1) m_nTemplateParts = kAllTemplateParts;
    for (int i = 1; i < token.GetLength(); ++i)
      for (const TemplateLetter& letter : kTemplateLetters)
        if (LowerAscii(token[i]) == letter.letter) m_nTemplateParts |= letter.bits;
    next = NextTemplateFile;
    return ErrNone;
  }
  static constexpr const char* kSKinds[] = {"s1", "s2", "s3"};
  for (int kind = 0; kind < 3; ++kind)
    if (token == kSKinds[kind]) {
      m_nSKind = kind;
      next = NextSValue;
      return ErrNone;
    }
  if (token == "ss") next = NextSS;
  else if (token == "sn") next = NextSN;
  else if (token == "c" || token == "NoLaunch") m_nNoLaunch = 1;
  else if (token == "y") m_bFlagY = true;
  else if (token == "Embedding") m_bRunEmbedded = TRUE;
  else if (token == "Automation") m_bRunAutomated = TRUE;
  else if (token == "dde") return SetCommand(CmdDde);
  else if (token == "p") return SetCommand(CmdPrint);
  else if (token == "pt") return SetCommand(CmdPrintTo);
  else if (token == "Register" || token == "Regserver") return SetCommand(CmdRegister);
  else if (token == "Unregister" || token == "Unregserver") return SetCommand(CmdUnregister);
  else if (token == "RefreshToTemp") m_bRefreshToTemp = true;
  else if (token == "new") return SetCommand(CmdNew);
  else if (token == "newTempl") return SetCommand(CmdNewTemplate);
  else if (token == "startImport") return SetCommand(CmdStartImport);
  else if (token == "r") return SetCommand(CmdRefresh);
  else if (token == "s") {
    next = NextShortcut;
    return SetCommand(CmdShortcut);
  } else if (token == "u") m_bFlagU = true;
  else if (LowerAscii(token[0]) == u'p') {
    CConstiStr target = token;
    target.Advance(1);
    for (const shrcmd& entry : shorts)
      if (target == entry.name) {
        m_nTargetKind = entry.kind;
        return SetCommand(CmdPublish);
      }
    return ErrUnknownSwitch;
  } else if (token == "n") m_bFlagN = true;
  else return ErrUnknownSwitch;
  return ErrNone;
}

CParamParser::EError CParamParser::SetCommand(int32_t command) {
  if (m_nCommand == CmdNone) {
    m_nCommand = command;
    if (command == CmdRefresh) m_nTargetKind = 100;
    return ErrNone;
  }
  if (m_nCommand != CmdRefresh && command != CmdRefresh) return ErrTwoCommands;
  m_bAlsoRefresh = true;
  if (m_nCommand == CmdRefresh) m_nCommand = command;
  return ErrNone;
}

bool CParamParser::ParseTopRec(CConstiStr value) {
  if (value.GetLength() < 12) return false;
  uint32_t id = 0, count = 0;
  CConstiStr digits(value.GetStart(), 8);
  if (!HexValue(digits, id)) return false;
  digits = CConstiStr(value.GetStart() + 8, 4);
  if (!HexValue(digits, count)) return false;
  const int n = int16_t(uint16_t(count));
  if (n < 0 || value.GetLength() - 12 != 2 * n) return false;
  std::vector<BYTE> data(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    uint32_t byte = 0;
    if (!HexValue(CConstiStr(value.GetStart() + 12 + 2 * i, 2), byte)) return false;
    data[size_t(i)] = BYTE(byte);
  }
  m_nTopRecordId = id;
  m_TopRecordData = std::move(data);
  m_bHasTopRecord = true;
  return true;
}

void CParamParser::UpdateBaseClass() {
  switch (m_nCommand) {
    case CmdNone: case CmdRefresh: m_nShellCommand = FileNothing; break;
    case CmdNew: case CmdNewTemplate: case CmdStartImport: m_nShellCommand = FileNew; break;
    case CmdOpen: m_nShellCommand = FileOpen; break;
    case CmdPrint: m_nShellCommand = FilePrint; break;
    case CmdPrintTo: m_nShellCommand = FilePrintTo; break;
    case CmdRegister: m_nShellCommand = AppRegister; break;
    case CmdUnregister: m_nShellCommand = AppUnregister; break;
    case CmdDde: m_nShellCommand = FileDDE; break;
    default: break;
  }
  switch (m_nCommand) {
    case CmdNewTemplate: case CmdStartImport: case CmdPrint: case CmdPrintTo: case CmdPublish: case CmdShortcut:
      m_bFlagN = true;
      break;
    default: break;
  }
  m_strFileName = m_strFile;
  if (m_bRunEmbedded || m_bRunAutomated) m_bShowSplash = FALSE;
}

CString CParamParser::CreateParamString() {
  // After "-s" a plain name is read as the second file, so a shortcut's file stays behind "-i".
  if (m_strFirstFile.IsEmpty() && m_nCommand != CmdShortcut) m_strFirstFile = m_strFile;
  const CString file = m_strFile == m_strFirstFile ? CString() : m_strFile;
  // A refresh given before another command left its target kind 100 behind; written in that order
  // it does so again.
  const bool refreshFirst = m_bAlsoRefresh && m_nTargetKind == 100 && m_nCommand != CmdRefresh;
  CString line = refreshFirst ? u"-r " : u"";
  switch (m_nCommand) {
    case CmdNew: line += u"-new "; break;
    case CmdNewTemplate: line += u"-newTempl "; break;
    case CmdStartImport: line += u"-startImport "; break;
    case CmdPrint: line += u"-p "; break;
    case CmdPrintTo: line += u"-pt "; break;
    case CmdPublish: {
      const char* name = "w";
      for (const shrcmd& entry : shorts)
        if (entry.kind == m_nTargetKind) name = entry.name;
      line += u"-p" + FromUtf8(name) + u" ";
      break;
    }
    // A line cannot carry a negative number (its "-" starts a switch): without a shortcut number
    // none is written.
    case CmdShortcut: line += m_nShortcutId >= 0 ? u"-s " + Decimal(m_nShortcutId) + u" " : CString(u"-s "); break;
    case CmdRefresh: line += u"-r "; break;
    case CmdRegister: line += u"/RegServer "; break;
    case CmdUnregister: line += u"/Unregserver "; break;
    case CmdDde: line += u"/DDE "; break;
    default: break;
  }
  for (const CString* text : {&m_strFirstFile, &m_strSecondFile, &m_strPrinterName, &m_strDriverName, &m_strPortName})
    if (!text->IsEmpty()) line += Quoted(*text) + u" ";
  if (!file.IsEmpty()) line += u"-i " + Quoted(file) + u" ";
  if (m_nTaskId > 0) line += u"-TaskId " + Decimal(m_nTaskId) + u" ";
  if (m_bFlagY) line += u"-y ";
  if (m_bQuiet) line += u"-q ";
  if (m_bNoSave) line += u"-NoSave ";
  if (m_bCloseOnError) line += u"-CloseOnError ";
  if (m_nNoLaunch == 1) line += u"-NoLaunch ";
  // A refresh that goes with another command is kept whatever that command is, so that a
  // scheduled publish still refreshes first.
  if (m_bAlsoRefresh && !refreshFirst) line += u"-r ";
  if (m_bRefreshToTemp) line += u"-RefreshToTemp ";
  if (m_bHasTopRecord) {
    line += u"-TopRecord " + Hex(m_nTopRecordId, 8) + Hex(uint32_t(m_TopRecordData.size()), 4);
    for (const BYTE byte : m_TopRecordData) line += Hex(byte, 2);
    line += u" ";
  }
  if (m_bFlagU) line += u"-u ";
  if (m_bFlagN) line += u"-n ";
  line.TrimRight();
  if (m_strFile.IsEmpty()) m_strFile = m_strFirstFile;
  return line;
}

void CParamParser::ResolvePassword(std::FILE* in) {
  if (m_strPassword == u"-") {
    m_strPassword.Empty();
    char buffer[1024];
    if (in && std::fgets(buffer, sizeof buffer, in)) {
      std::string text(buffer);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      m_strPassword = FromUtf8(text);
    }
    return;
  }
  if (m_strPassword.IsEmpty())
    if (const char* variable = std::getenv("ZT_PROJECT_PASSWORD")) m_strPassword = FromUtf8(variable);
}

CString CParamParser::GetAppPathName() {
  const CString line = GetCommandLineW();
  const WCHAR* pos = line.GetString();
  bool quoted = false;
  return NextToken(pos, quoted).ToString();
}

namespace {

// Where the password of an address in the token starts ("scheme://user:" before it, "@" after
// it within the authority); -1 when it holds none.
int UrlPasswordStart(const CConstiStr& token) {
  const std::u16string_view text(token.GetStart(), size_t(token.GetLength()));
  const size_t scheme = text.find(u"://");
  if (scheme == std::u16string_view::npos) return -1;
  const size_t start = scheme + 3;
  const size_t slash = text.find(u'/', start);
  const std::u16string_view authority = text.substr(start, slash == std::u16string_view::npos ? slash : slash - start);
  const size_t at = authority.rfind(u'@');
  if (at == std::u16string_view::npos) return -1;
  const size_t colon = authority.substr(0, at).find(u':');
  return colon == std::u16string_view::npos ? -1 : int(start + colon + 1);
}

int UrlPasswordEnd(const CConstiStr& token, int start) {
  const std::u16string_view text(token.GetStart(), size_t(token.GetLength()));
  const size_t slash = text.find(u'/', size_t(start));
  const size_t at = text.substr(0, slash).rfind(u'@');
  return int(at);
}

}  // namespace

CString CParamParser::MaskPassword(const WCHAR* line) {
  const WCHAR* const begin = line ? line : u"";
  const WCHAR* pos = begin;
  const WCHAR* copied = begin;
  CString masked;
  bool quoted = false;
  bool afterPass = false;
  for (CConstiStr token = NextToken(pos, quoted); token.GetLength() > 0; token = NextToken(pos, quoted)) {
    if (afterPass) {
      masked.Append(copied, int(token.GetStart() - copied));
      masked += u"***";
      copied = token.GetStart() + token.GetLength();
    } else if (const int at = UrlPasswordStart(token); at >= 0) {
      // An address's password ("ftp://user:secret@host") is masked too.
      const int end = UrlPasswordEnd(token, at);
      masked.Append(copied, int(token.GetStart() + at - copied));
      masked += u"***";
      copied = token.GetStart() + end;
    }
    CConstiStr name = token;
    name.Advance(1);
    afterPass = !afterPass && !quoted && (token[0] == u'-' || token[0] == u'/') && name == "pass";
  }
  masked += copied;
  return masked;
}
