// The RTF reader and writer: what the system stores survives writing and reading, LibreOffice's
// RTF reads with its runs and paragraphs, LibreOffice reads ours, and damaged text stays bounded.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "richtext/RtfFormats.h"
#include "ZTChart/richtext/RtfReader.h"
#include "ZTChart/richtext/RtfWriter.h"

namespace {

struct TextRun {
  QString text, family;
  bool bold, italic, underline, strike, protect;
  int charSet, kerning, spacing, halfPoints;
  QRgb colour;
  bool operator==(const TextRun&) const = default;
};

struct Paragraph {
  Qt::Alignment align;
  std::vector<TextRun> runs;
  bool operator==(const Paragraph&) const = default;
};

std::vector<Paragraph> Paragraphs(const QTextDocument& document) {
  std::vector<Paragraph> out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    Paragraph paragraph{block.blockFormat().alignment(), {}};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QStringList families = f.fontFamilies().toStringList();
      paragraph.runs.push_back({it.fragment().text(), families.value(0), f.fontWeight() >= QFont::Bold, f.fontItalic(),
                                f.fontUnderline(), f.fontStrikeOut(), f.property(rtf::kProtected).toBool(),
                                f.property(rtf::kCharSet).toInt(), f.property(rtf::kKerning).toInt(),
                                f.property(rtf::kSpacing).toInt(), int(f.fontPointSize() * 2),
                                f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgb() : 0});
    }
    out.push_back(paragraph);
  }
  return out;
}

QTextDocument* Read(const std::string& rtf, QTextDocument& document) {
  rtf::CRtfReader reader;
  EXPECT_TRUE(reader.Read(rtf, document)) << reader.Error().toStdString();
  return &document;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Bold, colour, a character outside the basic plane, Cyrillic in a code page and a marked date tag.
const std::string kStored =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset204 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\f0\\fs24\\b Bold\\b0  \\cf1 red\\cf0\\par\n"
    "\\pard\\f1\\fs20 \\'cf\\'f0\\'e8 \\u-10179?\\u-8704?\\f0\\protect\\kerning3000\\expndtw41 &[Today\\u1?]&[00041\\u1?]"
    "\\protect0\\kerning0\\expndtw0\\line end}";

TEST(RtfReadWrite, StoredTextSurvivesWritingAndReading) {
  QTextDocument first;
  const std::vector<Paragraph> read = Paragraphs(*Read(kStored, first));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].align, Qt::AlignHCenter);
  ASSERT_EQ(read[0].runs.size(), 3u);
  EXPECT_EQ(read[0].runs[0].text, "Bold");
  EXPECT_TRUE(read[0].runs[0].bold);
  EXPECT_EQ(read[0].runs[1].text, " ");
  EXPECT_EQ(read[0].runs[2].colour, qRgb(255, 0, 0));
  const std::vector<TextRun>& second = read[1].runs;
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].text, QString::fromUtf8("При \xF0\x9F\x98\x80"));
  EXPECT_EQ(second[0].family, "Times New Roman");
  EXPECT_EQ(second[0].charSet, 204);
  EXPECT_EQ(second[0].halfPoints, 20);
  EXPECT_EQ(second[1].text, QString::fromUtf16(u"&[Today\u0001]&[00041\u0001]"));
  EXPECT_TRUE(second[1].protect);
  EXPECT_EQ(second[1].kerning, 3000);
  EXPECT_EQ(second[1].spacing, 41);
  EXPECT_EQ(second[2].text, QString(QChar::LineSeparator) + "end");
  EXPECT_FALSE(second[2].protect);

  const std::string written = rtf::WriteRtf(first);
  EXPECT_EQ(written.find_first_of("\x80\xFF"), std::string::npos) << "written in 7-bit form";
  QTextDocument again;
  EXPECT_EQ(Paragraphs(*Read(written, again)), read);
}

TEST(RtfReadWrite, RangeWritesOnlyItsCharacters) {
  QTextDocument document;
  Read(kStored, document);
  QTextDocument part;
  Read(rtf::WriteRtf(document, 5, 11), part);
  EXPECT_EQ(part.toPlainText(), QString::fromUtf8("red\nПр"));
  EXPECT_EQ(Paragraphs(part)[0].align, Qt::AlignHCenter);
}

TEST(RtfReadWrite, CodePageTextDecodesByTheFontOrTheDocument) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1251 \\'cf}", "\xD0\x9F"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1}", "\xCE\xB1"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'82\\'a0}", "\xE3\x81\x82"},
      {"{\\rtf1\\ansi \\'e9\\uc2\\u1087\\'ef\\'ef!\\uc0\\u1088 x}", "\xC3\xA9\xD0\xBF!\xD1\x80x"},
      {"{\\rtf1 a\\~b\\{\\}\\\\c{\\*\\unknown skipped}{\\fldrslt kept}\\tab d}", "a\xC2\xA0" "b{}\\ckept\td"},
  };
  for (const Case& c : cases) {
    QTextDocument document;
    Read(c.rtf, document);
    EXPECT_EQ(document.toRawText().toStdString(), c.text) << c.rtf;
  }
}

