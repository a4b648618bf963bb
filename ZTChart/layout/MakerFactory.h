#pragma once

namespace nsLayout {

class IContour;
class CLayoutMaker;

// The factory: the maker for a box, chosen from its branch style and flags. The parent is null
// for the root; the host is the maker on whose behalf a maker is made outside the normal tree.
CLayoutMaker* CreateMaker(IContour* box, CLayoutMaker* parent, CLayoutMaker* host);
// Whether CreateMaker may make the maker of an assistant group for the box under a parent.
bool MayMakeAssistant(IContour* box);

}  // namespace nsLayout
