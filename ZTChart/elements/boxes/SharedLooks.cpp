#include "elements/boxes/SharedLooks.h"

#include <bit>
#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace {

// A field added to a record must be compared and hashed here.
static_assert(sizeof(CBackground) == 56 && sizeof(CBoxStyle) == 88 && sizeof(CShadowStyle) == 48);

uint64_t bitsOf(double value) { return std::bit_cast<uint64_t>(value); }

bool sameBits(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return bitsOf(a.first) == bitsOf(b.first) && bitsOf(a.second) == bitsOf(b.second);
}

bool same(const CBackground& a, const CBackground& b) {
  return a.style == b.style && a.fillFlags == b.fillFlags && a.color == b.color && a.gradStyle == b.gradStyle &&
         a.gradType == b.gradType && a.gradVar == b.gradVar && a.gradColor2 == b.gradColor2 &&
         a.imageFlags == b.imageFlags && sameBits(a.imageSize, b.imageSize) && a.picture.get() == b.picture.get();
}

bool same(const CBoxStyle& a, const CBoxStyle& b) {
  return a.members == b.members && a.shape == b.shape && a.style == b.style && a.lineColor == b.lineColor &&
         a.lineStyle == b.lineStyle && same(a.background, b.background);
}

bool same(const CShadowStyle& a, const CShadowStyle& b) {
  return a.members == b.members && a.style == b.style && bitsOf(a.offsetHorizontal) == bitsOf(b.offsetHorizontal) &&
         bitsOf(a.offsetVertical) == bitsOf(b.offsetVertical) && a.direction == b.direction &&
         a.shadowColor == b.shadowColor && a.hiliteColor == b.hiliteColor;
}

size_t mixed(size_t hash, uint64_t value) { return (hash ^ value) * 0x100000001B3ull; }

// What tells looks apart most: equal looks hash alike, as same() asks.
size_t hashOf(const CBoxStyle& s) {
  size_t hash = mixed(uint32_t(s.members), uint32_t(s.shape) | uint64_t(uint32_t(s.style)) << 32);
  hash = mixed(hash, s.lineColor | uint64_t(uint32_t(s.lineStyle)) << 32);
  return mixed(hash, s.background.color | uint64_t(uint32_t(s.background.style)) << 32);
}

size_t hashOf(const CShadowStyle& s) {
  size_t hash = mixed(uint32_t(s.members), uint32_t(s.style) | uint64_t(uint32_t(s.direction)) << 32);
  hash = mixed(hash, bitsOf(s.offsetHorizontal) ^ (bitsOf(s.offsetVertical) << 1));
  return mixed(hash, s.shadowColor | uint64_t(s.hiliteColor) << 32);
}

std::mutex& tableLock() {
  static std::mutex& lock = *new std::mutex;
  return lock;
}

template <class Style>
std::unordered_multimap<size_t, CSharedLook<Style>*>& tableOf() {
  static auto& table = *new std::unordered_multimap<size_t, CSharedLook<Style>*>;
  return table;
}

}  // namespace

// A thread's last look holds a count of its own, so that the next box that reads the same takes
// it without the table: boxes read in tree order mostly look as the one before.
template <class Style>
struct CSharedLook<Style>::CLast {
  const CSharedLook* look = nullptr;
  ~CLast() { Release(look); }
  static CLast& OfThread() {
    thread_local CLast last;
    return last;
  }
};

template <class Style>
CSharedLook<Style>::CSharedLook(const Style& read, size_t hash) : m_style(read), m_hash(hash) {
  m_style.members = read.members;
}

template <class Style>
const CSharedLook<Style>* CSharedLook<Style>::Hold(const Style& read) {
  CLast& last = CLast::OfThread();
  if (last.look && same(last.look->m_style, read)) {
    last.look->m_nCount.fetch_add(1, std::memory_order_relaxed);
    return last.look;
  }
  const std::lock_guard<std::mutex> held(tableLock());
  const CSharedLook* found = findOrMake(read);
  found->m_nCount.fetch_add(2, std::memory_order_relaxed);
  releaseHeld(last.look);
  last.look = found;
  return found;
}

template <class Style>
const CSharedLook<Style>* CSharedLook<Style>::findOrMake(const Style& read) {
  const size_t hash = hashOf(read);
  auto& table = tableOf<Style>();
  auto [at, end] = table.equal_range(hash);
  for (; at != end; ++at)
    if (same(at->second->m_style, read)) return at->second;
  auto* made = new CSharedLook(read, hash);
  table.emplace(hash, made);
  return made;
}

template <class Style>
void CSharedLook<Style>::Release(const CSharedLook* look) {
  if (!look) return;
  const std::lock_guard<std::mutex> held(tableLock());
  releaseHeld(look);
}

template <class Style>
void CSharedLook<Style>::releaseHeld(const CSharedLook* look) {
  if (!look || look->m_nCount.fetch_sub(1, std::memory_order_relaxed) != 1) return;
  auto& table = tableOf<Style>();
  auto [at, end] = table.equal_range(look->m_hash);
  for (; at != end; ++at)
    if (at->second == look) {
      table.erase(at);
      break;
    }
  delete look;
}

template <class Style>
void CLookHold<Style>::Take(const Style& read) {
  // Read again as it was: the box keeps what it holds.
  if (m_pLook && same(m_pLook->Get(), read)) return;
  const CSharedLook<Style>* taken = CSharedLook<Style>::Hold(read);
  Release();
  m_pLook = taken;
}

template <class Style>
void CLookHold<Style>::Release() {
  CSharedLook<Style>::Release(m_pLook);
  m_pLook = nullptr;
}

template class CSharedLook<CBoxStyle>;
template class CSharedLook<CShadowStyle>;
template class CLookHold<CBoxStyle>;
template class CLookHold<CShadowStyle>;
