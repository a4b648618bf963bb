#pragma once
// The codes of the project's commands (XProject::ExecuteCommand) that the engine itself runs.
#include "platform/Types.h"

constexpr LONG kCreateCode = 3;
constexpr LONG kDeleteCode = 4;
constexpr LONG kAssignCode = 5;
constexpr LONG kSetPropertyCode = 6;
constexpr LONG kMoveAfterCode = 8;
constexpr LONG kMoveBoxesCode = 13;
constexpr LONG kAddMembersCode = 14;
constexpr LONG kLinkCode = 16;
