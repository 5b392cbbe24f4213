// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
/* Converts every mode of a JVB backup file into TXT files with the installed
 * Varnex library, from C, printing the job's messages as they come.
 *   varnex_c_consumer <jvb file> <output directory> */
#include <stdio.h>
#include <string.h>
#include <varnex/jvbdec.h>
#include <varnex/version.h>

/* Remembers whether the last message was the summary "Done.". */
static void PrintMessage(const char *text, void *context) {
    int *done = context;
    printf("%s\n", text);
    *done = strcmp(text, "Done.") == 0;
}

int main(int argc, char **argv) {
    int done = 0;
    if (argc != 3) {
        fprintf(stderr, "usage: varnex_c_consumer <jvb file> <output directory>\n");
        return 2;
    }
    printf("Varnex library %s (C)\n", VARNEX_DISPLAY_VERSION);
    ExportBackup(argv[2], argv[1], VARNEX_MODE_ALL, 0, PrintMessage, &done);
    return done ? 0 : 1;
}
