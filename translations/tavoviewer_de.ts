<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<!--
German translation of TAVO Viewer.

Glossary: the program's terms and the German words used for them, everywhere.
  list, list file          Liste, Listendatei (the .LST reference file)
  list folder              Listenordner
  index file               Indexdatei (the .tavov file beside a list)
  topic                    Thema, pl. Themen (one entry of a list)
  topic ID, identifier     Themen-ID
  topic title              Thementitel
  topic text               Thementext
  category                 Kategorie
  shown / current topic    angezeigtes / aktuelles Thema
  zoom topic, unzoom       Thema vergrößern, Vergrößerung aufheben (the text fills the window)
  find, search again       Suchen, Weitersuchen (in the titles or the shown topic)
  search previous          Rückwärts suchen
  search all topics        Alle Themen durchsuchen (the text of every topic)
  hit                      Treffer
  go to                    Gehe zu
  reference, link          Verweis
  back, forward            Zurück, Vor
  settings, configuration  Einstellungen, Konfiguration
  code page, character set Codepage, Zeichensatz
  start-up list            Startliste
  status bar, tool bar     Statusleiste, Werkzeugleiste
Style: the user is addressed as "Sie"; German quotation marks („…“); no space
before "!" or "?" (the English texts keep theirs); "..." after a command that
asks for more, as in English; accelerators (&) on a letter unique in their menu
or dialog. Keys in shortcuts stay as Qt names them (Ctrl, Shift).
-->
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>TAVO Viewer</source>
        <translation>TAVO Viewer</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
</context>
<context>
    <name>TConfigForm</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Save configuration and close</source>
        <translation>Konfiguration speichern und schließen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel changes and close</source>
        <translation>Änderungen verwerfen und schließen</translation>
    </message>
    <message>
        <source>St&amp;artup</source>
        <translation>St&amp;art</translation>
    </message>
    <message>
        <source>&amp;Location of list files</source>
        <translation>&amp;Ordner der Listendateien</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>List to load on startup</source>
        <translation>Beim Start zu ladende Liste</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>Last o&amp;pened list</source>
        <translation>&amp;Zuletzt geöffnete Liste</translation>
    </message>
    <message>
        <source>C&amp;ustom</source>
        <translation>&amp;Benutzerdefiniert</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Confirm program e&amp;xit</source>
        <translation>Programmende &amp;bestätigen</translation>
    </message>
    <message>
        <source>&amp;Display printer setup dialog before printing</source>
        <translation>Vor dem Drucken den &amp;Druckerdialog zeigen</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>Don&apos;t cr&amp;eate/update indexfiles</source>
        <translation>Indexdateien nicht &amp;erstellen/aktualisieren</translation>
    </message>
    <message>
        <source>&amp;More Settings</source>
        <translation>&amp;Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Topic viewing</source>
        <translation>Themenanzeige</translation>
    </message>
    <message>
        <source>Topic text &amp;formatting</source>
        <translation>Thementext &amp;formatieren</translation>
    </message>
    <message>
        <source>&amp;Single click = view topic</source>
        <translation>&amp;Einfacher Klick = Thema anzeigen</translation>
    </message>
    <message>
        <source>Double clic&amp;k = zoom topic</source>
        <translation>Doppel&amp;klick = Thema vergrößern</translation>
    </message>
    <message>
        <source>Load first topic of list/category automat&amp;ically</source>
        <translation>Erstes Thema der Liste/Kategorie &amp;automatisch laden</translation>
    </message>
    <message>
        <source>Font si&amp;ze</source>
        <translation>Schrift&amp;größe</translation>
    </message>
    <message>
        <source>Character set of the lists</source>
        <translation>Zeichensatz der Listen</translation>
    </message>
    <message>
        <source>DOS (code pa&amp;ge 437)</source>
        <translation>DOS (Code&amp;page 437)</translation>
    </message>
    <message>
        <source>&amp;Windows (1252)</source>
        <translation>&amp;Windows (1252)</translation>
    </message>
    <message>
        <source>Select default list location...</source>
        <translation>Standardordner der Listen wählen...</translation>
    </message>
    <message>
        <source>Open list</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>List files (*.lst)|*.lst</source>
        <translation>Listendateien (*.lst)|*.lst</translation>
    </message>
    <message>
        <source>Configuration pages</source>
        <translation>Konfigurationsseiten</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
