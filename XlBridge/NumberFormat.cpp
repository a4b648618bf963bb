#include "XlBridge/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace xls {
namespace {

enum class Kind {
  Literal, Digit, Point, Comma, Percent, Exponent, General,
  Year, Month, Day, Hour, Minute, Second, ElapsedHours, ElapsedMinutes, ElapsedSeconds, SubSecond, AmPm,
};

struct Token {
  Kind kind;
  std::u16string text;  // the literal, the digit character, or the AM/PM form
  int count = 1;        // the length of a date or time code
};

struct Section {
  std::vector<Token> tokens;
  char16_t condition = 0;  // '<', '>', '=', 'l' (<=), 'g' (>=), 'n' (<>)
  double operand = 0;
  bool HasCondition() const { return condition != 0; }
  bool Accepts(double v) const {
    switch (condition) {
      case '<': return v < operand;
      case '>': return v > operand;
      case '=': return v == operand;
      case 'l': return v <= operand;
      case 'g': return v >= operand;
      case 'n': return v != operand;
      default: return true;
    }
  }
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool StartsWithNoCase(std::u16string_view text, size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != Lower(word[i])) return false;
  return true;
}

// Splits at the ";" that stand outside quotes, brackets and escapes.
std::vector<std::u16string_view> SplitSections(std::u16string_view code) {
  std::vector<std::u16string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const char16_t c = code[i];
    if (c == u'"') {
      const size_t close = code.find(u'"', i + 1);
      i = close == std::u16string_view::npos ? code.size() : close;
    } else if (c == u'[') {
      const size_t close = code.find(u']', i + 1);
      i = close == std::u16string_view::npos ? code.size() : close;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u';') {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(code.substr(std::min(start, code.size())));
  return sections;
}

void ReadBracket(std::u16string_view content, Section& section) {
  if (!content.empty() && content[0] == u'$') {
    const size_t dash = content.find(u'-');
    section.tokens.push_back({Kind::Literal, std::u16string(content.substr(1, dash == content.npos ? content.npos : dash - 1))});
    return;
  }
  if (!content.empty() && (content[0] == u'<' || content[0] == u'>' || content[0] == u'=')) {
    size_t at = 1;
    section.condition = content[0];
    if (content.size() > 1 && (content[1] == u'=' || content[1] == u'>')) {
      section.condition = content[0] == u'<' ? (content[1] == u'=' ? u'l' : u'n') : u'g';
      at = 2;
    }
    const std::string operand(content.begin() + at, content.end());
    std::from_chars(operand.data(), operand.data() + operand.size(), section.operand);
    return;
  }
  const char16_t first = content.empty() ? 0 : Lower(content[0]);
  if (content.find_first_not_of(content.substr(0, 1)) != content.npos || (first != u'h' && first != u'm' && first != u's'))
    return;  // a colour or another locale marker
  const Kind kind = first == u'h' ? Kind::ElapsedHours : first == u'm' ? Kind::ElapsedMinutes : Kind::ElapsedSeconds;
  section.tokens.push_back({kind, {}, static_cast<int>(content.size())});
}

bool IsTime(Kind k) { return k == Kind::Hour || k == Kind::ElapsedHours; }

// A month code that follows an hour or precedes a second is a minute code.
void ResolveMinutes(std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Kind::Month) continue;
    Kind before = Kind::Literal, after = Kind::Literal;
    for (size_t k = i; k-- > 0;)
      if (tokens[k].kind != Kind::Literal) { before = tokens[k].kind; break; }
    for (size_t k = i + 1; k < tokens.size(); ++k)
      if (tokens[k].kind != Kind::Literal) { after = tokens[k].kind; break; }
    if (IsTime(before) || after == Kind::Second || after == Kind::ElapsedSeconds) tokens[i].kind = Kind::Minute;
  }
}

Kind CodeKind(char16_t lower) {
  switch (lower) {
    case u'y': return Kind::Year;
    case u'm': return Kind::Month;
    case u'd': return Kind::Day;
    case u'h': return Kind::Hour;
    default: return Kind::Second;
  }
}

