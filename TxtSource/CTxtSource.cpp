#include "TxtSource/CTxtSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "TxtStrings.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZT5Wizard/AdapterRecords.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/RefreshRun.h"
#include "ZT5Wizard/IImportProgress.h"
#include "platform/CodePage.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kEnd = 0;  // stands for the end of a record
constexpr const char16_t* kDefaultDelimiters = u"\t;,| ";
constexpr const char16_t* kDefaultQualifiers = u"\"\"''()[]{}<>";
// Files are read whole into memory; beyond this the text would not fit the engine's counts.
constexpr off_t kLargestFile = off_t(1) << 31;
constexpr int kProgressRecords = 20;  // the progress window is asked this seldom

struct InvalidText {};
struct SystemError {
  int code;
};

bool IsBreak(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool Contains(std::u16string_view set, char16_t c) { return c != kEnd && set.find(c) != std::u16string_view::npos; }
std::u16string Doubled(std::u16string text) { return text.size() == 1 ? text + text : text; }

// Valid UTF-8 with at least one sequence above ASCII: no overlong forms, surrogates or values
// past U+10FFFF.
bool IsUtf8AboveAscii(std::string_view bytes) {
  bool above = false;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > bytes.size()) return false;
    char32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = bytes[i + k];
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    above = true;
    i += length;
  }
  return above;
}

std::u16string Utf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
  }
  return text;
}

std::string ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw SystemError{errno};
  std::string bytes;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = EISDIR;
  } else if (info.st_size > kLargestFile) {
    ::close(fd);
    throw InvalidText{};
  } else {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        error = got < 0 ? errno : EIO;
        break;
      }
      done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  if (error) throw SystemError{error};
  return bytes;
}

}  // namespace

void CTxtSource::Message(int type, const CString& text) {
  m_manager->PutMessage(static_cast<EMessageType>(type), text, -1);
}

void CTxtSource::Reset() {
  m_text.clear();
  m_records.clear();
  m_blank = true;
  m_lineCount = -1;
}

bool CTxtSource::Open(const CString& path) {
  if (path.IsEmpty()) {
    Message(kMessageFatal, TxtString(IDS_TXT_UNNAMED));
    return false;
  }
  Message(kMessageNotice, TxtString(IDS_TXT_SOURCE_IS, path));
  bool unicode = false;
  try {
    const std::string bytes = ReadWhole(ToUtf8(path.str()));
    const std::string_view view(bytes);
    std::u16string text;
    const bool even = bytes.size() >= 2 && bytes.size() % 2 == 0;
    if (even && (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF"))) {
      text = Utf16(view.substr(2), view[0] == '\xFE');
      unicode = true;
      Message(kMessageNotice, TxtString(IDS_TXT_UNICODE));
    } else if (view.starts_with("\xEF\xBB\xBF")) {
      text = FromUtf8(view.substr(3)).str();
      unicode = true;
      Message(kMessageNotice, TxtString(IDS_TXT_UNICODE));
    } else if (IsUtf8AboveAscii(view)) {
      text = FromUtf8(view).str();
      unicode = true;
    } else {
      CString wide;
      if (!MultiByteToWide(view, CP_ACP, wide)) throw SystemError{EILSEQ};
      text = wide.str();
    }
    Reset();
    Normalise(std::move(text));
  } catch (const InvalidText&) {
    Message(kMessageFatal, TxtString(IDS_TXT_INVALID));
    Reset();
  } catch (const SystemError& error) {
    Message(kMessageFatal, FromUtf8(std::strerror(error.code)));
    Reset();
  }
  // A new text is imported afresh whatever the settings.
  m_settings.reset();
  m_manager->PutParamValueW(1002, unicode ? u"UNICODE" : u"ASCII", -1);
  m_ready = !m_text.empty() && !m_blank;
  // A text that was read but holds nothing says so; one that could not be read has said why.
  if (!m_ready && !m_text.empty()) Message(kMessageFatal, TxtString(IDS_TXT_NO_RECORDS, path));
  return m_ready;
}

// Lines end in one CR each; CR LF counts as one line end, so that a quoted line break stays one.
void CTxtSource::Normalise(std::u16string text) {
  m_text.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0x1A) break;
    if (c == u'\n' && i > 0 && text[i - 1] == kCR) continue;
    if (c == u'\n' || c == u'\f') {
      m_text += kCR;
      continue;
    }
    if ((c < 0x20 && c != kCR && c != u'\t') || c == 0x7F) {
      m_text.clear();
      throw InvalidText{};
    }
    if (!IsBreak(c)) m_blank = false;
    m_text += c;
  }
  m_text += kCR;
}

