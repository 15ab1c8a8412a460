// A page loads no shared libraries: the compiler's own dlopen aborts the
// program when called, while the platform code (and SDL) only probe for
// optional libraries and carry on without them. Here the probe simply finds
// nothing.
extern "C" {

void* dlopen(const char* /*file*/, int /*mode*/) { return nullptr; }
void* dlsym(void* /*handle*/, const char* /*name*/) { return nullptr; }
int dlclose(void* /*handle*/) { return 0; }

}  // extern "C"
