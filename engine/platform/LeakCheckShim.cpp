// Sanitizer builds only: shared libraries are never unloaded, so at exit LeakSanitizer still sees
// the GL driver's globals that hold its allocations (once unloaded they read as leaks of an
// unknown module). Linked into the programs that open a GL context; never into a release build.
extern "C" int dlclose(void* /*handle*/) { return 0; }
