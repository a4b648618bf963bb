#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "Book.h"
#include "platform/AtomicFile.h"
#include "platform/ByteIO.h"
#include "platform/Storage.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/XmlWriter.h"

namespace xlb {
namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kTypePrefix = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
// Built-in number formats: "@" (text) and the short date.
constexpr int kTextFormat = 49, kDateFormat = 14;
// BIFF8 holds 65536 rows and 256 columns.
constexpr int kXlsRows = 65536, kXlsColumns = 256;
constexpr size_t kLongestText = 32767;

// The cell's style: 0 general, 1 text, 2 date.
int StyleOf(const CBook& book, int row, int column, const CCell& cell) {
  if (cell.kind == CCell::Date) return 2;
  return book.IsText(row, column) ? 1 : 0;
}

std::string ColumnName(int column) {
  std::string name;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), char('A' + (c - 1) % 26));
  return name;
}

std::string NumberXml(double value) {
  char text[32];
  snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Shared strings in order of first use.
struct CStringTable {
  std::vector<const std::u16string*> list;
  std::unordered_map<std::u16string, uint32_t> index;
  size_t uses = 0;
  uint32_t Add(const std::u16string& text) {
    ++uses;
    const auto [at, added] = index.emplace(text, uint32_t(list.size()));
    if (added) list.push_back(&at->first);
    return at->second;
  }
};

std::string SheetXml(const CBook& book, CStringTable& strings) {
  ooxml::CXmlWriter xml;
  xml.Start("worksheet").Attr("xmlns", kMain).Attr("xmlns:r", kRelations);
  std::set<int> columns(book.textColumns);
  for (const auto& [column, width] : book.widths) columns.insert(column);
  if (!columns.empty()) {
    xml.Start("cols");
    for (const int column : columns) {
      xml.Start("col").Attr("min", column + 1).Attr("max", column + 1);
      const auto width = book.widths.find(column);
      xml.Attr("width", NumberXml(width != book.widths.end() ? width->second : 8.43));
      if (width != book.widths.end()) xml.Attr("customWidth", "1");
      if (book.textColumns.count(column)) xml.Attr("style", 1);
      xml.End();
    }
    xml.End();
  }
  xml.Start("sheetData");
  for (const auto& [row, cells] : book.rows) {
    if (cells.empty()) continue;
    xml.Start("row").Attr("r", row + 1);
    if (book.textRows.count(row)) xml.Attr("s", 1).Attr("customFormat", "1");
    for (const auto& [column, cell] : cells) {
      xml.Start("c").Attr("r", ColumnName(column) + std::to_string(row + 1));
      if (const int style = StyleOf(book, row, column, cell)) xml.Attr("s", style);
      switch (cell.kind) {
        case CCell::Text: xml.Attr("t", "s").Element("v", std::to_string(strings.Add(cell.text))); break;
        case CCell::Boolean: xml.Attr("t", "b").Element("v", cell.number != 0 ? "1" : "0"); break;
        default: xml.Element("v", NumberXml(cell.number)); break;
      }
      xml.End();
    }
    xml.End();
  }
  xml.End();
  return xml.Finish();
}

std::string StylesXml() {
  ooxml::CXmlWriter xml;
  xml.Start("styleSheet").Attr("xmlns", kMain);
  xml.Start("fonts").Attr("count", 1).Start("font");
  xml.Start("sz").Attr("val", 10).End().Start("name").Attr("val", "Arial").End().Start("family").Attr("val", 2).End();
  xml.End().End();
  xml.Start("fills").Attr("count", 2);
  xml.Start("fill").Start("patternFill").Attr("patternType", "none").End().End();
  xml.Start("fill").Start("patternFill").Attr("patternType", "gray125").End().End();
  xml.End();
  xml.Start("borders").Attr("count", 1).Start("border");
  for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) xml.Start(side).End();
  xml.End().End();
  xml.Start("cellStyleXfs").Attr("count", 1).Start("xf").Attr("numFmtId", 0).Attr("fontId", 0).Attr("fillId", 0)
      .Attr("borderId", 0).End().End();
  xml.Start("cellXfs").Attr("count", 3);
  for (const int format : {0, kTextFormat, kDateFormat}) {
    xml.Start("xf").Attr("numFmtId", format).Attr("fontId", 0).Attr("fillId", 0).Attr("borderId", 0).Attr("xfId", 0);
    if (format) xml.Attr("applyNumberFormat", "1");
    xml.End();
  }
  xml.End();
  xml.Start("cellStyles").Attr("count", 1).Start("cellStyle").Attr("name", "Normal").Attr("xfId", 0)
      .Attr("builtinId", 0).End().End();
  xml.End();
  return xml.Finish();
}

