// Under ThreadSanitizer only: Debian's cpp-httplib is not instrumented, so TSan cannot see the
// synchronisation inside it (first-use initialisation of its statics among the worker threads)
// and reports the memcpy/memcmp calls it makes as races, even for a server with no code of ours.
// Ignoring calls from uninstrumented libraries keeps every check of our own code. Compiled into
// each executable that links slots_server, since the runtime looks the function up there.
#if defined(__SANITIZE_THREAD__)
// Visible, so that the runtime (a shared library) finds it despite the hidden default visibility.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_options();
extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}
#endif
