#pragma once
// The shared widgets' module and the ids of its strings.
#include "platform/ResModule.h"

constexpr UINT IDS_CANNOT_ASSIGN_FIELDS = 5365;
constexpr UINT IDS_MAP_FIELDS_NOT_AVAILABLE = 5366;
constexpr UINT IDS_UNNAMED_FIELD = 5185;
// The strip of field type icons, 16 pixels each on magenta.
constexpr UINT IDB_FIELD_TYPE_ICONS = 5411;
