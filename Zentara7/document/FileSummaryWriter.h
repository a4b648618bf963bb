#pragma once
// The summary texts of a project written into its file, where the desktop's file properties show
// them. A file keeps them as user extended attributes: each property set is a table from its
// property identifiers to attribute names, and identifiers without a name are not written.
// The project-properties code knows this writer as CPropertySetWriter, its OpenPropertySet as
// OpenSet and its commit as Flush.
#include <map>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

class CUserAttributeWriter;

// The identifier of a property set.
struct FMTID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
  friend bool operator==(const FMTID&, const FMTID&) = default;
};

inline constexpr FMTID FMTID_SummaryInformation = {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
inline constexpr FMTID FMTID_DocSummaryInformation = {0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};

// Identifiers of the two sets.
inline constexpr DWORD PIDSI_TITLE = 2, PIDSI_AUTHOR = 4, PIDSI_COMMENTS = 6;
inline constexpr DWORD PIDDSI_MANAGER = 14, PIDDSI_COMPANY = 15;

class CFileSummaryWriter {
public:
  // A file that is missing, locked or not writable leaves the writer without storage: every
  // later step then does nothing.
  explicit CFileSummaryWriter(const CString& path);
  ~CFileSummaryWriter();
  CFileSummaryWriter(const CFileSummaryWriter&) = delete;
  CFileSummaryWriter& operator=(const CFileSummaryWriter&) = delete;

  bool HasStorage() const { return m_storage != nullptr; }
  // Flushes the set that is open, then opens the set; a set the file cannot keep stays closed.
  void OpenSet(const FMTID& format);
  bool IsSetOpen() const { return m_set != nullptr; }
  // The pending text of the identifier, made empty when there is none.
  CString& Value(DWORD id) { return m_pending[id]; }
  // Writes the pending texts into the open set, then empties them and closes the set.
  void Flush();

  struct SetTable;

private:
  std::unique_ptr<CUserAttributeWriter> m_storage;
  const SetTable* m_set = nullptr;
  std::map<DWORD, CString> m_pending;
};