int CTxtSource::CountLines() {
  if (m_lineCount >= 0) return m_lineCount;
  m_lineCount = 0;
  for (size_t i = 0; i < m_text.size(); ++i)
    if (m_text[i] != kCR && (i + 1 == m_text.size() || m_text[i + 1] == kCR)) ++m_lineCount;
  if (m_lineCount > 0)
    Message(kMessageNotice, TxtString(IDS_TXT_LINES, m_lineCount));
  else
    Message(kMessageFatal, TxtString(IDS_TXT_EMPTY));
  return m_lineCount;
}

CTxtSource::Settings CTxtSource::ReadSettings() const {
  auto text = [this](int id) { return m_manager->GetParamValueW(id, -1).str(); };
  Settings settings;
  settings.fixedDelimiter = text(1005) == u"1";
  settings.delimiter = text(1006);
  settings.candidateDelimiters = text(1007);
  settings.fixedQualifier = text(1008) == u"1";
  settings.fixedQualifiers = text(1009);
  settings.fixedEscape = text(1010);
  settings.autoQualifiers = text(1011);
  settings.autoEscape = text(1012);
  return settings;
}

void CTxtSource::LoadSettings() {
  m_settings = ReadSettings();
  Settings& s = *m_settings;
  m_useFixedDelimiter = s.fixedDelimiter;
  if (s.fixedDelimiter && s.delimiter.empty()) {
    Message(kMessageWarning, TxtString(IDS_TXT_NO_DELIMITER));
    m_useFixedDelimiter = false;
  } else if (s.fixedDelimiter && (s.delimiter[0] == kCR || s.delimiter[0] == u'\n')) {
    Message(kMessageWarning, TxtString(IDS_TXT_BAD_DELIMITER));
    m_useFixedDelimiter = false;
  }
  m_qualifiers.clear();
}

std::u16string CTxtSource::Delimiters() const {
  if (m_useFixedDelimiter) return m_settings->delimiter.substr(0, 1);
  return m_settings->candidateDelimiters.empty() ? kDefaultDelimiters : m_settings->candidateDelimiters;
}

// The double-quote pair reads as CSV is written: a quoted field may hold line breaks, and a
// doubled quote inside it stands for one. An escape character keeps working as with other pairs.
bool CTxtSource::Quoting(const Qualifier& pair) { return pair.open == u'"' && pair.close == u'"'; }

size_t CTxtSource::FindClose(std::u16string_view line, size_t open, const Qualifier& pair) const {
  for (size_t k = open + 1; k < line.size(); ++k) {
    if (line[k] != pair.close) continue;
    if (pair.escape != kCR && k != open + 1 && line[k - 1] == pair.escape) continue;
    if (Quoting(pair) && k + 1 < line.size() && line[k + 1] == pair.close) {
      ++k;
      continue;
    }
    return k;
  }
  return std::u16string_view::npos;
}

