<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppStrings</name>
    <message>
        <source>Save all settings to the settings file
Save settings</source>
        <translation>Alle Einstellungen in der Einstellungsdatei speichern
Einstellungen speichern</translation>
    </message>
    <message>
        <source>Print selected files
Print selected</source>
        <translation>Ausgewählte Dateien drucken
Auswahl drucken</translation>
    </message>
    <message>
        <source>Remove the settings from the settings file
Restore original settings</source>
        <translation>Die Einstellungen aus der Einstellungsdatei entfernen
Ursprüngliche Einstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>Print preview selected files
Print preview selected</source>
        <translation>Druckvorschau der ausgewählten Dateien
Druckvorschau der Auswahl</translation>
    </message>
    <message>
        <source>Remove the selected files from the list
Remove files</source>
        <translation>Die ausgewählten Dateien aus der Liste entfernen
Dateien entfernen</translation>
    </message>
    <message>
        <source>Add files to the list of files to be printed
Add files</source>
        <translation>Dateien zur Liste der zu druckenden Dateien hinzufügen
Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Warn about margins outside the printable area
Warnings</source>
        <translation>Vor Rändern außerhalb des bedruckbaren Bereichs warnen
Warnungen</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Drucker und Druckoptionen ändern
Druckeinrichtung</translation>
    </message>
    <message>
        <source>Print all files
Print</source>
        <translation>Alle Dateien drucken
Drucken</translation>
    </message>
    <message>
        <source>Print all files
Print all</source>
        <translation>Alle Dateien drucken
Alle drucken</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>Show the program&apos;s version
About</source>
        <translation>Die Version des Programms anzeigen
Über</translation>
    </message>
    <message>
        <source>Quit the program
Exit</source>
        <translation>Das Programm beenden
Beenden</translation>
    </message>
    <message>
        <source>Show the help topics
Help Topics</source>
        <translation>Die Hilfethemen anzeigen
Hilfethemen</translation>
    </message>
    <message>
        <source>Show help for the next button, menu item or control clicked
Help</source>
        <translation>Hilfe zur nächsten angeklickten Schaltfläche, zum Menüeintrag oder Bedienelement anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Show the help topics
Help</source>
        <translation>Die Hilfethemen anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle Toolbar</source>
        <translation>Die Symbolleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>F&amp;ILES</source>
        <translation>DA&amp;TEIEN</translation>
    </message>
    <message>
        <source>&amp;Paper</source>
        <translation>&amp;Papier</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>&amp;Seite</translation>
    </message>
    <message>
        <source>Hea&amp;der/Footer</source>
        <translation>&amp;Kopf-/Fußzeile</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Sch&amp;rift</translation>
    </message>
    <message>
        <source>File e&amp;xt.</source>
        <translation>Datei&amp;endungen</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>About Quenderly</source>
        <translation>Über Quenderly</translation>
    </message>
    <message>
        <source>Quenderly Version 1.1 - Build 1</source>
        <translation>Quenderly Version 1.1 – Build 1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)
Qt %1 (built with %2)
CUPS %3.%4.%5</source>
        <translation>Lizenz: GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later)
Qt %1 (erstellt mit %2)
CUPS %3.%4.%5</translation>
    </message>
</context>
<context>
    <name>CAddExtensionDlg</name>
    <message>
        <source>Add new extension</source>
        <translation>Neue Dateiendung hinzufügen</translation>
    </message>
    <message>
        <source>The file extension, exactly as it is spelled in file names.</source>
        <translation>Die Dateiendung, genau so geschrieben wie in den Dateinamen.</translation>
    </message>
    <message>
        <source>Tab stops every this many characters in files with this extension.</source>
        <translation>Tabulatorstopps alle so viele Zeichen in Dateien mit dieser Endung.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Extension:</source>
        <translation>&amp;Dateiendung:</translation>
    </message>
    <message>
        <source>&amp;Tab spacing:</source>
        <translation>&amp;Tabulatorweite:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>CFileExtPage</name>
    <message>
        <source>File extensions</source>
        <translation>Dateiendungen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>&amp;Use only default
tab spacing</source>
        <translation>Nur die Standard-
Tabulatorweite &amp;verwenden</translation>
    </message>
    <message>
        <source>Edit extension</source>
        <translation>Dateiendung bearbeiten</translation>
    </message>
    <message>
        <source>Exte&amp;nsion:</source>
        <translation>Date&amp;iendung:</translation>
    </message>
    <message>
        <source>&amp;Tab spacing:</source>
        <translation>Tab&amp;ulatorweite:</translation>
    </message>
    <message>
        <source>&amp;Add new
extension</source>
        <translation>&amp;Neue Dateiendung
hinzufügen</translation>
    </message>
    <message>
        <source>De&amp;lete
extension</source>
        <translation>Dateiendung
&amp;löschen</translation>
    </message>
    <message>
        <source>To change sort order, drag and drop file extensions in the list box.
Extensions not in the list box will be sorted alphabetically.</source>
        <translation>Ziehen Sie Dateiendungen in der Liste an eine andere Stelle, um die Sortierung zu ändern.
Dateiendungen, die nicht in der Liste stehen, werden alphabetisch sortiert.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>&amp;Source language:</source>
        <translation>Pro&amp;grammiersprache:</translation>
    </message>
</context>
<context>
    <name>CFilesPage</name>
    <message>
        <source>The list below contains files to be printed. Add files by dragging them into the window, or use the menu command.</source>
        <translation>Die Liste unten enthält die zu druckenden Dateien. Fügen Sie Dateien hinzu, indem Sie sie in das Fenster ziehen, oder verwenden Sie den Menübefehl.</translation>
    </message>
</context>
<context>
    <name>CFontPage</name>
    <message>
        <source>Printer Font</source>
        <translation>Druckerschrift</translation>
    </message>
    <message>
        <source>Fo&amp;nt:</source>
        <translation>Schri&amp;ft:</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Style:</source>
        <translation>S&amp;chnitt:</translation>
    </message>
    <message>
        <source>Show fixed pitch fonts onl&amp;y
in font selection dialog</source>
        <translation>Im Schriftauswahldial&amp;og nur
Schriften fester Breite zeigen</translation>
    </message>
    <message>
        <source>Set F&amp;ont...</source>
        <translation>Schrift wäh&amp;len...</translation>
    </message>
    <message>
        <source>Line wrap options</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Tr&amp;uncate
instead of wrap</source>
        <translation>Abschneiden statt
&amp;umbrechen</translation>
    </message>
    <message>
        <source>Wr&amp;ap characters</source>
        <translation>&amp;Nach Zeichen umbrechen</translation>
    </message>
    <message>
        <source>W&amp;rap words</source>
        <translation>Nach &amp;Wörtern umbrechen</translation>
    </message>
    <message>
        <source>Printable area</source>
        <translation>Bedruckbarer Bereich</translation>
    </message>
    <message>
        <source>&amp;Characters per line:</source>
        <translation>Ze&amp;ichen pro Zeile:</translation>
    </message>
    <message>
        <source>&amp;Lines per virtual page:</source>
        <translation>&amp;Zeilen pro virtueller Seite:</translation>
    </message>
    <message>
        <source>Print &amp;wrap arrow
when wrapping lines</source>
        <translation>Bei&amp;m Zeilenumbruch einen
Umbruchpfeil drucken</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Print (bold and italic)</source>
        <translation>Druck (fett und kursiv)</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbig</translation>
    </message>
    <message>
        <source>Highligh&amp;ting:</source>
        <translation>Her&amp;vorhebung:</translation>
    </message>
