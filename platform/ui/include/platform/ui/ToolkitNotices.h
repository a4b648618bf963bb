#pragma once
// The toolkit's own notices on stderr: a few say only that the machine is not a desktop (a
// platform without windows that cannot pass size hints on, no runtime folder set) and would stand
// beside the system's messages in a batch run. Those are dropped; every other toolkit message goes
// on to the toolkit's own handler.

// Installs the filter; call it before the application object is made, as that is when the
// toolkit first looks for its runtime folder.
void AfxFilterToolkitNotices();
