<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>StatusLine</name>
    <message>
        <source>Export progress</source>
        <translation>Exportfortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Please select output directory:</source>
        <translation>Bitte das Ausgabeverzeichnis wählen:</translation>
    </message>
    <message>
        <source>Varnex v%1

JVB backup conversion to TXT and CSV files
by the Varnex project

Window toolkit: Qt %2</source>
        <translation>Varnex v%1

Umwandlung von JVB-Sicherungen in TXT- und CSV-Dateien
vom Varnex-Projekt

Fenster-Toolkit: Qt %2</translation>
    </message>
    <message>
        <source>Varnex is licensed under the Apache License, Version 2.0.

It uses:
Qt %1 (LGPL-3.0), the window toolkit
libxlsxwriter (BSD-2-Clause), for Excel workbooks

The licence texts come with Varnex: the copyright file of its
packages, or THIRD-PARTY-NOTICES beside the program.</source>
        <translation>Varnex steht unter der Apache License, Version 2.0.

Es verwendet:
Qt %1 (LGPL-3.0), das Fenster-Toolkit
libxlsxwriter (BSD-2-Clause), für Excel-Arbeitsmappen

Die Lizenztexte liegen Varnex bei: in der copyright-Datei seiner
Pakete oder in THIRD-PARTY-NOTICES neben dem Programm.</translation>
    </message>
    <message>
        <source>&amp;JVB file:</source>
        <translation>&amp;JVB-Datei:</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Ausgabeeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>&amp;Ausgabeverzeichnis:</translation>
    </message>
    <message>
        <source>Output modes:</source>
        <translation>Ausgabemodi:</translation>
    </message>
    <message>
        <source>Output as:</source>
        <translation>Ausgabe als:</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Terminplaner</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Geschäftlich</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Skizze</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Peltora CSV files</source>
        <translation>Peltora-CSV-Dateien</translation>
    </message>
    <message>
        <source>Excel CSV files</source>
        <translation>Excel-CSV-Dateien</translation>
    </message>
    <message>
        <source>TXT files</source>
        <translation>TXT-Dateien</translation>
    </message>
    <message>
        <source>Standard files</source>
        <translation>Standarddateien</translation>
    </message>
    <message>
        <source>Spreadsheet CSV</source>
        <translation>Tabellen-CSV</translation>
    </message>
    <message>
        <source>Workbook</source>
        <translation>Arbeitsmappe</translation>
    </message>
    <message>
        <source>One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file</source>
        <translation>Eine Excel-Arbeitsmappe (.xlsx) mit einem Blatt je Tabellen-CSV-Datei</translation>
    </message>
    <message>
        <source>Extract Memos as single files</source>
        <translation>Notizen als einzelne Dateien ablegen</translation>
    </message>
    <message>
        <source>Correct file extension of Tarvic programs</source>
        <translation>Dateiendung der Tarvic-Programme korrigieren</translation>
    </message>
    <message>
        <source>Write texts as UTF-8</source>
        <translation>Texte als UTF-8 schreiben</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>JVB file</source>
        <translation>JVB-Datei</translation>
    </message>
    <message>
        <source>Choose the JVB file</source>
        <translation>JVB-Datei wählen</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Ausgabeverzeichnis</translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation>Ausgabeverzeichnis wählen</translation>
    </message>
    <message>
        <source>Stop the export and close?</source>
        <translation>Export anhalten und schließen?</translation>
    </message>
    <message>
        <source>The files written so far are kept; the backup itself is never changed.</source>
        <translation>Die bisher geschriebenen Dateien bleiben erhalten; die Sicherung selbst wird nie verändert.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Export läuft...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Done with 1 warning: some files were not written — nothing was changed in the backup</source>
        <translation>Fertig mit 1 Warnung: einige Dateien wurden nicht geschrieben — an der Sicherung wurde nichts verändert</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some files were not written — nothing was changed in the backup</source>
        <translation>Fertig mit %1 Warnungen: einige Dateien wurden nicht geschrieben — an der Sicherung wurde nichts verändert</translation>
    </message>
    <message>
        <source>Done with 1 warning: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Fertig mit 1 Warnung: einige Einträge wurden nicht vollständig umgewandelt — an der Sicherung wurde nichts verändert</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Fertig mit %1 Warnungen: einige Einträge wurden nicht vollständig umgewandelt — an der Sicherung wurde nichts verändert</translation>
    </message>
    <message>
        <source>Nothing converted: the backup holds no data of the chosen modes.</source>
        <translation>Nichts umgewandelt: die Sicherung enthält keine Daten der gewählten Modi.</translation>
    </message>
    <message>
        <source>Nothing converted: this backup file is not supported.</source>
        <translation>Nichts umgewandelt: diese Sicherungsdatei wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Nothing converted: the backup file could not be opened.</source>
        <translation>Nichts umgewandelt: die Sicherungsdatei ließ sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Stopped early: the backup file ends inside a register; the files written so far are kept.</source>
        <translation>Vorzeitig beendet: die Sicherungsdatei endet mitten in einem Register; die bisher geschriebenen Dateien bleiben erhalten.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Stopped in %1 register %2.</source>
        <translation>Angehalten in %1, Register %2.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>Der Export ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The export failed: %1</source>
        <translation>Der Export ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>Der Ordner ließ sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>Organizer backups (*.jvb *.JVB)</source>
        <translation>Organizer-Sicherungen (*.jvb *.JVB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>About Varnex</source>
        <translation>Über Varnex</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Lizenzen</translation>
    </message>
</context>
</TS>