</context>
<context>
    <name>CHeaderFooterPage</name>
    <message>
        <source>Fi&amp;lename</source>
        <translation>Date&amp;iname</translation>
    </message>
    <message>
        <source>F&amp;ull Path</source>
        <translation>&amp;Vollständiger Pfad</translation>
    </message>
    <message>
        <source>Page &amp;number</source>
        <translation>Seiten&amp;zahl</translation>
    </message>
    <message>
        <source>P&amp;ages total</source>
        <translation>Seitenanzah&amp;l</translation>
    </message>
    <message>
        <source>Date M&amp;odified</source>
        <translation>Änder&amp;ungsdatum</translation>
    </message>
    <message>
        <source>Time &amp;Modified</source>
        <translation>Ä&amp;nderungszeit</translation>
    </message>
    <message>
        <source>Date P&amp;rinted</source>
        <translation>Druckdatu&amp;m</translation>
    </message>
    <message>
        <source>&amp;Time Printed</source>
        <translation>Dru&amp;ckzeit</translation>
    </message>
    <message>
        <source>Gray &amp;background</source>
        <translation>&amp;Grauer Hintergrund</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Quenderly Help</source>
        <translation>Quenderly-Hilfe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Quenderly&lt;/h2&gt;&lt;p&gt;Quenderly prints plain-text files. Each sheet is divided into a grid of virtual pages; the text of the files flows through them column by column, with a header and a footer on every virtual page.&lt;/p&gt;&lt;h3&gt;Collecting files&lt;/h3&gt;&lt;p&gt;Drop files anywhere on the window, choose &lt;b&gt;File &amp;gt; Add file(s) to be printed&lt;/b&gt; (Ctrl+O), or name them on the command line. The &lt;b&gt;FILES&lt;/b&gt; tab lists them in the order they print: by name, then by the order of extensions on the &lt;b&gt;File ext.&lt;/b&gt; tab. &lt;b&gt;Delete&lt;/b&gt; removes the selected files.&lt;/p&gt;&lt;h3&gt;Settings&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Paper&lt;/b&gt;: margins in millimetres, orientation, odd and even pages, reverse order, margins swapped on even sheets.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Page&lt;/b&gt;: rows and columns of virtual pages per sheet, row numbers, and where a new file begins.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Header/Footer&lt;/b&gt;: file name, folder, page numbers, dates and times, grey background.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Font&lt;/b&gt;: the printer font, line wrapping, the wrap arrow; the characters per line and lines per page that result.&lt;/li&gt;&lt;li&gt;&lt;b&gt;File ext.&lt;/b&gt;: tab spacing per extension; drag extensions to change the order of files.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Changes take effect at once. &lt;b&gt;Edit &amp;gt; Save settings&lt;/b&gt; keeps them for the next start; &lt;b&gt;Edit &amp;gt; Restore original settings&lt;/b&gt; returns to the defaults.&lt;/p&gt;&lt;h3&gt;Printing&lt;/h3&gt;&lt;p&gt;&lt;b&gt;File &amp;gt; Print&lt;/b&gt; (Ctrl+P) shows the print dialog; the toolbar&apos;s &lt;b&gt;Print all&lt;/b&gt; prints at once on the current printer. &lt;b&gt;Print Preview&lt;/b&gt; (Ctrl+W) shows the sheets first. The &lt;i&gt;selected file(s)&lt;/i&gt; commands use only the files selected on the FILES tab.&lt;/p&gt;&lt;h3&gt;Command line&lt;/h3&gt;&lt;p&gt;&lt;code&gt;quenderly [-p] [-o FILE.pdf] [-d QUEUE] FILE...&lt;/code&gt;: with &lt;code&gt;-p&lt;/code&gt; the files are printed without opening the window; &lt;code&gt;-o&lt;/code&gt; writes a PDF file, &lt;code&gt;-d&lt;/code&gt; prints on a CUPS queue. See &lt;code&gt;quenderly --help&lt;/code&gt;.&lt;/p&gt;&lt;p&gt;Shift+F1 or the toolbar&apos;s help button, then a click on any control, tells what it does.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Quenderly&lt;/h2&gt;&lt;p&gt;Quenderly druckt reine Textdateien. Jedes Blatt ist in ein Raster virtueller Seiten aufgeteilt; der Text der Dateien fließt Spalte für Spalte durch sie hindurch, mit einer Kopfzeile und einer Fußzeile auf jeder virtuellen Seite.&lt;/p&gt;&lt;h3&gt;Dateien sammeln&lt;/h3&gt;&lt;p&gt;Ziehen Sie Dateien an eine beliebige Stelle des Fensters, wählen Sie &lt;b&gt;Datei &amp;gt; Zu druckende Datei(en) hinzufügen&lt;/b&gt; (Strg+O), oder nennen Sie sie auf der Befehlszeile. Die Registerkarte &lt;b&gt;DATEIEN&lt;/b&gt; listet sie in der Reihenfolge, in der sie gedruckt werden: nach Namen, dann nach der Reihenfolge der Dateiendungen auf der Registerkarte &lt;b&gt;Dateiendungen&lt;/b&gt;. &lt;b&gt;Entf&lt;/b&gt; entfernt die ausgewählten Dateien.&lt;/p&gt;&lt;h3&gt;Einstellungen&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Papier&lt;/b&gt;: Ränder in Millimetern, Hochformat oder Querformat, ungerade und gerade Seiten, umgekehrte Reihenfolge, vertauschte Ränder auf geraden Blättern.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Seite&lt;/b&gt;: Reihen und Spalten virtueller Seiten pro Blatt, Zeilennummern und wo eine neue Datei beginnt.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Kopf-/Fußzeile&lt;/b&gt;: Dateiname, Ordner, Seitenzahlen, Datum und Uhrzeit, grauer Hintergrund.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Schrift&lt;/b&gt;: die Druckerschrift, der Zeilenumbruch, der Umbruchpfeil; die sich daraus ergebenden Zeichen pro Zeile und Zeilen pro Seite.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Dateiendungen&lt;/b&gt;: Tabulatorweite pro Dateiendung; ziehen Sie Dateiendungen, um die Reihenfolge der Dateien zu ändern.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Änderungen wirken sofort. &lt;b&gt;Bearbeiten &amp;gt; Einstellungen speichern&lt;/b&gt; bewahrt sie für den nächsten Start; &lt;b&gt;Bearbeiten &amp;gt; Ursprüngliche Einstellungen wiederherstellen&lt;/b&gt; kehrt zu den Voreinstellungen zurück.&lt;/p&gt;&lt;h3&gt;Drucken&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Datei &amp;gt; Drucken&lt;/b&gt; (Strg+P) zeigt den Druckdialog; &lt;b&gt;Alle drucken&lt;/b&gt; in der Symbolleiste druckt sofort auf dem aktuellen Drucker. &lt;b&gt;Druckvorschau&lt;/b&gt; (Strg+W) zeigt die Blätter vorher an. Die Befehle für &lt;i&gt;ausgewählte Datei(en)&lt;/i&gt; verwenden nur die auf der Registerkarte DATEIEN ausgewählten Dateien.&lt;/p&gt;&lt;h3&gt;Befehlszeile&lt;/h3&gt;&lt;p&gt;&lt;code&gt;quenderly [-p] [-o DATEI.pdf] [-d WARTESCHLANGE] DATEI...&lt;/code&gt;: Mit &lt;code&gt;-p&lt;/code&gt; werden die Dateien gedruckt, ohne das Fenster zu öffnen; &lt;code&gt;-o&lt;/code&gt; schreibt eine PDF-Datei, &lt;code&gt;-d&lt;/code&gt; druckt auf einer CUPS-Warteschlange. Siehe &lt;code&gt;quenderly --help&lt;/code&gt;.&lt;/p&gt;&lt;p&gt;Nach Umschalt+F1 oder der Hilfe-Schaltfläche der Symbolleiste erklärt ein Klick auf ein Bedienelement, was es tut.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>CLanguageBox</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
</context>
<context>
    <name>CLayoutPage</name>
    <message>
        <source>Virtual page layout</source>
        <translation>Anordnung der virtuellen Seiten</translation>
    </message>
    <message>
        <source>N&amp;umber of virtual page rows:</source>
        <translation>Reihen &amp;virtueller Seiten:</translation>
    </message>
    <message>
        <source>Number &amp;of virtual page columns:</source>
        <translation>Spalte&amp;n virtueller Seiten:</translation>
    </message>
    <message>
        <source>Print row &amp;numbers</source>
        <translation>Zei&amp;lennummern drucken</translation>
    </message>
    <message>
        <source>G&amp;ray background</source>
        <translation>&amp;Grauer Hintergrund</translation>
    </message>
    <message>
        <source>Page breaks</source>
        <translation>Seitenumbrüche</translation>
    </message>
    <message>
        <source>Ph&amp;ysical page break after each file</source>
        <translation>Blattumbruch nach &amp;jeder Datei</translation>
    </message>
    <message>
        <source>Virtual page &amp;break after each file</source>
        <translation>&amp;Umbruch der virtuellen Seite nach jeder Datei</translation>
    </message>
    <message>
        <source>Virtual page break between &amp;two files if their names differ
only by the file extension, and the two extensions are listed
on the &apos;File ext.&apos; page.</source>
        <translation>Umbruch der virtuellen Seite &amp;zwischen zwei Dateien, deren Namen
