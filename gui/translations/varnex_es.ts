<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>StatusLine</name>
    <message>
        <source>Export progress</source>
        <translation>Progreso de la exportación</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Please select output directory:</source>
        <translation>Seleccione la carpeta de salida:</translation>
    </message>
    <message>
        <source>Varnex v%1

JVB backup conversion to TXT and CSV files
by the Varnex project

Window toolkit: Qt %2</source>
        <translation>Varnex v%1

Conversión de copias de seguridad JVB a archivos TXT y CSV
del proyecto Varnex

Kit de ventanas: Qt %2</translation>
    </message>
    <message>
        <source>Varnex is licensed under the Apache License, Version 2.0.

It uses:
Qt %1 (LGPL-3.0), the window toolkit
libxlsxwriter (BSD-2-Clause), for Excel workbooks

The licence texts come with Varnex: the copyright file of its
packages, or THIRD-PARTY-NOTICES beside the program.</source>
        <translation>Varnex se distribuye bajo la Apache License, Version 2.0.

Utiliza:
Qt %1 (LGPL-3.0), el kit de ventanas
libxlsxwriter (BSD-2-Clause), para libros de Excel

Los textos de las licencias acompañan a Varnex: el archivo copyright de sus
paquetes, o THIRD-PARTY-NOTICES junto al programa.</translation>
    </message>
    <message>
        <source>&amp;JVB file:</source>
        <translation>Archivo &amp;JVB:</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Opciones de salida</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Carpeta de &amp;salida:</translation>
    </message>
    <message>
        <source>Output modes:</source>
        <translation>Modos a exportar:</translation>
    </message>
    <message>
        <source>Output as:</source>
        <translation>Exportar como:</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Trabajo</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Bocetos</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Peltora CSV files</source>
        <translation>Archivos CSV Peltora</translation>
    </message>
    <message>
        <source>Excel CSV files</source>
        <translation>Archivos CSV Excel</translation>
    </message>
    <message>
        <source>TXT files</source>
        <translation>Archivos TXT</translation>
    </message>
    <message>
        <source>Standard files</source>
        <translation>Archivos estándar</translation>
    </message>
    <message>
        <source>Spreadsheet CSV</source>
        <translation>CSV para hojas de cálculo</translation>
    </message>
    <message>
        <source>Workbook</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file</source>
        <translation>Un libro de Excel (.xlsx) con una hoja por cada archivo CSV</translation>
    </message>
    <message>
        <source>Extract Memos as single files</source>
        <translation>Extraer las notas como archivos individuales</translation>
    </message>
    <message>
        <source>Correct file extension of Tarvic programs</source>
        <translation>Corregir la extensión de los programas Tarvic</translation>
    </message>
    <message>
        <source>Write texts as UTF-8</source>
        <translation>Escribir los textos en UTF-8</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>JVB file</source>
        <translation>Archivo JVB</translation>
    </message>
    <message>
        <source>Choose the JVB file</source>
        <translation>Elegir el archivo JVB</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Stop the export and close?</source>
        <translation>¿Detener la exportación y cerrar?</translation>
    </message>
    <message>
        <source>The files written so far are kept; the backup itself is never changed.</source>
        <translation>Los archivos ya escritos se conservan; la copia de seguridad nunca se modifica.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
    <message>
        <source>Done with 1 warning: some files were not written — nothing was changed in the backup</source>
        <translation>Hecho con 1 aviso: algunos archivos no se escribieron — la copia de seguridad no se ha modificado</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some files were not written — nothing was changed in the backup</source>
        <translation>Hecho con %1 avisos: algunos archivos no se escribieron — la copia de seguridad no se ha modificado</translation>
    </message>
    <message>
        <source>Done with 1 warning: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Hecho con 1 aviso: algunos registros no se convirtieron por completo — la copia de seguridad no se ha modificado</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Hecho con %1 avisos: algunos registros no se convirtieron por completo — la copia de seguridad no se ha modificado</translation>
    </message>
    <message>
        <source>Nothing converted: the backup holds no data of the chosen modes.</source>
        <translation>Nada convertido: la copia de seguridad no contiene datos de los modos elegidos.</translation>
    </message>
    <message>
        <source>Nothing converted: this backup file is not supported.</source>
        <translation>Nada convertido: este archivo de copia de seguridad no es compatible.</translation>
    </message>
    <message>
        <source>Nothing converted: the backup file could not be opened.</source>
        <translation>Nada convertido: no se pudo abrir el archivo de copia de seguridad.</translation>
    </message>
    <message>
        <source>Stopped early: the backup file ends inside a register; the files written so far are kept.</source>
        <translation>Detenido antes de tiempo: el archivo de copia de seguridad termina dentro de un registro; los archivos ya escritos se conservan.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>Stopped in %1 register %2.</source>
        <translation>Detenido en %1, registro %2.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>La exportación ha fallado.</translation>
    </message>
    <message>
        <source>The export failed: %1</source>
        <translation>La exportación ha fallado: %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>No se pudo abrir la carpeta: %1</translation>
    </message>
    <message>
        <source>Organizer backups (*.jvb *.JVB)</source>
        <translation>Copias del organizador (*.jvb *.JVB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>About Varnex</source>
        <translation>Acerca de Varnex</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licencias</translation>
    </message>
</context>
</TS>
