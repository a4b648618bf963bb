#include "pdf/PdfObj.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pdf/Filters.h"
#include "pdf/PdfDocument.h"

namespace {

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// "00" to "99": digits are written two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) pairs[2 * i] = char('0' + i / 10), pairs[2 * i + 1] = char('0' + i % 10);
  return pairs;
}();

// Writes the two digits of `pair` (below 100) before `at`.
char* PutPair(char* at, uint64_t pair) {
  at -= 2;
  std::memcpy(at, &kDigitPairs[2 * pair], 2);
  return at;
}

// The common case of a page's numbers, worked out from the value's exact binary form: fixed
// notation with up to 9 places, rounded to nearest with halves to even, as printf rounds. False
// for values this does not cover.
bool AppendShortReal(std::string& out, double value, int decimals) {
  // The rounded digits fit 64 bits.
  if (decimals > 9 || !(std::abs(value) < 1e18 / double(kPowersOfTen[decimals]))) return false;
  // |value| = mantissa * 2^-shift exactly, read from the bits. Zero and the subnormal numbers,
  // far below any place written, take a mantissa of zero.
  const auto bits = std::bit_cast<uint64_t>(value);
  const int biased = int(bits >> 52 & 0x7FF);
  const uint64_t mantissa = biased ? (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52 : 0;
  const int shift = 1075 - biased;
  const unsigned __int128 scaled = (unsigned __int128)mantissa * kPowersOfTen[decimals];
  uint64_t rounded = 0;
  if (shift <= 0) {
    rounded = uint64_t(scaled << -shift);  // a whole number
  } else if (shift < 100) {
    const unsigned __int128 whole = scaled >> shift, rest = scaled - (whole << shift), half = (unsigned __int128)1 << (shift - 1);
    rounded = uint64_t(whole) + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
  }
  // Otherwise the value is below half of the last place: zero.
  char text[48];
  char* end = text + sizeof text;
  char* at = end;
  const uint64_t unit = kPowersOfTen[decimals];
  uint64_t places = rounded % unit, integer = rounded / unit;
  // Trailing zeros of the places go, and the point with them.
  int digits = places == 0 ? 0 : decimals;
  while (digits > 0 && places % 10 == 0) places /= 10, --digits;
  if (digits > 0) {
    for (; digits >= 2; digits -= 2, places /= 100) at = PutPair(at, places % 100);
    if (digits) *--at = char('0' + places % 10);
    *--at = '.';
  }
  for (; integer >= 100; integer /= 100) at = PutPair(at, integer % 100);
  if (integer >= 10)
    at = PutPair(at, integer);
  else
    *--at = char('0' + integer);
  if (std::signbit(value)) *--at = '-';
  out.append(at, size_t(end - at));
  return true;
}

}  // namespace

void AppendReal(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 6;
  if (!std::isfinite(value)) value = 0;
  if (AppendShortReal(out, value, decimals)) return;
  // to_chars rounds as printf's "%.*f" does, without its format parsing and locale look-ups.
  char text[400];
  char* end = text;
  const auto [at, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error == std::errc()) {
    end = at;
  } else {
    const int written = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    end = text + std::clamp(written, 0, int(sizeof text) - 1);
  }
  if (std::memchr(text, '.', size_t(end - text))) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  out.append(text, size_t(end - text));
}

std::string FormatReal(double value, int decimals) {
  std::string result;
  AppendReal(result, value, decimals);
  return result;
}

std::string StreamReal(double value) {
  if (!std::isfinite(value)) value = 0;
  // to_chars writes what the stream writes of a double (printf's "%g" in the "C" locale) without
  // making a stream and its locale for every number: a link's rectangle has four.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

void CPdfObj::Write(std::string& out) {
  if (m_number == 0 || IsWritten()) return;
  m_offset = (m_holder ? m_holder->BaseOf(out) : 0) + out.size();
  out += std::to_string(m_number) + " 0 obj\n";
  WriteBody(out);
  out += "endobj\n";
}

void CPdfObj::MakeIndirect() {
  if (m_holder) m_holder->AssignNumber(this);
}

void CPdfObj::GetRef(std::string& out, bool blank, bool newline) {
  MakeIndirect();
  out += std::to_string(m_number) + " 0 R";
  if (blank) out += ' ';
  if (newline) out += '\n';
}

std::string CPdfObj::Ref() {
  std::string text;
  GetRef(text);
  return text;
}

void CPdfDictionary::WriteBody(std::string& out) {
  out += "<<\n";
  if (!m_type.empty()) out += "/Type/" + m_type + "\n";
  BeforeEntries();
  WriteEntries(out);
  WriteStreamKeys(out);
  out += ">>\n";
}

void CPdfDictionary::WriteEntries(std::string& out) {
  for (const auto& entry : m_entries) out += "/" + entry->GetKey() + " " + entry->GetValue() + "\n";
}

void CPdfDictionary::AddReal(const std::string& key, double value) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Real, StreamReal(value)));
}

