// The SQLite ODBC driver keeps what it reads of a data source's set-up past the connection's end
// and then unloads the code that read it: its leak is not the adapter's. Only the slow unwinder
// finds the driver's frame below that code, a few frames deep.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=6"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libsqlite3odbc.so\n"; }
