#pragma once
// Files before 6.0 keep a position layout's box content as a first-generation layout that the
// position-layout item refers to (id 298). The current model keeps it in a companion item of
// kind 51 beside the position-layout item; these steps translate between the two.
#include "vlx/XAction.h"

namespace vlx {

class CDesignItem;

constexpr LONG kOldLayoutId = 298;

// The companion's first root written as a first-generation layout: its reference, then the
// mask again with the layout's bit and the layout's id.
void WriteOldPosLayoutRefs(CDesignItem& item, XAction* writer, DWORD version);
void WriteOldPosLayoutValues(CDesignItem& item, XAction* writer, DWORD version);
// Reading 298 while a file is read gives the companion a root converted from the layout; the
// item itself keeps nothing, so the answer is always 0.
LONG ReadOldPosLayout(CDesignItem& item, const void* data);

}  // namespace vlx
