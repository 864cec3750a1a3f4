/* The benchmarks' yardstick for LZ expansion: libmspack's SZDD extract with its default I/O,
   nothing else. szdd_extract SOURCE TARGET */
#include <mspack.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: szdd_extract SOURCE TARGET\n");
        return 2;
    }
    struct msszdd_decompressor* szdd = mspack_create_szdd_decompressor(NULL);
    if (!szdd)
        return 1;
    struct msszddd_header* header = szdd->open(szdd, argv[1]);
    int error = header ? szdd->extract(szdd, header, argv[2]) : szdd->last_error(szdd);
    if (header)
        szdd->close(szdd, header);
    mspack_destroy_szdd_decompressor(szdd);
    return error == MSPACK_ERR_OK ? 0 : 1;
}
