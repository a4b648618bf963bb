#pragma once

// What the chart library shows other modules: its public headers' functions and interfaces.
// Everything else is hidden, so that calls inside the library bind directly.
#define ZTCHART_API __attribute__((visibility("default")))
