#pragma once
// The shared format records a report part refers to, each under its property id: set by id
// (resolved among the project's objects of the id's class, recorded for undo), written by id.
#include <initializer_list>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "VLZtxx/RefTranslator.h"
#include "vlx/XAction.h"

namespace vlx {

class CFormatRefs {
public:
  struct Slot {
    LONG valueId;
    LONG classId;
  };

  explicit CFormatRefs(std::initializer_list<Slot> slots);

  bool Holds(LONG valueId) const { return find(valueId) != nullptr; }
  // Sets the reference of the id on the owner's behalf; answers whether it changed.
  bool Set(CDataUnknown& owner, LONG valueId, const void* data);
  XDataUnknown* Get(LONG valueId) const;
  // Fills the text property from the font record and then the text-format record.
  bool FillText(XProperty* property, LONG fontId, LONG formatId) const;
  // The owner takes the shared records of the property: font members 0x41, format members 0x3BE.
  static void ApplyText(CDataUnknown& owner, XProperty* property, LONG fontId, LONG formatId);
  void VisitRefs(XAction* visitor, std::initializer_list<LONG> ids) const;
  void Remap(XRecache* recache);
  void WriteIds(XAction* visitor, std::initializer_list<LONG> ids) const;
  // Copying into another project: every reference becomes the translator's answer for it.
  void Translate(RefTranslator& translator);

private:
  struct Held {
    Slot slot;
    XPtr<XDataUnknown> object;
  };
  const Held* find(LONG valueId) const;

  std::vector<Held> m_held;
};

}  // namespace vlx
