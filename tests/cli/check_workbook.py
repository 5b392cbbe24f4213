#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
"""Reads varnexcl's workbook (-t 6) with openpyxl and compares it with the
spreadsheet CSV files (-t 5) of the same backup: one sheet per CSV file, in
the order given, the same header row (bold, frozen), and in every cell the
value of the CSV field, typed: a valid date of a date column is a date cell
(yyyy-mm-dd), a valid time of a time column a time cell (hh:mm), a plain
number of the Amount column a number; everything else, and every other
column, a text cell holding the CSV text (line breaks LF).

The backup's invalid dates and times are written as the CSV file writes them
(the organizer's fallback, 1980-01-01 and 00:00) but as texts: the cells
given with --texts (Sheet!A1,Sheet!B2) must be text cells.

Usage: check_workbook.py [--texts CELL,...] WORKBOOK CSV_DIR SHEET...
Prints one line per fault and exits 1 when there is any.
"""
import csv
import datetime
import os
import re
import sys

import openpyxl

DATE_COLUMNS = {"Date", "End date", "Done date", "Due date"}
TIME_COLUMNS = {"Start time", "End time", "Alarm time", "Due time"}
PLAIN_NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?")

faults = []


def fault(text):
    faults.append(text)


def valid_date(text):
    try:
        value = datetime.datetime.strptime(text, "%Y-%m-%d")
    except ValueError:
        return None
    return value if value.year >= 1900 else None


def valid_time(text):
    try:
        return datetime.datetime.strptime(text, "%H:%M").time()
    except ValueError:
        return None


def as_time(value):
    """openpyxl reads the time 00:00 (the number 0) as the epoch's first moment."""
    if isinstance(value, datetime.datetime) and value.date() == datetime.date(1899, 12, 30):
        return value.time()
    return value


def check_cell(where, column, text, cell, texts):
    value = cell.value
    if where in texts:
        column = "(text)"
    if column in DATE_COLUMNS and valid_date(text):
        if not isinstance(value, datetime.datetime) or value != valid_date(text):
            fault("%s: date %r read as %r" % (where, text, value))
        elif cell.number_format != "yyyy-mm-dd":
            fault("%s: date format %r" % (where, cell.number_format))
        return
    if column in TIME_COLUMNS and valid_time(text):
        value = as_time(value)
        if not isinstance(value, datetime.time) or value != valid_time(text):
            fault("%s: time %r read as %r" % (where, text, value))
        elif cell.number_format != "hh:mm":
            fault("%s: time format %r" % (where, cell.number_format))
        return
    if column == "Amount" and PLAIN_NUMBER.fullmatch(text):
        if isinstance(value, bool) or not isinstance(value, (int, float)) or \
                abs(value - float(text)) > 1e-9:
            fault("%s: amount %r read as %r" % (where, text, value))
        return
    expected = text.replace("\r\n", "\n")
    # The CSV form marks a text that a spreadsheet would take for a formula
    # with a leading apostrophe; a workbook's text cell needs no mark.
    if re.match(r"'([=@]|[+-][^0-9.])", expected):
        expected = expected[1:]
    if expected == "":
        if value not in (None, ""):
            fault("%s: empty field read as %r" % (where, value))
    elif cell.data_type != "s" or value != expected:
        fault("%s: text %r read as %r (%s)" % (where, expected, value, cell.data_type))


def check_sheet(sheet, path, texts):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    cells = list(sheet.iter_rows())
    if len(cells) != len(rows):
        fault("%s: %d rows, the CSV file has %d" % (sheet.title, len(cells), len(rows)))
    header = rows[0]
    if [c.value for c in cells[0]][:len(header)] != header:
        fault("%s: header %r" % (sheet.title, [c.value for c in cells[0]]))
    if not all(c.font.b for c in cells[0][:len(header)]):
        fault("%s: the header row is not bold" % sheet.title)
    if sheet.freeze_panes != "A2":
        fault("%s: frozen at %r" % (sheet.title, sheet.freeze_panes))
    for number, (row, fields) in enumerate(zip(cells[1:], rows[1:]), start=2):
        for index, column in enumerate(header):
            text = fields[index] if index < len(fields) else ""
            cell = row[index] if index < len(row) else sheet.cell(number, index + 1)
            check_cell("%s!%s" % (sheet.title, cell.coordinate), column, text, cell, texts)
        for cell in row[len(header):]:
            if cell.value is not None:
                fault("%s: value beside the header" % cell.coordinate)


def main():
    arguments = sys.argv[1:]
    texts = set()
    if arguments[:1] == ["--texts"]:
        texts = set(arguments[1].split(","))
        arguments = arguments[2:]
    workbook_path, csv_dir, sheets = arguments[0], arguments[1], arguments[2:]
    workbook = openpyxl.load_workbook(workbook_path)
    if workbook.sheetnames != sheets:
        fault("sheets %r, expected %r" % (workbook.sheetnames, sheets))
    csv_files = sorted(n[:-4] for n in os.listdir(csv_dir) if n.endswith(".csv"))
    if sorted(workbook.sheetnames) != csv_files:
        fault("sheets %r, CSV files %r" % (workbook.sheetnames, csv_files))
    for name in workbook.sheetnames:
        path = os.path.join(csv_dir, name + ".csv")
        if os.path.exists(path):
            check_sheet(workbook[name], path, texts)
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
