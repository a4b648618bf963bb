#include <algorithm>
#include <iterator>

#include "res/MainResources.h"

namespace {

constexpr LaterCommand kLaterCommands[] = {
    {32923, "the scheduler of automation tasks comes with a later layer"},
    {33029, "the publisher dialog (the new-task dialog) comes with a later layer"},
};

}  // namespace

std::span<const LaterCommand> LaterSubsystemCommands() { return kLaterCommands; }

const LaterCommand* FindLaterSubsystemCommand(UINT id) {
  const auto* found = std::find_if(std::begin(kLaterCommands), std::end(kLaterCommands),
                                   [id](const LaterCommand& command) { return command.id == id; });
  return found == std::end(kLaterCommands) ? nullptr : found;
}
