#pragma once
// What every design item answers through its design-item record: its kind, and its property.
#include "platform/Types.h"

class XChDesignItem;
class XProperty;

// The item's property kind, or -1 when the item does not report one.
LONG GetDesignItemKind(XChDesignItem* item);
// A new property of the item's kind, filled by the item; the caller owns it. False with null
// when no property of the kind can be made; otherwise the item's own answer.
bool GetDesignItemProp(XChDesignItem* item, XProperty** property);