void CPdfDictionary::AddInt(const std::string& key, long long value) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Int, std::to_string(value)));
}

void CPdfDictionary::AddName(const std::string& key, const std::string& name) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Name, "/" + name));
}

void CPdfDictionary::AddString(const std::string& key, const std::string& text) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::String, "(" + text + ")"));
}

void CPdfDictionary::AddRect(const std::string& key, double x0, double y0, double x1, double y1) {
  const std::string text =
      "[" + StreamReal(x0) + " " + StreamReal(y0) + " " + StreamReal(x1) + " " + StreamReal(y1) + "]";
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Rect, text));
}

void CPdfDictionary::AddRef(const std::string& key, CPdfObj* object) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Reference, object->Ref()));
}

void CPdfDictionary::AddRaw(const std::string& key, const std::string& value) {
  m_entries.push_back(std::make_unique<CPdfDictEntry>(key, CPdfDictEntry::Real, value));
}

void CPdfSimpleObj::WriteBody(std::string& out) {
  if (m_kind == Name) out += "/";
  if (m_kind == String) out += "(";
  out += m_text;
  if (m_kind == String) out += ")";
  out += "\n";
}

void CPdfIV::WriteBody(std::string& out) {
  size_t lineStart = out.size();
  out += "[";
  for (size_t i = 0; i < m_values.size(); ++i) {
    if (i) out += " ";
    out += std::to_string(m_values[i]);
    if (out.size() - lineStart > 240) {
      out += "\n";
      lineStart = out.size();
    }
  }
  out += "]\n";
  m_values.clear();
  m_values.shrink_to_fit();
}

CPdfStreamedObj::CPdfStreamedObj(CPdfHolder* holder, std::string typeName, CPdfResources* shared,
                                 bool ownResources)
    : CPdfDictionary(holder, std::move(typeName)) {
  if (shared) {
    m_resources = shared;
    shared->MakeIndirect();
  } else if (ownResources) {
    m_resources = holder->Make<CPdfResources>();
    AddRef("Resources", m_resources);
  }
  m_length = holder->Make<CPdfSimpleObj>(CPdfSimpleObj::Text, "0");
  AddRef("Length", m_length);
}

CPdfStreamedObj::~CPdfStreamedObj() = default;

void CPdfStreamedObj::SetFilter(std::unique_ptr<IFltr> filter) { m_filter = std::move(filter); }

void CPdfStreamedObj::SetFlate(bool ascii, bool asciiAllowed, size_t bufferSize) {
  m_filter = std::make_unique<NsFltr::CFlateFilter>(Holder(), bufferSize);
  if (ascii) SetAscii85(asciiAllowed);
}

void CPdfStreamedObj::SetAscii85(bool asciiAllowed) {
  if (!asciiAllowed) return;
  if (m_filter)
    m_filter->AddAscii85(4096);
  else
    m_filter = std::make_unique<NsFltr::CAscii85Filter>(Holder(), 4096);
}

void CPdfStreamedObj::WriteStreamKeys(std::string& out) {
  if (!m_filter) return;
  IFltr* outer = m_filter->GetWrapper();
  if (!outer) {
    out += std::string("/Filter /") + m_filter->GetName() + "\n";
    if (m_filter->HasParms()) out += "/DecodeParms " + m_filter->GetParms() + "\n";
    return;
  }
  out += std::string("/Filter [/") + outer->GetName() + " /" + m_filter->GetName() + "]\n";
  if (outer->HasParms() || m_filter->HasParms())
    out += "/DecodeParms [" + outer->GetParms() + " " + m_filter->GetParms() + "]\n";
}

void CPdfStreamedObj::WriteBody(std::string& out) {
  CPdfDictionary::WriteBody(out);
  out += "stream\n";
  const size_t start = out.size();
  std::string* previous = Holder()->SetCurrentStream(&out);
  try {
    if (m_filter) m_filter->Begin();
    WriteData();
    if (m_filter) m_filter->End();
  } catch (...) {
    Holder()->SetCurrentStream(previous);
    throw;
  }
  Holder()->SetCurrentStream(previous);
  m_length->SetText(std::to_string(out.size() - start));
  out += "endstream\n";
  m_filter.reset();
}