// BIFF8 records into the Workbook stream.
class CBiffOut {
public:
  std::vector<uint8_t> bytes;
  void Record(uint16_t type, const std::vector<uint8_t>& body) {
    Put16(type);
    Put16(uint16_t(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
  }
  void Put16(uint16_t value) { bytes.push_back(uint8_t(value)), bytes.push_back(uint8_t(value >> 8)); }

  // The shared strings, continued in CONTINUE records; a string's characters may move on to the
  // next record, which then starts with their width flag, as the format asks.
  void StringTable(const CStringTable& strings) {
    constexpr size_t kLargestBody = 8224;
    std::vector<uint8_t> body;
    Body32(body, uint32_t(strings.uses));
    Body32(body, uint32_t(strings.list.size()));
    uint16_t type = 0x00FC;
    auto flush = [&] {
      Record(type, body);
      body.clear();
      type = 0x003C;
    };
    for (const std::u16string* text : strings.list) {
      if (body.size() + 3 > kLargestBody) flush();
      Body16(body, uint16_t(text->size()));
      body.push_back(1);  // UTF-16 characters
      for (size_t c = 0; c < text->size(); ++c) {
        if (body.size() + 2 > kLargestBody) {
          flush();
          body.push_back(1);
        }
        Body16(body, (*text)[c]);
      }
    }
    flush();
  }
  static void Body16(std::vector<uint8_t>& body, uint16_t value) {
    body.push_back(uint8_t(value)), body.push_back(uint8_t(value >> 8));
  }
  static void Body32(std::vector<uint8_t>& body, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) body.push_back(uint8_t(value >> shift));
  }
};

std::vector<uint8_t> Bof(uint16_t kind) {
  std::vector<uint8_t> body;
  for (const uint16_t value : {uint16_t(0x0600), kind, uint16_t(0x0DBB), uint16_t(0x07CC)}) CBiffOut::Body16(body, value);
  CBiffOut::Body32(body, 0x000100C1);
  CBiffOut::Body32(body, 0x00000406);
  return body;
}

std::vector<uint8_t> ShortName(const char* name, size_t headerSize) {
  std::vector<uint8_t> body(headerSize, 0);
  body.push_back(uint8_t(strlen(name)));
  body.push_back(0);  // 8-bit characters
  for (const char* c = name; *c; ++c) body.push_back(uint8_t(*c));
  return body;
}

std::vector<uint8_t> Xf(uint16_t format, bool style) {
  std::vector<uint8_t> body;
  CBiffOut::Body16(body, 0);  // font
  CBiffOut::Body16(body, format);
  CBiffOut::Body16(body, style ? 0xFFF5 : 0x0001);
  CBiffOut::Body16(body, 0x0020);  // bottom-aligned
  CBiffOut::Body16(body, style ? 0 : format ? 0x0400 : 0);
  CBiffOut::Body32(body, 0);
  CBiffOut::Body32(body, 0);
  CBiffOut::Body16(body, 0x20C0);
  return body;
}

uint16_t XfOf(int style) { return uint16_t(15 + style); }

bool WriteCompoundFile(const std::vector<uint8_t>& stream, std::vector<uint8_t>& bytes, std::string& error) {
  const char* folder = getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/zt-xls-XXXXXX";
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    error = "no temporary file can be made";
    return false;
  }
  close(descriptor);
  IStorage* storage = nullptr;
  IStream* workbook = nullptr;
  bool written = StgCreateDocfile(CString(FromUtf8(path)), STGM_CREATE | STGM_READWRITE, &storage) == S_OK && storage &&
                 storage->CreateStream(u"Workbook", STGM_CREATE | STGM_READWRITE, &workbook) == S_OK && workbook;
  ULONG done = 0;
  written = written && workbook->Write(stream.data(), ULONG(stream.size()), &done) == S_OK && done == stream.size();
  if (workbook) workbook->Release();
  written = written && storage->Commit(STGC_DEFAULT) == S_OK;
  if (storage) storage->Release();
  written = written && CAtomicFile::Read(path, bytes, stream.size() * 2 + (size_t(1) << 20));
  unlink(path.c_str());
  if (!written) error = "the compound file could not be written";
  return written;
}

}  // namespace

