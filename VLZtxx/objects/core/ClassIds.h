#pragma once
// The class ids of the engine's persistent classes that the engine's own code names.
#include "platform/Types.h"

namespace vlx {

constexpr LONG kIndexClass = -10;
constexpr LONG kReportClass = -11;
constexpr LONG kProfileClass = -12;
constexpr LONG kRefGroupClass = -14;
constexpr LONG kBoxDesignClass = -15;
constexpr LONG kEasyDesignClass = -16;
constexpr LONG kScenarioClass = -17;
constexpr LONG kFieldDefClass = -18;
constexpr LONG kConstantClass = -33;
constexpr LONG kConnectorClass = -38;
constexpr LONG kSubChartClass = -41;
constexpr LONG kChartClass = -42;
constexpr LONG kProjectClass = -48;
constexpr LONG kRepSummaryClass = -55;
constexpr LONG kRepSelItemClass = -56;
constexpr LONG kRepGroupItemClass = -58;
constexpr LONG kDefaultsClass = -49;
constexpr LONG kCriteriaClass = 4020;

}  // namespace vlx
