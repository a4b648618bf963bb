#include "BiffWorkbook.h"

#include <cstring>
#include <map>

#include "Decryption.h"
#include "XlBridge/NumberFormat.h"
#include "platform/CString.h"

namespace xls {
namespace {

enum : uint16_t {
  kFormula = 0x0006, kEof = 0x000A, kDateMode = 0x0022, kWindow1 = 0x003D, kFilePass = 0x002F, kContinue = 0x003C,
  kBoundSheet = 0x0085, kMulRk = 0x00BD, kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD,
  kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207, kRk = 0x027E,
  kFormat = 0x041E, kBof = 0x0809,
};
constexpr uint16_t kBiff8 = 0x0600, kGlobals = 0x0005;

struct Record {
  uint16_t type = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// The records from an offset of the stream; a record longer than what remains ends them as damaged.
class CRecords {
public:
  CRecords(const std::vector<uint8_t>& stream, size_t offset) : m_stream(&stream), m_at(offset) {}
  bool Next(Record& record) {
    if (m_at + 4 > m_stream->size()) return false;
    const uint8_t* head = m_stream->data() + m_at;
    record.type = uint16_t(head[0] | head[1] << 8);
    record.size = size_t(head[2] | head[3] << 8);
    if (m_stream->size() - m_at - 4 < record.size) {
      m_damaged = true;
      return false;
    }
    record.data = head + 4;
    m_at += 4 + record.size;
    return true;
  }
  bool Damaged() const { return m_damaged; }

private:
  const std::vector<uint8_t>* m_stream;
  size_t m_at;
  bool m_damaged = false;
};

// Little-endian values from a run of segments (a record and its continuations); reading past
// the end gives zeros and clears `ok`.
class CBytes {
public:
  explicit CBytes(std::vector<Record> segments) : m_segments(std::move(segments)) {}
  explicit CBytes(const Record& record) : m_segments{record} {}

