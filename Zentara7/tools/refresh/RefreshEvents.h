#pragma once
// The numbered changes a refresh writes to its log, each with its text; "%s" are filled in order.
#include <initializer_list>

#include "platform/CString.h"

class XChart;
class XChPosition;

namespace Refresh {

enum ERefreshEvent {
  evPositionField = 0, evOrphanField, evPositionLink, evOrphanLink, evAssigned, evAssignedToRoot,
  evPositionAdded, evOrphanAdded, evPositionRemoved, evOrphanRemoved, evCollapsed, evExpanded,
  evAssistantStyle, evTreeStyle, evBranchStyle, evCalculationRules, evEmployeeSequence,
  evAssistantSequence, evBreakInserted, evBreakRemoved, evSubChartRenamed, evLockedDiffers,
  evLockedGone, evLockedOrphanAdded, evFormatUpdated, evChartProperties, evAuxiliaryAdded,
  evAuxiliaryRemoved, evCombined, evGrouped, evNoChanges, kEventCount
};

// The event's text with the given texts in place of its "%s", in order; a missing text leaves
// its place empty.
CString FormatEvent(int event, std::initializer_list<CString> texts);

class IRefreshEventLogger {
public:
  virtual void LogSubChartBreak(XChart* chart, XChPosition* position, bool inserted) = 0;
  virtual void Log(int event, std::initializer_list<CString> texts) = 0;

protected:
  ~IRefreshEventLogger() = default;
};

}  // namespace Refresh