// Records are the non-empty lines; with the double-quote pair among the candidates a quoted field
// that opens a field may run over line ends.
bool CTxtSource::SplitRecords() {
  m_records.clear();
  bool spanned = false;
  const std::u16string delimiters = Delimiters();
  const auto quote = std::find_if(m_qualifiers.begin(), m_qualifiers.end(), Quoting);
  const bool quoting = quote != m_qualifiers.end();
  const std::u16string_view text(m_text);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == kCR) {
      ++i;
      continue;
    }
    const size_t begin = i;
    bool fieldStart = true;
    while (i < text.size() && text[i] != kCR) {
      if (fieldStart) {
        fieldStart = false;
        size_t first = i;
        while (first < text.size() && text[first] == u' ') ++first;
        const size_t close = quoting && first < text.size() && text[first] == u'"' ? FindClose(text, first, *quote)
                                                                                 : std::u16string_view::npos;
        if (close != std::u16string_view::npos) {
          spanned = spanned || text.substr(i, close - i).find(kCR) != std::u16string_view::npos;
          i = close + 1;
          continue;
        }
      }
      if (Contains(delimiters, text[i])) fieldStart = true;
      ++i;
    }
    m_records.push_back(text.substr(begin, i - begin));
  }
  return spanned;
}

bool CTxtSource::Accepts(std::u16string_view line, const Qualifier& pair, std::u16string& extra) const {
  const std::u16string delimiters = Delimiters();
  auto at = [&](size_t k) { return k < line.size() ? line[k] : kEnd; };
  for (size_t pos = 0; pos < line.size();) {
    const size_t open = line.find(pair.open, pos);
    if (open == std::u16string_view::npos) return false;
    const size_t close = FindClose(line, open, pair);
    if (close == std::u16string_view::npos) {
      pos = open + 1;
      continue;
    }
    if (open == 0 || line[open - 1] == u' ') {
      const char16_t next = at(close + 1);
      if (next == u' ' || next == kEnd || next == pair.open) {
        if (next == pair.open && !Contains(extra, pair.close)) extra += pair.close;
        return true;
      }
    }
    size_t before = open;
    while (before > pos && line[before - 1] == u' ') --before;
    const char16_t b = before > pos ? line[before - 1] : kEnd;
    size_t after = close + 1;
    while (after < line.size() && line[after] == u' ') ++after;
    const char16_t a = at(after);
    if (b == kEnd ? (a == kEnd || Contains(delimiters, a)) : (Contains(delimiters, b) && (a == kEnd || a == b)))
      return true;
    pos = after + 1;
  }
  return false;
}

std::u16string CTxtSource::DetectQualifiers() {
  const Settings& s = *m_settings;
  const std::u16string& escapes = s.fixedQualifier ? s.fixedEscape : s.autoEscape;
  const char16_t escape = escapes.empty() || IsBreak(escapes[0]) ? kCR : escapes[0];
  std::u16string pairs =
      s.fixedQualifier ? Doubled(s.fixedQualifiers) : (s.autoQualifiers.empty() ? kDefaultQualifiers : Doubled(s.autoQualifiers));
  const std::u16string delimiters = Delimiters();
  std::vector<Qualifier> candidates;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const Qualifier pair{pairs[i], pairs[i + 1], escape};
    if (!Contains(delimiters, pair.open) && !IsBreak(pair.open) && !IsBreak(pair.close)) candidates.push_back(pair);
  }
  // Records are split once with every candidate pair in view, then again with the accepted ones
  // where that can differ.
  m_qualifiers = candidates;
  const bool spanned = SplitRecords();
  m_qualifiers.clear();
  std::u16string extra;
  for (const Qualifier& pair : candidates)
    for (const std::u16string_view line : m_records)
      if (Accepts(line, pair, extra)) {
        m_qualifiers.push_back(pair);
        break;
      }
  if (spanned) SplitRecords();
  return extra;
}

