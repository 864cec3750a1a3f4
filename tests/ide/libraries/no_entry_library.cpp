// A shared object without the expert entry point: the IDE must report it and skip it.
extern "C" __attribute__((visibility("default"))) int NOTANEXPERT() {
    return 42;
}
