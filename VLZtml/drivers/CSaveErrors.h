#pragma once
// What a markup document cannot hold: a project without a sub-chart (140), and drawings placed
// relative to the chart (144), which a repair rebinds to the page or deletes.
#include <list>

#include "vlx/XIterator.h"
#include "vlx/XPtr.h"
#include "vlx/XSaveError.h"

class XProject;
class XChDrawing;

namespace ZT4 {

class CSaveError : public XSaveError, public vlx::CObj {
public:
  static constexpr LONG kEmptySubChart = 140, kRebindDrawing = 144;
  CSaveError(vlx::XObj* object, LONG code) : m_object(object), m_code(code) {}
  LONG GetCode() override { return m_code; }
  bool Repair(LONG, double, double, double, double) override { return false; }

protected:
  XPtr<vlx::XObj> m_object;

private:
  LONG m_code;
};

class EEmptySubChart final : public CSaveError {
public:
  explicit EEmptySubChart(XProject* project);
};

class ERebindDrawing final : public CSaveError {
public:
  explicit ERebindDrawing(XProject* project);
  void Add(XChDrawing* drawing);
  // Mode 0 moves each drawing by the margins given and aligns it to the page; mode -1 deletes
  // them all in one command; other modes repair nothing.
  bool Repair(LONG mode, double first, double second, double third, double fourth) override;

private:
  void rebind(XChDrawing* drawing, double first, double second, double third, double fourth);

  XProject* m_project;
  XPtr<CStdListIterator> m_drawings;
};

// True, with the list of errors, when the project holds something the format cannot.
bool FindSaveErrors(XProject* project, XIterator** errors);

}  // namespace ZT4