sich nur in der Dateiendung unterscheiden, wenn beide Endungen
auf der Seite „Dateiendungen“ stehen.</translation>
    </message>
    <message>
        <source>of printed rows</source>
        <translation>gedruckter Zeilen</translation>
    </message>
    <message>
        <source>of the file&apos;s lines</source>
        <translation>der Zeilen der Datei</translation>
    </message>
    <message>
        <source>&amp;A form feed in the text ends the virtual page</source>
        <translation>Ein Seitenvorschub &amp;im Text beendet die virtuelle Seite</translation>
    </message>
    <message>
        <source>Begin the job with a sheet of &amp;contents listing its files</source>
        <translation>Den Auftrag &amp;mit einem Inhaltsblatt beginnen, das seine Dateien auflistet</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;Add file(s) to be printed...	Ctrl+O</source>
        <translation>Zu druckende Datei(en) &amp;hinzufügen...	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Remove selected file(s)	Del</source>
        <translation>Ausgewählte Datei(en) &amp;entfernen	Entf</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Strg+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...	Ctrl+W</source>
        <translation>Druck&amp;vorschau...	Strg+W</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Save settings</source>
        <translation>Einstellungen &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Restore original settings</source>
        <translation>&amp;Ursprüngliche Einstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Warnungen</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Quenderly...</source>
        <translation>Ü&amp;ber Quenderly...</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Alle drucken</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>The settings were not saved: %1</source>
        <translation>Die Einstellungen wurden nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The settings were changed since they were last saved. Save them for the next start?</source>
        <translation>Die Einstellungen wurden seit dem letzten Speichern geändert. Für den nächsten Start speichern?</translation>
    </message>
    <message>
        <source>The file list is empty: add files to print or preview them.</source>
        <translation>Die Dateiliste ist leer: Fügen Sie Dateien hinzu, um sie zu drucken oder in der Vorschau zu sehen.</translation>
    </message>
    <message>
        <source>a PDF file</source>
        <translation>eine PDF-Datei</translation>
    </message>
    <message>
        <source>Printer: %1, paper: %2</source>
        <translation>Drucker: %1, Papier: %2</translation>
    </message>
    <message>
        <source>The queue and the paper the next print uses</source>
        <translation>Die Warteschlange und das Papier, die der nächste Druck verwendet</translation>
    </message>
    <message>
        <source>Print all files at once to %1, without the print dialog</source>
        <translation>Alle Dateien sofort auf %1 drucken, ohne Druckdialog</translation>
    </message>
    <message>
        <source>Printed 1 sheet on %1, job %2</source>
        <translation>1 Blatt auf %1 gedruckt, Auftrag %2</translation>
    </message>
    <message>
        <source>Printed %1 sheets on %2, job %3</source>
        <translation>%1 Blätter auf %2 gedruckt, Auftrag %3</translation>
    </message>
    <message>
        <source>Printed 1 sheet into %1</source>
        <translation>1 Blatt in %1 gedruckt</translation>
    </message>
    <message>
        <source>Printed %1 sheets into %2</source>
        <translation>%1 Blätter in %2 gedruckt</translation>
    </message>
    <message>
        <source>Nothing was printed: no sheet to print.</source>
        <translation>Nichts gedruckt: kein Blatt zu drucken.</translation>
    </message>
    <message>
        <source>Printing was cancelled.</source>
        <translation>Der Druck wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Nothing was printed.</source>
        <translation>Nichts gedruckt.</translation>
    </message>
    <message>
        <source>Print &amp;selected file(s)...</source>
        <translation>Ausgewählte Datei(en) dr&amp;ucken...</translation>
    </message>
    <message>
        <source>Print Set&amp;up...</source>
        <translation>Druckeinrich&amp;tung...</translation>
    </message>
    <message>
        <source>Print Preview selec&amp;ted file(s)...</source>
        <translation>Druckvorschau der &amp;ausgewählten Datei(en)...</translation>
    </message>
</context>
<context>
    <name>CPaperPage</name>
    <message>
        <source>T&amp;op:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>U&amp;nten:</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>Righ&amp;t:</source>
        <translation>Re&amp;chts:</translation>
    </message>
    <message>
        <source>Margins (mm)</source>
        <translation>Ränder (mm)</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Portr&amp;ait</source>
        <translation>Hoch&amp;format</translation>
    </message>
    <message>
        <source>Lands&amp;cape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Set orientation to printer defa&amp;ult instead of
the saved one at program startup</source>
        <translation>Beim Programmstart die Ausrichtung des Druckers
statt der gespeicherten &amp;verwenden</translation>
    </message>
    <message>
        <source>Print odd page&amp;s</source>
        <translation>&amp;Ungerade Seiten drucken</translation>
    </message>
    <message>
        <source>Pri&amp;nt even pages</source>
        <translation>Gerade Se&amp;iten drucken</translation>
    </message>
    <message>
        <source>&amp;Reverse printing order</source>
        <translation>U&amp;mgekehrte Druckreihenfolge</translation>
    </message>
    <message>
        <source>Swap &amp;margins on even pages</source>
        <translation>Ränder auf &amp;geraden Seiten tauschen</translation>
    </message>
    <message>
        <source>Not a length: give millimetres, or a number with mm, cm or in (12.5, 1.5 cm, 0.75in)</source>
        <translation>Keine Länge: Millimeter angeben oder eine Zahl mit mm, cm oder in (12,5, 1,5 cm, 0,75in)</translation>
    </message>
</context>
<context>
    <name>CPdfTarget</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is one of the files to print; it is not overwritten.</source>
        <translation>%1 ist eine der zu druckenden Dateien; sie wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>%1 is %2; only a regular file is written.</source>
        <translation>%1 ist %2; geschrieben wird nur in eine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 is read-only (%2); it is not overwritten.</source>
        <translation>%1 ist schreibgeschützt (%2); sie wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>%1 exists and is not a PDF file; it is not overwritten.</source>
        <translation>%1 existiert und ist keine PDF-Datei; sie wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>Cannot write into the folder of %1</source>
        <translation>In den Ordner von %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Nothing was written to %1.</source>
        <translation>Nach %1 wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Writing the PDF file %1 failed.</source>
        <translation>Das Schreiben der PDF-Datei %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Cannot write the PDF file %1</source>
        <translation>Die PDF-Datei %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot read back the PDF in %1</source>
        <translation>Das PDF in %1 kann nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>Cannot write the PDF to standard output</source>
        <translation>Das PDF kann nicht auf die Standardausgabe geschrieben werden</translation>
    </message>
    <message>
        <source>Writing the PDF file %1 failed</source>
        <translation>Das Schreiben der PDF-Datei %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 was replaced while the PDF was written; it is not overwritten.</source>
        <translation>%1 wurde ersetzt, während die PDF-Datei geschrieben wurde; sie wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>Cannot open the folder %1</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1 is a link another user made in a shared folder; it is not followed.</source>
        <translation>%1 ist ein Link, den ein anderer Benutzer in einem gemeinsamen Ordner angelegt hat; ihm wird nicht gefolgt.</translation>
    </message>
</context>
<context>
    <name>CPreviewWidget</name>
    <message>
        <source>&amp;Print...</source>
        <translation>Dr&amp;ucken...</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Verg&amp;rößern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>P&amp;revious Sheet</source>
        <translation>&amp;Vorheriges Blatt</translation>
    </message>
    <message>
        <source>&amp;Next Sheet</source>
        <translation>&amp;Nächstes Blatt</translation>
    </message>
    <message>
        <source>&amp;Go to sheet:</source>
        <translation>&amp;Gehe zu Blatt:</translation>
    </message>
    <message>
        <source>The sheet shown: type its number and press Enter</source>
        <translation>Das gezeigte Blatt: Nummer eingeben und Eingabe drücken</translation>
    </message>
    <message>
        <source>&amp;Two Sheets</source>
        <translation>&amp;Zwei Blätter</translation>
    </message>
    <message>
        <source>Zoom O&amp;ut</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>Brei&amp;te einpassen</translation>
    </message>
    <message>
        <source>Fit &amp;Sheet</source>
        <translation>Blatt ein&amp;passen</translation>
    </message>
    <message>
        <source>&amp;One Sheet</source>
        <translation>&amp;Ein Blatt</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Counting… %p%</source>
        <translation>Zählen… %p %</translation>
    </message>
    <message>
        <source>The sheets are being counted; those counted can be shown</source>
        <translation>Die Blätter werden gezählt; die gezählten können schon angezeigt werden</translation>
    </message>
    <message>
        <source>of %1…</source>
        <translation>von %1…</translation>
    </message>
