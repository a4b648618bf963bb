#pragma once
// The styles that the format records of text fields and boxes give, shared by every field or box
// that holds the same records where no rule resolves them: one style per kind and records, filled
// on first use. A record is never changed once filled, so a style stays right while none of the
// records it was filled from is freed, after which another record could take the same address:
// the table empties whenever a format record is freed or filled anew.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace vlx {

class CDataUnknown;

class CSharedFormatStyles {
public:
  using Records = std::array<CDataUnknown*, 2>;

  // A text field's text style and shadow as one read of them gives them, for its font, text
  // format and shadow records and the members each read asked for.
  struct TextLook {
    std::array<CDataUnknown*, 3> records;
    LONG textAsked, shadowAsked;
    CTextStyle text;
    CShadowStyle shadow;
  };

  // The calling thread's table.
  static CSharedFormatStyles& ForThread();
  // A format record was freed or filled anew: every thread's table empties on its next search.
  static void RecordsChanged() { s_revision.fetch_add(1, std::memory_order_relaxed); }

  // The style kept for the kind and records; null when none is.
  XProperty* Find(LONG kind, const Records& records);
  // Keeps the style, filled from the records, and returns it.
  XProperty* Keep(LONG kind, const Records& records, XPtr<XProperty> style);

  // The look kept for the records and asked members; null when none is.
  const TextLook* FindLook(const std::array<CDataUnknown*, 3>& records, LONG textAsked, LONG shadowAsked);
  void KeepLook(const TextLook& look);

private:
  struct Entry {
    LONG kind;
    Records records;
    XPtr<XProperty> style;
  };

  // Empties the tables when a record changed since the last search; whether they were current.
  bool current();

  static std::atomic<uint64_t> s_revision;

  std::vector<Entry> m_entries;
  std::vector<TextLook> m_looks;
  uint64_t m_revision = 0;
};

}  // namespace vlx
