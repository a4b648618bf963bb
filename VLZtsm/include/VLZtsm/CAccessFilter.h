#pragma once
// The access filter that every project's data factory owns: it keeps a read and a save of the
// whole project from running inside each other and loads on-demand parts of data objects. Reads
// and saves work on the factory's project.
#include "vlx/XAccessFilter.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XDataFactory;

enum : int { XACCESS_REFUSED = 200 };

namespace sm {

class CAccessFilter : public XAccessFilter, public vlx::CObj {
public:
  // The factory owns the filter, so the filter does not count it.
  explicit CAccessFilter(XDataFactory* factory) : m_factory(factory) {}

  int ReadChart(XDataReader* reader) override;
  int SaveChart(XDataWriter* writer) override;
  void GetAccess(XDataUnknown* object, DWORD mask) override;
  void xxDataSet(XDataSet* set) override;

private:
  enum EMode : int { kReading = 1, kIdle = 2, kSaving = 3 };

  // Runs one whole-project operation in its mode: entered from idle, refused while the other
  // one runs, and the mode restored afterwards.
  template <class Run>
  int RunIn(EMode mode, Run run);

  XDataFactory* m_factory;
  XPtr<XDataSet> m_dataSet;
  EMode m_mode = kIdle;
};

}  // namespace sm

// Makes the access filter of a factory (idle, no data set) into *out with one reference; the
// caller releases it. -2 when either argument is null, else 0.
extern "C" int XCreateAccessFilter(XAccessFilter** out, XDataFactory* factory);