void CPdfStreamedObj::WriteFiltered(const void* bytes, size_t count, bool last) {
  if (m_filter)
    m_filter->Write(static_cast<const uint8_t*>(bytes), count, last);
  else
    Holder()->WriteRaw(bytes, count);
}

CPdfHolder::CPdfHolder() { m_catalog = Make<CPdfCatalog>(); }

CPdfHolder::~CPdfHolder() {
  while (!m_objects.empty()) m_objects.pop_back();
}

void CPdfHolder::AssignNumber(CPdfObj* object) {
  if (object->m_number != 0) return;
  object->m_number = m_next++;
  if (object->m_owned) m_ready.push_back(object);
}

void CPdfHolder::Owned(CPdfObj* object, uint64_t made) {
  object->m_made = made;
  object->m_owned = true;
  // Numbered while it was built.
  if (object->m_number != 0) m_ready.push_back(object);
}

void CPdfHolder::WriteHeader(int version) {
  m_out = "%PDF-1." + std::to_string(version) + "\n%\xE2\xE3\xCF\xD3\n";
  m_headerWritten = true;
}

void CPdfHolder::WriteReadyObjects() {
  // In the order the objects were made, as a walk over all of them writes them: one numbered
  // while an object is written comes in this time if it was made after that one, else next time.
  const auto later = [](const CPdfObj* a, const CPdfObj* b) { return a->m_made > b->m_made; };
  std::vector<CPdfObj*> queue = std::move(m_ready), next;
  m_ready.clear();
  std::make_heap(queue.begin(), queue.end(), later);
  bool started = false;
  uint64_t at = 0;
  for (;;) {
    for (CPdfObj* object : m_ready) {
      if (started && object->m_made < at) {
        next.push_back(object);
        continue;
      }
      queue.push_back(object);
      std::push_heap(queue.begin(), queue.end(), later);
    }
    m_ready.clear();
    if (queue.empty()) break;
    std::pop_heap(queue.begin(), queue.end(), later);
    CPdfObj* object = queue.back();
    queue.pop_back();
    started = true;
    at = object->m_made;
    // An object that waits for the end waits until then: the end writes every numbered one.
    if (object->IsWritten() || object->IsDeferred()) continue;
    object->Write(m_out);
  }
  m_ready = std::move(next);
}

int CPdfHolder::WriteAll() {
  int count = 0;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CPdfObj* object = m_objects[i].get();
    if (!object || !object->m_number) continue;
    object->Write(m_out);
    ++count;
  }
  return count + 1;
}

std::string CPdfHolder::Finish() {
  if (!m_headerWritten) return std::string();
  // A font's finishing makes further objects: the list is measured anew each time.
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CPdfObj* object = m_objects[i].get();
    if (object && object->m_number && !object->IsWritten() && object->IsFont()) object->FinishFont();
  }
  const int n = WriteAll();
  std::vector<size_t> offsets(size_t(n), 0);
  for (const auto& object : m_objects)
    if (object && object->m_number > 0 && object->m_number < n) offsets[size_t(object->m_number)] = object->m_offset;
  const size_t xref = Tell();
  m_out += "xref\n0 " + std::to_string(n) + "\n0000000000 65535 f \n";
  char line[32];
  for (int i = 1; i < n; ++i) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[size_t(i)]);
    m_out += line;
  }
  m_out += "trailer\n<<\n/Size " + std::to_string(n) + "\n/Root " + m_catalog->Ref() + "\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  if (m_sink) Flush();
  return std::move(m_out);
}

bool CPdfHolder::Flush() {
  if (!m_sink) return true;
  if (!m_sinkFailed && !m_out.empty()) m_sinkFailed = !m_sink->Append(m_out.data(), m_out.size());
  m_flushed += m_out.size();
  m_out.clear();
  return !m_sinkFailed;
}

COutlineDict* CPdfHolder::GetOutlines() { return m_catalog->GetOutlines(); }

std::string* CPdfHolder::SetCurrentStream(std::string* stream) {
  std::string* previous = m_current;
  m_current = stream;
  return previous;
}

void CPdfHolder::WriteRaw(const void* bytes, size_t count) {
  m_current->append(static_cast<const char*>(bytes), count);
}
