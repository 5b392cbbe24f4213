<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>StatusLine</name>
    <message>
        <source>Export progress</source>
        <translation>Progression de l&apos;exportation</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Please select output directory:</source>
        <translation>Veuillez choisir le dossier de sortie :</translation>
    </message>
    <message>
        <source>Varnex v%1

JVB backup conversion to TXT and CSV files
by the Varnex project

Window toolkit: Qt %2</source>
        <translation>Varnex v%1

Conversion des sauvegardes JVB en fichiers TXT et CSV
par le projet Varnex

Boîte à outils graphique : Qt %2</translation>
    </message>
    <message>
        <source>Varnex is licensed under the Apache License, Version 2.0.

It uses:
Qt %1 (LGPL-3.0), the window toolkit
libxlsxwriter (BSD-2-Clause), for Excel workbooks

The licence texts come with Varnex: the copyright file of its
packages, or THIRD-PARTY-NOTICES beside the program.</source>
        <translation>Varnex est distribué sous la Apache License, Version 2.0.

Il utilise :
Qt %1 (LGPL-3.0), la boîte à outils graphique
libxlsxwriter (BSD-2-Clause), pour les classeurs Excel

Les textes des licences accompagnent Varnex : le fichier copyright de ses
paquets, ou THIRD-PARTY-NOTICES à côté du programme.</translation>
    </message>
    <message>
        <source>&amp;JVB file:</source>
        <translation>Fichier &amp;JVB :</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Paramètres de sortie</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Dossier de s&amp;ortie :</translation>
    </message>
    <message>
        <source>Output modes:</source>
        <translation>Modes à exporter :</translation>
    </message>
    <message>
        <source>Output as:</source>
        <translation>Exporter en :</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Professionnel</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Mémo</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Croquis</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Dépenses</translation>
    </message>
    <message>
        <source>Peltora CSV files</source>
        <translation>Fichiers CSV Peltora</translation>
    </message>
    <message>
        <source>Excel CSV files</source>
        <translation>Fichiers CSV Excel</translation>
    </message>
    <message>
        <source>TXT files</source>
        <translation>Fichiers TXT</translation>
    </message>
    <message>
        <source>Standard files</source>
        <translation>Fichiers standard</translation>
    </message>
    <message>
        <source>Spreadsheet CSV</source>
        <translation>CSV pour tableur</translation>
    </message>
    <message>
        <source>Workbook</source>
        <translation>Classeur</translation>
    </message>
    <message>
        <source>One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file</source>
        <translation>Un classeur Excel (.xlsx) avec une feuille par fichier CSV pour tableur</translation>
    </message>
    <message>
        <source>Extract Memos as single files</source>
        <translation>Extraire les mémos en fichiers séparés</translation>
    </message>
    <message>
        <source>Correct file extension of Tarvic programs</source>
        <translation>Corriger l&apos;extension des programmes Tarvic</translation>
    </message>
    <message>
        <source>Write texts as UTF-8</source>
        <translation>Écrire les textes en UTF-8</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xporter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>JVB file</source>
        <translation>Fichier JVB</translation>
    </message>
    <message>
        <source>Choose the JVB file</source>
        <translation>Choisir le fichier JVB</translation>
    </message>
    <message>
        <source>Output directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Stop the export and close?</source>
        <translation>Arrêter l&apos;exportation et fermer ?</translation>
    </message>
    <message>
        <source>The files written so far are kept; the backup itself is never changed.</source>
        <translation>Les fichiers déjà écrits sont conservés ; la sauvegarde elle-même n&apos;est jamais modifiée.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportation en cours...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Done with 1 warning: some files were not written — nothing was changed in the backup</source>
        <translation>Terminé avec 1 avertissement : certains fichiers n&apos;ont pas été écrits — la sauvegarde n&apos;a pas été modifiée</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some files were not written — nothing was changed in the backup</source>
        <translation>Terminé avec %1 avertissements : certains fichiers n&apos;ont pas été écrits — la sauvegarde n&apos;a pas été modifiée</translation>
    </message>
    <message>
        <source>Done with 1 warning: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Terminé avec 1 avertissement : certains enregistrements n&apos;ont pas été convertis en entier — la sauvegarde n&apos;a pas été modifiée</translation>
    </message>
    <message>
        <source>Done with %1 warnings: some records were not converted whole — nothing was changed in the backup</source>
        <translation>Terminé avec %1 avertissements : certains enregistrements n&apos;ont pas été convertis en entier — la sauvegarde n&apos;a pas été modifiée</translation>
    </message>
    <message>
        <source>Nothing converted: the backup holds no data of the chosen modes.</source>
        <translation>Rien n&apos;a été converti : la sauvegarde ne contient aucune donnée des modes choisis.</translation>
    </message>
    <message>
        <source>Nothing converted: this backup file is not supported.</source>
        <translation>Rien n&apos;a été converti : ce fichier de sauvegarde n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Nothing converted: the backup file could not be opened.</source>
        <translation>Rien n&apos;a été converti : le fichier de sauvegarde n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Stopped early: the backup file ends inside a register; the files written so far are kept.</source>
        <translation>Arrêté avant la fin : le fichier de sauvegarde se termine au milieu d&apos;un registre ; les fichiers déjà écrits sont conservés.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>Stopped in %1 register %2.</source>
        <translation>Arrêté dans %1, registre %2.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>L&apos;exportation a échoué.</translation>
    </message>
    <message>
        <source>The export failed: %1</source>
        <translation>L&apos;exportation a échoué : %1</translation>
    </message>
    <message>
        <source>The folder could not be opened: %1</source>
        <translation>Le dossier n&apos;a pas pu être ouvert : %1</translation>
    </message>
    <message>
        <source>Organizer backups (*.jvb *.JVB)</source>
        <translation>Sauvegardes de l&apos;organiseur (*.jvb *.JVB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>About Varnex</source>
        <translation>À propos de Varnex</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licences</translation>
    </message>
</context>
</TS>
