#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
"""Reads the files of varnexcl's standard form (-t 4) and spreadsheet CSV
form (-t 5) with Python's own readers (csv, vobject) and compares their
values with the records of the same backup as JSON Lines (--json).

Usage: check_forms.py RECORDS.jsonl STANDARD_DIR CSV_DIR
Prints one line per fault and exits 1 when there is any.
"""
import csv
import re
import io
import json
import os
import sys

import icalendar
import vobject

faults = []


def fault(text):
    faults.append(text)


# The texts of the forms backup (tests/support/forms_fixture.cpp) that hold
# line breaks or control characters, as the new forms write them: written out
# by hand, with LF for every line break.
AWKWARD = ("Quote \" comma , semicolon ; backslash \\ CR\rLF\nCRLF\r\nNUL\x00 bell\x07 tab\t "
           "high \u20ac\x81\u0178\xa0\xe9\xff end")
FOLDED = "a" * 66 + "\xe9 and more after the fold"
WRITTEN = {
    AWKWARD: ("Quote \" comma , semicolon ; backslash \\ CR\nLF\nCRLF\nNUL\u2400 bell\u2407 tab\t "
              "high \u20ac\ufffd\u0178\xa0\xe9\xff end"),
    FOLDED + "\rSecond line": FOLDED + "\nSecond line",
    "Second name, first line\rsecond line": "Second name, first line\nsecond line",
    "Shopping\rMilk\rBread": "Shopping\nMilk\nBread",
    "Shopping\rAgain": "Shopping\nAgain",
}


def portable(text, line_break):
    """A text as the new forms write it, with line_break for its line breaks:
    from the table above, or as it is when it holds no line break and no
    control character."""
    if text in WRITTEN:
        return WRITTEN[text].replace("\n", line_break)
    if any(c in "\r\n\x7f\x81\x8d\x8f\x90\x9d" or (ord(c) < 0x20 and c != "\t")
           for c in text):
        fault("no written-out form of the text %r" % text)
    return text


def records_of(records, mode, register=None):
    return [r for r in records
            if r["mode"] == mode and (register is None or r["register"] == register)]


def registers_of(records, mode):
    return sorted({r["register"] for r in records if r["mode"] == mode})


def file_name(mode, register, extension):
    if mode in ("Contacts", "Memo"):
        return "%s_%d%s" % (mode, register, extension)
    return mode + extension


# --- vCard ---------------------------------------------------------------------

def is_email(text):
    text = text.strip(" ")
    if text.count("@") != 1 or text.startswith("@"):
        return False
    domain = text.split("@")[1]
    return ("." in domain and not domain.startswith(".") and not domain.endswith(".")
            and all(0x20 < ord(c) < 0x7f for c in text))


def is_telephone(text):
    text = text.strip(" ")
    return (all(c in "0123456789 +-()/" for c in text)
            and sum(c.isdigit() for c in text) >= 6
            and not re.fullmatch(r"\d{1,2}([/.-])\d{1,2}\1(\d\d|\d{4})|\d{4}([/.-])\d{1,2}\3\d{1,2}",
                                 text))


def check_raw_lines(path, data, limit):
    if not data.endswith(b"\r\n"):
        fault("%s: does not end with CR LF" % path)
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if b"\n" in line or b"\r" in line:
            fault("%s:%d: a bare line break" % (path, number))
        if limit and len(line) > limit:
            fault("%s:%d: %d octets" % (path, number, len(line)))
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fault("%s:%d: a folded line splits a character" % (path, number))


def check_cards(records, directory):
    for mode in ("Business", "Personal", "Contacts"):
        registers = registers_of(records, mode) if mode == "Contacts" else [None]
        for register in registers:
            path = os.path.join(directory, file_name(mode, register, ".vcf"))
            expected = records_of(records, mode, register)
            if not expected:
                continue
            with open(path, "rb") as f:
                data = f.read()
            check_raw_lines(path, data, 75)
            cards = list(vobject.readComponents(data.decode("utf-8")))
            if len(cards) != len(expected):
                fault("%s: %d cards for %d records" % (path, len(cards), len(expected)))
                continue
            for card, record in zip(cards, expected):
                check_card(path, card, record)


def check_card(path, card, record):
    texts = [portable(t, "\n") for t in record["texts"]]
    lines = [line.strip(" ") for t in texts for line in t.split("\n")]
    name = next((line for line in lines if line), record["mode"])
    where = "%s record %d" % (path, record["record"])
    if card.version.value != "3.0":
        fault("%s: VERSION %r" % (where, card.version.value))
    if card.fn.value != name:
        fault("%s: FN %r, expected %r" % (where, card.fn.value, name))
    if card.n.value.family != name:
        fault("%s: N %r, expected %r" % (where, card.n.value.family, name))
    if card.note.value != "\n".join(texts):
        fault("%s: NOTE %r, expected %r" % (where, card.note.value, "\n".join(texts)))
    emails = [e.value for e in card.contents.get("email", [])]
    telephones = [t.value for t in card.contents.get("tel", [])]
    if emails != [t.strip(" ") for t in texts if is_email(t)]:
        fault("%s: EMAIL %r" % (where, emails))
    if telephones != [t.strip(" ") for t in texts if is_telephone(t) and not is_email(t)]:
        fault("%s: TEL %r" % (where, telephones))
    if not card.uid.value.startswith("varnex-"):
        fault("%s: UID %r" % (where, card.uid.value))


# --- CSV -----------------------------------------------------------------------

