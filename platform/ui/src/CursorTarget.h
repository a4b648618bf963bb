#pragma once
// The window the mouse is over, which SetCursor shows its cursor on, and where the mouse was when
// the windows last heard of it (screen pixels).
class QPoint;
class QWidget;

void SetCursorTarget(QWidget* widget);
void NoteCursorPos(const QPoint& screen);
