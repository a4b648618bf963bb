#pragma once
// What a consolidated chart keeps of its consolidation (project entry 1222, index -1), so that a
// refresh can rebuild it without asking: the OrgTree file, the folder of the unit files, the field
// that matches persons across files, and the options. Stored as version 1, the three texts and the
// flags word.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class XProject;

struct ZT5WIZARD_API CollaborationSettings {
  enum EFlag : DWORD {
    kIgnoreFields = 0x01,     // fields not in the first file are left out
    kUseOrgTree = 0x02,       // the OrgTree's "Location" values name the unit files
    kSubChartBreaks = 0x04,   // each unit opens a sub-chart of its own
    kMatchRecords = 0x08,     // persons are matched by the match field
    kFirstAsTemplate = 0x10,  // the first file gives the result its look
  };
  static constexpr LONG kEntry = 1222;

  CString orgTreeFile;
  CString chartDirectory;
  CString matchField;
  DWORD flags = 0;

  bool Has(DWORD flag) const { return (flags & flag) != 0; }
  void Set(DWORD flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

  // False, and the record unchanged, when the project holds no whole record.
  bool Load(XProject* project);
  void Store(XProject* project) const;
  // The stored bytes; a read checks every item against what remains.
  bool Read(const BYTE* data, size_t length);
  std::vector<BYTE> Write() const;
};
