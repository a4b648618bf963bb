#pragma once
// The name of the person a box, an office or a hierarchy record shows: empty and false when it
// shows none.
#include "platform/CString.h"

class XChOffice;
class XChPosition;
class XChRecord;

namespace MergeCharts {

bool GetPositionPersonName(XChPosition* position, CString& name);
bool GetHolderPersonName(XChOffice* holder, CString& name);
bool GetRecordPersonName(XChRecord* record, CString& name);

}  // namespace MergeCharts
