#pragma once
// Comments made the way the program makes them: a comment drawing bound (or not) to a box, then its text.
#include <gtest/gtest.h>

#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

// A comment bound to the box at the position; free on the chart without one.
inline void AddComment(XProject* project, XChart* chart, XChPosition* position, const WCHAR* text) {
  XPtr<XChDrawing> comment;
  chart->CreateDrawing(&comment, nullptr, 0);
  ASSERT_TRUE(comment);
  XPtr<XProperty> property;
  ASSERT_TRUE(XCreateProp(&property, XP_DRAWING));
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 7;
  style.binding = position ? BIND_BOX : BIND_NOTHING;
  style.anchor = position;
  style.rect = CDoubleRect{0.5, 0.5, 2.5, 2.0};
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP |
                       CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(comment.get())));
  project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(comment.get())));
}
