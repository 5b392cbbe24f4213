#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
"""Reads the records of a JVB backup file with the installed Varnex library
through its C interface, with ctypes alone (no compiled module):

    python3 varnex_records.py <jvb file>

prints one line per record ("Schedule 1.2 2024-05-01: Trip to the coast"),
the job's messages, and exits with 0 when the job ended with "Done."."""
import ctypes
import ctypes.util
import sys

# varnex/varnex.h, as ctypes sees it.
VARNEX_OK = 0
VARNEX_END_DONE = 1
VARNEX_AS_UTF8 = 1
VARNEX_FIELD_DATE = 0
VARNEX_MODE_ALL = 511
MODE_NAMES = ["", "Schedule", "Reminder", "Todo", "Business", "Personal",
              "Contacts", "Memo", "Sketch", "Expense"]

MessageCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_char),
                                   ctypes.c_size_t, ctypes.c_void_p)
RecordCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Text(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_char)), ("size", ctypes.c_size_t)]


class Date(ctypes.Structure):
    _fields_ = [("year", ctypes.c_int32), ("month", ctypes.c_int32),
                ("day", ctypes.c_int32), ("valid", ctypes.c_int32)]


class Request(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t),
                ("backup_path", ctypes.c_char_p),
                ("output_directory", ctypes.c_char_p),
                ("json_lines_path", ctypes.c_char_p),
                ("modes", ctypes.c_uint32),
                ("form", ctypes.c_int),
                ("modifiers", ctypes.c_uint32),
                ("regional", ctypes.c_void_p),
                ("on_message", MessageCallback),
                ("on_record", RecordCallback),
                ("on_json_lines", ctypes.c_void_p),
                ("should_stop", ctypes.c_void_p),
                ("on_progress", ctypes.c_void_p),
                ("context", ctypes.c_void_p)]


class Outcome(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t), ("end", ctypes.c_int),
                ("output_failed", ctypes.c_int32), ("data_lost", ctypes.c_int32),
                ("problems", ctypes.c_uint64), ("records", ctypes.c_uint64),
                ("registers", ctypes.c_uint64)]


def load_library():
    library = ctypes.CDLL(ctypes.util.find_library("varnex") or "libvarnex.so.1")
    library.varnex_version_string.restype = ctypes.c_char_p
    library.varnex_status_text.restype = ctypes.c_char_p
    library.varnex_status_text.argtypes = [ctypes.c_int]
    library.varnex_read_records.argtypes = [ctypes.POINTER(Request), ctypes.POINTER(Outcome)]
    library.varnex_read_records.restype = ctypes.c_int
    library.varnex_record_mode.argtypes = [ctypes.c_void_p]
    library.varnex_record_register.argtypes = [ctypes.c_void_p]
    library.varnex_record_index.argtypes = [ctypes.c_void_p]
    library.varnex_record_index.restype = ctypes.c_int64
    library.varnex_record_date.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(Date)]
    library.varnex_record_text_count.argtypes = [ctypes.c_void_p]
    library.varnex_record_text_count.restype = ctypes.c_size_t
    library.varnex_record_text.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int]
    library.varnex_record_text.restype = Text
    return library


def main(arguments):
    if len(arguments) != 2:
        print("usage: varnex_records.py <jvb file>", file=sys.stderr)
        return 2
    varnex = load_library()
    print("Varnex library %s (Python)" % varnex.varnex_version_string().decode())

    def on_message(text, size, _context):
        print(ctypes.string_at(text, size).decode("utf-8", "replace"))
        return 0

    def on_record(record, _context):
        # The record is valid only during this call: copy what is needed.
        line = "%s %d.%d" % (MODE_NAMES[varnex.varnex_record_mode(record)],
                             varnex.varnex_record_register(record),
                             varnex.varnex_record_index(record))
        date = Date()
        if varnex.varnex_record_date(record, VARNEX_FIELD_DATE, ctypes.byref(date)):
            line += " %04d-%02d-%02d" % (date.year, date.month, date.day)
        line += ":"
        if varnex.varnex_record_text_count(record) > 0:
            text = varnex.varnex_record_text(record, 0, VARNEX_AS_UTF8)
            first = ctypes.string_at(text.data, text.size).decode("utf-8").splitlines()
            if first and first[0]:
                line += " " + first[0]
        print(line)
        return 0

    # The callbacks must live as long as the call.
    message_callback = MessageCallback(on_message)
    record_callback = RecordCallback(on_record)
    request = Request(size=ctypes.sizeof(Request), backup_path=arguments[1].encode(),
                      modes=VARNEX_MODE_ALL, on_message=message_callback,
                      on_record=record_callback)
    outcome = Outcome(size=ctypes.sizeof(Outcome))
    status = varnex.varnex_read_records(ctypes.byref(request), ctypes.byref(outcome))
    if status != VARNEX_OK:
        print("varnex: %s" % varnex.varnex_status_text(status).decode(), file=sys.stderr)
        return 1
    sys.stdout.flush()  # the counts come after the messages
    print("%d record(s) in %d register(s)" % (outcome.records, outcome.registers),
          file=sys.stderr)
    return 0 if outcome.end == VARNEX_END_DONE else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
