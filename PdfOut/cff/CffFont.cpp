#include "cff/CffFont.h"

#include <atomic>

#include "cff/CffProgram.h"
#include "dc/FontManager.h"
#include "dc/PDFDC.h"

namespace {

// Six capital letters and "+" mark a subset; the number tells the fonts of the process apart.
std::string SubsetName(unsigned number) {
  std::string tag(6, 'A');
  for (unsigned n = number, i = 6; i-- > 0; n /= 26) tag[i] = char('A' + n % 26);
  return tag + "+FVL_abc_xyz" + std::to_string(number);
}

// Names after one another, a line break once a line has grown past `limit` characters.
std::string NameList(const std::vector<std::string>& names, size_t limit) {
  std::string out;
  size_t line = 0;
  for (const std::string& name : names) {
    out += "/" + name;
    line += name.size() + 1;
    if (line > limit) out += "\n", line = 0;
  }
  return out;
}

}  // namespace

CCF::CCF(CPdfHolder* holder, CFE* entry) : CPdfFont(holder, entry) {
  static std::atomic<unsigned> made{0};
  SetBaseFontName(SubsetName(made++));
}

void CCF::Finish() {
  Prepare(static_cast<CPDFDC*>(Holder()), true);
  WriteCommon();
  if (m_encoding) m_encoding->Write(Holder()->Output());
}

void CCF::SetEncoding() {
  if (m_encoding || !m_metrics) return;
  std::vector<std::string> names;
  for (const auto& glyph : m_metrics->Glyphs()) names.push_back(glyph->GetName(false));
  m_encoding = static_cast<CPDFDC*>(Holder())->Make<CPdfType1CEncoding>(std::move(names));
  AddRef("Encoding", m_encoding);
}

void CCF::WriteDescriptorExtra(std::string& out) {
  if (!m_metrics) return;
  std::vector<std::string> names;
  for (const auto& glyph : m_metrics->Glyphs()) names.push_back(glyph->GetName(false));
  out += "/CharSet (" + NameList(names, 240) + ")\n";
}

void CPdfType1CEncoding::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  if (m_names.empty()) return;
  out += "/Differences [1\n" + NameList(m_names, 76) + "]\n";
}

CFontFile3Stream::CFontFile3Stream(CPdfHolder* holder, CBF* metrics)
    : CPdfStreamedObj(holder, std::string(), nullptr, false), m_metrics(metrics) {
  AddName("Subtype", "Type1C");
}

void CFontFile3Stream::BeforeEntries() {
  SetFlate(true, static_cast<CPDFDC*>(Holder())->Options().ascii85, 4096);
}

void CFontFile3Stream::WriteData() {
  if (!m_metrics) return;
  NsCFF::CFFHelper program(*m_metrics);
  const std::vector<uint8_t> bytes = program.Build();
  WriteFiltered(bytes.data(), bytes.size(), true);
}
