#pragma once
// A project's gate for reading and saving it whole, and the loader of the parts of its data
// objects that are loaded on demand.
#include "platform/Types.h"
#include "vlx/XData.h"

class XDataReader;
class XDataWriter;
class XDataSet;

class XAccessFilter : public virtual vlx::XObj {
public:
  // 200: refused (a read while saving); otherwise the reader's answer.
  virtual int ReadChart(XDataReader* reader) = 0;
  // 200: refused (a save while reading); otherwise the writer's answer.
  virtual int SaveChart(XDataWriter* writer) = 0;
  // Clears the mask's on-demand bits of the object and has the attached data set load those parts.
  virtual void GetAccess(XDataUnknown* object, DWORD mask) = 0;
  // Attaches the data set that loads on-demand parts (null detaches it).
  virtual void xxDataSet(XDataSet* set) = 0;
};
