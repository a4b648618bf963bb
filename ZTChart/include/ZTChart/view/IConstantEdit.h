#pragma once
// What the constants editor asks of a chart view: the project's constants, the conversion of
// a constant's value to another type, both through the host's services, and the writing of
// constants as one undoable step.
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "vlx/XVariant.h"

class XIterator;
class XChConstant;
// The main program's undoable step on its chart model; the chart library only hands it on.
class CZTTransaction;

class ZTCHART_API IConstantEdit {
public:
  // Converts in place to type 3 (text), 7 (number) or 8 (date); false with the value emptied when
  // it cannot.
  virtual bool cvtValue(XVariant& value, int type) = 0;
  // The project's constants; the answer tells whether the host lets them be edited.
  virtual bool getConstants(XIterator** constants) = 0;
  // Opens an undoable step of that name for the writes; null when nothing can be written.
  virtual CZTTransaction* beginConstantChange(const CString& stepName) = 0;
  // Without a constant, one is made with the name and value; an empty name deletes the constant;
  // otherwise it gets the name, and the value unless that is empty.
  virtual void changeConstant(XChConstant* constant, const CString& name, XVariant value) = 0;
  // Ends the step that beginConstantChange opened; nothing without one.
  virtual void endConstantChange(CZTTransaction* step) = 0;

protected:
  ~IConstantEdit() = default;
};
