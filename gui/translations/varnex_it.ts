<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>StatusLine</name>
    <message>
        <source>Export progress</source>
        <translation>Avanzamento dell&apos;esportazione</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Please select output directory:</source>
        <translation>Selezionare la cartella di destinazione:</translation>
    </message>
    <message>
        <source>Varnex v%1

JVB backup conversion to TXT and CSV files
by the Varnex project

Window toolkit: Qt %2</source>
        <translation>Varnex v%1

Conversione dei backup JVB in file TXT e CSV
del progetto Varnex

Toolkit delle finestre: Qt %2</translation>
    </message>
    <message>
        <source>Varnex is licensed under the Apache License, Version 2.0.

It uses:
Qt %1 (LGPL-3.0), the window toolkit
libxlsxwriter (BSD-2-Clause), for Excel workbooks

The licence texts come with Varnex: the copyright file of its
packages, or THIRD-PARTY-NOTICES beside the program.</source>
        <translation>Varnex è distribuito con la Apache License, Version 2.0.

Utilizza:
Qt %1 (LGPL-3.0), il toolkit delle finestre
libxlsxwriter (BSD-2-Clause), per le cartelle di lavoro Excel

I testi delle licenze accompagnano Varnex: il file copyright dei suoi
pacchetti, o THIRD-PARTY-NOTICES accanto al programma.</translation>
    </message>
    <message>
        <source>&amp;JVB file:</source>
        <translation>File &amp;JVB:</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Impostazioni di uscita</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Cartella di &amp;uscita:</translation>
    </message>
    <message>
        <source>Output modes:</source>
        <translation>Modi da esportare:</translation>
    </message>
    <message>
        <source>Output as:</source>
        <translation>Esporta come:</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Attività</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Promemoria</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Lavoro</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personale</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contatti</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Schizzo</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Spese</translation>
    </message>
    <message>
        <source>Peltora CSV files</source>
        <translation>File CSV Peltora</translation>
    </message>
    <message>
        <source>Excel CSV files</source>
        <translation>File CSV Excel</translation>
    </message>
    <message>
        <source>TXT files</source>
        <translation>File TXT</translation>
    </message>
    <message>
        <source>Standard files</source>
        <translation>File standard</translation>
    </message>
    <message>
        <source>Spreadsheet CSV</source>
        <translation>CSV per fogli di calcolo</translation>
    </message>
    <message>
        <source>Workbook</source>
        <translation>Cartella di lavoro</translation>
    </message>
    <message>
        <source>One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file</source>
        <translation>Una cartella di lavoro Excel (.xlsx) con un foglio per ogni file CSV</translation>
    </message>
    <message>
        <source>Extract Memos as single files</source>
        <translation>Estrai i memo come file singoli</translation>
    </message>
    <message>
        <source>Correct file extension of Tarvic programs</source>
        <translation>Correggi l&apos;estensione dei programmi Tarvic</translation>
    </message>
    <message>
        <source>Write texts as UTF-8</source>
        <translation>Scrivi i testi in UTF-8</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;sporta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>JVB file</source>
        <translation>File JVB</translation>
    </message>
    <message>
        <source>Choose the JVB file</source>
        <translation>Scegli il file JVB</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Cartella di uscita</translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation>Scegli la cartella di uscita</translation>
    </message>
    <message>
        <source>Stop the export and close?</source>
        <translation>Interrompere l&apos;esportazione e chiudere?</translation>
    </message>
    <message>
        <source>The files written so far are kept; the backup itself is never changed.</source>
        <translation>I file già scritti restano; il backup non viene mai modificato.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Interrompi</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Esportazione in corso...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fatto.</translation>
    </message>
    <message>
        <source>Done with 1 warning: some files were not written — nothing was changed in the backup</source>
        <translation>Fatto con 1 avviso: alcuni file non sono stati scritti — il backup non è stato modificato</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some files were not written — nothing was changed in the backup</source>
        <translation>Fatto con %1 avvisi: alcuni file non sono stati scritti — il backup non è stato modificato</translation>
    </message>
    <message>
        <source>Done with 1 warning: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Fatto con 1 avviso: alcune voci non sono state convertite per intero — il backup non è stato modificato</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Fatto con %1 avvisi: alcune voci non sono state convertite per intero — il backup non è stato modificato</translation>
    </message>
    <message>
        <source>Nothing converted: the backup holds no data of the chosen modes.</source>
        <translation>Nulla convertito: il backup non contiene dati dei modi scelti.</translation>
    </message>
    <message>
        <source>Nothing converted: this backup file is not supported.</source>
        <translation>Nulla convertito: questo file di backup non è supportato.</translation>
    </message>
    <message>
        <source>Nothing converted: the backup file could not be opened.</source>
        <translation>Nulla convertito: impossibile aprire il file di backup.</translation>
    </message>
    <message>
        <source>Stopped early: the backup file ends inside a register; the files written so far are kept.</source>
        <translation>Interrotto prima della fine: il file di backup termina dentro un registro; i file già scritti restano.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Interrotto.</translation>
    </message>
    <message>
        <source>Stopped in %1 register %2.</source>
        <translation>Interrotto in %1, registro %2.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>L&apos;esportazione non è riuscita.</translation>
    </message>
    <message>
        <source>The export failed: %1</source>
        <translation>L&apos;esportazione non è riuscita: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>Impossibile aprire la cartella: %1</translation>
    </message>
    <message>
        <source>Organizer backups (*.jvb *.JVB)</source>
        <translation>Backup dell&apos;organizer (*.jvb *.JVB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>About Varnex</source>
        <translation>Informazioni su Varnex</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licenze</translation>
    </message>
</context>
</TS>
