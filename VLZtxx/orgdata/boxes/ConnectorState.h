#pragma once
// What a connector of a box keeps of its own: the state word (visibility, the arrows the layout
// put on it, the extension) and the line pattern, with what the values a file stores make of
// them. A box keeps these for the connectors a read has not made yet.
#include <cstddef>

#include "VLZtxx/records/CLineStyle.h"
#include "objects/core/XWriteOnlyPass.h"

namespace vlx {

class CPosition;
class XAction;

struct CConnectorState {
  static constexpr LONG kVisibilityValue = 0x54;
  static constexpr LONG kPatternValue = 0x64;
  static constexpr LONG kExtensionValue = 0x74;
  // Older files kept these as references of the connector; they belong to the box now.
  static constexpr LONG kOlderShadowValue = 0x1A;
  static constexpr LONG kOlderLineValue = 0x2A;
  static constexpr LONG kOlderArrow1Value = 0x3A;
  static constexpr LONG kOlderArrow2Value = 0x4A;
  // Hands a connector the state its box kept for it (the data is a CConnectorState); an operation
  // inside the process, never a file's value.
  static constexpr LONG kKeptStateValue = -68;
  static constexpr DWORD kVisibilityBits = 3;
  static constexpr DWORD kExtensionBits = 0xF80;
  static constexpr DWORD kStartArrow = 0x4;
  static constexpr DWORD kEndArrow = 0x8;

  // The word after a stored visibility or extension, for a connector of the box as it is now.
  static DWORD VisibilityWord(CPosition* box, DWORD word, DWORD value);
  static DWORD ExtensionWord(CPosition* box, DWORD word, DWORD value);
  // Takes a stored value as a read hands it to the connector; false for one that only the
  // connector itself takes (the references of older files).
  bool TakeStoredValue(CPosition* box, LONG valueId, const void* data);
  // The values a connector with the id and this state writes, put into `into` (room for three);
  // returns how many.
  size_t Values(LONG id, CKeptValue* into) const;
  void WriteValues(XAction* visitor, LONG id) const;
  // The word with a bit set or cleared, and with the hidden bit: state 1 is hidden for good;
  // 2 and 3 switch into each other.
  static DWORD WithBit(DWORD word, DWORD bit, bool on) { return on ? (word | bit) : (word & ~bit); }
  static DWORD HiddenWord(DWORD word, bool hidden) { return (word & 2) ? WithBit(word, 1, hidden) : word; }

  bool operator==(const CConnectorState&) const = default;

  DWORD word = 2;
  LONG pattern = LINE_SOLID;
};

}  // namespace vlx
