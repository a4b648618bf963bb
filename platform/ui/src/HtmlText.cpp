// The text of an HTML page's bytes, as a browser reads it.
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <string>

#include "platform/CodePage.h"
#include "platform/ui/HtmlView.h"

namespace {

constexpr UINT kUtf8 = 65001;

// The code page of a character set's name; 0 when it names none we know.
UINT CodePageOfCharset(QString name) {
  name = name.trimmed().toLower();
  static const struct {
    const char* name;
    UINT codePage;
  } kNamed[] = {{"utf-8", kUtf8},     {"utf8", kUtf8},      {"us-ascii", 20127}, {"ascii", 20127},   {"shift_jis", 932},
                {"sjis", 932},        {"gb2312", 936},      {"gbk", 936},        {"big5", 950},      {"euc-kr", 949},
                {"ks_c_5601-1987", 949}, {"koi8-r", 20866}, {"koi8-u", 21866},   {"euc-jp", 20932},  {"latin1", 28591}};
  for (const auto& named : kNamed)
    if (name == QLatin1String(named.name)) return named.codePage;
  static const QRegularExpression numbered(QStringLiteral("^(?:windows-|cp|x-cp)(\\d{3,5})$"));
  static const QRegularExpression iso(QStringLiteral("^iso[-_]?8859-(\\d{1,2})$"));
  if (const auto match = numbered.match(name); match.hasMatch()) return match.captured(1).toUInt();
  if (const auto match = iso.match(name); match.hasMatch()) return 28590 + match.captured(1).toUInt();
  return 0;
}

// The set named by a meta element near the top of the page.
QString DeclaredCharset(std::string_view bytes) {
  const QString head = QString::fromLatin1(bytes.data(), qsizetype(std::min<size_t>(bytes.size(), 4096)));
  static const QRegularExpression charset(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_:.+-]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const auto match = charset.match(head);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

CString DecodeHtmlBytes(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype((bytes.size() - 2) / 2));
    return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size()));
  }
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF) {
    std::u16string swapped((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < swapped.size(); ++i)
      swapped[i] = char16_t((static_cast<unsigned char>(bytes[2 + 2 * i]) << 8) | static_cast<unsigned char>(bytes[3 + 2 * i]));
    return CString(swapped.c_str(), int(swapped.size()));
  }
  CString text;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    MultiByteToWide(bytes.substr(3), kUtf8, text);
    return text;
  }
  const UINT declared = CodePageOfCharset(DeclaredCharset(bytes));
  if (declared && IsCodePageKnown(declared) && MultiByteToWide(bytes, declared, text)) return text;
  MultiByteToWide(bytes, CP_ACP, text);
  return text;
}
