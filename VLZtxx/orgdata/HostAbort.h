#pragma once
// Long runs over a project (a load, the rebuilding of level designs) poll the project's host.
class XProject;

namespace vlx {

// The host's answer whether the running load is to stop; false without a host or backing.
bool ReaderAborted(XProject* project);

}  // namespace vlx
