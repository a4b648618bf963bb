#pragma once
// What the two sub-chart dialogs share: they follow their project's changes (a change of field
// types, or of the named constants, retypes the condition they edit) and place controls.
#include <map>

#include "VLZtsm/CExpression.h"
#include "platform/gdi/GdiGeometry.h"

class CWnd;
class XChartApp;
class XProject;
class XUpdator;

// Whether the change retypes a condition of the project; fills the field-type changes it reports.
bool ConditionRetypedBy(XUpdator* updator, XProject* project, std::map<vlx::XObj*, expression::ITypeChange*>& changes);

// The project's chart application, to hear of its changes; null without one.
XChartApp* ChartAppOf(XProject* project);

// The control's rectangle in the dialog's client co-ordinates.
CRect ControlRect(const CWnd& dialog, int id);
