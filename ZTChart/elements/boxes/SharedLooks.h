#pragma once
// The box and shadow looks that the boxes keep for their layouts: most boxes of a chart look
// alike, so equal looks are held once in the process and counted. Equal means bit for bit, so
// that a box reads from the shared look exactly what it read itself.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"

// A look that boxes hold, counted.
template <class Style>
class CSharedLook {
public:
  CSharedLook(const CSharedLook&) = delete;
  CSharedLook& operator=(const CSharedLook&) = delete;

  const Style& Get() const { return m_style; }
  // The held look equal to what was read, made when none is, with one more count on it.
  static const CSharedLook* Hold(const Style& read);
  // One count less; the look goes with the last.
  static void Release(const CSharedLook* look);

private:
  struct CLast;
  CSharedLook(const Style& read, size_t hash);
  static const CSharedLook* findOrMake(const Style& read);
  static void releaseHeld(const CSharedLook* look);

  Style m_style;
  size_t m_hash;
  // Changed under the table's lock, apart from a count taken on a thread's last look: that one
  // already holds a count, so it never reaches 0 meanwhile.
  mutable std::atomic<uint32_t> m_nCount{0};
};

// One box's hold on a shared look; none until it is given one.
template <class Style>
class CLookHold {
public:
  CLookHold() = default;
  CLookHold(const CLookHold&) = delete;
  CLookHold& operator=(const CLookHold&) = delete;
  ~CLookHold() { Release(); }

  // Holds the look equal to what was read, letting go of the one held before.
  void Take(const Style& read);
  // The look held, once one was taken.
  const Style& Get() const { return m_pLook->Get(); }

private:
  void Release();

  const CSharedLook<Style>* m_pLook = nullptr;
};

extern template class CSharedLook<CBoxStyle>;
extern template class CSharedLook<CShadowStyle>;
extern template class CLookHold<CBoxStyle>;
extern template class CLookHold<CShadowStyle>;
