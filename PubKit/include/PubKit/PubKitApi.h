#pragma once

// What the publishing library shows other modules: the classes its public headers mark.
#define PUBKIT_API __attribute__((visibility("default")))