bool CTxtSource::DetectDelimiter(const std::u16string& extra) {
  std::u16string candidates = Delimiters();
  for (const char16_t c : extra)
    if (!Contains(candidates, c)) candidates += c;
  int bestMissing = -1;
  char16_t best = 0;
  bool space = false;
  for (const char16_t candidate : candidates) {
    int missing = 0;
    // The first field runs to the record's end only when the candidate ends no field in it.
    for (const std::u16string_view line : m_records)
      if (FindDelimiter(line, 0, candidate).end >= line.size()) ++missing;
    if (missing == static_cast<int>(m_records.size())) continue;
    if (candidate == u' ') {
      space = true;
    } else if (bestMissing < 0 || missing < bestMissing) {
      bestMissing = missing;
      best = candidate;
    }
  }
  if (bestMissing < 0 && space) best = u' ';
  m_detectedDelimiter = best;
  if (best == 0) {
    Message(kMessageError, TxtString(IDS_TXT_DELIMITER_NOT_FOUND));
    return false;
  }
  if (!m_useFixedDelimiter) {
    const CString name = best == u'\t' ? CString(u"tab") : best == u' ' ? CString(u"space") : CString(std::u16string(1, best).c_str());
    Message(kMessageNotice, TxtString(IDS_TXT_DELIMITER_IS, name));
  }
  return true;
}

CTxtSource::FieldEnd CTxtSource::FindDelimiter(std::u16string_view line, size_t start, char16_t delimiter) const {
  const size_t plain = std::min(line.find(delimiter, start), line.size());
  FieldEnd answer{plain, -1};
  size_t answerStart = plain;
  for (size_t i = 0; i < m_qualifiers.size(); ++i) {
    const Qualifier& pair = m_qualifiers[i];
    const size_t open = line.find(pair.open, start);
    if (open == std::u16string_view::npos || open >= answerStart) continue;
    const std::u16string_view before = line.substr(start, open - start);
    if (delimiter == u' ' ? !before.empty() : before.find_first_not_of(u' ') != std::u16string_view::npos) continue;
    const size_t close = FindClose(line, open, pair);
    if (close == std::u16string_view::npos) continue;
    size_t after = close + 1;
    if (delimiter != u' ')
      while (after < line.size() && line[after] == u' ') ++after;
    if (delimiter != pair.close && after < line.size() && line[after] != delimiter) continue;
    answer = {std::min(after, line.size()), static_cast<int>(i)};
    answerStart = open;
  }
  return answer;
}

void CTxtSource::TrimField(std::u16string_view field, int qualifier, std::u16string& value) const {
  auto trim = [](std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first, text.find_last_not_of(u' ') - first + 1);
  };
  if (qualifier < 0) return (void)value.assign(trim(field));
  const Qualifier& pair = m_qualifiers[qualifier];
  const size_t open = field.find(pair.open), close = field.rfind(pair.close);
  if (open == std::u16string_view::npos || close == std::u16string_view::npos || close <= open)
    return (void)value.assign(trim(field));
  const std::u16string_view inside = trim(field.substr(open + 1, close - open - 1));
  if (!Quoting(pair)) return (void)value.assign(inside);
  value.clear();
  for (size_t k = 0; k < inside.size(); ++k) {
    if (inside[k] == kCR) {
      value += u'\n';
    } else {
      value += inside[k];
      if (inside[k] == u'"' && k + 1 < inside.size() && inside[k + 1] == u'"') ++k;
    }
  }
}

