#include "CompoundFile.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteIO.h"
#include "platform/CString.h"

namespace cfb {
namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr DWORD kDifatSector = 0xFFFFFFFC, kFatSector = 0xFFFFFFFD,
                kEndOfChain = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNoStream = 0xFFFFFFFF;
constexpr size_t kHeaderDifat = 109, kEntrySize = 128, kMiniSize = 64, kSector = 512;
constexpr DWORD kCutoff = 4096;
constexpr BYTE kTypeStream = 2, kTypeRoot = 5, kRed = 0, kBlack = 1;

DWORD u32At(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24; }
WORD u16At(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// Sector chains of one sector size over a byte area.
class CChains {
public:
  CChains(const BYTE* area, size_t areaSize, size_t sectorSize, size_t firstOffset, std::vector<DWORD> fat)
      : m_area(area), m_size(areaSize), m_sector(sectorSize), m_first(firstOffset), m_fat(std::move(fat)) {}

  // The chain's bytes, cut to `length` (all of them when length is npos); false when the chain
  // leaves the area, loops or is shorter than the length.
  bool Read(DWORD start, size_t length, std::vector<BYTE>& out) const {
    out.clear();
    const size_t count = sectors();
    std::vector<bool> seen(std::min(count, m_fat.size()), false);
    for (DWORD sector = start; sector != kEndOfChain; sector = m_fat[sector]) {
      if (length != std::string::npos && out.size() >= length) break;
      if (sector >= seen.size() || seen[sector]) return false;
      seen[sector] = true;
      const BYTE* at = m_area + m_first + sector * m_sector;
      out.insert(out.end(), at, at + m_sector);
    }
    if (length == std::string::npos) return true;
    if (out.size() < length) return false;
    out.resize(length);
    return true;
  }

private:
  size_t sectors() const { return m_size > m_first ? (m_size - m_first) / m_sector : 0; }

  const BYTE* m_area;
  size_t m_size, m_sector, m_first;
  std::vector<DWORD> m_fat;
};

struct Entry {
  std::u16string name;
  BYTE type = 0;
  DWORD left = kNoStream, right = kNoStream, child = kNoStream, start = kEndOfChain;
  ULONGLONG size = 0;
};

std::vector<Entry> entriesOf(const std::vector<BYTE>& directory, bool version3) {
  std::vector<Entry> entries;
  for (size_t at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
    const BYTE* p = directory.data() + at;
    Entry entry;
    const WORD nameBytes = std::min<WORD>(u16At(p + 0x40), 64);
    for (size_t i = 0; i + 2 < nameBytes + 0u; i += 2) entry.name.push_back(static_cast<char16_t>(u16At(p + i)));
    entry.type = p[0x42];
    entry.left = u32At(p + 0x44);
    entry.right = u32At(p + 0x48);
    entry.child = u32At(p + 0x4C);
    entry.start = u32At(p + 0x74);
    // Version-3 files may hold anything in the size's high half.
    entry.size = u32At(p + 0x78) | (version3 ? 0 : static_cast<ULONGLONG>(u32At(p + 0x7C)) << 32);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The FAT sector numbers: the header's list, then the DIFAT sector chain.
bool fatSectors(const std::vector<BYTE>& image, size_t sectorSize, std::vector<DWORD>& out) {
  const DWORD fatCount = u32At(image.data() + 0x2C);
  const size_t sectorCount = (image.size() - sectorSize) / sectorSize;
  if (fatCount > sectorCount) return false;
  for (size_t i = 0; i < kHeaderDifat && out.size() < fatCount; ++i) out.push_back(u32At(image.data() + 0x4C + 4 * i));
  DWORD next = u32At(image.data() + 0x44);
  for (size_t hops = 0; out.size() < fatCount; ++hops) {
    if (next >= sectorCount || hops > sectorCount) return false;
    const BYTE* sector = image.data() + (next + 1) * sectorSize;
    const size_t perSector = sectorSize / 4 - 1;
    for (size_t i = 0; i < perSector && out.size() < fatCount; ++i) out.push_back(u32At(sector + 4 * i));
    next = u32At(sector + 4 * perSector);
  }
  return true;
}

bool readFat(const std::vector<BYTE>& image, size_t sectorSize, std::vector<DWORD>& fat) {
  std::vector<DWORD> sectors;
  if (!fatSectors(image, sectorSize, sectors)) return false;
  const size_t sectorCount = (image.size() - sectorSize) / sectorSize;
  for (DWORD sector : sectors) {
    if (sector >= sectorCount) return false;
    const BYTE* at = image.data() + (sector + 1) * sectorSize;
    for (size_t i = 0; i < sectorSize / 4; ++i) fat.push_back(u32At(at + 4 * i));
  }
  return true;
}

// The streams directly below the root, found by walking its tree of siblings.
bool rootStreams(const std::vector<Entry>& entries, const CChains& regular, const CChains& mini,
                 std::vector<Stream>& out) {
  std::vector<bool> seen(entries.size(), false);
  std::vector<DWORD> pending{entries[0].child};
  while (!pending.empty()) {
    const DWORD index = pending.back();
    pending.pop_back();
    if (index == kNoStream) continue;
    if (index >= entries.size() || seen[index]) return false;
    seen[index] = true;
    const Entry& entry = entries[index];
    pending.push_back(entry.left);
    pending.push_back(entry.right);
    if (entry.type != kTypeStream) continue;
    Stream stream{entry.name, {}};
    const bool small = entry.size < kCutoff;
    if (entry.size > 0 && !(small ? mini : regular).Read(entry.start, entry.size, stream.bytes)) return false;
    out.push_back(std::move(stream));
  }
  return true;
}

}  // namespace

bool HasSignature(const BYTE* bytes, size_t size) { return size >= 8 && std::memcmp(bytes, kSignature, 8) == 0; }

bool Parse(const std::vector<BYTE>& image, std::vector<Stream>& streams) {
  streams.clear();
  if (image.size() < kSector || !HasSignature(image.data(), image.size()) || u16At(image.data() + 0x1C) != 0xFFFE)
    return false;
  const WORD major = u16At(image.data() + 0x1A), shift = u16At(image.data() + 0x1E);
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16At(image.data() + 0x20) != 6) return false;
  const size_t sectorSize = size_t{1} << shift;
  if (image.size() < 2 * sectorSize) return false;
  std::vector<DWORD> fat;
  if (!readFat(image, sectorSize, fat)) return false;
  const CChains regular(image.data(), image.size(), sectorSize, sectorSize, fat);
  std::vector<BYTE> directory, miniFatBytes, miniStream;
  if (!regular.Read(u32At(image.data() + 0x30), std::string::npos, directory)) return false;
  const std::vector<Entry> entries = entriesOf(directory, major == 3);
  if (entries.empty() || entries[0].type != kTypeRoot) return false;
  const DWORD miniFatStart = u32At(image.data() + 0x3C);
  if (miniFatStart != kEndOfChain && !regular.Read(miniFatStart, std::string::npos, miniFatBytes)) return false;
  if (entries[0].size > 0 && !regular.Read(entries[0].start, entries[0].size, miniStream)) return false;
  std::vector<DWORD> miniFat;
  for (size_t at = 0; at + 4 <= miniFatBytes.size(); at += 4) miniFat.push_back(u32At(miniFatBytes.data() + at));
  const CChains mini(miniStream.data(), miniStream.size(), kMiniSize, 0, std::move(miniFat));
  return rootStreams(entries, regular, mini, streams);
}

namespace {

size_t sectorsFor(size_t bytes, size_t size) { return (bytes + size - 1) / size; }

// Directory order: shorter names first, then by upper-case code units.
bool before(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return CString(a.c_str()).MakeUpper() < CString(b.c_str()).MakeUpper();
}

class CComposer {
public:
  explicit CComposer(const std::vector<Stream>& streams) : m_streams(streams) {}

  std::vector<BYTE> Run() {
    plan();
    std::vector<BYTE> image((1 + m_total) * kSector, 0);
    header(image);
    fatAndDifat(image);
    directory(image);
    miniParts(image);
    bigStreams(image);
    return image;
  }

private:
  void plan() {
    for (size_t i = 0; i < m_streams.size(); ++i) {
      const size_t size = m_streams[i].bytes.size();
      if (size < kCutoff) m_miniSectors += sectorsFor(size, kMiniSize);
      else m_bigSectors += sectorsFor(size, kSector);
      m_order.push_back(i);
    }
    std::sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) { return before(m_streams[a].name, m_streams[b].name); });
    m_dirSectors = sectorsFor((1 + m_streams.size()) * kEntrySize, kSector);
    m_miniFatSectors = sectorsFor(m_miniSectors * 4, kSector);
    m_miniStreamSectors = sectorsFor(m_miniSectors * kMiniSize, kSector);
    const size_t other = m_dirSectors + m_miniFatSectors + m_miniStreamSectors + m_bigSectors;
    for (;;) {
      m_difatSectors = m_fatSectors > kHeaderDifat ? sectorsFor(m_fatSectors - kHeaderDifat, kSector / 4 - 1) : 0;
      const size_t need = sectorsFor(m_fatSectors + m_difatSectors + other, kSector / 4);
      if (need <= m_fatSectors) break;
      m_fatSectors = need;
    }
    m_total = m_fatSectors + m_difatSectors + other;
    m_fat.assign(m_fatSectors * kSector / 4, kFree);
    m_firstDir = static_cast<DWORD>(m_fatSectors + m_difatSectors);
  }

  DWORD chain(size_t first, size_t count) {
    for (size_t i = 0; i < count; ++i) m_fat[first + i] = i + 1 < count ? static_cast<DWORD>(first + i + 1) : kEndOfChain;
    return count ? static_cast<DWORD>(first) : kEndOfChain;
  }

  static BYTE* sector(std::vector<BYTE>& image, size_t n) { return image.data() + (n + 1) * kSector; }

  void header(std::vector<BYTE>& image) {
    CByteWriter out;
    const BYTE zeros[16] = {};
    out.Bytes(kSignature, 8);
    out.Bytes(zeros, 16);
    out.U16(0x3E), out.U16(3), out.U16(0xFFFE), out.U16(9), out.U16(6);
    out.Bytes(zeros, 10);
    out.U32(static_cast<DWORD>(m_fatSectors));
    out.U32(m_firstDir);
    out.U32(0);
    out.U32(kCutoff);
    out.U32(m_miniFatSectors ? m_firstDir + static_cast<DWORD>(m_dirSectors) : kEndOfChain);
    out.U32(static_cast<DWORD>(m_miniFatSectors));
    out.U32(m_difatSectors ? static_cast<DWORD>(m_fatSectors) : kEndOfChain);
    out.U32(static_cast<DWORD>(m_difatSectors));
    for (size_t i = 0; i < kHeaderDifat; ++i) out.U32(i < m_fatSectors ? static_cast<DWORD>(i) : kFree);
    std::memcpy(image.data(), out.Data().data(), out.Size());
  }

  void fatAndDifat(std::vector<BYTE>& image) {
    for (size_t i = 0; i < m_fatSectors; ++i) m_fat[i] = kFatSector;
    for (size_t i = 0; i < m_difatSectors; ++i) {
      m_fat[m_fatSectors + i] = kDifatSector;
      BYTE* at = sector(image, m_fatSectors + i);
      const size_t per = kSector / 4 - 1;
      for (size_t k = 0; k < per; ++k) {
        const size_t fatIndex = kHeaderDifat + i * per + k;
        putU32(at + 4 * k, fatIndex < m_fatSectors ? static_cast<DWORD>(fatIndex) : kFree);
      }
      putU32(at + 4 * per, i + 1 < m_difatSectors ? static_cast<DWORD>(m_fatSectors + i + 1) : kEndOfChain);
    }
    chain(m_firstDir, m_dirSectors);
    chain(m_firstDir + m_dirSectors, m_miniFatSectors);
    m_miniStreamStart = chain(m_firstDir + m_dirSectors + m_miniFatSectors, m_miniStreamSectors);
  }

  static void putU32(BYTE* at, DWORD value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
  }

  // Places each stream, then writes the directory as a balanced tree of the sorted names.
  void directory(std::vector<BYTE>& image) {
    size_t nextMini = 0, nextBig = m_firstDir + m_dirSectors + m_miniFatSectors + m_miniStreamSectors;
    m_miniFat.assign(m_miniFatSectors * kSector / 4, kFree);
    m_starts.assign(m_streams.size(), kEndOfChain);
    for (size_t i = 0; i < m_streams.size(); ++i) {
      const size_t size = m_streams[i].bytes.size();
      if (size == 0) continue;
      if (size < kCutoff) {
        const size_t count = sectorsFor(size, kMiniSize);
        for (size_t k = 0; k < count; ++k) m_miniFat[nextMini + k] = k + 1 < count ? static_cast<DWORD>(nextMini + k + 1) : kEndOfChain;
        m_starts[i] = static_cast<DWORD>(nextMini);
        nextMini += count;
      } else {
        m_starts[i] = chain(nextBig, sectorsFor(size, kSector));
        nextBig += sectorsFor(size, kSector);
      }
    }
    std::vector<BYTE> entries((1 + m_streams.size()) * kEntrySize, 0);
    const DWORD top = tree(entries, 0, m_order.size(), 0, depth(m_order.size()));
    entry(entries.data(), u"Root Entry", kTypeRoot, kBlack, kNoStream, kNoStream, top,
          m_miniSectors ? m_miniStreamStart : kEndOfChain, m_miniSectors * kMiniSize);
    entries.resize(m_dirSectors * kSector, 0);
    for (size_t at = (1 + m_streams.size()) * kEntrySize; at < entries.size(); at += kEntrySize)
      entry(entries.data() + at, u"", 0, kRed, kNoStream, kNoStream, kNoStream, 0, 0);
    std::memcpy(sector(image, m_firstDir), entries.data(), entries.size());
  }

  static size_t depth(size_t count) {
    size_t levels = 0;
    while (count) count /= 2, ++levels;
    return levels;  // the deepest level of a midpoint tree of `count` nodes is levels - 1
  }

  // The subtree of m_order[from, to); nodes on the deepest level are red, so every path holds the
  // same number of black nodes.
  DWORD tree(std::vector<BYTE>& entries, size_t from, size_t to, size_t level, size_t levels) {
    if (from >= to) return kNoStream;
    const size_t mid = from + (to - from) / 2;
    const size_t index = m_order[mid];
    const DWORD left = tree(entries, from, mid, level + 1, levels);
    const DWORD right = tree(entries, mid + 1, to, level + 1, levels);
    const Stream& stream = m_streams[index];
    const BYTE colour = level > 0 && level + 1 == levels ? kRed : kBlack;
    entry(entries.data() + (index + 1) * kEntrySize, stream.name, kTypeStream, colour, left, right, kNoStream,
          m_starts[index], stream.bytes.size());
    return static_cast<DWORD>(index + 1);
  }

  static void entry(BYTE* at, const std::u16string& name, BYTE type, BYTE colour, DWORD left, DWORD right,
                    DWORD child, DWORD start, ULONGLONG size) {
    const size_t length = std::min<size_t>(name.size(), 31);
    for (size_t i = 0; i < length; ++i) at[2 * i] = static_cast<BYTE>(name[i]), at[2 * i + 1] = static_cast<BYTE>(name[i] >> 8);
    at[0x40] = static_cast<BYTE>(name.empty() ? 0 : 2 * (length + 1));
    at[0x42] = type;
    at[0x43] = colour;
    putU32(at + 0x44, left);
    putU32(at + 0x48, right);
    putU32(at + 0x4C, child);
    putU32(at + 0x74, start);
    putU32(at + 0x78, static_cast<DWORD>(size));
  }

  void miniParts(std::vector<BYTE>& image) {
    BYTE* fatAt = sector(image, m_firstDir + m_dirSectors);
    for (size_t i = 0; i < m_miniFat.size(); ++i) putU32(fatAt + 4 * i, m_miniFat[i]);
    BYTE* streamAt = sector(image, m_firstDir + m_dirSectors + m_miniFatSectors);
    for (size_t i = 0; i < m_streams.size(); ++i) {
      const std::vector<BYTE>& bytes = m_streams[i].bytes;
      if (!bytes.empty() && bytes.size() < kCutoff) std::memcpy(streamAt + m_starts[i] * kMiniSize, bytes.data(), bytes.size());
    }
  }

  void bigStreams(std::vector<BYTE>& image) {
    for (size_t i = 0; i < m_streams.size(); ++i) {
      const std::vector<BYTE>& bytes = m_streams[i].bytes;
      if (bytes.size() >= kCutoff) std::memcpy(sector(image, m_starts[i]), bytes.data(), bytes.size());
    }
    for (size_t i = 0; i < m_fat.size(); ++i) putU32(sector(image, i / (kSector / 4)) + 4 * (i % (kSector / 4)), m_fat[i]);
  }

  const std::vector<Stream>& m_streams;
  std::vector<size_t> m_order;
  std::vector<DWORD> m_fat, m_miniFat, m_starts;
  size_t m_miniSectors = 0, m_bigSectors = 0, m_dirSectors = 0, m_miniFatSectors = 0, m_miniStreamSectors = 0;
  size_t m_fatSectors = 0, m_difatSectors = 0, m_total = 0;
  DWORD m_firstDir = 0, m_miniStreamStart = kEndOfChain;
};

}  // namespace

std::vector<BYTE> Compose(const std::vector<Stream>& streams) { return CComposer(streams).Run(); }

}  // namespace cfb