TEST(RtfReadWrite, DamagedOrOversizedTextKeepsWhatCameBefore) {
  const std::string deep = "{\\rtf1 before" + std::string(200, '{') + "x";
  struct Case {
    std::string rtf;
    const char* before;
  } cases[] = {
      {"{\\rtf1 before\\'zz after}", "before"},
      {"{\\rtf1 before\\b", "before"},
      {"{\\rtf1 before", "before"},
      {"{\\rtf1 before\\fs99999999999 after}", "before"},
      {"{\\rtf1 before\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop after}", "before"},
      {deep, "before"},
      {"{\\rtf1 before{\\colortbl" + std::string(2000, ';') + "}after}", "before"},
      {"{\\rtf1 before{\\*\\zblob\\bin99 }}", "before"},
      {"{\\rtf1 before{\\*\\zblob\\bin-1 }}", "before"},
      {"not rich text", ""},
  };
  for (const Case& c : cases) {
    QTextDocument document;
    rtf::CRtfReader reader({.maxDepth = 100, .maxTextLength = 1000, .maxFonts = 10, .maxColours = 1000});
    EXPECT_FALSE(reader.Read(c.rtf, document)) << c.rtf;
    EXPECT_FALSE(reader.Error().isEmpty());
    EXPECT_EQ(document.toPlainText().toStdString(), c.before) << c.rtf;
  }
  QTextDocument document;
  rtf::CRtfReader reader({.maxDepth = 100, .maxTextLength = 5, .maxFonts = 10, .maxColours = 10});
  EXPECT_FALSE(reader.Read("{\\rtf1 12345678}", document));
  EXPECT_EQ(document.toPlainText(), "12345");
}

// A paragraph mark that nothing follows ends the last paragraph; a paragraph after it, empty or
// not, needs something in it or a mark of its own. Each text survives writing and reading.
TEST(RtfReadWrite, AParagraphMarkAtTheEndEndsTheLastParagraph) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1 a\\par }", "a"},
      {"{\\rtf1 a\\par{\\b}\\pard}", "a"},
      {"{\\rtf1 a\\par\\par }", "a\n"},
      {"{\\rtf1 a\\par b}", "a\nb"},
      {"{\\rtf1 a\\par{\\b b}\\par }", "a\nb"},
      {"{\\rtf1 \\par\\par\\par}", "\n\n"},
  };
  for (const Case& c : cases) {
    QTextDocument document;
    EXPECT_EQ(Read(c.rtf, document)->toPlainText().toStdString(), c.text) << c.rtf;
    QTextDocument again;
    EXPECT_EQ(Read(rtf::WriteRtf(document), again)->toPlainText().toStdString(), c.text) << c.rtf;
  }
  QTextDocument document;
  const std::vector<Paragraph> paragraphs = Paragraphs(*Read("{\\rtf1\\qc a\\par\\qr b\\par\\pard}", document));
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[1].align, Qt::AlignRight) << "the last paragraph keeps the format its mark gave it";
}

// A paragraph that names no alignment is read without one and written without one, so whoever
// shows it can give it the alignment of its own style.
TEST(RtfReadWrite, AnAlignmentNamedByNoneStaysUnnamed) {
  QTextDocument document;
  Read("{\\rtf1 a\\par\\qr b\\par\\pard c}", document);
  for (int round = 0; round < 2; ++round) {
    std::vector<bool> named;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      named.push_back(block.blockFormat().hasProperty(QTextFormat::BlockAlignment));
    EXPECT_EQ(named, (std::vector<bool>{false, true, false})) << round;
    EXPECT_EQ(document.begin().next().blockFormat().alignment(), Qt::AlignRight) << round;
    const std::string written = rtf::WriteRtf(document);
    Read(written, document);
  }
}

// Binary data is skipped by its length, whatever it holds, even braces and backslashes.
TEST(RtfReadWrite, BinaryDataIsNeverText) {
  struct Case {
    std::string rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi Before {\\*\\zblob\\bin6 }}}{{{} After}", "Before  After"},
      {"{\\rtf1 a{\\*\\pict\\bin4 \\'zz}b}", "ab"},
      {std::string("{\\rtf1 a{\\*\\objdata\\bin3 ") + '\0' + "\xFF{}b}", "ab"},
      {"{\\rtf1 \\uc1\\u1087\\bin2 zzc}", "\xD0\xBF" "c"},  // the data stands in for the Unicode character
  };
  for (const Case& c : cases) {
    QTextDocument document;
    EXPECT_EQ(Read(c.rtf, document)->toPlainText().toStdString(), c.text) << c.rtf;
  }
}

