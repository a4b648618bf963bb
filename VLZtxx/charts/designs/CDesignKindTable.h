#pragma once
// What a design item stores for each property kind: the format records that hold its values
// (value ids 58, 74, 90) and the values it writes itself, with their ids. One static table.
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XProperty.h"

class CBackground;

namespace vlx {

class CDesignItem;

class CDesignKindTable {
public:
  // A format-record reference: the value id it is written under, the record class and the
  // fields of the held property it covers (0: all), or the background group it is made from.
  struct Ref {
    LONG valueId;
    LONG classId;
    LONG bits;
    CBackground* (*group)(XProperty& held) = nullptr;
  };
  struct Row {
    std::vector<Ref> refs;
    // Values the item writes itself, in writing order; ahead of the references when first.
    void (*writeInline)(CDesignItem& item, XAction* writer, DWORD version) = nullptr;
    LONG (*readInline)(CDesignItem& item, LONG valueId, const void* data, LONG length) = nullptr;
    void (*applyInline)(CDesignItem& item, XProperty& given) = nullptr;
    bool inlineFirst = false;
    // Adjusts a complete given property before its records are looked up.
    void (*prepare)(CDesignItem& item, XProperty& given) = nullptr;
    // Records the held values name themselves, written ahead of the item.
    void (*writeRefs)(CDesignItem& item, XAction* writer, DWORD version) = nullptr;
    // False: the records go ahead of the item, but their ids are neither written nor read.
    bool refIdsStored = true;
    // The fields an edit may change (the held property's defined-field mask); -1: all.
    LONG editable = -1;
  };

  // The row of a kind; null for a kind an item cannot hold.
  static const Row* Find(LONG kind);

  // The four operations of a row.
  static void CreateValue(CDesignItem& item, LONG kind);
  static void ApplyValue(CDesignItem& item, XProperty& given);
  static void WriteValues(CDesignItem& item, XAction* writer);
  static LONG ReadValue(CDesignItem& item, LONG valueId, const void* data, LONG length);
  // The records the held values name, after the item's own three.
  static void WriteRefs(CDesignItem& item, XAction* writer);
  // Looks the records whose ids are not stored up again (an item that a file or copy reaches
  // after it was seeded takes the records read with it).
  static void RebindUnstored(CDesignItem& item);
};

}  // namespace vlx