Section Parse(std::u16string_view text) {
  Section section;
  auto& tokens = section.tokens;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i], lower = Lower(c);
    if (c == u'"') {
      const size_t close = std::min(text.find(u'"', i + 1), text.size());
      tokens.push_back({Kind::Literal, std::u16string(text.substr(i + 1, close - i - 1))});
      i = close;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      if (i + 1 < text.size() && c != u'*') tokens.push_back({Kind::Literal, c == u'_' ? u" " : std::u16string(1, text[i + 1])});
      ++i;
    } else if (c == u'[') {
      const size_t close = std::min(text.find(u']', i + 1), text.size());
      ReadBracket(text.substr(i + 1, close - i - 1), section);
      i = close;
    } else if (StartsWithNoCase(text, i, u"general")) {
      tokens.push_back({Kind::General, {}});
      i += 6;
    } else if (StartsWithNoCase(text, i, u"am/pm") || StartsWithNoCase(text, i, u"a/p")) {
      const size_t length = Lower(text[i + 1]) == u'm' ? 5 : 3;
      tokens.push_back({Kind::AmPm, std::u16string(text.substr(i, length))});
      i += length - 1;
    } else if (c == u'0' || c == u'#' || c == u'?') {
      tokens.push_back({Kind::Digit, std::u16string(1, c)});
    } else if (c == u'.' && !tokens.empty() && (tokens.back().kind == Kind::Second || tokens.back().kind == Kind::ElapsedSeconds) &&
               i + 1 < text.size() && text[i + 1] == u'0') {
      size_t end = i + 1;
      while (end < text.size() && text[end] == u'0') ++end;
      tokens.push_back({Kind::SubSecond, {}, static_cast<int>(end - i - 1)});
      i = end - 1;
    } else if (c == u'.') {
      tokens.push_back({Kind::Point, u"."});
    } else if (c == u',') {
      tokens.push_back({Kind::Comma, u","});
    } else if (c == u'%') {
      tokens.push_back({Kind::Percent, u"%"});
    } else if (lower == u'e' && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
      tokens.push_back({Kind::Exponent, std::u16string(1, text[i + 1])});
      ++i;
    } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
      size_t end = i;
      while (end < text.size() && Lower(text[end]) == lower) ++end;
      tokens.push_back({CodeKind(lower), {}, static_cast<int>(end - i)});
      i = end - 1;
    } else if (c != u'@') {
      tokens.push_back({Kind::Literal, std::u16string(1, c)});
    }
  }
  ResolveMinutes(tokens);
  return section;
}

bool HasDateOrTime(const Section& section) {
  for (const Token& t : section.tokens)
    if (t.kind >= Kind::Year) return true;
  return false;
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string Padded(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return Ascii(text);
}

// Texts of numbers in the C conventions, whatever the process locale says.
std::string ToChars(double v, std::chars_format format, int precision) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// Halves round away from zero, as the spreadsheet shows them, at 15 significant digits.
double RoundHalfUp(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  if (!(std::fabs(v) * scale < 1e15)) return v;
  const std::string text = ToChars(v, std::chars_format::general, 15);
  double exact = v;
  std::from_chars(text.data(), text.data() + text.size(), exact);
  return std::round(exact * scale) / scale;
}

std::u16string GeneralText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e11) return Ascii(ToChars(v, std::chars_format::fixed, 0));
  for (int precision = 10; precision > 0; --precision) {
    const std::string text = ToChars(v, std::chars_format::general, precision);
    if (text.find('E') == std::string::npos && text.size() <= 11) return Ascii(text);
    if (std::fabs(v) >= 1e11 || std::fabs(v) < 1e-9) break;
  }
  const std::string text = ToChars(v, std::chars_format::scientific, 5);
  const size_t e = text.find('E');
  std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  const char sign = exponent[0];
  exponent = exponent.substr(1);
  while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
  return Ascii(mantissa + "E" + sign + exponent);
}

struct Civil {
  long long year;
  int month, day, weekday;  // weekday 0 = Sunday
};

