#pragma once
// The host's backing service, reached through XIFHolder::getBacking: the host's template folders,
// its answer whether a running load is to stop and the conversions of what the engine keeps for
// the host without reading it.
#include <cstdint>
#include <utility>

#include "platform/CString.h"
#include "vlx/XDataIO.h"

class XProject;
class XVariant;

namespace expression {
class IFieldMap;
}
namespace vlxls {
class ILSBoxLayout;
}
namespace vlxl6 {
class ILSBoxLayout;
}

class XBacking {
public:
  // The folder that holds templates of the type; false when the host keeps none.
  virtual bool GetTemplatesPath(ETemplateType type, CString& path, bool create) = 0;
  // True once the user (possibly on another thread) asked the running load to stop.
  virtual bool IsReaderAborted() = 0;
  // The kind of program hosting the engine, its first operation: 0 the main program (full
  // editing), 1 the stand-alone publisher program, 2 the defaults of the hub and of the chart
  // library's stand-alone holder (a viewer), 3 a reader host. The Parts also call it GetHostMode,
  // GetAppMode and isReadOnly (true for every kind but 0).
  virtual int GetAppKind() { return 0; }
  // The host program's version, its second operation: four 16-bit words, high to low. The
  // default holder answers -1.
  virtual int64_t getProgramVersion() { return -1; }
  // Whether a new office gets a person of its own; a template applied to a blank project then
  // keeps the persons that hold an office.
  virtual bool IsAutoCreatePerson() const { return true; }
  // The background of the sample charts that show branch templates.
  virtual COLORREF GetTemplatesBkColor() { return 0x00FFFFFF; }
  // Draws the object (a sub-chart or a box design) into the buffer, using at most size bytes; size,
  // width and height come back as drawn. The answer is the picture's image type, 0 for none. A
  // null buffer of size 0 asks for the size alone.
  virtual int GetPreview(void* /*data*/, LONG& /*size*/, int& /*width*/, int& /*height*/, vlx::XObj* /*object*/) {
    return 0;
  }
  // The (id, index) keys of the host's project entries of a kind with their count; a stripped
  // save leaves out those of kind 1. Hosts that keep none answer 0.
  virtual int GetKeyPairs(int /*kind*/, const std::pair<int, int>** pairs) {
    if (pairs) *pairs = nullptr;
    return 0;
  }

protected:
  ~XBacking() = default;

public:
  // Converts between the two box-content layouts: toNew fills the root from the first-generation
  // layout, otherwise the first-generation layout from the root. False when nothing was converted.
  virtual bool ConvertBoxLayout(vlxls::ILSBoxLayout* /*old*/, vlxl6::ILSBoxLayout* /*root*/, bool /*toNew*/) {
    return false;
  }
  // Creates the project's reports from report definitions stored in the version-4 layout (a byte
  // block). False when nothing was converted.
  virtual bool ConvertReports(XProject* /*project*/, XVariant& /*block*/) { return false; }
  // Fills the block with the project's reports in the version-4 layout, naming fields by the
  // map's numbers. False when the host keeps no such conversion.
  virtual bool ConvertReports(XProject* /*project*/, XVariant& /*block*/, expression::IFieldMap* /*map*/) {
    return false;
  }
};