</context>
<context>
    <name>TFindForm</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Case &amp;sensitive</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Whole words only</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Topic IDs and Topic Titles</source>
        <translation>Themen-IDs und Thementitel</translation>
    </message>
    <message>
        <source>Current Topic</source>
        <translation>Aktuelles Thema</translation>
    </message>
    <message>
        <source>&amp;Text to find</source>
        <translation>&amp;Suchtext</translation>
    </message>
    <message>
        <source>Search &amp;in</source>
        <translation>Suchen &amp;in</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Search in</source>
        <translation>Suchen in</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Only one list can be opened at a time; not opened: %1</source>
        <translation>Es kann nur eine Liste zugleich geöffnet werden; nicht geöffnet: %1</translation>
    </message>
    <message>
        <source>TAVO Viewer</source>
        <translation>TAVO Viewer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Exit %1 ?</source>
        <translation>%1 beenden?</translation>
    </message>
    <message>
        <source>Topics: %1</source>
        <translation>Themen: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>tool tip and key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <comment>File|Exit</comment>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <comment>File|Copy topic</comment>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>The category selector and the commands for the shown topic</source>
        <translation>Die Kategorieauswahl und die Befehle für das angezeigte Thema</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Shows the topics of one category, or of all</source>
        <translation>Zeigt die Themen einer Kategorie oder aller Kategorien</translation>
    </message>
    <message>
        <source>Save topic</source>
        <translation>Thema speichern</translation>
    </message>
    <message>
        <source>Saves the shown topic to a file</source>
        <translation>Speichert das angezeigte Thema in einer Datei</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copies the selected text, or the whole topic, to the clipboard</source>
        <translation>Kopiert den markierten Text oder das ganze Thema in die Zwischenablage</translation>
    </message>
    <message>
        <source>Print topic</source>
        <translation>Thema drucken</translation>
    </message>
    <message>
        <source>Prints the shown topic</source>
        <translation>Druckt das angezeigte Thema</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Finds text in the topic titles or in the shown topic</source>
        <translation>Sucht Text in den Thementiteln oder im angezeigten Thema</translation>
    </message>
    <message>
        <source>Zoom topic</source>
        <translation>Thema vergrößern</translation>
    </message>
    <message>
        <source>Lets the topic text fill the window, or gives the topics back their room</source>
        <translation>Lässt den Thementext das Fenster füllen oder gibt den Themen ihren Platz zurück</translation>
    </message>
    <message>
        <source>Previous topic</source>
        <translation>Vorheriges Thema</translation>
    </message>
    <message>
        <source>Shows the topic of the row above</source>
        <translation>Zeigt das Thema der Zeile darüber</translation>
    </message>
    <message>
        <source>Next topic</source>
        <translation>Nächstes Thema</translation>
    </message>
    <message>
        <source>Shows the topic of the row below</source>
        <translation>Zeigt das Thema der Zeile darunter</translation>
    </message>
    <message>
        <source>Topic columns</source>
        <translation>Themenspalten</translation>
    </message>
    <message>
        <source>The columns of the topics grid</source>
        <translation>Die Spalten der Themenliste</translation>
    </message>
    <message>
        <source>Drag the divider to widen the identifier column</source>
        <translation>Ziehen Sie den Teiler, um die ID-Spalte zu verbreitern</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>The topics of the chosen category; a click or Enter shows one</source>
        <translation>Die Themen der gewählten Kategorie; ein Klick oder die Eingabetaste zeigt eines an</translation>
    </message>
    <message>
        <source>Topics and topic text</source>
        <translation>Themen und Thementext</translation>
    </message>
    <message>
        <source>Drag the divider to share the height</source>
        <translation>Ziehen Sie den Teiler, um die Höhe aufzuteilen</translation>
    </message>
    <message>
        <source>Divider between topics and topic text</source>
        <translation>Teiler zwischen Themen und Thementext</translation>
    </message>
    <message>
        <source>Drag it to share the height</source>
        <translation>Ziehen Sie ihn, um die Höhe aufzuteilen</translation>
    </message>
    <message>
        <source>Topic text</source>
        <translation>Thementext</translation>
    </message>
    <message>
        <source>The text of the shown topic, read-only</source>
        <translation>Der Text des angezeigten Themas, schreibgeschützt</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>The open list, the number of topics and the hint</source>
        <translation>Die geöffnete Liste, die Zahl der Themen und der Hinweis</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>The open list</source>
        <translation>Die geöffnete Liste</translation>
    </message>
    <message>
        <source>The number of topics</source>
        <translation>Die Zahl der Themen</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>What the control under the mouse does</source>
        <translation>Was das Element unter dem Mauszeiger tut</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit TAVO Viewer</source>
        <translation>TAVO Viewer beenden</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a listfile</source>
        <translation>Eine Listendatei öffnen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>C&amp;reate new indexfile</source>
        <translation>&amp;Neue Indexdatei erstellen</translation>
    </message>
    <message>
        <source>Create a new indexfile for the current list</source>
        <translation>Eine neue Indexdatei für die aktuelle Liste erstellen</translation>
    </message>
    <message>
        <source>&amp;Configuration...</source>
        <translation>&amp;Konfiguration...</translation>
    </message>
    <message>
        <source>Configure the program</source>
        <translation>Das Programm einrichten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help index...</source>
        <translation>Hilfe&amp;index...</translation>
    </message>
    <message>
        <source>Show help index</source>
        <translation>Den Hilfeindex zeigen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>About this program</source>
        <translation>Über dieses Programm</translation>
    </message>
    <message>
        <source>Save|</source>
        <comment>tool tip|status text</comment>
        <translation>Speichern|</translation>
    </message>
    <message>
        <source>Copy|</source>
        <comment>tool tip|status text</comment>
        <translation>Kopieren|</translation>
    </message>
    <message>
        <source>Print|</source>
        <comment>tool tip|status text</comment>
        <translation>Drucken|</translation>
    </message>
    <message>
        <source>Find|</source>
        <comment>tool tip|status text</comment>
        <translation>Suchen|</translation>
    </message>
    <message>
        <source>Zoom|</source>
        <comment>tool tip|status text</comment>
        <translation>Vergrößern|</translation>
    </message>
    <message>
        <source>Previous|</source>
        <comment>tool tip|status text</comment>
        <translation>Vorheriges|</translation>
    </message>
    <message>
        <source>Next|</source>
        <comment>tool tip|status text</comment>
        <translation>Nächstes|</translation>
    </message>
    <message>
        <source>Topic ID</source>
        <translation>Themen-ID</translation>
    </message>
    <message>
        <source>Topic Title</source>
        <translation>Thementitel</translation>
    </message>
    <message>
        <source>&amp;Copy topic</source>
        <translation>Thema &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy the current topic to the clipboard</source>
        <translation>Das aktuelle Thema in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Save topic...</source>
        <translation>Thema &amp;speichern...</translation>
    </message>
    <message>
        <source>Save the current topic to a file</source>
        <translation>Das aktuelle Thema in einer Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Print topic...</source>
        <translation>Thema &amp;drucken...</translation>
    </message>
    <message>
        <source>Print the current topic</source>
        <translation>Das aktuelle Thema drucken</translation>
    </message>
    <message>
        <source>Copy s&amp;election</source>
        <translation>&amp;Auswahl kopieren</translation>
    </message>
    <message>
        <source>&amp;Save topic to file...</source>
        <translation>Thema in Datei &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find text</source>
        <translation>Text suchen</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Repeat the last search</source>
        <translation>Die letzte Suche wiederholen</translation>
    </message>
    <message>
        <source>Search &amp;previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>Repeat the last search backwards</source>
        <translation>Die letzte Suche rückwärts wiederholen</translation>
    </message>
    <message>
        <source>&amp;Zoom topic</source>
        <translation>Thema &amp;vergrößern</translation>
    </message>
    <message>
        <source>Zoom the current topic</source>
        <translation>Das aktuelle Thema vergrößern</translation>
    </message>
    <message>
        <source>Unzoom topic</source>
        <translation>Vergrößerung aufheben</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;: it is %2, not a list file !</source>
        <translation>„%1“ kann nicht geöffnet werden: es ist %2, keine Listendatei!</translation>
    </message>
    <message>
        <source>Unable to find &quot;%1&quot; !</source>
        <translation>„%1“ wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;: it is 2 GiB or more, too large for a list !</source>
        <translation>„%1“ kann nicht geöffnet werden: die Datei ist 2 GiB groß oder größer, zu groß für eine Liste!</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>%1 wird geladen...</translation>
    </message>
    <message>
        <source>Unpacking %1...</source>
        <translation>%1 wird entpackt...</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot; !</source>
        <translation>„%1“ kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Getting topics of current category...</source>
        <translation>Themen der aktuellen Kategorie werden geholt...</translation>
    </message>
    <message>
        <source>Topics: %1  (%2 in current category)</source>
        <translation>Themen: %1  (%2 in aktueller Kategorie)</translation>
    </message>
    <message>
        <source>Open list</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip</source>
        <translation>Listen, Teile und Archive (*.lst *.? *.zip)|*.lst *.? *.zip</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No topic at offset %1 of &quot;%2&quot;</source>
        <translation>Kein Thema an Position %1 von „%2“</translation>
    </message>
    <message>
        <source>Loading topic...</source>
        <translation>Thema wird geladen...</translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>How far the list has been scanned</source>
        <translation>Wie weit die Liste gelesen ist</translation>
    </message>