Civil FromOleDay(long long oleDay) {
  const long long z = oleDay - 25569 + 719468;  // days since 0000-03-01
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long long weekday = ((oleDay - 25569 + 4) % 7 + 7) % 7;
  return {yoe + era * 400 + (month <= 2), month, day, static_cast<int>(weekday)};
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::u16string Name(const char* full, int count) {
  const std::string name = full;
  return Ascii(count == 3 ? name.substr(0, 3) : count == 5 ? name.substr(0, 1) : name);
}

std::u16string DisplayDateTime(double serial, const Section& section, bool date1904) {
  int subDigits = 0;
  bool twelveHours = false;
  for (const Token& t : section.tokens) {
    if (t.kind == Kind::SubSecond) subDigits = std::min(t.count, 3);
    if (t.kind == Kind::AmPm) twelveHours = true;
  }
  const double scale = std::pow(10.0, subDigits);
  const double units = std::round(serial * 86400.0 * scale);
  if (!(units >= 0 && units < 9e15)) return u"#######";
  const auto whole = static_cast<long long>(units);
  const long long perDay = 86400LL * static_cast<long long>(scale);
  const long long days = whole / perDay, seconds = (whole % perDay) / static_cast<long long>(scale);
  const long long fraction = whole % static_cast<long long>(scale);
  const Civil date = FromOleDay(static_cast<long long>(CNumberFormat::OleDate(static_cast<double>(days), date1904)));
  const long long hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
  std::u16string out;
  for (const Token& t : section.tokens) {
    switch (t.kind) {
      case Kind::Year: out += t.count <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4); break;
      case Kind::Month:
        out += t.count <= 2 ? Padded(date.month, t.count) : Name(kMonths[date.month - 1], t.count);
        break;
      case Kind::Day: out += t.count <= 2 ? Padded(date.day, t.count) : Name(kDays[date.weekday], t.count == 3 ? 3 : 4); break;
      case Kind::Hour: {
        const long long shown = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
        out += Padded(shown, std::min(t.count, 2));
        break;
      }
      case Kind::Minute: out += Padded(minute, std::min(t.count, 2)); break;
      case Kind::Second: out += Padded(second, std::min(t.count, 2)); break;
      case Kind::ElapsedHours: out += Padded(whole / (3600LL * static_cast<long long>(scale)), t.count); break;
      case Kind::ElapsedMinutes: out += Padded(whole / (60LL * static_cast<long long>(scale)), t.count); break;
      case Kind::ElapsedSeconds: out += Padded(whole / static_cast<long long>(scale), t.count); break;
      case Kind::SubSecond: out += u"." + Padded(fraction, subDigits).substr(0, t.count); break;
      case Kind::AmPm: {
        const bool pm = hour >= 12;
        if (t.text.size() == 5) out += pm ? u"PM" : u"AM";
        else out += pm ? (t.text[2] == u'p' ? u"p" : u"P") : (t.text[0] == u'a' ? u"a" : u"A");
        break;
      }
      case Kind::General: out += GeneralText(serial); break;
      default: out += t.text; break;
    }
  }
  return out;
}

// Digits of `text` placed right-aligned into the placeholders; what does not fit goes before the
// first one.
void PlaceInteger(const std::u16string& digits, const std::vector<Token*>& slots) {
  size_t left = digits.size();
  for (size_t k = slots.size(); k-- > 0;) {
    Token& slot = *slots[k];
    const char16_t kind = slot.text[0];
    if (left > 0) slot.text = k == 0 ? digits.substr(0, left) : std::u16string(1, digits[--left]);
    else slot.text = kind == u'0' ? u"0" : kind == u'?' ? u" " : u"";
    if (k == 0) left = 0;
  }
}

void PlaceFraction(const std::u16string& digits, const std::vector<Token*>& slots) {
  size_t last = slots.size();  // trailing zeros behind '#' are dropped
  while (last > 0 && slots[last - 1]->text[0] != u'0' && (last > digits.size() || digits[last - 1] == u'0')) --last;
  for (size_t k = 0; k < slots.size(); ++k) {
    const char16_t kind = slots[k]->text[0];
    if (k < last) slots[k]->text = std::u16string(1, k < digits.size() ? digits[k] : u'0');
    else slots[k]->text = kind == u'?' ? u" " : u"";
  }
}

std::u16string Grouped(const std::u16string& digits) {
  std::u16string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return out;
}

