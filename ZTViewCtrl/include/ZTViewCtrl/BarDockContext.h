#pragma once
// The dock context that the system's dockable bars (the custom toolbars and the menu bar) drag
// with. The docking layer installs the maker of its dock context; without one a bar has none.
class CControlBar;
class CDockContext;

using ZTDockContextMaker = CDockContext* (*)(CControlBar* bar);
void SetZTDockContextMaker(ZTDockContextMaker maker);
// A new dock context for the bar (the caller owns it), or null without a maker.
CDockContext* NewZTDockContext(CControlBar* bar);
