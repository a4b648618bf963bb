#pragma once
// Ready-made operations on projects that the main program and the libraries call instead of
// walking the data model themselves. They change data through the project's commands.
#include "platform/Types.h"
#include "vlx/XDataIO.h"

class IXFieldAssigner;
class IXPropSelector;
class XChart;
class XChPosition;
class XIterator;
class XProject;
class XProperty;
namespace vlxl6 {
class ILSBoxLayout;
}

namespace vlxutils {

// Drops the stored file password and keeps the open password only for type 48 (in memory: it is
// never one of the project's stored entries). False for anything that is not an engine project.
bool SetProjectProtectType(XProject* project, EFileProtectType type, const WCHAR* password);
// Applies the property to the design items of its kind in the project's two default stores.
void SetProjectDefault(XProject* project, XProperty* property);
// Applies the property to the chart's box designs (and its own design map when asked) and, for
// line, line-shadow, branch-layout and spacing properties, to every box without subordinates:
// a line's dash style and line kind go to the box's connectors 0 and 6, its end arrow to no box,
// a spacing's group distance to no box. The property's mask is the same afterwards.
void SetChartDefault(XChart* chart, XProperty* property, bool chartDesignToo);
// Copies the source box's look onto the target: its properties, those of each field the target
// shows too (field ids mapped through the assigner), and the dash style and line kind of each
// connector the target has too (when the selector admits lines).
void CopyPositionProperties(XChPosition* target, XChPosition* source, IXFieldAssigner* assigner,
                            IXPropSelector* selector);
// The layout the box is to use, with a reference when out is given: the shared layout itself, or
// a private copy that shows every field of the project (when the project shows all fields) or
// leaves out the picture fields of a box whose pictures are hidden. False, and null, for a
// missing argument or a layout of another project.
bool PrepareBoxLayout(vlxl6::ILSBoxLayout** out, vlxl6::ILSBoxLayout* layout, XChPosition* position);
// The same with the project's setting already read, for a caller preparing many boxes at once.
bool PrepareBoxLayout(vlxl6::ILSBoxLayout** out, vlxl6::ILSBoxLayout* layout, XChPosition* position,
                      bool showsHiddenFields);
// Whether the box's project shows every field, hidden ones too; false without a project.
bool ShowsHiddenFields(XChPosition* position);
// The auxiliary lines of the boxes' chart from the first box to the second (and back unless
// oneWay), as an iterator when out is given; the answer is their number.
LONG GetAuxLines(XChPosition* first, XChPosition* second, XIterator** out, bool oneWay);
// True for a box whose box-content layout came from a chart rule or is not resolved yet; false
// for a box on its own layout root and for anything that is not a box.
bool IsL6CondForm(XChPosition* box);

}  // namespace vlxutils
