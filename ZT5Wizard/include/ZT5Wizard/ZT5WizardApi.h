#pragma once

// What the wizard library shows adapters and the main program: the classes and members its
// public headers mark.
#define ZT5WIZARD_API __attribute__((visibility("default")))