TEST(RtfLibreOffice, DoubleByteRunsKeepTheirOwnSizeAndBold) {
  QTextDocument document;
  const std::vector<Paragraph> paragraphs = Paragraphs(*Read(FileText(ZT_TESTDATA "/richtext/libreoffice-cjk.rtf"), document));
  ASSERT_EQ(paragraphs.size(), 2u);
  ASSERT_EQ(paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(paragraphs[0].runs[0].text, QString::fromUtf8("日本語の見出し"));
  EXPECT_EQ(paragraphs[0].runs[0].halfPoints, 32);
  ASSERT_EQ(paragraphs[1].runs.size(), 2u);
  EXPECT_EQ(paragraphs[1].runs[0].text, QString::fromUtf8("中文粗体"));
  EXPECT_TRUE(paragraphs[1].runs[0].bold);
  EXPECT_EQ(paragraphs[1].runs[0].halfPoints, 24);
  EXPECT_EQ(paragraphs[1].runs[1].text, " plain");
  EXPECT_FALSE(paragraphs[1].runs[1].bold);
}

// The associated properties belong to double-byte text only: single-byte text after \loch and
// right-to-left properties after \rtlch keep the text's own, and what is not given follows them.
TEST(RtfReadWrite, AssociatedPropertiesFormatOnlyDoubleByteText) {
  QTextDocument document;
  const std::vector<Paragraph> paragraphs = Paragraphs(*Read(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS Gothic;}}\\f0\\fs20\\i a\\rtlch\\ab\\afs40 b"
      "\\ltrch\\dbch\\af1\\afs32\\ab \\'82\\'a0\\loch c\\dbch\\ai0 d{\\plain\\dbch e}}",
      document));
  ASSERT_EQ(paragraphs.size(), 1u);
  struct Look {
    QString text, family;
    int halfPoints;
    bool bold, italic;
    bool operator==(const Look&) const = default;
  };
  std::vector<Look> looks;
  for (const TextRun& run : paragraphs[0].runs) looks.push_back({run.text, run.family, run.halfPoints, run.bold, run.italic});
  const std::vector<Look> expected = {{"ab", "Arial", 20, false, true},
                                      {QString::fromUtf8("あ"), "MS Gothic", 32, true, true},
                                      {"c", "Arial", 20, false, true},
                                      {"d", "MS Gothic", 32, true, false},
                                      {"e", "", 24, false, false}};
  EXPECT_EQ(looks, expected);
}

TEST(RtfLibreOffice, ReadsWritersRtfWithRunsAndParagraphs) {
  QTextDocument document;
  const std::vector<Paragraph> paragraphs = Paragraphs(*Read(FileText(ZT_TESTDATA "/richtext/libreoffice.rtf"), document));
  ASSERT_EQ(paragraphs.size(), 3u) << "the mark before the final brace ends the last paragraph";
  EXPECT_EQ(paragraphs[0].align, Qt::AlignHCenter);
  ASSERT_EQ(paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(paragraphs[0].runs[0].text, "Organisation chart");
  EXPECT_TRUE(paragraphs[0].runs[0].bold);
  EXPECT_EQ(paragraphs[0].runs[0].family, "Liberation Serif");
  std::vector<QString> texts;
  for (const TextRun& run : paragraphs[1].runs) texts.push_back(run.text);
  EXPECT_EQ(texts, (std::vector<QString>{"Plain, ", "italic", " and ", "red", " text."}));
  EXPECT_TRUE(paragraphs[1].runs[1].italic);
  EXPECT_EQ(paragraphs[1].runs[3].colour, qRgb(255, 0, 0));
  EXPECT_EQ(paragraphs[2].runs.at(0).text, QString::fromUtf8("Третья строка"));
}

TEST(RtfLibreOffice, ReadsWhatWeWrite) {
  QTextDocument document;
  Read(kStored, document);
  char folder[] = "/tmp/rtf-lo-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  std::ofstream(dir + "/ours.rtf", std::ios::binary) << rtf::WriteRtf(document);
  const std::string command = "timeout 120 soffice -env:UserInstallation=file://" + dir + "/profile --headless "
                              "--convert-to 'txt:Text (encoded):UTF8' --outdir '" + dir + "' '" + dir + "/ours.rtf' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string text = FileText(dir + "/ours.txt");
  std::system(("rm -rf '" + dir + "'").c_str());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  QString expected = document.toPlainText();
  expected.replace(QChar::LineSeparator, '\n').remove(QChar(1));  // LibreOffice drops control characters
  EXPECT_EQ(QString::fromUtf8(text).trimmed().replace("\r\n", "\n"), expected);
}

}  // namespace
