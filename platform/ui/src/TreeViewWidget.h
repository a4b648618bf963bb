#pragma once
// The widget of a tree view, for a dialog's template item and for CTreeCtrl::Create: it tells
// `notify` of selection changes and of branches the user opens or closes.
#include "platform/Types.h"

class CWnd;
class QTreeWidget;
class QWidget;

QTreeWidget* NewTreeViewWidget(DWORD style, int id, QWidget* parent, CWnd* notify);