std::u16string DisplayNumber(double v, Section section) {
  std::vector<Token*> integer, fraction, exponent;
  bool point = false, grouping = false, afterExponent = false;
  int percents = 0, scaling = 0;
  auto& tokens = section.tokens;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == Kind::General) t.text = GeneralText(v);
    if (t.kind == Kind::Percent) ++percents;
    if (t.kind == Kind::Exponent) afterExponent = true;
    if (t.kind == Kind::Point && !afterExponent) point = true;
    if (t.kind == Kind::Comma) {
      const bool digitBefore = i > 0 && tokens[i - 1].kind == Kind::Digit;
      const bool digitAfter = i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit;
      if (digitBefore && digitAfter && !point) grouping = true;
      else if (digitBefore) ++scaling;
      else t = {Kind::Literal, u","};
    }
    if (t.kind == Kind::Digit) (afterExponent ? exponent : point ? fraction : integer).push_back(&t);
  }
  v = v * std::pow(100.0, percents) / std::pow(1000.0, scaling);
  int power = 0;
  if (!exponent.empty() && v != 0) {
    power = static_cast<int>(std::floor(std::log10(v))) - (static_cast<int>(std::max<size_t>(integer.size(), 1)) - 1);
    v /= std::pow(10.0, power);
  }
  const int digits = static_cast<int>(std::min<size_t>(fraction.size(), 30));
  std::u16string number = Ascii(ToChars(RoundHalfUp(v, digits), std::chars_format::fixed, digits));
  const size_t dot = number.find(u'.');
  std::u16string whole = number.substr(0, dot), decimals = dot == number.npos ? u"" : number.substr(dot + 1);
  if (whole == u"0") whole.clear();
  if (grouping) whole = Grouped(whole);
  PlaceInteger(whole, integer);
  PlaceFraction(decimals, fraction);
  if (!exponent.empty()) PlaceInteger(Ascii(std::to_string(std::abs(power))), exponent);
  std::u16string out;
  for (const Token& t : tokens) {
    if (t.kind == Kind::Point) out += t.text;
    else if (t.kind == Kind::Exponent) out += power < 0 ? u"E-" : t.text == u"+" ? u"E+" : u"E";
    else if (t.kind != Kind::Comma) out += t.text;
  }
  return out;
}

}  // namespace

double CNumberFormat::OleDate(double serial, bool date1904) {
  if (date1904) return serial + 1462;
  return serial < 61 ? serial + 1 : serial;
}

std::u16string CNumberFormat::Display(double value, std::u16string_view code, bool date1904) {
  if (!std::isfinite(value)) return u"#NUM!";
  const std::vector<std::u16string_view> texts = SplitSections(code);
  std::vector<Section> sections;
  for (size_t i = 0; i < std::min<size_t>(texts.size(), 3); ++i) sections.push_back(Parse(texts[i]));
  size_t chosen = 0;
  bool sign = value < 0;
  const bool conditional = sections[0].HasCondition() || (sections.size() > 1 && sections[1].HasCondition());
  if (conditional) {
    chosen = sections.size() - 1;
    for (size_t i = 0; i < sections.size(); ++i)
      if (!sections[i].HasCondition() || sections[i].Accepts(value)) {
        chosen = i;
        break;
      }
    sign = value < 0 && chosen == 0;
  } else if (sections.size() >= 2 && value < 0) {
    chosen = 1;
    sign = false;
  } else if (sections.size() >= 3 && value == 0) {
    chosen = 2;
  }
  Section& section = sections[chosen];
  if (section.tokens.empty() && texts[chosen].empty()) return sign ? u"-" + GeneralText(-value) : GeneralText(value);
  if (HasDateOrTime(section)) return DisplayDateTime(value, section, date1904);
  const std::u16string shown = DisplayNumber(std::fabs(value), section);
  return sign ? u"-" + shown : shown;
}

bool CNumberFormat::IsDate(std::u16string_view code) {
  const Section section = Parse(SplitSections(code)[0]);
  for (const Token& t : section.tokens)
    if (t.kind == Kind::Year || t.kind == Kind::Month || t.kind == Kind::Day) return true;
  return false;
}

bool CNumberFormat::IsCurrency(std::u16string_view code) {
  const std::u16string_view positive = SplitSections(code)[0];
  for (size_t i = 0; i < positive.size(); ++i) {
    const char16_t c = positive[i];
    if (c == u'"' || c == u'\\' || c == u'_' || c == u'*') {
      i = c == u'"' ? std::min(positive.find(u'"', i + 1), positive.size()) : i + 1;
    } else if (c == u'[') {
      const size_t close = std::min(positive.find(u']', i + 1), positive.size());
      const std::u16string_view content = positive.substr(i + 1, close - i - 1);
      if (content.size() > 1 && content[0] == u'$' && content[1] != u'-') return true;
      i = close;
    } else if (c == u'$' || c == u'\u20AC' || c == u'\u00A3' || c == u'\u00A5') {
      return true;
    }
  }
  return false;
}

