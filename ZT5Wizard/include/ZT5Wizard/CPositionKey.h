#pragma once
// The key that finds a position again after its chart was rebuilt: a CRC-32 (reflected IEEE
// polynomial, start 0xFFFFFFFF, no final inversion) over the texts of the position's record in
// the key fields, each with its terminating zero; field -1 is the name of the position's person.
// The current form reads the texts as UTF-16LE, the older one in the ANSI code page.
#include <cstddef>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"

class ZT5WIZARD_API CPositionKey {
public:
  static constexpr LONG kPersonName = -1;
  static constexpr DWORD kNoPosition = 0xFFFFFFFF;

  void Set(XProject* project, std::vector<LONG> fields, bool ansi);
  void AppendPersonName() { m_fields.push_back(kPersonName); }
  bool HasPersonName() const;
  const std::vector<LONG>& Fields() const { return m_fields; }

  DWORD Compute(XChPosition* position) const { return Compute(position, m_ansi); }
  DWORD Compute(XChPosition* position, bool ansi) const;

  static DWORD Crc32(DWORD crc, const BYTE* data, size_t length);

private:
  XProject* m_project = nullptr;
  std::vector<LONG> m_fields;
  bool m_ansi = false;
};
