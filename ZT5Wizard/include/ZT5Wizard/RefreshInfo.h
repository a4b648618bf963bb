#pragma once
// What an import leaves in the chart it made so that a later refresh can repeat it: the default
// mapping of the chart's fields onto the source's (project entry 1204, index 8) and the refresh
// information record stamped on every hierarchy.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class XChHierarchy;
class XProject;

// Every refreshable field maps onto itself and is refreshed; a project without one is left alone.
ZT5WIZARD_API void SetDefaultRefreshMathInfo(XProject* project);

// One entry of a chart's field mapping: a chart field, the source field it takes its values from
// (under the source field's name) and whether a refresh gives it them.
struct TFieldMapEntry {
  CString sourceName;
  LONG chartFieldId = -1;
  LONG sourceFieldId = -1;
  LONG refresh = 0;
};
// The mapping block in its current layout (version 1, UTF-16 names).
ZT5WIZARD_API std::vector<BYTE> WriteFieldMapping(const std::vector<TFieldMapEntry>& entries);
// The entries of a block: the current form names its layout in the header, the old form (index 0)
// has 8-bit names. False, with no entries, for an unknown layout or an entry that runs past the end.
ZT5WIZARD_API bool ReadFieldMapping(const BYTE* data, size_t length, bool current, std::vector<TFieldMapEntry>& entries);

// The record: int32 -1, int32 key field, the import time as a date value, the refresh flags as
// uint32 and 4 zero bytes, the source and the adapter name as zero-terminated UTF-16LE texts.
// The refresh flags are the import manager's: bit 0 the hierarchy keys are in the UTF-16 form
// (no conversion), bit 1 narrow settings were converted. Records of older versions hold 0 there.
ZT5WIZARD_API std::vector<BYTE> MakeRefreshInfo(LONG keyField, double importTime, const CString& source,
                                                const CString& adapter, DWORD refreshFlags = 0);
// The source and adapter of a record; false when the record ends inside them.
ZT5WIZARD_API bool ReadRefreshInfo(const std::vector<BYTE>& info, CString* source, CString* adapter);
// The record with another source; everything before the texts and the adapter stay.
ZT5WIZARD_API std::vector<BYTE> WithRefreshSource(const std::vector<BYTE>& info, const CString& source);
// Every hierarchy, scenario by scenario.
std::vector<XPtr<XChHierarchy>> AllHierarchies(XProject* project);
// Clears each hierarchy's stamp of every scenario, then stamps it with the record.
ZT5WIZARD_API void StampHierarchies(XProject* project, const std::vector<BYTE>& info);
// The first hierarchy, scenario by scenario, that carries a whole record, and that record; null
// when none does.
ZT5WIZARD_API XPtr<XChHierarchy> StampedHierarchy(XProject* project, std::vector<BYTE>* info);

constexpr size_t kRefreshKeyOffset = 4;
constexpr size_t kRefreshFlagsOffset = 16;
constexpr DWORD kRefreshHashesUnicode = 0x1;

// The refresh flags of a whole record; false for a record too short to hold them.
ZT5WIZARD_API bool ReadRefreshFlags(const std::vector<BYTE>& info, DWORD& flags);
ZT5WIZARD_API bool WriteRefreshFlags(std::vector<BYTE>& info, DWORD flags);
