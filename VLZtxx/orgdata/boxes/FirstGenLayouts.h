#pragma once
// The first-generation box-content layouts of older files, reached through the host's converter:
// a second-generation layout root turned into a first-generation layout for writing, and a
// first-generation layout read from a file turned into a new root.
#include "vlx/ILSBoxLayout5.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"

class XBacking;
class XChPosition;

namespace vlx {

class CDataUnknown;

// The host's converter between the two layouts, or null.
XBacking* LayoutConverter(CDataUnknown& object);

// A new, unattached copy of the project's default first-generation layout, filled from the root
// by the converter; null without a root, the default or the converter.
XPtr<vlxls::ILSBoxLayout> OldLayoutFrom(CDataUnknown& object, XObj* root);

// The id of the project's shared first-generation layout that a write for files before 6.0 puts
// in place of the root: the writer's entry for the root, else the shared layout equal to the
// root's conversion (made when there is none), entered for the root; -1 when there is none.
LONG OldLayoutIdFor(CDataUnknown& object, XObj* root, XAction* writer);

// A new, unattached layout root under the next free key of its class, filled from the
// first-generation layout by the converter; null when it could not be made or converted.
XPtr<CDataUnknown> RootFromOldLayout(CDataUnknown& object, XObj* old);

// The content of a box or design (the first root of its kind-51 property) as a new first-generation
// layout for the caller; false and a cleared out value when there is none.
bool BoxLayoutOf(XChPosition& box, CDataUnknown& object, vlxls::ILSBoxLayout** out, int mode);

}  // namespace vlx
