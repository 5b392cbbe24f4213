/* SPDX-FileCopyrightText: 2026 The Varnex authors
 * SPDX-License-Identifier: Apache-2.0
 */
/* Varnex decoder library, C interface (docs/library.md).
 *
 * varnex_export converts the registers of the selected modes of one JVB
 * backup file into files; varnex_read_records hands every decoded record to
 * a callback instead. Both report how the job ended in a varnex_outcome and
 * return a status; no call ever ends the process or lets an exception out.
 *
 * Structures that the caller fills or receives begin with their size, so that
 * later versions can add fields at their end without breaking programs built
 * against this header: set size to sizeof the structure (varnex_request_init
 * and varnex_outcome_init do). Records are opaque and read through accessor
 * functions.
 *
 * Texts are handed over as pointer and length; they are valid only during the
 * call of the callback that receives them.
 */
#ifndef VARNEX_VARNEX_H
#define VARNEX_VARNEX_H

/* A C header, for C and C++ callers alike: C includes, typedef and C-style
 * constant names are kept on purpose. */
/* NOLINTBEGIN(modernize-deprecated-headers,modernize-use-using,readability-identifier-naming) */
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "varnex/api.h"
#include "varnex/version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every enumeration ends with a value that keeps it an int of 32 bits
 * whatever the compiler, so that its size never changes and every value a
 * caller may pass is one of its type. */

