// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
/* Uses the installed Varnex library from C, in two ways:
 *   varnex_c_consumer <jvb file> <output directory>   converts every mode into
 *       TXT files, printing the job's messages as they come;
 *   varnex_c_consumer --records <jvb file>            prints one line per
 *       record, writing no file.
 * Every outcome comes back as values: the status, how the job ended, counts.
 * Build it with CMake (find_package(Varnex)) or with pkg-config:
 *   cc main.c $(pkg-config --cflags --libs varnex) */
#include <stdio.h>
#include <string.h>
#include <varnex/varnex.h>

static const char *const kModeNames[] = {"",         "Schedule", "Reminder", "Todo",   "Business",
                                         "Personal", "Contacts", "Memo",     "Sketch", "Expense"};

static int PrintMessage(const char *text, size_t size, void *context) {
    (void)context;
    printf("%.*s\n", (int)size, text);
    return 0; /* go on */
}

/* "Schedule 1.2 2024-05-01: Trip to the coast" (the first line of the first text) */
static int PrintRecord(const varnex_record *record, void *context) {
    varnex_date date;
    varnex_text text = varnex_record_text(record, 0, VARNEX_AS_UTF8);
    size_t length = 0;
    (void)context;
    printf("%s %d.%lld", kModeNames[varnex_record_mode(record)],
           (int)varnex_record_register(record), (long long)varnex_record_index(record));
    if (varnex_record_date(record, VARNEX_FIELD_DATE, &date))
        printf(" %04d-%02d-%02d", (int)date.year, (int)date.month, (int)date.day);
    while (length < text.size && text.data[length] != '\r' && text.data[length] != '\n') ++length;
    printf(":%s%.*s\n", length > 0 ? " " : "", (int)length, length > 0 ? text.data : "");
    return 0;
}

static int Report(varnex_status status, const varnex_outcome *outcome) {
    if (status != VARNEX_OK) {
        fprintf(stderr, "varnex: %s\n", varnex_status_text(status));
        return 1;
    }
    fflush(stdout); /* the counts come after the messages */
    fprintf(stderr, "%llu record(s) in %llu register(s)\n", (unsigned long long)outcome->records,
            (unsigned long long)outcome->registers);
    return outcome->end == VARNEX_END_DONE && !outcome->output_failed ? 0 : 1;
}

int main(int argc, char **argv) {
    varnex_request request;
    varnex_outcome outcome;
    varnex_status status;
    const int records = argc == 3 && strcmp(argv[1], "--records") == 0;
    if (argc != 3) {
        fprintf(stderr,
                "usage: varnex_c_consumer <jvb file> <output directory>\n"
                "       varnex_c_consumer --records <jvb file>\n");
        return 2;
    }
    if (varnex_version_number() / 10000 != VARNEX_VERSION_NUMBER / 10000) {
        fprintf(stderr, "varnex: library %s does not match the headers %s\n",
                varnex_version_string(), VARNEX_VERSION_STRING);
        return 2;
    }
    printf("Varnex library %s (C)\n", varnex_version_string());
    varnex_request_init(&request);
    varnex_outcome_init(&outcome);
    request.on_message = PrintMessage;
    if (records) {
        request.backup_path = argv[2];
        request.on_record = PrintRecord;
        status = varnex_read_records(&request, &outcome);
    } else {
        request.backup_path = argv[1];
        request.output_directory = argv[2];
        request.form = VARNEX_FORM_TEXT;
        status = varnex_export(&request, &outcome);
    }
    return Report(status, &outcome);
}