</context>
<context>
    <name>CQtMessageBox</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>CQtPrintDialog</name>
    <message>
        <source>Sheets to print, counted from 1 as the preview counts them, for example 1,3-5,8. Each sheet holds all the virtual pages of its grid, so with 2 x 2 pages sheet 2 prints virtual pages 5 to 8.</source>
        <translation>Die zu druckenden Blätter, von 1 an gezählt wie in der Vorschau, zum Beispiel 1,3-5,8. Jedes Blatt trägt alle virtuellen Seiten seines Rasters: bei 2 x 2 Seiten druckt Blatt 2 die virtuellen Seiten 5 bis 8.</translation>
    </message>
    <message>
        <source>S&amp;heets</source>
        <translation>&amp;Blätter</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of sheets. Give sheets and ranges separated by commas, for example 1,3-5,8.</source>
        <translation>„%1“ ist keine Liste von Blättern. Geben Sie Blätter und Bereiche durch Kommas getrennt an, zum Beispiel 1,3-5,8.</translation>
    </message>
</context>
<context>
    <name>CQuenderlyView</name>
    <message>
        <source>The files to print, in the order they are printed. Drop files anywhere on the window or use File &gt; Add file(s) to be printed.</source>
        <translation>Die zu druckenden Dateien in der Reihenfolge, in der sie gedruckt werden. Ziehen Sie Dateien an eine beliebige Stelle des Fensters oder verwenden Sie Datei &gt; Zu druckende Datei(en) hinzufügen.</translation>
    </message>
    <message>
        <source>Margins in millimetres, orientation, odd and even pages, reverse order.</source>
        <translation>Ränder in Millimetern, Hochformat oder Querformat, ungerade und gerade Seiten, umgekehrte Reihenfolge.</translation>
    </message>
    <message>
        <source>How many virtual pages each sheet holds, row numbers, and where a new file begins.</source>
        <translation>Wie viele virtuelle Seiten jedes Blatt trägt, Zeilennummern und wo eine neue Datei beginnt.</translation>
    </message>
    <message>
        <source>The fields of the header and the footer of each virtual page.</source>
        <translation>Die Felder der Kopfzeile und der Fußzeile jeder virtuellen Seite.</translation>
    </message>
    <message>
        <source>The printer font, line wrapping and the wrap arrow, with the resulting characters per line and lines per page.</source>
        <translation>Die Druckerschrift, der Zeilenumbruch und der Umbruchpfeil, mit den sich ergebenden Zeichen pro Zeile und Zeilen pro Seite.</translation>
    </message>
    <message>
        <source>Tab spacing per file extension, and the order of extensions in the file list.</source>
        <translation>Tabulatorweite pro Dateiendung und die Reihenfolge der Dateiendungen in der Dateiliste.</translation>
    </message>
    <message>
        <source>Restore the original settings? The saved settings are deleted and every page shows the built-in defaults.</source>
        <translation>Die ursprünglichen Einstellungen wiederherstellen? Die gespeicherten Einstellungen werden gelöscht, und jede Seite zeigt die eingebauten Voreinstellungen.</translation>
    </message>
    <message>
        <source>The files to print</source>
        <translation>Die zu druckenden Dateien</translation>
    </message>
    <message>
        <source>File extensions: tab spacing and the order of files</source>
        <translation>Dateiendungen: Tabulatorweite und Reihenfolge der Dateien</translation>
    </message>
    <message>
        <source>The saved settings were not deleted: %1</source>
        <translation>Die gespeicherten Einstellungen wurden nicht gelöscht: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: quenderly [OPTION]... [FILE]...
Print plain-text files as sheets of virtual pages.</source>
        <translation>Aufruf: quenderly [OPTION]... [DATEI]...
Reine Textdateien als Blätter virtueller Seiten drucken.</translation>
    </message>
    <message>
        <source>Without options the window opens with the FILEs in its file list. A FILE of &apos;-&apos; is standard input; a print run without FILEs reads standard input when it is not a terminal.</source>
        <translation>Ohne Optionen öffnet sich das Fenster mit den DATEIen in seiner Dateiliste. Eine DATEI &apos;-&apos; ist die Standardeingabe; ein Druck ohne DATEIen liest die Standardeingabe, wenn sie kein Terminal ist.</translation>
    </message>
    <message>
        <source>Only &apos;-&apos; starts an option, so /p is a file name. An unknown long option is a usage error; other unknown options are ignored with a warning. Exit status: 0 printed or nothing to print, 1 a file could not be opened or printing failed, 2 a usage error, 3 --wait=SECONDS ended with the job queued.</source>
        <translation>Nur &apos;-&apos; leitet eine Option ein, /p ist also ein Dateiname. Eine unbekannte lange Option ist ein Aufruffehler; andere unbekannte Optionen werden mit einer Warnung übergangen. Rückgabewert: 0 gedruckt oder nichts zu drucken, 1 eine Datei ließ sich nicht öffnen oder der Druck schlug fehl, 2 ein Aufruffehler, 3 --wait=SECONDS endete mit dem Auftrag in der Warteschlange.</translation>
    </message>
    <message>
        <source>Try &apos;quenderly --help&apos; for more information.</source>
        <translation>Weitere Informationen mit &apos;quenderly --help&apos;.</translation>
    </message>
    <message>
        <source>Printing:</source>
        <translation>Drucken:</translation>
    </message>
    <message>
        <source>Settings for this run (the saved settings stay as they are):</source>
        <translation>Einstellungen für diesen Lauf (die gespeicherten Einstellungen bleiben, wie sie sind):</translation>
    </message>
    <message>
        <source>print all FILEs on the default printer and end, without showing the window</source>
        <translation>alle DATEIen auf dem Standarddrucker drucken und enden, ohne das Fenster zu zeigen</translation>
    </message>
    <message>
        <source>print all FILEs on the CUPS queue NAME and end</source>
        <translation>alle DATEIen auf der CUPS-Warteschlange NAME drucken und enden</translation>
    </message>
    <message>
        <source>print all FILEs into the PDF file FILE and end;
&apos;-o -&apos; writes the PDF to standard output</source>
        <translation>alle DATEIen in die PDF-Datei FILE drucken und enden;
