#pragma once
// Sets one date of a sub-chart's project for a scope (0 created, 1 last printed, 2 last
// modified) and puts the old value back at the end. The date is written directly: no command, no
// undo step, no notice; its set flag stays as it is. Meant for the calling thread only.
#include "platform/Types.h"

class XChSubChart;
class XProject;

class CAutoProjectDate {
public:
  CAutoProjectDate(XChSubChart* subChart, long selector, double value);
  ~CAutoProjectDate();
  CAutoProjectDate(const CAutoProjectDate& other) = default;
  CAutoProjectDate& operator=(const CAutoProjectDate& other) = default;

private:
  void write(double value) const;

  XProject* m_project = nullptr;  // null: the guard is empty
  LONG m_selector = -1;
  double m_saved = 0.0;
};