/* What a call returns. */
typedef enum varnex_status {
    VARNEX_OK = 0,
    /* A NULL request or backup path, a structure size this library does not
     * know, an unknown form, modifier or mode, or no output directory (NULL
     * or empty) for a form that writes into one. Nothing was read or written
     * and no message was given. */
    VARNEX_ERROR_INVALID_ARGUMENT = 1,
    /* The backup file could not be opened (an empty path included); the
     * message "Error:  File not found (<path>)" was given. */
    VARNEX_ERROR_BACKUP_NOT_OPENED = 2,
    /* Memory ran out; every file and buffer of the job was released. */
    VARNEX_ERROR_OUT_OF_MEMORY = 3,
    /* Any other failure inside the library. */
    VARNEX_ERROR_INTERNAL = 4,
    VARNEX_STATUS_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_status;

/* How a job that ran ended (varnex_outcome.end). */
typedef enum varnex_end {
    VARNEX_END_NONE = 0,                /* the job did not run (status not VARNEX_OK) */
    VARNEX_END_DONE = 1,                /* "Done." */
    VARNEX_END_NO_DATA_ITEM = 2,        /* "Warning: No data item for conversion" */
    VARNEX_END_NOT_SUPPORTED = 3,       /* the backup's format is not supported */
    VARNEX_END_TRUNCATED = 4,           /* "Out of file": the backup ends early; no summary */
    VARNEX_END_STOPPED = 5,             /* a callback asked to stop; no summary */
    VARNEX_END_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_end;

/* Mode mask bits, in the users' numbering of the modes (the same values as
 * in varnex/jvbdec.h). */
enum {
    VARNEX_MODE_SCHEDULE = 1,
    VARNEX_MODE_TODO = 2,
    VARNEX_MODE_REMINDER = 4,
    VARNEX_MODE_BUSINESS = 8,
    VARNEX_MODE_PERSONAL = 16,
    VARNEX_MODE_CONTACTS = 32,
    VARNEX_MODE_MEMO = 64,
    VARNEX_MODE_SKETCH = 128,
    VARNEX_MODE_EXPENSE = 256,
    VARNEX_MODE_ALL = 511
};

/* The output form of varnex_export: exactly one. */
typedef enum varnex_form {
    VARNEX_FORM_TEXT = 0,                /* TXT lines, one file per mode */
    VARNEX_FORM_PELTORA_CSV = 1,         /* Peltora CSV lines */
    VARNEX_FORM_EXCEL_CSV = 2,           /* Excel CSV lines */
    VARNEX_FORM_STANDARD_FILES = 3,      /* iCalendar, vCard, memo files, sketches, CSV */
    VARNEX_FORM_SPREADSHEET_CSV = 4,     /* RFC 4180 CSV, one file per mode */
    VARNEX_FORM_WORKBOOK = 5,            /* one .xlsx workbook (where built with it) */
    VARNEX_FORM_JSON_LINES = 6,          /* JSON Lines to json_lines_path or on_json_lines */
    VARNEX_FORM_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_form;

/* Modifiers of the form (varnex_request.modifiers), any combination. */
enum {
    VARNEX_MODIFIER_SINGLE_MEMOS = 1,      /* one file per memo */
    VARNEX_MODIFIER_TARVIC_EXTENSIONS = 2, /* memo files named with Tarvic's extensions */
    VARNEX_MODIFIER_UTF8 = 4,              /* line forms: texts as UTF-8 */
    /* The output directory is the process's current directory; the request's
     * output_directory is then not used and may be NULL. */
    VARNEX_MODIFIER_CURRENT_DIRECTORY = 8,
    /* List the registers found instead of converting them: the same search
     * and record walk (the form still decides which records are too long),
     * one message per register, and no file written. */
    VARNEX_MODIFIER_LIST_REGISTERS = 16
};

/* A text: bytes and their number, not terminated. */
typedef struct varnex_text {
    const char *data;
    size_t size;
} varnex_text;

/* Regional formats of dates, times and amounts (line forms). The patterns are
 * strftime patterns. */
typedef struct varnex_regional {
    size_t size; /* sizeof(varnex_regional) */
    const char *short_date_pattern;
    const char *long_time_pattern;
    char decimal_separator;
    /* Nonzero: dates and times as the operating system formats them for the
     * user; the two patterns are then not used. */
    int32_t user_locale_formats;
} varnex_regional;

/* A mode, in the order the job visits them (a record's mode, where a job
 * is). */
typedef enum varnex_mode {
    VARNEX_NO_MODE = 0, /* a progress report that names no record */
    VARNEX_SCHEDULE = 1,
    VARNEX_REMINDER = 2,
    VARNEX_TODO = 3,
    VARNEX_BUSINESS = 4,
    VARNEX_PERSONAL = 5,
    VARNEX_CONTACTS = 6,
    VARNEX_MEMO = 7,
    VARNEX_SKETCH = 8,
    VARNEX_EXPENSE = 9,
    VARNEX_MODE_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_mode;

/* Where a running job is. The library fills size with the size of the
 * structure it hands over: a field lies beyond size when the library is
 * older than the header, and is then not there to read. */
typedef struct varnex_progress {
    size_t size; /* sizeof(varnex_progress) of the library */
    /* The offset in the backup file of the record about to be read: every
     * byte before it has been read. 0 in the first report, backup_size in
     * the last. */
    uint64_t position;
    uint64_t backup_size; /* the backup file's size in bytes; 0 when unknown */
    /* The mode and register (1, 2, ... as the messages count them) of the
     * record about to be read; VARNEX_NO_MODE and 0 in the first and the
     * last report. */
    varnex_mode mode;
    int32_t register_number;
} varnex_progress;

typedef struct varnex_record varnex_record; /* opaque: see the accessors below */

/* Callbacks. Every one receives the request's context. Those returning int
 * ask the job to stop when they return nonzero: it stops before the next
 * record, and the outcome's end is VARNEX_END_STOPPED. */
typedef int (*varnex_message_callback)(const char *text, size_t size, void *context);
typedef int (*varnex_record_callback)(const varnex_record *record, void *context);
typedef int (*varnex_bytes_callback)(const char *bytes, size_t size, void *context);
/* Told before every record, once before the job reads anything, and once
 * when the job has run to its end (not when it stopped or failed); progress
 * is valid during the call. */
typedef int (*varnex_progress_callback)(const varnex_progress *progress, void *context);
/* Asked before every record; may be called while another thread changes
 * what it answers. */
typedef int (*varnex_stop_callback)(void *context);

typedef struct varnex_request {
    size_t size;                  /* sizeof(varnex_request) */
    const char *backup_path;      /* UTF-8 on Windows; the system's bytes elsewhere */
    const char *output_directory; /* forms that write files in a directory */
    const char *json_lines_path;  /* VARNEX_FORM_JSON_LINES without on_json_lines */
    uint32_t modes;               /* VARNEX_MODE_* bits */
    varnex_form form;             /* varnex_export only */
    uint32_t modifiers;           /* VARNEX_MODIFIER_* bits; varnex_export only */
    /* NULL: the process locale's formats when the job starts. */
    const varnex_regional *regional;
    varnex_message_callback on_message;   /* may be NULL */
    varnex_record_callback on_record;     /* varnex_read_records; may be NULL */
    varnex_bytes_callback on_json_lines;  /* VARNEX_FORM_JSON_LINES; may be NULL */
    varnex_stop_callback should_stop;     /* may be NULL */
    varnex_progress_callback on_progress; /* may be NULL */
    void *context;
} varnex_request;

typedef struct varnex_outcome {
    size_t size; /* sizeof(varnex_outcome) */
    varnex_end end;
    int32_t output_failed; /* some output file could not be created or written */
    /* Some data of the backup was not converted whole (an incomplete
     * register or record, a record too long or of length zero). */
    int32_t data_lost;
    /* How many messages told of a file not written or of data not converted
     * whole: the messages behind output_failed and data_lost. */
    uint64_t problems;
    uint64_t records;   /* records decoded and handed to the output */
    uint64_t registers; /* registers walked */
} varnex_outcome;

/* A request with every field zero but size and modes (all modes, TXT form,
 * the process locale, no callbacks). */
static inline void varnex_request_init(varnex_request *request) {
    memset(request, 0, sizeof *request);
    request->size = sizeof *request;
    request->modes = VARNEX_MODE_ALL;
}

static inline void varnex_outcome_init(varnex_outcome *outcome) {
    memset(outcome, 0, sizeof *outcome);
    outcome->size = sizeof *outcome;
}

/* Runs one export job to its end. outcome may be NULL. */
VARNEX_API varnex_status varnex_export(const varnex_request *request, varnex_outcome *outcome);

/* Reads the records of the selected modes, handing each to on_record; writes
 * no file. The messages are those of a conversion of the same modes. */
VARNEX_API varnex_status varnex_read_records(const varnex_request *request,
                                             varnex_outcome *outcome);

/* Hands the process locale's regional formats to callback, valid during the
 * call; returns what the callback returns (0 when it is NULL). */
typedef int (*varnex_regional_callback)(const varnex_regional *regional, void *context);
VARNEX_API int varnex_process_regional(varnex_regional_callback callback, void *context);

/* ----- Records: valid only during the call of on_record. ----- */

typedef enum varnex_language {
    VARNEX_ENGLISH = 0,
    VARNEX_ITALIAN = 1,
    VARNEX_GERMAN = 2,
    VARNEX_FRENCH = 3,
    VARNEX_SPANISH = 4,
    VARNEX_LANGUAGE_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_language;

/* A date as stored; an invalid stored date (valid 0) holds 1980-01-01. */
typedef struct varnex_date {
    int32_t year, month, day;
    int32_t valid;
} varnex_date;

/* A time of day; an invalid stored time (valid 0) holds 00:00. */
typedef struct varnex_time {
    int32_t hour, minute;
    int32_t valid;
} varnex_time;

typedef enum varnex_date_field {
    VARNEX_FIELD_DATE = 0, /* Schedule, Reminder, Todo, Expense */
    VARNEX_FIELD_END_DATE = 1,
    VARNEX_FIELD_DONE_DATE = 2,
    VARNEX_FIELD_DUE_DATE = 3,
    VARNEX_DATE_FIELD_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_date_field;

typedef enum varnex_time_field {
    VARNEX_FIELD_START_TIME = 0,
    VARNEX_FIELD_END_TIME = 1,
    VARNEX_FIELD_ALARM_TIME = 2,
    VARNEX_FIELD_DUE_TIME = 3,
    VARNEX_TIME_FIELD_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_time_field;

typedef enum varnex_number_field {
    VARNEX_FIELD_TIME_SHAPE = 0,
    VARNEX_FIELD_REPEAT_KIND = 1,                /* Reminder: 0 daily ... 5 yearly 2 */
    VARNEX_FIELD_DONE = 2,                       /* Todo: 0 or 1 */
    VARNEX_FIELD_PRIORITY = 3,                   /* Todo: 16 A, 32 B, 48 C */
    VARNEX_FIELD_CATEGORY = 4,                   /* Todo: 0 Business, 1 Personal, 2 Free */
    VARNEX_FIELD_SKETCH_NUMBER = 5,              /* Sketch: 1, 2, ... across the job */
    VARNEX_NUMBER_FIELD_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_number_field;

typedef enum varnex_string_field {
    VARNEX_FIELD_AMOUNT = 0, /* Expense: "." is the decimal point */
    VARNEX_FIELD_EXPENSE1 = 1,
    VARNEX_FIELD_EXPENSE2 = 2,
    VARNEX_STRING_FIELD_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_string_field;

typedef enum varnex_encoding {
    VARNEX_AS_STORED = 0, /* Windows-1252 bytes as the record holds them */
    VARNEX_AS_UTF8 = 1,
    VARNEX_ENCODING_FORCE_INT32 = 0x7FFFFFFF /* keeps the type an int of 32 bits */
} varnex_encoding;

VARNEX_API varnex_mode varnex_record_mode(const varnex_record *record);
VARNEX_API varnex_language varnex_record_language(const varnex_record *record);
/* 1-based among the registers of the record's mode. */
VARNEX_API int32_t varnex_record_register(const varnex_record *record);
/* 1-based within its register. */
VARNEX_API int64_t varnex_record_index(const varnex_record *record);
/* The accessors of optional values return 1 and fill *out when the record
 * has the value, else 0 (out untouched). */
VARNEX_API int varnex_record_date(const varnex_record *record, varnex_date_field field,
                                  varnex_date *out);
VARNEX_API int varnex_record_time(const varnex_record *record, varnex_time_field field,
                                  varnex_time *out);
VARNEX_API int varnex_record_number(const varnex_record *record, varnex_number_field field,
                                    int32_t *out);
VARNEX_API int varnex_record_string(const varnex_record *record, varnex_string_field field,
                                    varnex_encoding encoding, varnex_text *out);
/* The record's texts in order; an index past the last gives {NULL, 0}. */
VARNEX_API size_t varnex_record_text_count(const varnex_record *record);
VARNEX_API varnex_text varnex_record_text(const varnex_record *record, size_t index,
                                          varnex_encoding encoding);
/* Sketch: the BMP picture's bytes; other modes: {NULL, 0}. */
VARNEX_API varnex_text varnex_record_picture(const varnex_record *record);

/* ----- Texts ----- */

/* The UTF-8 form of a Windows-1252 text (the five byte values Windows-1252
 * leaves undefined become the code points of the same value), and a message
 * made fit for display (stretches of valid UTF-8 kept, every other byte taken
 * as Windows-1252). Both write at most capacity bytes to out (which may be
 * NULL when capacity is 0) and return the size of the whole result. */
VARNEX_API size_t varnex_utf8_from_windows1252(const char *text, size_t size, char *out,
                                               size_t capacity);
VARNEX_API size_t varnex_utf8_for_display(const char *text, size_t size, char *out,
                                          size_t capacity);

/* ----- Versions and statuses ----- */

/* The library's version as major * 10000 + minor * 100 + patch; compare it
 * with VARNEX_VERSION_NUMBER, the version of the headers built against. */
VARNEX_API int32_t varnex_version_number(void);
/* "1.0.1" */
VARNEX_API const char *varnex_version_string(void);
/* A static English text for a status; an unknown status gives "unknown status". */
VARNEX_API const char *varnex_status_text(varnex_status status);

#ifdef __cplusplus
}
#endif
/* NOLINTEND(modernize-deprecated-headers,modernize-use-using,readability-identifier-naming) */

#endif
