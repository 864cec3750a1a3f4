// A shared library without the expert entry point.
extern "C" __attribute__((visibility("default"))) int NOTANEXPERT() {
    return 42;
}