</context>
<context>
    <name>Warning</name>
    <message>
        <source>Unable to load listfile !</source>
        <translation>Listendatei kann nicht geladen werden!</translation>
    </message>
    <message>
        <source>Unable to create indexfile !</source>
        <translation>Indexdatei kann nicht erstellt werden!</translation>
    </message>
    <message>
        <source>Unknown commandline parameter(s) !</source>
        <translation>Unbekannte(r) Befehlszeilenparameter!</translation>
    </message>
</context>
<context>
    <name>tavo::FindSearch</name>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Search string &apos;%1&apos; not found</source>
        <translation>Suchtext „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>tavo::GlossaryLookup</name>
    <message>
        <source>Look up in glossary</source>
        <translation>Im Glossar nachschlagen</translation>
    </message>
    <message>
        <source>Look up &quot;%1&quot; in the glossary</source>
        <translation>&quot;%1&quot; im Glossar nachschlagen</translation>
    </message>
    <message>
        <source>There is no glossary in the list folder</source>
        <translation>Im Ordner der Listen gibt es kein Glossar</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in %2</source>
        <translation>&quot;%1&quot; steht nicht in %2</translation>
    </message>
</context>
<context>
    <name>tavo::GoToActions</name>
    <message>
        <source>&amp;Go to...</source>
        <translation>&amp;Gehe zu...</translation>
    </message>
    <message>
        <source>Go to a topic by its reference</source>
        <translation>Zu einem Thema über seinen Verweis springen</translation>
    </message>