&apos;-o -&apos; schreibt das PDF auf die Standardausgabe</translation>
    </message>
    <message>
        <source>the name standard input and pipes print under</source>
        <translation>der Name, unter dem Standardeingabe und Pipes gedruckt werden</translation>
    </message>
    <message>
        <source>print these job pages only, e.g. 1-3,5,7-</source>
        <translation>nur diese Seiten des Auftrags drucken, z. B. 1-3,5,7-</translation>
    </message>
    <message>
        <source>copies (1 to 9999)</source>
        <translation>Anzahl der Exemplare (1 bis 9999)</translation>
    </message>
    <message>
        <source>one-sided, two-sided-long-edge or two-sided-short-edge</source>
        <translation>one-sided (einseitig), two-sided-long-edge oder two-sided-short-edge (beidseitig, lange oder kurze Kante)</translation>
    </message>
    <message>
        <source>the paper of the queue or the PDF file, e.g. A4 or Letter</source>
        <translation>das Papier der Warteschlange oder der PDF-Datei, z. B. A4 oder Letter</translation>
    </message>
    <message>
        <source>any CUPS job option, as lp -o takes it (repeatable)</source>
        <translation>eine beliebige CUPS-Auftragsoption, wie lp -o sie nimmt (wiederholbar)</translation>
    </message>
    <message>
        <source>wait until the job has ended (at most SECONDS) and exit 0 completed, 1 aborted, cancelled or stopped, 3 still queued when the wait ended</source>
        <translation>warten, bis der Auftrag beendet ist (höchstens SECONDS Sekunden), und enden mit 0 erledigt, 1 abgebrochen, storniert oder angehalten, 3 nach Ablauf der Wartezeit noch in der Warteschlange</translation>
    </message>
    <message>
        <source>draw sheets on N threads (default: one per CPU the program may use)</source>
        <translation>Blätter mit N Threads zeichnen (Standard: einer je CPU, die das Programm nutzen darf)</translation>
    </message>
    <message>
        <source>read every file in this character set</source>
        <translation>jede Datei in diesem Zeichensatz lesen</translation>
    </message>
    <message>
        <source>virtual pages per sheet (1 to 999)</source>
        <translation>virtuelle Seiten pro Blatt (1 bis 999)</translation>
    </message>
    <message>
        <source>the orientation of the paper</source>
        <translation>Hochformat oder Querformat</translation>
    </message>
    <message>
        <source>margins in millimetres: top, bottom, left, right</source>
        <translation>Ränder in Millimetern: oben, unten, links, rechts</translation>
    </message>
    <message>
        <source>the font face</source>
        <translation>die Schrift</translation>
    </message>
    <message>
        <source>the font size in whole points (tenths are dropped)</source>
        <translation>die Schriftgröße in ganzen Punkt (Zehntel entfallen)</translation>
    </message>
    <message>
        <source>truncate, chars or words</source>
        <translation>Zeilenumbruch: truncate (abschneiden), chars (nach Zeichen) oder words (nach Wörtern)</translation>
    </message>
    <message>
        <source>print wrap arrows or not</source>
        <translation>Umbruchpfeile drucken oder nicht</translation>
    </message>
    <message>
        <source>tab spacing for every file (1 to 999)</source>
        <translation>Tabulatorweite für jede Datei (1 bis 999)</translation>
    </message>
    <message>
        <source>none, or fields from name, folder, page, pages, modified-date, modified-time, printed-date, printed-time, gray</source>
        <translation>Kopfzeile, Fußzeile: none (leer) oder Felder aus name, folder, page, pages, modified-date, modified-time, printed-date, printed-time, gray</translation>
    </message>
    <message>
        <source>a new file starts a new sheet, page or same-name</source>
        <translation>eine neue Datei beginnt ein neues Blatt (sheet), eine neue Seite (page) oder same-name</translation>
    </message>
    <message>
        <source>print only odd or only even sheets</source>
        <translation>nur ungerade oder nur gerade Blätter drucken</translation>
    </message>
    <message>
        <source>print the sheets in reverse order</source>
        <translation>die Blätter in umgekehrter Reihenfolge drucken</translation>
    </message>
    <message>
        <source>swap top and bottom margins on even sheets</source>
        <translation>oberen und unteren Rand auf geraden Blättern tauschen</translation>
    </message>
    <message>
        <source>any value by its name in the settings file, with &apos;SECTION/&apos; before a name of two sections</source>
        <translation>ein beliebiger Wert nach seinem Namen in der Einstellungsdatei, mit &apos;SECTION/&apos; vor einem Namen, den zwei Abschnitte haben</translation>
    </message>
    <message>
        <source>every argument after this is a FILE</source>
        <translation>jedes weitere Argument ist eine DATEI</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>diese Hilfe zeigen und enden</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>die Version zeigen und enden</translation>
    </message>
    <message>
        <source>highlight source files: print (bold and italic, the default), color or off</source>
        <translation>Quelltexte hervorheben: print (fett und kursiv, die Vorgabe), color (farbig) oder off (aus)</translation>
    </message>
    <message>
        <source>highlight every FILE as language NAME; &apos;list&apos; names the languages</source>
        <translation>jede DATEI als Sprache NAME hervorheben; &apos;list&apos; nennt die Sprachen</translation>
    </message>
    <message>
        <source>print numbers in front of the printed rows or not</source>
        <translation>Nummern vor die gedruckten Zeilen setzen oder nicht</translation>
    </message>
    <message>
        <source>rows: number every printed row; lines: number each line of the file on its first row, as editors and compilers count</source>
        <translation>rows: jede gedruckte Zeile nummerieren; lines: jede Zeile der Datei auf ihrer ersten gedruckten Zeile nummerieren, wie Editoren und Compiler zählen</translation>
    </message>
    <message>
        <source>show: print a form feed as a mark; break: it ends the virtual page</source>
        <translation>show: einen Seitenvorschub als Zeichen drucken; break: er beendet die virtuelle Seite</translation>
    </message>
    <message>
        <source>begin the job with sheets that list each file&apos;s name, folder, date, pages and first sheet, or not</source>
        <translation>den Auftrag mit Blättern beginnen, die Name, Ordner, Datum, Seiten und erstes Blatt jeder Datei auflisten, oder nicht</translation>
    </message>