bool WriteXlsx(const CBook& book, std::vector<uint8_t>& bytes, std::string& error) {
  CStringTable strings;
  const std::string sheet = SheetXml(book, strings);
  ooxml::CXmlWriter shared;
  shared.Start("sst").Attr("xmlns", kMain).Attr("count", int64_t(strings.uses)).Attr("uniqueCount", int64_t(strings.list.size()));
  for (const std::u16string* text : strings.list)
    shared.Start("si").Start("t").Attr("xml:space", "preserve").Text(ooxml::XmlText(*text)).End().End();
  ooxml::CXmlWriter workbook;
  workbook.Start("workbook").Attr("xmlns", kMain).Attr("xmlns:r", kRelations);
  workbook.Start("bookViews").Start("workbookView").Attr("activeTab", 0).End().End();
  workbook.Start("sheets").Start("sheet").Attr("name", "Sheet1").Attr("sheetId", 1).Attr("r:id", "rId1").End().End();

  const std::string prefix = kTypePrefix;
  ooxml::CPackageWriter package;
  package.AddPart("xl/workbook.xml", prefix + "sheet.main+xml", workbook.Finish());
  package.AddPart("xl/worksheets/sheet1.xml", prefix + "worksheet+xml", sheet);
  package.AddPart("xl/styles.xml", prefix + "styles+xml", StylesXml());
  package.AddPart("xl/sharedStrings.xml", prefix + "sharedStrings+xml", shared.Finish());
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, "xl/workbook.xml");
  package.AddRelationship("xl/workbook.xml", std::string(kRelType) + "worksheet", "worksheets/sheet1.xml");
  package.AddRelationship("xl/workbook.xml", std::string(kRelType) + "styles", "styles.xml");
  package.AddRelationship("xl/workbook.xml", std::string(kRelType) + "sharedStrings", "sharedStrings.xml");
  return package.ToBytes(bytes, error);
}

