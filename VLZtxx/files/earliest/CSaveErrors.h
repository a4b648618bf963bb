#pragma once
// What a project holds that files of the earliest version cannot: one error object per kind of
// problem, each able to change the project (through undoable commands) so that the save can go on.
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XSaveError.h"

class XChSubChart;

namespace ZTX {

class CSaveError : public XSaveError, public vlx::CObj {
public:
  CSaveError(XProject* project, LONG code) : m_project(project), m_code(code) {}
  LONG GetCode() override { return m_code; }
  bool Repair(LONG, double, double, double, double) override { return false; }

protected:
  XPtr<XChSubChart> subChart() const;
  // Deletes the listed objects with one command and empties the list.
  void deleteListed(CStdListIterator& list) const;

  XPtr<XProject> m_project;

private:
  LONG m_code;
};

// No current sub-chart: nothing to save, nothing to repair.
class EEmptySubChart final : public CSaveError {
public:
  static constexpr LONG kCode = 140;
  explicit EEmptySubChart(XProject* project) : CSaveError(project, kCode) {}
};

// No field definition, or more than the earliest files number.
class EFieldDefLimit final : public CSaveError {
public:
  static constexpr LONG kCode = 142;
  static constexpr LONG kMost = 29;
  explicit EFieldDefLimit(XProject* project) : CSaveError(project, kCode) {}
  // -1: keeps the first 29 definitions, or makes "Name" and "Title" when none is left;
  // another mode deletes the definition of that id.
  bool Repair(LONG mode, double, double, double, double) override;

private:
  void createDefaults() const;
};

// Boxes deeper than the earliest files reach.
class EBoxLevelLimit : public CSaveError {
public:
  static constexpr LONG kCode = 143;
  static constexpr LONG kDeepest = 50;
  explicit EBoxLevelLimit(XProject* project, LONG code = kCode) : CSaveError(project, code) {}
  // Deletes the boxes below the level (-1: the deepest allowed).
  bool Repair(LONG mode, double, double, double, double) override;

protected:
  bool withinLimit() const;

  CAutoStdListIterator m_objects;
};

// Sub-charts below the current one: the earliest files hold a single chart.
class EChildSubChart final : public EBoxLevelLimit {
public:
  static constexpr LONG kCode = 141;
  explicit EChildSubChart(XProject* project) : EBoxLevelLimit(project, kCode) {}
  // Deletes the child sub-charts and the boxes they showed that are not kept by their flags;
  // any mode other than -1 then also applies the box-level repair with that mode.
  bool Repair(LONG mode, double a, double b, double w, double h) override;
};

// Drawings bound to a place of the chart: the earliest files place drawings on the page only.
class ERebindDrawing final : public CSaveError {
public:
  static constexpr LONG kCode = 144;
  explicit ERebindDrawing(XProject* project) : CSaveError(project, kCode) {}
  // Once each: the two drawing lists may name a drawing twice.
  void Add(vlx::XObj* drawing);
  // 0: moves each drawing by the chart geometry (header height a, title height b, width w,
  // height h) to the same place bound to the page's top left; -1: deletes them.
  bool Repair(LONG mode, double a, double b, double w, double h) override;

private:
  void rebind(vlx::XObj* drawing, double a, double b, double w, double h) const;

  CAutoStdListIterator m_drawings;
};

class CErrorList final : public CStdListIterator {};

// True with the list of what stops the project from being saved in the earliest version.
bool CheckEarliestSave(XProject* project, XIterator** errors);

}  // namespace ZTX
