#pragma once
// The window the mouse is over, which SetCursor shows its cursor on.
class QWidget;

void SetCursorTarget(QWidget* widget);
