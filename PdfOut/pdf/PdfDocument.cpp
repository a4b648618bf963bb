#include "pdf/PdfDocument.h"

#include <stdexcept>

CPdfCatalog::CPdfCatalog(CPdfHolder* holder) : CPdfDictionary(holder, "Catalog") {
  MakeIndirect();
  m_pages = holder->Make<CPdfPages>();
  m_pages->MakeIndirect();
  AddRef("Pages", m_pages);
}

COutlineDict* CPdfCatalog::GetOutlines() {
  if (!m_outlines) m_outlines = Holder()->Make<COutlineDict>();
  return m_outlines;
}

void CPdfCatalog::BeforeEntries() {
  if (m_outlines) AddRef("Outlines", m_outlines);
}

void CPdfCatalog::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  if (m_outlines) out += "/PageMode /UseOutlines\n";
}

void CPdfPages::BeforeEntries() { AddInt("Count", static_cast<long long>(m_kids.size())); }

void CPdfPages::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  out += "/Kids [";
  for (CPdfObj* kid : m_kids) kid->GetRef(out, false, true);
  out += "]\n";
}

std::string CPdfResources::FindOrAddResource(int kind, CPdfObj* object) {
  static const char* const kNames[KindCount] = {"ExtGState", "ColorSpace", "Pattern", "Shading",
                                                "XObject",   "Font",       "Properties"};
  if (kind < 0 || kind >= KindCount || !object) throw std::invalid_argument("Invalid resource type in FindOrAddResource");
  auto& map = m_maps[kind];
  for (const auto& [held, name] : map)
    if (held == object) return name;
  std::string name = kNames[kind] + std::to_string(map.size() + 1);
  map.emplace_back(object, name);
  object->MakeIndirect();
  return name;
}

void CPdfResources::WriteEntries(std::string& out) {
  static const char* const kNames[KindCount] = {"ExtGState", "ColorSpace", "Pattern", "Shading",
                                                "XObject",   "Font",       "Properties"};
  CPdfDictionary::WriteEntries(out);
  for (int kind = 0; kind < KindCount; ++kind) {
    if (m_maps[kind].empty()) continue;
    out += std::string("/") + kNames[kind] + "<<";
    for (const auto& [object, name] : m_maps[kind]) out += "/" + name + " " + object->Ref() + "\n";
    out += ">>\n";
  }
  if (m_procSets.empty()) return;
  out += "/ProcSet[";
  for (const auto& name : m_procSets) out += "/" + name + "\n";
  out += "]\n";
}

CPdfPage::CPdfPage(CPdfHolder* holder, CPdfPages* tree, double x0, double y0, double x1, double y1)
    : CPdfDictionary(holder, "Page") {
  MakeIndirect();
  m_resources = holder->Make<CPdfResources>();
  tree->AddKid(this);
  AddRef("Resources", m_resources);
  AddRef("Parent", tree);
  AddRect("MediaBox", x0, y0, x1, y1);
}

void CPdfPage::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  std::vector<CPdfAnnot*> shown;
  for (CPdfAnnot* annotation : m_annots)
    if (annotation->IsShown()) shown.push_back(annotation);
  if (shown.empty()) return;
  out += "/Annots [";
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->GetRef(out, true);
    if (i % 8 == 0 && i > 0) out += "\n";
  }
  out += "]\n";
}

CPdfContents::CPdfContents(CPdfHolder* holder, CPdfPage* page)
    : CPdfStreamedObj(holder, std::string(), page->Resources(), false), m_page(page) {
  page->AddRef("Contents", this);
}

void CPdfExtGState::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  if (m_defaults) out += "/LW 0/LC 0/LJ 0/ML 10/FL 1/SA true\n";
}

void COutlineNode::Attach(COutlineEntry* entry) {
  entry->m_parent = this;
  m_children.push_back(entry);
}

void COutlineNode::LinkChildren() {
  for (size_t i = 0; i < m_children.size(); ++i) {
    COutlineEntry* entry = m_children[i];
    entry->m_prev = i ? m_children[i - 1] : nullptr;
    entry->m_next = i + 1 < m_children.size() ? m_children[i + 1] : nullptr;
    entry->LinkChildren();
  }
}

void COutlineDict::BeforeEntries() {
  if (m_children.empty()) return;
  AddRef("First", m_children.front());
  AddRef("Last", m_children.back());
  if (!m_all.empty()) AddInt("Count", static_cast<long long>(m_all.size()));
}

void COutlineEntry::BeforeEntries() {
  AddString("Title", m_title);
  if (m_parent) AddRef("Parent", m_parent);
  if (m_prev) AddRef("Prev", m_prev);
  if (m_next) AddRef("Next", m_next);
  if (m_children.empty()) return;
  AddRef("First", m_children.front());
  AddRef("Last", m_children.back());
  AddInt("Count", static_cast<long long>(m_children.size()));
}

void COutlineEntry::WriteEntries(std::string& out) {
  CPdfDictionary::WriteEntries(out);
  if (m_dest) out += "/Dest [" + m_dest->Ref() + " /XYZ null null null]\n";
}