</context>
<context>
    <name>tavo::GoToForm</name>
    <message>
        <source>Go to</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Topic (INT 21/AH=4Ch, 21/4C, PORT 0060h, #01234, ...):</source>
        <translation>&amp;Thema (INT 21/AH=4Ch, 21/4C, PORT 0060h, #01234, ...):</translation>
    </message>
    <message>
        <source>&amp;Go to</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>The list cannot be opened</source>
        <translation>Die Liste kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Topic to go to</source>
        <translation>Zielthema</translation>
    </message>
</context>
<context>
    <name>tavo::HandlerGuard</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>tavo::HelpWindow</name>
    <message>
        <source>TAVO Viewer Help</source>
        <translation>TAVO Viewer Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Find in this topic</source>
        <translation>In diesem Thema suchen</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>a section of this topic</source>
        <translation>einen Abschnitt dieses Themas</translation>
    </message>
    <message>
        <source>Link %1, to %2</source>
        <translation>Verweis %1, zu %2</translation>
    </message>
</context>
<context>
    <name>tavo::LinkDescription</name>
    <message>
        <source>%1: %2  %3</source>
        <extracomment>The list&apos;s file name, the topic&apos;s identifier and its title.</extracomment>
        <translation>%1: %2  %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a reference</source>
        <translation>„%1“ ist kein Verweis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no interrupt here</source>
        <translation>„%1“ nennt hier keinen Interrupt</translation>
    </message>
    <message>
        <source>%1 is not in the list folder</source>
        <translation>%1 ist nicht im Listenordner</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <extracomment>The list&apos;s file name, and why it cannot be read (in English, from the system).</extracomment>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed on disk since it was opened; shown as it was opened. Open it again to see the change.</source>
        <translation>„%1“ wurde seit dem Öffnen auf der Festplatte geändert; angezeigt wird sie wie beim Öffnen. Öffnen Sie sie erneut, um die Änderung zu sehen.</translation>
    </message>
    <message>
        <source>No topic in %1 for %2</source>
        <translation>Kein Thema in %1 für %2</translation>
    </message>
    <message>
        <source>No table in %1 for %2</source>
        <translation>Keine Tabelle in %1 für %2</translation>
    </message>
    <message>
        <source>Link %1, to %2</source>
        <extracomment>A link&apos;s text and where it leads.</extracomment>
        <translation>Verweis %1, zu %2</translation>
    </message>
</context>
<context>
    <name>tavo::ListOpeningActions</name>
    <message>
        <source>&amp;Open list...</source>
        <translation>Liste ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a listfile</source>
        <translation>Eine Listendatei öffnen</translation>
    </message>
    <message>
        <source>&amp;Recent lists</source>
        <translation>&amp;Zuletzt geöffnete Listen</translation>
    </message>
    <message>
        <source>Open a list opened before</source>
        <translation>Eine früher geöffnete Liste öffnen</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Verlauf leeren</translation>
    </message>
    <message>
        <source>Forget the lists opened before</source>
        <translation>Die früher geöffneten Listen vergessen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
</context>
<context>
    <name>tavo::ProgramOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Write no index files; stored as the setting &quot;Don&apos;t create/update indexfiles&quot;. Also -NOINDEX or /NOINDEX, in any case.</source>
        <translation>Keine Indexdateien schreiben; als Einstellung „Indexdateien nicht erstellen/aktualisieren“ gespeichert. Auch -NOINDEX oder /NOINDEX, in beliebiger Schreibung.</translation>
    </message>
    <message>
        <source>Leave the settings untouched at exit. Also -NOREGISTRY or /NOREGISTRY, in any case.</source>
        <translation>Die Einstellungen beim Beenden unverändert lassen. Auch -NOREGISTRY oder /NOREGISTRY, in beliebiger Schreibung.</translation>
    </message>
    <message>
        <source>TAVO Viewer: a viewer for the interrupt list files (*.LST).</source>
        <translation>TAVO Viewer: ein Betrachter für die Dateien der Interrupt-Liste (*.LST).</translation>
    </message>
    <message>
        <source>The list file to open instead of the start-up list.</source>
        <translation>Die Listendatei, die statt der Startliste geöffnet wird.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [LIST]</source>
        <translation>Aufruf: %1 [Optionen] [LISTE]</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a list file.</source>
        <translation>„%1“ ist ein Ordner, keine Listendatei.</translation>
    </message>
    <message>
        <source>Only one list can be opened; the first is &quot;%1&quot;.</source>
        <translation>Nur eine Liste kann geöffnet werden; die erste ist „%1“.</translation>
    </message>
    <message>
        <source>Show this help with Qt&apos;s own options and exit.</source>
        <translation>Diese Hilfe mit den Optionen von Qt zeigen und beenden.</translation>
    </message>
</context>
<context>
    <name>tavo::QtOptions</name>
    <message>
        <source>The platform plug-in to use (xcb, wayland, offscreen, ...).</source>
        <translation>Das zu verwendende Plattform-Plug-in (xcb, wayland, offscreen, ...).</translation>
    </message>
    <message>
        <source>A further folder to load platform plug-ins from.</source>
        <translation>Ein weiterer Ordner, aus dem Plattform-Plug-ins geladen werden.</translation>
    </message>
    <message>
        <source>The platform theme to use.</source>
        <translation>Das zu verwendende Plattform-Design.</translation>
    </message>
    <message>
        <source>A further plug-in to load (an input device).</source>
        <translation>Ein weiteres zu ladendes Plug-in (ein Eingabegerät).</translation>
    </message>
    <message>
        <source>The main window&apos;s size and place, as WIDTHxHEIGHT+X+Y.</source>
        <translation>Größe und Lage des Hauptfensters, als BREITExHÖHE+X+Y.</translation>
    </message>
    <message>
        <source>The same as -qwindowgeometry (X11).</source>
        <translation>Dasselbe wie -qwindowgeometry (X11).</translation>
    </message>
    <message>
        <source>The windows&apos; default icon.</source>
        <translation>Das Standardsymbol der Fenster.</translation>
    </message>
    <message>
        <source>The main window&apos;s title.</source>
        <translation>Der Titel des Hauptfensters.</translation>
    </message>
    <message>
        <source>The X display to use (X11).</source>
        <translation>Die zu verwendende X-Anzeige (X11).</translation>
    </message>
    <message>
        <source>Lays the windows out from right to left.</source>
        <translation>Ordnet die Fenster von rechts nach links an.</translation>
    </message>
    <message>
        <source>Restores the session of this id.</source>
        <translation>Stellt die Sitzung mit dieser Kennung wieder her.</translation>
    </message>
    <message>
        <source>The widget style (Fusion, Windows, ...).</source>
        <translation>Der Stil der Bedienelemente (Fusion, Windows, ...).</translation>
    </message>
    <message>
        <source>A style sheet for the widgets.</source>
        <translation>Ein Stylesheet für die Bedienelemente.</translation>
    </message>
    <message>
        <source>Prints the number of widgets left at exit, for debugging.</source>
        <translation>Gibt beim Beenden die Zahl der übrigen Bedienelemente aus, zur Fehlersuche.</translation>
    </message>
    <message>
        <source>Starts the QML debugger (=port:N).</source>
        <translation>Startet den QML-Debugger (=port:N).</translation>
    </message>
    <message>
        <source>Qt&apos;s options (given to Qt, with - or --):</source>
        <translation>Optionen von Qt (an Qt weitergegeben, mit - oder --):</translation>
    </message>
</context>
<context>
    <name>tavo::QtSettingsStore</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read at line %2. Defaults stand in for what could not be read, and the file will not be written at exit.</source>
        <translation>Die Einstellungsdatei „%1“ ist in Zeile %2 nicht lesbar. Für das Unlesbare gelten die Vorgaben, und die Datei wird beim Beenden nicht geschrieben.</translation>
    </message>
</context>
<context>
    <name>tavo::SearchAllController</name>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>No hits.</source>
        <translation>Keine Treffer.</translation>
    </message>
    <message>
        <source>No lists in %1.</source>
        <translation>Keine Listen in %1.</translation>
    </message>
    <message>
        <source>Searched the lists of %1</source>
        <translation>Durchsucht: die Listen in %1</translation>
    </message>
    <message>
        <source>Search &amp;all topics...</source>
        <translation>&amp;Alle Themen durchsuchen...</translation>
    </message>
    <message>
        <source>Search the text of every topic</source>
        <translation>Den Text aller Themen durchsuchen</translation>
    </message>
    <message>
        <source>Search all topics</source>
        <translation>Alle Themen durchsuchen</translation>
    </message>
    <message>
        <source>The text holds characters that no list can hold (they are not in Windows-1252).</source>
        <translation>Der Text enthält Zeichen, die keine Liste enthalten kann (sie sind nicht in Windows-1252).</translation>
    </message>
    <message>
        <source>No list is open.</source>
        <translation>Keine Liste ist geöffnet.</translation>
    </message>
    <message>
        <source>%1 %2 in %3 %4</source>
        <translation>%1 %2 in %3 %4</translation>
    </message>
    <message>
        <source>hit</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>topics</source>
        <translation>Themen</translation>
    </message>
</context>
<context>
    <name>tavo::SearchAllModel</name>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
</context>
<context>
    <name>tavo::SearchAllPane</name>
    <message>
        <source>Text to search for in every topic</source>
        <translation>Text, der in allen Themen gesucht wird</translation>
    </message>
    <message>
        <source>Text to search for; Enter opens the first hit</source>
        <translation>Suchtext; die Eingabetaste öffnet den ersten Treffer</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>Ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>&amp;Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>Diese Liste</translation>
    </message>
    <message>
        <source>Every list of the list folder</source>
        <translation>Alle Listen des Listenordners</translation>
    </message>
    <message>
        <source>Text to search for</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Lists to search</source>
        <translation>Zu durchsuchende Listen</translation>
    </message>
    <message>
        <source>&amp;In:</source>
        <translation>&amp;In:</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Hit count</source>
        <translation>Trefferzahl</translation>
    </message>
</context>
<context>
    <name>tavo::SearchAllWorker</name>
    <message>
        <source>More than %1 hits; narrow the search.</source>
        <translation>Mehr als %1 Treffer; bitte die Suche eingrenzen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed on disk; the search stopped. Open the list again to search it.</source>
        <translation>„%1“ wurde auf dem Datenträger geändert; die Suche wurde angehalten. Öffnen Sie die Liste erneut, um sie zu durchsuchen.</translation>
    </message>
</context>
<context>
    <name>tavo::StartupListDirectory</name>
    <message>
        <source>List folder &quot;%1&quot; not found</source>
        <translation>Listenordner „%1“ nicht gefunden</translation>
    </message>
</context>
<context>
    <name>tavo::TextZoom</name>
    <message>
        <source>&amp;Larger text</source>
        <translation>Text &amp;größer</translation>
    </message>
    <message>
        <source>S&amp;maller text</source>
        <translation>Text k&amp;leiner</translation>
    </message>
    <message>
        <source>&amp;Normal text size</source>
        <translation>Normale &amp;Textgröße</translation>
    </message>
    <message>
        <source>Show the topics&apos; text one size larger</source>
        <translation>Den Text der Themen eine Stufe größer zeigen</translation>
    </message>
    <message>
        <source>Show the topics&apos; text one size smaller</source>
        <translation>Den Text der Themen eine Stufe kleiner zeigen</translation>
    </message>
    <message>
        <source>Show the topics&apos; text at its normal size</source>
        <translation>Den Text der Themen in normaler Größe zeigen</translation>
    </message>
</context>
<context>
    <name>tavo::TopicExport</name>
    <message>
        <source>&quot;%1&quot; is a list file: a topic is never saved over a list. Choose another name.</source>
        <translation>„%1“ ist eine Listendatei: Ein Thema wird nie über eine Liste gespeichert. Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads to &quot;%2&quot;; replace &quot;%3&quot;?</source>
        <translation>„%1“ verweist auf „%2“; „%3“ ersetzen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Replace it?</source>
        <translation>„%1“ existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>it could not be written whole (is the disk full?), and was removed</source>
        <translation>sie konnte nicht vollständig geschrieben werden (ist der Datenträger voll?) und wurde entfernt</translation>
    </message>
    <message>
        <source>Unable to print to &quot;%1&quot;: %2 !</source>
        <translation>Drucken nach „%1“ nicht möglich: %2!</translation>
    </message>
    <message>
        <source>Save topic</source>
        <translation>Thema speichern</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)|*.txt|All files (*.*)|*.*</source>
        <translation>Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>tavo::TopicHistory</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Go back to the topic shown before</source>
        <translation>Zurück zum zuvor angezeigten Thema</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Go forward again</source>
        <translation>Wieder vorwärts gehen</translation>
    </message>
    <message>
        <source>Passed over %1: the list is gone or changed</source>
        <translation>%1 übersprungen: die Liste fehlt oder wurde geändert</translation>
    </message>
</context>
<context>
    <name>tavo::TopicViewModel</name>
    <message>
        <source>Topic ID</source>
        <translation>Themen-ID</translation>
    </message>
    <message>
        <source>Topic Title</source>
        <translation>Thementitel</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
</context>
<context>
    <name>tavo::NoListPanel</name>
    <message>
        <source>The lists are published freely as ZIP archives of a release; the last, release 61, is from 2000, in the archives INTER61A to INTER61D. Open an archive as it is, or a list unpacked from one: a whole list such as INTERRUP.LST or MEMORY.LST, or any part such as INTERRUP.A, which opens with the other parts of its list as one list.</source>
        <translation>Die Listen werden frei als ZIP-Archive einer Ausgabe veröffentlicht; die letzte, Ausgabe 61, stammt aus dem Jahr 2000, in den Archiven INTER61A bis INTER61D. Öffnen Sie ein Archiv, wie es ist, oder eine daraus entpackte Liste: eine ganze Liste wie INTERRUP.LST oder MEMORY.LST oder einen beliebigen Teil wie INTERRUP.A, der sich mit den übrigen Teilen seiner Liste als eine Liste öffnet.</translation>
    </message>
</context>
</TS>
