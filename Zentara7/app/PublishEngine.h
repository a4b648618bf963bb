#pragma once
// The publish manager as the command-line runner reaches it: the publishers the wizard library
// finds in the program's folder, and one publish without pages through the Publisher program.
#include "runner/RunnerHost.h"

class CPublishEngine : public IRunnerPublish {
public:
  bool HasPublishers(XZTDbMgr& database) override;
  // The runner's second file is the output when one is given; else the manager names it after
  // the input. The project is the runner's own, so the manager may change it.
  int Publish(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool closeOnError) override;
  // The push stored with the description's template, unattended: it replaces an existing output
  // without asking, with or without the y switch.
  int PushData(XZTDbMgr& database, XProject* project, const CRunDescription& description, int format, bool flagY,
               bool launch) override;
};