</context>
<context>
    <name>ControlHelp</name>
    <message>
        <source>How files join the list: drop them anywhere on the window, or use File &gt; Add file(s) to be printed.</source>
        <translation>So kommen Dateien in die Liste: Ziehen Sie sie an eine beliebige Stelle des Fensters, oder verwenden Sie Datei &gt; Zu druckende Datei(en) hinzufügen.</translation>
    </message>
    <message>
        <source>The files to print, in the order they print: by name, then by the order of the extensions on the File ext. tab. Select files and press Delete to remove them; the selected-files commands print or preview only these.</source>
        <translation>Die zu druckenden Dateien in ihrer Druckreihenfolge: nach Namen, dann nach der Reihenfolge der Dateiendungen auf der Registerkarte Dateiendungen. Wählen Sie Dateien aus und drücken Sie Entf, um sie zu entfernen; die Befehle für ausgewählte Dateien drucken nur diese oder zeigen nur diese in der Druckvorschau.</translation>
    </message>
    <message>
        <source>Top margin in millimetres, from the paper&apos;s edge. Any text may be typed; the number it begins with counts. The arrows and the Up/Down keys step it by 0.1 mm, never below 0.</source>
        <translation>Oberer Rand in Millimetern, gemessen von der Papierkante. Jeder Text kann eingegeben werden; es zählt die Zahl, mit der er beginnt. Die Pfeile und die Tasten Auf/Ab ändern ihn in Schritten von 0,1 mm, nie unter 0.</translation>
    </message>
    <message>
        <source>Steps the top margin by 0.1 mm.</source>
        <translation>Ändert den oberen Rand in Schritten von 0,1 mm.</translation>
    </message>
    <message>
        <source>Bottom margin in millimetres. The arrows and the Up/Down keys step it by 0.1 mm, never below 0.</source>
        <translation>Unterer Rand in Millimetern. Die Pfeile und die Tasten Auf/Ab ändern ihn in Schritten von 0,1 mm, nie unter 0.</translation>
    </message>
    <message>
        <source>Steps the bottom margin by 0.1 mm.</source>
        <translation>Ändert den unteren Rand in Schritten von 0,1 mm.</translation>
    </message>
    <message>
        <source>Left margin in millimetres. The arrows and the Up/Down keys step it by 0.1 mm, never below 0.</source>
        <translation>Linker Rand in Millimetern. Die Pfeile und die Tasten Auf/Ab ändern ihn in Schritten von 0,1 mm, nie unter 0.</translation>
    </message>
    <message>
        <source>Steps the left margin by 0.1 mm.</source>
        <translation>Ändert den linken Rand in Schritten von 0,1 mm.</translation>
    </message>
    <message>
        <source>Right margin in millimetres. The arrows and the Up/Down keys step it by 0.1 mm, never below 0.</source>
        <translation>Rechter Rand in Millimetern. Die Pfeile und die Tasten Auf/Ab ändern ihn in Schritten von 0,1 mm, nie unter 0.</translation>
    </message>
    <message>
        <source>Steps the right margin by 0.1 mm.</source>
        <translation>Ändert den rechten Rand in Schritten von 0,1 mm.</translation>
    </message>
    <message>
        <source>Prints across the short side of the paper. The printer&apos;s own setting changes with it.</source>
        <translation>Druckt im Hochformat, die Zeilen entlang der kurzen Papierseite. Die Einstellung des Druckers ändert sich mit.</translation>
    </message>
    <message>
        <source>Prints across the long side of the paper. The printer&apos;s own setting changes with it.</source>
        <translation>Druckt im Querformat, die Zeilen entlang der langen Papierseite. Die Einstellung des Druckers ändert sich mit.</translation>
    </message>
    <message>
        <source>At start-up, take the orientation from the printer instead of the one saved with the settings.</source>
        <translation>Beim Start die Ausrichtung vom Drucker übernehmen statt der mit den Einstellungen gespeicherten.</translation>
    </message>
    <message>
        <source>Print the odd sheets (1, 3, 5, ...). With the even ones cleared as well, nothing prints.</source>
        <translation>Die ungeraden Blätter drucken (1, 3, 5, ...). Sind auch die geraden abgewählt, wird nichts gedruckt.</translation>
    </message>
    <message>
        <source>Print the even sheets (2, 4, 6, ...): with only these, turn the printed stack over and print the odd ones on the back.</source>
        <translation>Die geraden Blätter drucken (2, 4, 6, ...): Mit nur diesen wenden Sie den gedruckten Stapel und drucken die ungeraden auf die Rückseite.</translation>
    </message>
    <message>
        <source>Print the last sheet first, so the stack comes out in reading order.</source>
        <translation>Das letzte Blatt zuerst drucken, damit der Stapel in Lesereihenfolge herauskommt.</translation>
    </message>
    <message>
        <source>On even sheets the top and bottom margins change places, for sheets printed on both sides.</source>
        <translation>Auf geraden Blättern tauschen oberer und unterer Rand die Plätze, für beidseitig bedruckte Blätter.</translation>
    </message>
    <message>
        <source>How many rows of virtual pages each sheet holds, one above another (1 to 4 with the arrows; digits only).</source>
        <translation>Wie viele Reihen virtueller Seiten jedes Blatt trägt, übereinander (1 bis 4 mit den Pfeilen; nur Ziffern).</translation>
    </message>
    <message>
        <source>Steps the number of rows between 1 and 4.</source>
        <translation>Ändert die Anzahl der Reihen zwischen 1 und 4.</translation>
    </message>
    <message>
        <source>How many columns of virtual pages each sheet holds, side by side (1 to 4 with the arrows or the Up/Down keys; digits only).</source>
        <translation>Wie viele Spalten virtueller Seiten jedes Blatt trägt, nebeneinander (1 bis 4 mit den Pfeilen oder den Tasten Auf/Ab; nur Ziffern).</translation>
    </message>
    <message>
        <source>Steps the number of columns between 1 and 4.</source>
        <translation>Ändert die Anzahl der Spalten zwischen 1 und 4.</translation>
    </message>
    <message>
        <source>Every file begins on a new sheet.</source>
        <translation>Jede Datei beginnt auf einem neuen Blatt.</translation>
    </message>
    <message>
        <source>Every file begins on a new virtual page, possibly on the same sheet as the file before it.</source>
        <translation>Jede Datei beginnt auf einer neuen virtuellen Seite, möglicherweise auf demselben Blatt wie die Datei davor.</translation>
    </message>
    <message>
        <source>Files whose names differ only by their extension, both extensions listed on the File ext. tab (a.h and a.c), share a sheet; other files begin on a new sheet.</source>
        <translation>Dateien, deren Namen sich nur in der Dateiendung unterscheiden und deren beide Endungen auf der Registerkarte Dateiendungen stehen (a.h und a.c), teilen sich ein Blatt; andere Dateien beginnen auf einem neuen Blatt.</translation>
    </message>
    <message>
        <source>The header shows the file&apos;s name.</source>
        <translation>Die Kopfzeile zeigt den Dateinamen.</translation>
    </message>
    <message>
        <source>The header shows the file&apos;s folder before its name.</source>
        <translation>Die Kopfzeile zeigt den Ordner der Datei vor ihrem Namen.</translation>
    </message>
    <message>
        <source>The header shows the number of the virtual page within the file.</source>
        <translation>Die Kopfzeile zeigt die Nummer der virtuellen Seite innerhalb der Datei.</translation>
    </message>
    <message>
        <source>The header shows how many virtual pages the file has (&quot;page 2 of 7&quot;).</source>
        <translation>Die Kopfzeile zeigt, wie viele virtuelle Seiten die Datei hat („Seite 2 von 7“).</translation>
    </message>
    <message>
        <source>The header shows the date the file was last changed.</source>
        <translation>Die Kopfzeile zeigt das Datum der letzten Änderung der Datei.</translation>
    </message>
    <message>
        <source>The header shows the time the file was last changed.</source>
        <translation>Die Kopfzeile zeigt die Uhrzeit der letzten Änderung der Datei.</translation>
    </message>
    <message>
        <source>The header shows the date of printing.</source>
        <translation>Die Kopfzeile zeigt das Druckdatum.</translation>
    </message>
    <message>
        <source>The header shows the time of printing.</source>
        <translation>Die Kopfzeile zeigt die Uhrzeit des Drucks.</translation>
    </message>
    <message>
        <source>The header is printed on a grey background.</source>
        <translation>Die Kopfzeile wird auf grauem Hintergrund gedruckt.</translation>
    </message>
    <message>
        <source>The footer shows the file&apos;s name.</source>
        <translation>Die Fußzeile zeigt den Dateinamen.</translation>
    </message>
    <message>
        <source>The footer shows the file&apos;s folder before its name.</source>
        <translation>Die Fußzeile zeigt den Ordner der Datei vor ihrem Namen.</translation>
    </message>
    <message>
        <source>The footer shows the number of the virtual page within the file.</source>
        <translation>Die Fußzeile zeigt die Nummer der virtuellen Seite innerhalb der Datei.</translation>
    </message>
    <message>
        <source>The footer shows how many virtual pages the file has.</source>
        <translation>Die Fußzeile zeigt, wie viele virtuelle Seiten die Datei hat.</translation>
    </message>
    <message>
        <source>The footer shows the date the file was last changed.</source>
        <translation>Die Fußzeile zeigt das Datum der letzten Änderung der Datei.</translation>
    </message>
    <message>
        <source>The footer shows the time the file was last changed.</source>
        <translation>Die Fußzeile zeigt die Uhrzeit der letzten Änderung der Datei.</translation>
    </message>
    <message>
        <source>The footer shows the date of printing.</source>
        <translation>Die Fußzeile zeigt das Druckdatum.</translation>
    </message>
    <message>
        <source>The footer shows the time of printing.</source>
        <translation>Die Fußzeile zeigt die Uhrzeit des Drucks.</translation>
    </message>
    <message>
        <source>The footer is printed on a grey background.</source>
        <translation>Die Fußzeile wird auf grauem Hintergrund gedruckt.</translation>
    </message>
    <message>
        <source>The printer font, and in brackets the installed family it prints in when the font itself is not installed.</source>
        <translation>Die Druckerschrift und in Klammern die installierte Schriftfamilie, in der gedruckt wird, wenn die Schrift selbst nicht installiert ist.</translation>
    </message>
    <message>
        <source>The font size in whole points.</source>
        <translation>Die Schriftgröße in ganzen Punkt.</translation>
    </message>
    <message>
        <source>Normal, bold, italic or bold italic.</source>
        <translation>Normal, fett, kursiv oder fett kursiv.</translation>
    </message>
    <message>
        <source>The font dialog lists only fonts whose characters all have the same width, which keep columns of text aligned.</source>
        <translation>Der Schriftdialog listet nur Schriften, deren Zeichen alle gleich breit sind; sie halten Textspalten bündig.</translation>
    </message>
    <message>
        <source>Opens the font dialog to choose the printer font, its size and its style.</source>
        <translation>Öffnet den Schriftdialog, um die Druckerschrift, ihre Größe und ihren Schnitt zu wählen.</translation>
    </message>
    <message>
        <source>Lines longer than a virtual page is wide are cut at its edge.</source>
        <translation>Zeilen, die länger sind als die virtuelle Seite breit ist, werden an ihrem Rand abgeschnitten.</translation>
    </message>
    <message>
        <source>Long lines go on in the next row, broken after the last character that fits.</source>
        <translation>Lange Zeilen gehen in der nächsten Zeile weiter, umbrochen nach dem letzten Zeichen, das noch passt.</translation>
    </message>
    <message>
        <source>Long lines go on in the next row, broken between words where possible.</source>
        <translation>Lange Zeilen gehen in der nächsten Zeile weiter, wo möglich zwischen Wörtern umbrochen.</translation>
    </message>
    <message>
        <source>How many characters of the printer font fit across one virtual page with the current paper, margins, grid and wrap options.</source>
        <translation>Wie viele Zeichen der Druckerschrift mit dem aktuellen Papier, den Rändern, dem Raster und dem Zeilenumbruch in eine Zeile einer virtuellen Seite passen.</translation>
    </message>
    <message>
        <source>How many lines fit on one virtual page between its header and its footer.</source>
        <translation>Wie viele Zeilen auf einer virtuellen Seite zwischen ihrer Kopfzeile und ihrer Fußzeile Platz haben.</translation>
    </message>
    <message>
        <source>A small arrow at the end of a row shows that the line goes on in the next row; it takes one column.</source>
        <translation>Ein kleiner Pfeil am Ende einer Zeile zeigt, dass sie in der nächsten Zeile weitergeht; er belegt eine Spalte.</translation>
    </message>
    <message>
        <source>File extensions with their tab spacing. Files of an extension not listed use Default. Drag an extension to change where its files stand in the file list; Default stays at the top.</source>
        <translation>Dateiendungen mit ihrer Tabulatorweite. Dateien mit einer nicht aufgeführten Endung verwenden Default. Ziehen Sie eine Dateiendung, um zu ändern, wo ihre Dateien in der Dateiliste stehen; Default bleibt oben.</translation>
    </message>
    <message>
        <source>Every file uses the Default tab spacing, whatever its extension.</source>
        <translation>Jede Datei verwendet die Tabulatorweite von Default, gleich welche Endung sie hat.</translation>
    </message>
    <message>
        <source>The extension selected in the list.</source>
        <translation>Die in der Liste ausgewählte Dateiendung.</translation>
    </message>
    <message>
        <source>The tab spacing of the selected extension, in columns (digits only).</source>
        <translation>Die Tabulatorweite der ausgewählten Dateiendung, in Spalten (nur Ziffern).</translation>
    </message>
    <message>
        <source>Adds an extension with its tab spacing to the list.</source>
        <translation>Fügt der Liste eine Dateiendung mit ihrer Tabulatorweite hinzu.</translation>
    </message>
    <message>
        <source>Removes the selected extension from the list (Default cannot be removed).</source>
        <translation>Entfernt die ausgewählte Dateiendung aus der Liste (Default lässt sich nicht entfernen).</translation>
    </message>
    <message>
        <source>How the order of the list sorts the files to print.</source>
        <translation>Wie die Reihenfolge der Liste die zu druckenden Dateien sortiert.</translation>
    </message>
    <message>
        <source>Source files in a known language print highlighted: Print sets keywords in bold and comments in grey italics, Color adds colours. Every row keeps its columns.</source>
        <translation>Quelltexte in einer bekannten Sprache werden hervorgehoben gedruckt: Druck setzt Schlüsselwörter fett und Kommentare grau kursiv, Farbig fügt Farben hinzu. Jede Zeile behält ihre Spalten.</translation>
    </message>
    <message>
        <source>Print a number in front of the printed rows; the list beside it chooses what the numbers count.</source>
        <translation>Druckt eine Nummer vor die gedruckten Zeilen; die Liste daneben wählt, was die Nummern zählen.</translation>
    </message>
    <message>
        <source>Of printed rows: every printed row takes the next number, so a line wrapped onto three rows takes three and the numbers drift from the file&apos;s line numbers. Of the file&apos;s lines: each line of the file is numbered on its first row, the rows it wraps onto stay unnumbered, and the numbers match those of editors and compilers.</source>
        <translation>Gedruckter Zeilen: jede gedruckte Zeile erhält die nächste Nummer; eine auf drei Zeilen umbrochene Zeile der Datei erhält also drei, und die Nummern weichen von den Zeilennummern der Datei ab. Der Zeilen der Datei: jede Zeile der Datei wird auf ihrer ersten gedruckten Zeile nummeriert, die Zeilen, auf die sie umbricht, bleiben ohne Nummer, und die Nummern stimmen mit denen von Editoren und Compilern überein.</translation>
    </message>
    <message>
        <source>Print the numbers on a grey background.</source>
        <translation>Druckt die Nummern auf grauem Hintergrund.</translation>
    </message>
    <message>
        <source>On: a form feed character ends the virtual page and the text goes on at the top of the next one, as in listings and logs paginated that way; two form feeds in a row leave a virtual page empty. Off: a form feed prints as a small mark.</source>
        <translation>Ein: ein Seitenvorschub beendet die virtuelle Seite, und der Text geht oben auf der nächsten weiter, wie in Listings und Protokollen, die so in Seiten geteilt sind; zwei Seitenvorschübe hintereinander lassen eine virtuelle Seite leer. Aus: ein Seitenvorschub wird als kleines Zeichen gedruckt.</translation>
    </message>
    <message>
        <source>The language files of the selected extension are highlighted as, when highlighting is on (Font tab). Automatic chooses it from each file&apos;s name and content; --language on the command line comes before it.</source>
        <translation>Die Sprache, in der Dateien der gewählten Dateiendung hervorgehoben werden, wenn die Hervorhebung eingeschaltet ist (Registerkarte Schrift). Automatisch wählt sie nach Name und Inhalt jeder Datei; --language auf der Befehlszeile geht ihr vor.</translation>
    </message>
    <message>
        <source>On: the job begins with sheets of their own, on the same grid and with the same bands and font, that list each file in print order with its name, folder, modification date, number of virtual pages and the sheet it begins on, counting the contents&apos; own sheets; a file that could not be opened is listed as not printed. This holds for a job of one file too. Odd, even and reverse printing treat these sheets as any others.</source>
        <translation>Ein: Der Auftrag beginnt mit eigenen Blättern im selben Raster, mit denselben Kopf- und Fußzeilen und derselben Schrift, die jede Datei in Druckreihenfolge mit Name, Ordner, Änderungsdatum, Zahl der virtuellen Seiten und dem Blatt auflisten, auf dem sie beginnt; die Blätter des Inhalts werden mitgezählt. Eine Datei, die nicht geöffnet werden konnte, wird als nicht gedruckt aufgeführt. Das gilt auch für einen Auftrag mit nur einer Datei. Beim Drucken nur ungerader oder gerader Blätter und in umgekehrter Reihenfolge zählen diese Blätter wie alle anderen.</translation>
    </message>
