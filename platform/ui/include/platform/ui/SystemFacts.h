#pragma once
// What the display and the printing system tell about the computer: the screen's logical
// resolution and colours, and the default printer (CUPS's: the LPDEST or PRINTER setting, the
// user's lpoptions, then the server's).
#include "platform/CString.h"

struct SCREENFACTS {
  int dpiX = 96;
  int dpiY = 96;
  // -1 for more colours than a palette holds, as Windows counts them.
  int colorCount = -1;
  int paletteSize = 0;
};

// The primary screen's facts; 96 pixels per inch and true colour without a screen.
SCREENFACTS AfxGetScreenFacts();
// The default printer's name; false, with the name emptied, when there is none.
bool AfxGetDefaultPrinter(CString& name);