std::u16string CNumberFormat::NumberText(double value) {
  return Ascii(ToChars(value, std::chars_format::general, 15));
}

std::u16string CNumberFormat::Canonical(std::u16string_view code) {
  static constexpr std::u16string_view kPlain = u"-()$+/: ";
  std::u16string out;
  for (size_t i = 0; i < code.size(); ++i) {
    const char16_t c = code[i];
    if (c == u'\\' && i + 1 < code.size() && kPlain.find(code[i + 1]) != kPlain.npos) {
      out += code[++i];
    } else if (c == u'"') {
      const size_t close = code.find(u'"', i + 1);
      const std::u16string_view quoted = code.substr(i + 1, close == code.npos ? code.npos : close - i - 1);
      const bool plain = close != code.npos && !quoted.empty() && quoted.find_first_not_of(kPlain) == quoted.npos;
      out += plain ? std::u16string(quoted) : std::u16string(code.substr(i, close == code.npos ? code.npos : close - i + 1));
      i = close == code.npos ? code.size() : close;
    } else if (c == u'[') {
      const size_t close = code.find(u']', i + 1);
      out += code.substr(i, close == code.npos ? code.npos : close - i + 1);
      i = close == code.npos ? code.size() : close;
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string CNumberFormat::ParserSample(std::u16string_view code, std::u16string& bracketSymbol) {
  std::u16string s(code.substr(0, code.find(u';')));
  static constexpr std::u16string_view kMarks = u"#_\"*],";
  for (size_t pos = s.size(); pos-- > 0;) {
    const size_t p = s.find_last_of(kMarks.data(), pos, kMarks.size());
    if (p == std::u16string::npos) break;
    pos = p;
    switch (s[p]) {
      case u'"': {
        const size_t open = p > 0 ? s.rfind(u'"', p - 1) : std::u16string::npos;
        if (open != std::u16string::npos) {
          s.erase(open, p - open + 1);
          pos = open;
        }
        break;
      }
      case u'#': s[p] = u'0'; break;
      case u'*':
      case u',': s.erase(p, 1); break;
      case u']': {
        const size_t open = s.rfind(u'[', p);
        if (open == std::u16string::npos) break;
        const std::u16string content = s.substr(open + 1, p - open - 1);
        const size_t dash = content.find(u'-');
        std::u16string symbol;
        if (!content.empty() && content[0] == u'$' && dash != std::u16string::npos) {
          symbol = content.substr(1, std::min<size_t>(dash - 1, 5));
          bracketSymbol = symbol;
        }
        s.replace(open, p - open + 1, symbol);
        pos = open;
        break;
      }
      case u'_': {
        size_t start = p;
        while (start > 0 && s[start - 1] == u'_') --start;
        s.erase(start, std::min(p - start + 2, s.size() - start));
        pos = start;
        break;
      }
    }
  }
  return s;
}

std::u16string CNumberFormat::BuiltIn(int id) {
  switch (id) {
    case 0: return u"General";
    case 1: return u"0";
    case 2: return u"0.00";
    case 3: return u"#,##0";
    case 4: return u"#,##0.00";
    case 9: return u"0%";
    case 10: return u"0.00%";
    case 11: return u"0.00E+00";
    case 12: return u"# ?/?";
    case 13: return u"# ?\?/??";
    case 14: return u"m/d/yyyy";
    case 15: return u"d-mmm-yy";
    case 16: return u"d-mmm";
    case 17: return u"mmm-yy";
    case 18: return u"h:mm AM/PM";
    case 19: return u"h:mm:ss AM/PM";
    case 20: return u"h:mm";
    case 21: return u"h:mm:ss";
    case 22: return u"m/d/yyyy h:mm";
    case 37: return u"#,##0 ;(#,##0)";
    case 38: return u"#,##0 ;[Red](#,##0)";
    case 39: return u"#,##0.00;(#,##0.00)";
    case 40: return u"#,##0.00;[Red](#,##0.00)";
    case 45: return u"mm:ss";
    case 46: return u"[h]:mm:ss";
    case 47: return u"mmss.0";
    case 48: return u"##0.0E+0";
    case 49: return u"@";
    default: return {};
  }
}

}  // namespace xls
