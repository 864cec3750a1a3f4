/* A stand-in for the version-control library CAIRN.DLL: each entry it was built with writes
   what it received as one line to the file that CAIRN_LOG names. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#if defined(CAIRN_CHECK_IN) || defined(CAIRN_CALL)
static void Note(const char* line) {
    const char* log = getenv("CAIRN_LOG");
    FILE* file = log ? fopen(log, "a") : NULL;
    if (!file)
        return;
    fprintf(file, "%s\n", line);
    fclose(file);
}
#endif

#ifdef CAIRN_CHECK_IN
void CheckInCairn(uint16_t row) {
    char line[32];
    snprintf(line, sizeof line, "CheckInCairn %u", (unsigned)row);
    Note(line);
}
#endif

#ifdef CAIRN_CALL
void CallCairn(void) {
    Note("CallCairn");
}
#endif

/* Something the library holds besides its entries, so that the one built without either
   still has a body. */
int CairnVersion(void) {
    return 1;
}