  uint8_t U8() {
    if (!Available()) return 0;
    return m_segments[m_segment].data[m_at++];
  }
  uint16_t U16() { return uint16_t(U8() | U8() << 8); }
  uint32_t U32() { return uint32_t(U16()) | uint32_t(U16()) << 16; }
  double F64() {
    uint64_t bits = uint64_t(U32());
    bits |= uint64_t(U32()) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  void Skip(size_t count) {
    while (count > 0 && Available()) {
      const size_t step = std::min(count, m_segments[m_segment].size - m_at);
      m_at += step;
      count -= step;
    }
    if (count > 0) ok = false;
  }
  // Characters of a string, each continuation starting again with the byte that says their width.
  std::u16string Chars(size_t count, bool wide) {
    std::u16string text;
    while (text.size() < count && ok) {
      if (m_at == m_segments[m_segment].size) {
        if (!Available()) break;
        wide = (U8() & 1) != 0;
      }
      text += wide ? char16_t(U16()) : char16_t(U8());
    }
    if (text.size() < count) ok = false;
    return text;
  }
  bool AtEnd() {
    while (m_segment + 1 < m_segments.size() && m_at == m_segments[m_segment].size) {
      ++m_segment;
      m_at = 0;
    }
    return m_at == m_segments[m_segment].size;
  }

  bool ok = true;

private:
  bool Available() {
    if (AtEnd()) {
      ok = false;
      return false;
    }
    return true;
  }

  std::vector<Record> m_segments;
  size_t m_segment = 0, m_at = 0;
};

// A string with a 16-bit (or 8-bit) length, its option byte and, for a shared string, its rich
// runs and phonetic data passed over.
std::u16string UnicodeString(CBytes& bytes, bool shortLength, bool extras) {
  const size_t count = shortLength ? bytes.U8() : bytes.U16();
  const uint8_t options = bytes.U8();
  const size_t runs = extras && (options & 0x08) ? bytes.U16() : 0;
  const size_t phonetic = extras && (options & 0x04) ? bytes.U32() : 0;
  std::u16string text = bytes.Chars(count, (options & 1) != 0);
  bytes.Skip(runs * 4);
  bytes.Skip(phonetic);
  return text;
}

double RkValue(uint32_t rk) {
  double value = 0;
  if (rk & 2) {
    value = double(int32_t(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 1 ? value / 100 : value;
}

std::u16string ErrorText(uint8_t code) {
  switch (code) {
    case 0x00: return u"#NULL!";
    case 0x07: return u"#DIV/0!";
    case 0x0F: return u"#VALUE!";
    case 0x17: return u"#REF!";
    case 0x1D: return u"#NAME?";
    case 0x24: return u"#NUM!";
    default: return u"#N/A";
  }
}

}  // namespace

bool CBiffWorkbook::Open(std::vector<uint8_t> stream, std::string& error) {
  bool refused = false;
  return Open(std::move(stream), std::u16string_view(), error, refused);
}

bool CBiffWorkbook::Open(std::vector<uint8_t> stream, std::u16string_view password, std::string& error, bool& refused) {
  refused = false;
  m_stream = std::move(stream);
  m_sheets.clear();
  m_active = size_t(-1);
  m_strings.clear();
  m_cellFormats.clear();
  std::map<uint16_t, std::u16string> codes;
  std::vector<uint16_t> formatIds;
  // The window's active tab counts every sheet, charts and macro sheets included.
  uint16_t activeTab = 0, tabs = 0;
  CRecords records(m_stream, 0);
  Record record;
  if (!records.Next(record) || record.type != kBof || record.size < 4) {
    error = "the file is no workbook";
    return false;
  }
  CBytes bof(record);
  if (bof.U16() != kBiff8 || bof.U16() != kGlobals) {
    error = "only workbooks of Excel 97 and later are read";
    return false;
  }
  while (records.Next(record) && record.type != kEof) {
    CBytes bytes(record);
    switch (record.type) {
      case kFilePass: {
        // The records after it are deciphered where they are, so that the sheets' offsets hold.
        const size_t at = size_t(record.data - m_stream.data()) - 4;
        const EDecryption decrypted = DecryptBiff(m_stream, at, password, error);
        refused = decrypted == EDecryption::kRefused;
        if (decrypted != EDecryption::kDecrypted) return false;
        break;
      }
      case kDateMode: m_date1904 = bytes.U16() == 1; break;
      case kWindow1: {
        for (int skip = 0; skip < 5; ++skip) bytes.U16();
        if (const uint16_t tab = bytes.U16(); bytes.ok) activeTab = tab;
        break;
      }
      case kFormat: {
        const uint16_t id = bytes.U16();
        codes[id] = CNumberFormat::Canonical(UnicodeString(bytes, false, false));
        break;
      }
      case kXf: bytes.U16(); formatIds.push_back(bytes.U16()); break;
      case kBoundSheet: {
        const uint32_t offset = bytes.U32();
        const uint8_t state = bytes.U8(), kind = bytes.U8();
        const std::u16string name = UnicodeString(bytes, true, false);
        if (bytes.ok && kind == 0 && tabs == activeTab) m_active = m_sheets.size();
        if (bytes.ok && kind == 0) m_sheets.push_back({name, (state & 3) != 0, std::to_string(offset)});
        ++tabs;
        break;
      }
      case kSst: {
        std::vector<Record> segments{record};
        CRecords ahead = records;
        for (Record next; ahead.Next(next) && next.type == kContinue; records = ahead) segments.push_back(next);
        CBytes strings(segments);
        strings.U32();
        const uint32_t unique = strings.U32();
        for (uint32_t i = 0; i < unique && strings.ok && !strings.AtEnd(); ++i)
          m_strings.push_back(UnicodeString(strings, false, true));
        break;
      }
      default: break;
    }
  }
  if (records.Damaged()) {
    error = "the workbook's records are damaged";
    return false;
  }
  for (const uint16_t id : formatIds) {
    const auto custom = codes.find(id);
    const std::u16string code = custom != codes.end() ? custom->second : CNumberFormat::BuiltIn(id);
    m_cellFormats.push_back(code.empty() ? u"General" : code);
  }
  return true;
}

bool CBiffWorkbook::ReadSheet(size_t index, CSheetCells& cells, std::string& error) const {
  cells = CSheetCells();
  if (index >= m_sheets.size()) {
    error = "the workbook has no such sheet";
    return false;
  }
  const size_t offset = std::stoul(m_sheets[index].part);
  CRecords records(m_stream, offset);
  Record record;
  if (!records.Next(record) || record.type != kBof || record.size < 4 || CBytes(record).U16() != kBiff8) {
    error = "the sheet \"" + ToUtf8(m_sheets[index].name) + "\" is damaged";
    return false;
  }
  const auto format = [this](uint16_t xf) { return xf < m_cellFormats.size() ? m_cellFormats[xf] : u"General"; };
  int depth = 1;  // charts embedded in the sheet bring their own records
  int pendingRow = -1, pendingColumn = -1;
  uint16_t pendingXf = 0;
  while (depth > 0 && records.Next(record)) {
    CBytes bytes(record);
    if (record.type == kBof) ++depth;
    if (record.type == kEof) --depth;
    if (depth != 1) continue;
    const int row = record.type == kString ? pendingRow : bytes.U16();
    const int column = record.type == kString ? pendingColumn : bytes.U16();
    const uint16_t xf = record.type == kString ? pendingXf : record.type == kMulRk ? 0 : bytes.U16();
    CSheetCell cell{CSheetCell::Empty, 0, {}, format(xf)};
    switch (record.type) {
      case kNumber: cell.kind = CSheetCell::Number; cell.number = bytes.F64(); break;
      case kRk: cell.kind = CSheetCell::Number; cell.number = RkValue(bytes.U32()); break;
      case kLabelSst: {
        const uint32_t at = bytes.U32();
        if (at < m_strings.size()) cell = {CSheetCell::Text, 0, m_strings[at], cell.format};
        break;
      }
      case kLabel: cell = {CSheetCell::Text, 0, UnicodeString(bytes, false, false), cell.format}; break;
      case kString: cell = {CSheetCell::Text, 0, UnicodeString(bytes, false, false), cell.format}; break;
      case kBoolErr: {
        const uint8_t value = bytes.U8();
        cell = bytes.U8() ? CSheetCell{CSheetCell::Error, 0, ErrorText(value), cell.format}
                          : CSheetCell{CSheetCell::Boolean, value ? 1.0 : 0.0, {}, cell.format};
        break;
      }
      case kFormula: {
        uint8_t result[8];
        for (uint8_t& b : result) b = bytes.U8();
        if (result[6] != 0xFF || result[7] != 0xFF) {
          cell.kind = CSheetCell::Number;
          std::memcpy(&cell.number, result, sizeof cell.number);
        } else if (result[0] == 0) {
          pendingRow = row, pendingColumn = column, pendingXf = xf;  // the text follows in a string record
        } else if (result[0] == 1) {
          cell = {CSheetCell::Boolean, result[2] ? 1.0 : 0.0, {}, cell.format};
        } else if (result[0] == 2) {
          cell = {CSheetCell::Error, 0, ErrorText(result[2]), cell.format};
        }
        break;
      }
      case kMulRk: {
        const size_t count = record.size >= 6 ? (record.size - 6) / 6 : 0;
        for (size_t k = 0; k < count && column + int(k) < kMaxColumns; ++k) {
          const uint16_t each = bytes.U16();
          cells.Add(row, column + int(k), {CSheetCell::Number, RkValue(bytes.U32()), {}, format(each)});
        }
        break;
      }
      default: break;
    }
    if (record.type == kString) pendingRow = -1;
    if (!bytes.ok || row < 0 || column >= kMaxColumns) continue;
    cells.Add(row, column, std::move(cell));
  }
  if (records.Damaged()) {
    error = "the sheet's records are damaged";
    return false;
  }
  return true;
}

}  // namespace xls
