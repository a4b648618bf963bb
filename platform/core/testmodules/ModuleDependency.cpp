// A shared library that the loader's tests load only as the library of a plug-in.
extern "C" __attribute__((visibility("default"))) int ModuleDependencyAnswer() { return 7; }