// One person with a value per field; answers the number of fields.
int CTxtSource::WriteRecord(XProject* project, XChScenario* scenario, std::u16string_view line) {
  XPtr<XChOffice> office;
  scenario->CreateOffice(&office);
  XPtr<XChPerson> person;
  if (!office->GetPerson(&person)) {
    scenario->CreatePerson(&person);
    project->ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
  }
  int column = 0;
  for (size_t start = 0;; ++column) {
    const FieldEnd field = FindDelimiter(line, start, m_detectedDelimiter);
    auto known = m_fieldIds.find(column);
    if (known == m_fieldIds.end()) {
      XPtr<XChFieldDef> fieldDef;
      project->CreateFieldDef(&fieldDef, column + 1);
      XPtr<XProperty> property;
      if (fieldDef && XCreateProp(&property, XP_FIELD_DEF)) {
        if (auto* style = dynamic_cast<CFieldDefStyle*>(property.get())) {
          style->schema = efsGeneral;
          style->owner = efoPerson;
        }
        property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
        project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(fieldDef.get())));
      }
      known = m_fieldIds.emplace(column, fieldDef ? fieldDef->GetId() : column + 1).first;
    }
    XPtr<XChFieldVal> value;
    if (person && person->GetFieldVal(known->second, &value)) {
      TrimField(line.substr(start, field.end - start), field.qualifier, m_fieldText);
      project->ExecuteCommand(XCommand(m_fieldText.c_str(), value.get()));
    }
    if (field.end >= line.size()) return column + 1;
    start = field.end + 1;
  }
}

int CTxtSource::Import(bool showProgress) {
  if (CountLines() == 0) return 2;
  if (m_settings && *m_settings == ReadSettings()) return 0;
  LoadSettings();
  ImportProgressPtr progress(showProgress ? DoXImportProgress(AfxGetMainWnd(), true) : nullptr);
  if (progress) progress->Start(false, 0);
  ClearImport();
  m_manager->ResetHolder();
  m_ready = false;
  XProject* project = m_manager->GetXProject();
  if (!project) return -1;
  CProjectUpdateGuard guard(project, true, 0);
  const XPtr<XChScenario> scenario = adapter_records::FirstScenario(project);
  if (!scenario) return -1;
  const std::u16string extra = DetectQualifiers();
  if (!DetectDelimiter(extra)) {
    Message(kMessageFatal, TxtString(IDS_TXT_ONE_FIELD));
    m_settings.reset();
    return -1;
  }
  int minFields = 0, maxFields = 0, oneField = 0, count = 0;
  {
    CProjectUpdateGuard records(project, true, 0);
    const int limit = m_manager->GetImportLimit();
    const bool refreshing = IsRefreshProgress(*m_manager);
    if (refreshing) {
      TProgressTask task{true, -1, 0};
      CRPSingleton::instance().StartProgressTask(task);
    }
    for (const std::u16string_view line : m_records) {
      if (limit >= 0 && count >= limit) break;
      if (progress && count % kProgressRecords == 0 && !progress->Step(count)) {
        if (m_manager->GetRunMode() == kRunSilent) m_manager->SetCanceled(true);
        ClearImport();
        m_settings.reset();
        m_ready = true;
        return -1;
      }
      if (refreshing) {
        // An abort leaves through the guards, which close the project's updates.
        CRPSingleton::instance().CheckAbort();
        CRPSingleton::instance().StepIt(count);
      }
      const int fields = WriteRecord(project, scenario.get(), line);
      if (fields <= 1) ++oneField;
      minFields = count == 0 ? fields : std::min(minFields, fields);
      maxFields = std::max(maxFields, fields);
      ++count;
    }
  }
  progress.reset();
  if (oneField > 25) {
    Message(kMessageFatal, TxtString(IDS_TXT_ONE_FIELD));
    ClearImport();
    // A retry with the same settings fails again instead of answering "unchanged".
    m_settings.reset();
    return -1;
  }
  if (minFields == maxFields)
    Message(kMessageNotice, TxtString(IDS_TXT_FIELD_COUNT, maxFields));
  else
    Message(kMessageWarning, TxtString(IDS_TXT_FIELD_RANGE, minFields, maxFields));
  return 1;
}

void CTxtSource::ApplyHeaderRow() {
  Message(kMessageNotice, TxtString(IDS_TXT_HEADERS));
  adapter_records::NameFieldsFromFirstRecord(m_manager);
}

void CTxtSource::ClearImport() {
  m_fieldIds.clear();
  adapter_records::ClearProjectRecords(m_manager);
}
