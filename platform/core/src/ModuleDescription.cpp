#include "platform/ModuleDescription.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr char kOwner[] = "Zentara";
constexpr Elf64_Word kDescriptionType = 1;
// Far larger than any note segment; a header naming more is damage.
constexpr Elf64_Xword kMostNoteBytes = 1 << 20;
constexpr Elf64_Half kMostHeaders = 256;
// Far larger than any dynamic section or its string table.
constexpr Elf64_Xword kMostDynamicBytes = 1 << 22;

bool ReadAt(std::ifstream& file, Elf64_Off offset, void* to, size_t count) {
  file.seekg(static_cast<std::streamoff>(offset));
  return file.read(static_cast<char*>(to), static_cast<std::streamsize>(count)) &&
         static_cast<size_t>(file.gcount()) == count;
}

// As much of count bytes at offset as the file holds: a file cut short inside a segment of notes
// still gives the notes that lie whole before the cut, whatever the linker put after them.
size_t ReadUpTo(std::ifstream& file, Elf64_Off offset, char* to, size_t count) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(to, static_cast<std::streamsize>(count));
  const size_t read = static_cast<size_t>(file.gcount());
  file.clear();
  return read;
}

size_t Aligned(size_t size, size_t alignment) { return (size + alignment - 1) / alignment * alignment; }

// The description note among the notes of one segment.
std::string FindDescription(const std::vector<char>& notes, size_t alignment) {
  for (size_t at = 0; at + sizeof(Elf64_Nhdr) <= notes.size();) {
    Elf64_Nhdr header;
    std::memcpy(&header, notes.data() + at, sizeof header);
    const size_t name = at + sizeof header;
    const size_t desc = name + Aligned(header.n_namesz, alignment);
    const size_t next = desc + Aligned(header.n_descsz, alignment);
    if (header.n_namesz > notes.size() || header.n_descsz > notes.size() || next > notes.size()) break;
    if (header.n_type == kDescriptionType && header.n_namesz == sizeof kOwner &&
        std::memcmp(notes.data() + name, kOwner, sizeof kOwner) == 0) {
      const char* text = notes.data() + desc;
      return std::string(text, strnlen(text, header.n_descsz));
    }
    at = next;
  }
  return std::string();
}

bool ReadHeader(std::ifstream& file, Elf64_Ehdr& elf) {
  return file && ReadAt(file, 0, &elf, sizeof elf) && std::memcmp(elf.e_ident, ELFMAG, SELFMAG) == 0 &&
         elf.e_ident[EI_CLASS] == ELFCLASS64 && elf.e_ident[EI_DATA] == ELFDATA2LSB &&
         elf.e_phentsize == sizeof(Elf64_Phdr) && elf.e_phnum <= kMostHeaders;
}

}  // namespace

std::vector<std::string> GetModuleDependencies(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Elf64_Ehdr elf;
  if (!ReadHeader(file, elf)) return {};
  std::vector<Elf64_Phdr> segments(elf.e_phnum);
  for (Elf64_Half i = 0; i < elf.e_phnum; ++i)
    if (!ReadAt(file, elf.e_phoff + Elf64_Off(i) * sizeof(Elf64_Phdr), &segments[i], sizeof(Elf64_Phdr))) return {};
  const Elf64_Phdr* dynamic = nullptr;
  for (const Elf64_Phdr& segment : segments)
    if (segment.p_type == PT_DYNAMIC) dynamic = &segment;
  if (!dynamic || dynamic->p_filesz > kMostDynamicBytes) return {};
  std::vector<Elf64_Dyn> entries(dynamic->p_filesz / sizeof(Elf64_Dyn));
  if (!ReadAt(file, dynamic->p_offset, entries.data(), entries.size() * sizeof(Elf64_Dyn))) return {};
  std::vector<Elf64_Xword> needed;
  Elf64_Addr strings = 0;
  Elf64_Xword stringBytes = 0;
  for (const Elf64_Dyn& entry : entries) {
    if (entry.d_tag == DT_NULL) break;
    if (entry.d_tag == DT_NEEDED) needed.push_back(entry.d_un.d_val);
    if (entry.d_tag == DT_STRTAB) strings = entry.d_un.d_ptr;
    if (entry.d_tag == DT_STRSZ) stringBytes = entry.d_un.d_val;
  }
  if (needed.empty() || stringBytes == 0 || stringBytes > kMostDynamicBytes) return {};
  // The string table is named by its address once loaded: the loaded segment holding it gives
  // its place in the file.
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type != PT_LOAD || strings < segment.p_vaddr || strings - segment.p_vaddr > segment.p_filesz ||
        stringBytes > segment.p_filesz - (strings - segment.p_vaddr))
      continue;
    std::vector<char> table(stringBytes);
    if (!ReadAt(file, segment.p_offset + (strings - segment.p_vaddr), table.data(), table.size())) return {};
    std::vector<std::string> names;
    for (const Elf64_Xword at : needed)
      if (at < table.size()) names.emplace_back(table.data() + at, strnlen(table.data() + at, table.size() - at));
    return names;
  }
  return {};
}

std::string GetModuleDescription(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Elf64_Ehdr elf;
  if (!ReadHeader(file, elf)) return std::string();
  for (Elf64_Half i = 0; i < elf.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadAt(file, elf.e_phoff + Elf64_Off(i) * sizeof segment, &segment, sizeof segment)) return std::string();
    if (segment.p_type != PT_NOTE || segment.p_filesz > kMostNoteBytes) continue;
    std::vector<char> notes(segment.p_filesz);
    notes.resize(ReadUpTo(file, segment.p_offset, notes.data(), notes.size()));
    const std::string found = FindDescription(notes, segment.p_align == 8 ? 8 : 4);
    if (!found.empty()) return found;
  }
  return std::string();
}