</context>
<context>
    <name>DialogKeys</name>
    <message>
        <source>P&amp;roperties</source>
        <translation>E&amp;igenschaften</translation>
    </message>
    <message>
        <source>Pr&amp;eview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Print &amp;all</source>
        <translation>A&amp;lles drucken</translation>
    </message>
    <message>
        <source>Sheets &amp;from</source>
        <translation>Blä&amp;tter von</translation>
    </message>
    <message>
        <source>Curren&amp;t Sheet</source>
        <translation>A&amp;ktuelles Blatt</translation>
    </message>
    <message>
        <source>&amp;Selection</source>
        <translation>Au&amp;swahl</translation>
    </message>
    <message>
        <source>Co&amp;llate</source>
        <translation>S&amp;ortieren</translation>
    </message>
    <message>
        <source>Re&amp;verse</source>
        <translation>&amp;Umgekehrt</translation>
    </message>
    <message>
        <source>Co&amp;lor</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Graustufen</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>A&amp;us</translation>
    </message>
    <message>
        <source>Long side &amp;binding</source>
        <translation>&amp;Lange Seite</translation>
    </message>
    <message>
        <source>&amp;Short side binding</source>
        <translation>&amp;Kurze Seite</translation>
    </message>
    <message>
        <source>O&amp;utput file:</source>
        <translation>&amp;Ausgabedatei:</translation>
    </message>
    <message>
        <source>Cop&amp;ies:</source>
        <translation>An&amp;zahl Exemplare:</translation>
    </message>
    <message>
        <source>P&amp;ortrait</source>
        <translation>H&amp;ochformat</translation>
    </message>
    <message>
        <source>L&amp;andscape</source>
        <translation>Qu&amp;erformat</translation>
    </message>
    <message>
        <source>Reverse &amp;landscape</source>
        <translation>Umgekehrtes &amp;Querformat</translation>
    </message>
    <message>
        <source>&amp;Reverse portrait</source>
        <translation>&amp;Umgekehrtes Hochformat</translation>
    </message>
    <message>
        <source>Page &amp;size:</source>
        <translation>&amp;Seitengröße:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>&amp;Paper source:</source>
        <translation>&amp;Papierquelle:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