bool WriteXls(const CBook& book, std::vector<uint8_t>& bytes, std::string& error) {
  int lastRow = -1, lastColumn = -1, firstRow = kXlsRows, firstColumn = kXlsColumns;
  for (const auto& [row, cells] : book.rows) {
    if (cells.empty()) continue;
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, cells.begin()->first);
    lastColumn = std::max(lastColumn, cells.rbegin()->first);
  }
  for (const auto& [column, width] : book.widths) lastColumn = std::max(lastColumn, column);
  for (const int column : book.textColumns) lastColumn = std::max(lastColumn, column);
  if (lastRow >= kXlsRows || lastColumn >= kXlsColumns) {
    error = "the sheet is larger than an .xls workbook holds (65536 rows, 256 columns)";
    return false;
  }
  if (lastRow < 0) firstRow = firstColumn = 0;

  CStringTable strings;
  CBiffOut sheet;
  sheet.Record(0x0809, Bof(0x0010));
  std::vector<uint8_t> dimensions;
  CBiffOut::Body32(dimensions, uint32_t(firstRow));
  CBiffOut::Body32(dimensions, uint32_t(lastRow + 1));
  CBiffOut::Body16(dimensions, uint16_t(firstColumn));
  CBiffOut::Body16(dimensions, uint16_t(lastColumn + 1));
  CBiffOut::Body16(dimensions, 0);
  sheet.Record(0x0200, dimensions);
  std::set<int> columns(book.textColumns);
  for (const auto& [column, width] : book.widths) columns.insert(column);
  for (const int column : columns) {
    std::vector<uint8_t> info;
    CBiffOut::Body16(info, uint16_t(column));
    CBiffOut::Body16(info, uint16_t(column));
    const auto width = book.widths.find(column);
    const double characters = width != book.widths.end() ? width->second : 8.43;
    CBiffOut::Body16(info, uint16_t(std::min(65535.0, std::round(characters * 256))));
    CBiffOut::Body16(info, XfOf(book.textColumns.count(column) ? 1 : 0));
    CBiffOut::Body16(info, width != book.widths.end() ? 0x0002 : 0);
    CBiffOut::Body16(info, 0);
    sheet.Record(0x007D, info);
  }
  for (const auto& [row, cells] : book.rows) {
    for (const auto& [column, cell] : cells) {
      std::vector<uint8_t> body;
      CBiffOut::Body16(body, uint16_t(row));
      CBiffOut::Body16(body, uint16_t(column));
      CBiffOut::Body16(body, XfOf(StyleOf(book, row, column, cell)));
      if (cell.kind == CCell::Text) {
        if (cell.text.size() > kLongestText) {
          error = "a cell holds more than 32767 characters";
          return false;
        }
        CBiffOut::Body32(body, strings.Add(cell.text));
        sheet.Record(0x00FD, body);
      } else if (cell.kind == CCell::Boolean) {
        body.push_back(cell.number != 0);
        body.push_back(0);
        sheet.Record(0x0205, body);
      } else {
        uint64_t bits = 0;
        static_assert(sizeof bits == sizeof cell.number);
        memcpy(&bits, &cell.number, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8) body.push_back(uint8_t(bits >> shift));
        sheet.Record(0x0203, body);
      }
    }
  }
  std::vector<uint8_t> window;
  for (const uint16_t value : {uint16_t(0x06B6), uint16_t(0), uint16_t(0), uint16_t(64), uint16_t(0), uint16_t(0),
                               uint16_t(0), uint16_t(0), uint16_t(0)})
    CBiffOut::Body16(window, value);
  sheet.Record(0x023E, window);
  sheet.Record(0x000A, {});

  CBiffOut globals;
  globals.Record(0x0809, Bof(0x0005));
  globals.Record(0x0042, {0xB0, 0x04});  // UTF-16
  std::vector<uint8_t> window1;
  for (const uint16_t value : {uint16_t(0), uint16_t(0), uint16_t(0x3000), uint16_t(0x2000), uint16_t(0x0038),
                               uint16_t(0), uint16_t(0), uint16_t(1), uint16_t(0x0258)})
    CBiffOut::Body16(window1, value);
  globals.Record(0x003D, window1);
  globals.Record(0x0022, {0, 0});  // dates count from 1900
  std::vector<uint8_t> font = ShortName("Arial", 14);
  font[0] = 200;                   // 10 points in twips
  font[4] = 0xFF, font[5] = 0x7F;  // the window text colour
  font[6] = 0x90, font[7] = 0x01;  // normal weight
  for (int f = 0; f < 4; ++f) globals.Record(0x0031, font);  // font 4 does not exist in the format
  for (int x = 0; x < 15; ++x) globals.Record(0x00E0, Xf(0, true));
  for (const uint16_t format : {uint16_t(0), uint16_t(kTextFormat), uint16_t(kDateFormat)})
    globals.Record(0x00E0, Xf(format, false));
  globals.Record(0x0293, {0x00, 0x80, 0x00, 0xFF});  // the Normal style
  std::vector<uint8_t> boundSheet = ShortName("Sheet1", 6);
  const size_t offsetAt = globals.bytes.size() + 4;
  globals.Record(0x0085, boundSheet);
  globals.StringTable(strings);
  globals.Record(0x000A, {});
  const uint32_t offset = uint32_t(globals.bytes.size());
  for (int b = 0; b < 4; ++b) globals.bytes[offsetAt + size_t(b)] = uint8_t(offset >> (8 * b));
  globals.bytes.insert(globals.bytes.end(), sheet.bytes.begin(), sheet.bytes.end());
  return WriteCompoundFile(globals.bytes, bytes, error);
}

}  // namespace xlb