HEADERS = {
    "Schedule": ["Date", "End date", "Start time", "End time", "Alarm time", "Text"],
    "Reminder": ["Date", "Start time", "End time", "Alarm time", "Repeat", "Text"],
    "Todo": ["Done", "Done date", "Priority", "Category", "Date", "Due date", "Due time",
             "Text"],
    "Expense": ["Date", "Amount", "Expense 1", "Expense 2", "Text"],
    "Sketch": ["Text", "Picture"],
}

REPEAT_TEXTS = {"daily": "Daily  [D]", "weekly": "Weekly  [Wk]", "monthly1": "Monthly 1 [M1]",
                "monthly2": "Monthly 2 [M2]", "yearly1": "Yearly 1  [Y1]",
                "yearly2": "Yearly 2  [Y2]"}


def expected_row(record, sketch_names):
    r = record.get
    mode = record["mode"]
    if mode in ("Business", "Personal", "Contacts", "Memo"):
        return [portable(t, "\r\n") for t in record["texts"]]
    text = portable("\n".join(record["texts"]), "\r\n")
    if mode == "Schedule":
        return [r("date"), r("endDate", ""), r("startTime", ""), r("endTime", ""),
                r("alarmTime", ""), text]
    if mode == "Reminder":
        repeat = REPEAT_TEXTS.get(r("repeat"), "Unknown [%d]" % r("repeatKind"))
        return [r("date"), r("startTime", ""), r("endTime", ""), r("alarmTime", ""), repeat,
                text]
    if mode == "Todo":
        return ["Yes" if r("done") else "No", r("doneDate", ""), r("priority", ""),
                r("category", ""), r("date"), r("dueDate", ""), r("dueTime", ""), text]
    if mode == "Expense":
        return [r("date"), portable(r("amount"), "\r\n"), portable(r("expense1"), "\r\n"),
                portable(r("expense2"), "\r\n"), text]
    if mode == "Sketch":
        return [text, sketch_names.pop(0)]
    fault("a record of an unknown mode %r" % mode)
    return []


def check_csv_file(path, records, sketch_names):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        fault("%s: no byte order mark" % path)
    if b"\n" in data.replace(b"\r\n", b""):
        fault("%s: a bare LF" % path)
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), strict=True))
    mode = records[0]["mode"]
    width = max(len(r["texts"]) for r in records)
    header = HEADERS.get(mode, ["Text %d" % n for n in range(1, width + 1)])
    if rows[0] != header:
        fault("%s: header %r" % (path, rows[0]))
    if any(len(row) != len(header) for row in rows):
        fault("%s: rows of other widths than the header" % path)
    if len(rows) - 1 != len(records):
        fault("%s: %d rows for %d records" % (path, len(rows) - 1, len(records)))
    for row, record in zip(rows[1:], records):
        expected = expected_row(record, sketch_names)
        expected += [""] * (len(header) - len(expected))
        if row != expected:
            fault("%s record %d: %r, expected %r" % (path, record["record"], row, expected))


def check_csv(records, directory):
    sketch_names = ["Sketch%d.bmp" % (n + 1) for n in range(len(records_of(records, "Sketch")))]
    for mode in ("Schedule", "Reminder", "Todo", "Business", "Personal", "Contacts", "Memo",
                 "Sketch", "Expense"):
        per_register = mode in ("Contacts", "Memo")
        for register in registers_of(records, mode) if per_register else [None]:
            selected = records_of(records, mode, register)
            if selected:
                path = os.path.join(directory, file_name(mode, register, ".csv"))
                check_csv_file(path, selected, sketch_names)


def check_memo_files(records, directory):
    for record in records_of(records, "Memo"):
        text = portable("\n".join(record["texts"]), "\r\n") + "\r\n"
        folder = os.path.join(directory, str(record["register"]))
        contents = []
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                contents.append(f.read().decode("utf-8"))
        if text not in contents:
            fault("%s: no file holds memo %d" % (folder, record["record"]))


# --- iCalendar -------------------------------------------------------------------

def check_calendars(records, directory):
    """Every calendar file is read whole by Python's icalendar: one entry per
    record, each with its mode in CATEGORIES and a SUMMARY."""
    for mode, kind in (("Schedule", "VEVENT"), ("Reminder", "VEVENT"), ("Todo", "VTODO")):
        path = os.path.join(directory, mode + ".ics")
        expected = records_of(records, mode)
        if not expected:
            continue
        with open(path, "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        entries = [c for c in calendar.walk() if c.name == kind]
        if len(entries) != len(expected):
            fault("%s: %d entries, expected %d" % (path, len(entries), len(expected)))
        category = "To-do" if mode == "Todo" else mode
        for entry in entries:
            categories = entry.get("CATEGORIES")
            names = [str(c) for c in categories.cats] if categories is not None else []
            if not names or names[0] != category:
                fault("%s %s: CATEGORIES %r" % (path, entry.get("UID"), names))
            if "SUMMARY" not in entry:
                fault("%s %s: no SUMMARY" % (path, entry.get("UID")))


def main():
    records_path, standard_dir, csv_dir = sys.argv[1:4]
    with open(records_path, encoding="utf-8") as f:
        records = [json.loads(line) for line in f]
    check_cards(records, standard_dir)
    check_calendars(records, standard_dir)
    # The standard form's expense and sketch files are those of the CSV form.
    standard = [r for r in records if r["mode"] in ("Expense", "Sketch")]
    check_csv(standard, standard_dir)
    check_memo_files(records, standard_dir)
    check_csv(records, csv_dir)
    for text in faults:
        print(text)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