</context>
<context>
    <name>FileCheck</name>
    <message>
        <source>is a folder</source>
        <translation>ist ein Ordner</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>PageStrings</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Add file(s) to be printed</source>
        <translation>Zu druckende Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>The printer %1 is stopped</source>
        <translation>Der Drucker %1 ist angehalten</translation>
    </message>
    <message>
        <source>There is no printer queue named %1.</source>
        <translation>Es gibt keine Drucker-Warteschlange namens %1.</translation>
    </message>
    <message>
        <source>The printer %1 does not accept jobs.</source>
        <translation>Der Drucker %1 nimmt keine Aufträge an.</translation>
    </message>
    <message>
        <source>; the job waits in its queue.</source>
        <translation>; der Auftrag wartet in seiner Warteschlange.</translation>
    </message>
    <message>
        <source>The printer %1 reports no default paper.</source>
        <translation>Der Drucker %1 meldet kein Standardpapier.</translation>
    </message>
    <message>
        <source>The printer %1 has no paper named %2.</source>
        <translation>Der Drucker %1 hat kein Papier namens %2.</translation>
    </message>
    <message>
        <source>CUPS refused the job for %1: %2</source>
        <translation>CUPS hat den Auftrag für %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>Sending the job to %1 failed: %2</source>
        <translation>Das Senden des Auftrags an %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>CUPS stopped answering about job %1 on %2: %3</source>
        <translation>CUPS antwortet nicht mehr zum Auftrag %1 auf %2: %3</translation>
    </message>
    <message>
        <source>Job %1 on %2 was cancelled.</source>
        <translation>Der Auftrag %1 auf %2 wurde storniert.</translation>
    </message>
    <message>
        <source>Job %1 on %2 was aborted</source>
        <translation>Der Auftrag %1 auf %2 wurde abgebrochen</translation>
    </message>
    <message>
        <source>Job %1 on %2 is stopped.</source>
        <translation>Der Auftrag %1 auf %2 ist angehalten.</translation>
    </message>
    <message>
        <source>The printer queue %1 disappeared while job %2 waited.</source>
        <translation>Die Drucker-Warteschlange %1 ist verschwunden, während der Auftrag %2 wartete.</translation>
    </message>
    <message>
        <source>; job %1 waits in its queue.</source>
        <translation>; der Auftrag %1 wartet in seiner Warteschlange.</translation>
    </message>
    <message>
        <source>Job %1 on %2 has not ended yet; it stays queued.</source>
        <translation>Der Auftrag %1 auf %2 ist noch nicht beendet; er bleibt in der Warteschlange.</translation>
    </message>
    <message>
        <source>There is no printer queue named %1 (named by %2).</source>
        <translation>Es gibt keine Drucker-Warteschlange namens %1 (genannt von %2).</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>Cannot open file %1 again: %2; the rest of it is not printed.</source>
        <translation>Die Datei %1 lässt sich nicht erneut öffnen: %2; der Rest wird nicht gedruckt.</translation>
    </message>
    <message>
        <source>%1 became shorter while it was printed; the rest of it is not printed.</source>
        <translation>%1 wurde während des Drucks kürzer; der Rest wird nicht gedruckt.</translation>
    </message>
    <message>
        <source>%1 changed while it was printed; the rest of it is not printed.</source>
        <translation>%1 wurde während des Drucks geändert; der Rest wird nicht gedruckt.</translation>
    </message>
    <message>
        <source>%1 grew while it was printed; it is printed as it was when it was read.</source>
        <translation>%1 wuchs während des Drucks; gedruckt wird, was beim Lesen darin stand.</translation>
    </message>
    <message>
        <source>Printing failed.</source>
        <translation>Der Druck ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>No printer is installed. Print into a PDF file with -o FILE.</source>
        <translation>Es ist kein Drucker installiert. Drucken Sie mit -o DATEI in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>Writing the PDF file %1 failed</source>
        <translation>Das Schreiben der PDF-Datei %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Writing the job for %1 into %2 failed</source>
        <translation>Das Schreiben des Auftrags für %1 nach %2 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Printing…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Writing the job for %1 failed</source>
        <translation>Das Schreiben des Auftrags für %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Reading file %1 of %2…</source>
        <translation>Datei %1 von %2 wird gelesen…</translation>
    </message>
    <message>
        <source>Reading files…</source>
        <translation>Dateien werden gelesen…</translation>
    </message>
    <message>
        <source>Set on the Paper and Page tabs of the main window</source>
        <translation>Einzustellen auf den Registerkarten Papier und Seite des Hauptfensters</translation>
    </message>
    <message>
        <source>Print into PDF file</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Sending the job to %1 failed</source>
        <translation>Das Senden des Auftrags an %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot create a temporary file for the printer in %1</source>
        <translation>Für den Drucker lässt sich in %1 keine temporäre Datei anlegen</translation>
    </message>
    <message>
        <source>This program prints into PDF files only.</source>
        <translation>Dieses Programm druckt nur in PDF-Dateien.</translation>
    </message>
    <message>
        <source>%1 is not a known paper.</source>
        <translation>%1 ist kein bekanntes Papierformat.</translation>
    </message>
    <message>
        <source>Printing sheet %1 of %2…</source>
        <translation>Blatt %1 von %2 wird gedruckt…</translation>
    </message>
    <message>
        <source>The CUPS module quenderly-cups.so is not installed beside the program.</source>
        <translation>Das CUPS-Modul quenderly-cups.so ist nicht neben dem Programm installiert.</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>No default printer is set. Choose a queue with -d QUEUE (%1), or make one the default with lpoptions -d QUEUE.</source>
        <translation>Es ist kein Standarddrucker eingestellt. Wählen Sie eine Warteschlange mit -d WARTESCHLANGE (%1) oder machen Sie eine mit lpoptions -d WARTESCHLANGE zum Standard.</translation>
    </message>
    <message>
        <source>The CUPS print service is not running: its socket %1 does not exist.</source>
        <translation>Der CUPS-Druckdienst läuft nicht: sein Socket %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The CUPS print service is not running: %1 refuses connections.</source>
        <translation>Der CUPS-Druckdienst läuft nicht: %1 weist Verbindungen ab.</translation>
    </message>
    <message>
        <source>Cannot reach the CUPS print service at %1</source>
        <translation>Der CUPS-Druckdienst unter %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The CUPS print service at %1 took the connection but did not answer within %2 seconds.</source>
        <translation>Der CUPS-Druckdienst unter %1 hat die Verbindung angenommen, aber nicht innerhalb von %2 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>Print into a PDF file with -o FILE.</source>
        <translation>Drucken Sie mit -o DATEI in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>The contents would not match what was printed, so the job is not printed.</source>
        <translation>Der Inhalt stimmte nicht mehr mit dem Gedruckten überein, daher wird der Auftrag nicht gedruckt.</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Quenderly version 1.1</source>
        <translation>Quenderly Version 1.1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The printer margins you have specified
are outside the printer&apos;s printable area.
Do you want to continue printing?</source>
        <translation>Die angegebenen Druckerränder liegen außerhalb
des bedruckbaren Bereichs des Druckers.
Möchten Sie trotzdem drucken?</translation>
    </message>
    <message>
        <source>Invalid number of virtual rows or columns, printing is aborted</source>
        <translation>Ungültige Anzahl von Reihen oder Spalten virtueller Seiten, der Druck wird abgebrochen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The virtual pages are too small to print on: one of them cannot hold a single row, or a single character after the row number.
Printing is aborted. Use fewer virtual rows or columns, smaller margins or a smaller font.</source>
        <translation>Die virtuellen Seiten sind zu klein zum Drucken: Eine von ihnen fasst keine einzige Zeile oder kein einziges Zeichen nach der Zeilennummer.
Der Druck wird abgebrochen. Verwenden Sie weniger Reihen oder Spalten virtueller Seiten, kleinere Ränder oder eine kleinere Schrift.</translation>
    </message>
    <message>
        <source>Printed:</source>
        <translation>Gedruckt:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>of</source>
        <translation>von</translation>
    </message>
    <message>
        <source>Sheet %u of </source>
        <translation>Blatt %u von </translation>
    </message>
    <message>
        <source>
Sheets %u-%u of </source>
        <translation>
Blätter %u-%u von </translation>
    </message>
    <message>
        <source>highlighting is unavailable: cannot start %1</source>
        <translation>Hervorhebung nicht verfügbar, Start gescheitert: %1</translation>
    </message>
    <message>
        <source>highlighting %1 failed (the helper does not answer); it prints plain</source>
        <translation>Hervorhebung von %1 gescheitert (das Hilfsprogramm antwortet nicht); die Datei wird ohne Hervorhebung gedruckt</translation>
    </message>
    <message>
        <source>highlighting %1 failed (the helper&apos;s answer makes no sense); it prints plain</source>
        <translation>Hervorhebung von %1 gescheitert (die Antwort des Hilfsprogramms ergibt keinen Sinn); die Datei wird ohne Hervorhebung gedruckt</translation>
    </message>
    <message>
        <source>highlighting %1 failed (the helper stopped reading); it prints plain</source>
        <translation>Hervorhebung von %1 gescheitert (das Hilfsprogramm liest nicht mehr); die Datei wird ohne Hervorhebung gedruckt</translation>
    </message>
    <message>
        <source>highlighting %1 failed (the helper ended or stopped answering); it prints plain</source>
        <translation>Hervorhebung von %1 gescheitert (das Hilfsprogramm hat sich beendet oder antwortet nicht mehr); die Datei wird ohne Hervorhebung gedruckt</translation>
    </message>
    <message>
        <source>no highlighting for %1: no language is named &apos;%2&apos;; it prints plain</source>
        <translation>Keine Hervorhebung für %1: Keine Sprache heißt „%2“; die Datei wird ohne Hervorhebung gedruckt</translation>
    </message>
    <message>
        <source>the languages cannot be listed: the highlighting helper does not answer</source>
        <translation>Die Sprachen können nicht aufgelistet werden: Das Hilfsprogramm für die Hervorhebung antwortet nicht</translation>
    </message>
    <message>
        <source>the languages cannot be listed: the highlighting helper&apos;s answer makes no sense</source>
        <translation>Die Sprachen können nicht aufgelistet werden: Die Antwort des Hilfsprogramms für die Hervorhebung ergibt keinen Sinn</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>not printed: it could not be opened</source>
        <translation>nicht gedruckt: sie konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>quenderly: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); use -p to print without a window
</source>
        <translation>quenderly: keine Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); mit -p wird ohne Fenster gedruckt
</translation>
    </message>
    <message>
        <source>quenderly-full: this program shows the window only; print without a window with quenderly
</source>
        <translation>quenderly-full: dieses Programm zeigt nur das Fenster; ohne Fenster druckt quenderly
</translation>
    </message>
</context>
</TS>
