// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ControlHelp.h"

#include <QCoreApplication>
#include <QWidget>

#include "pages/PageControls.h"

namespace {

// Puts translated What's This texts on the controls of one page. Constant tables pair control
// numbers with English texts; ApplyControlHelp picks a table by template number and hands it to
// Apply. Apply turns each number into an object name, finds the child widgets of that name, sets
// the text on them and counts them. No state is kept between calls, so the controls must exist and
// carry their names beforehand; a control added later has no text from here until the next call.
struct Help {
    // Unique only within one table: 1031 stands for the odd sheets in kPaper, the grey header in
    // kHeaderFooter, the fixed-width fonts in kFont and the Default tab spacing in kFileExt. The
    // tables can therefore not be merged into one lookup by number.
    int id;
    // The English source text, which is also the key to its translation. QT_TRANSLATE_NOOP leaves
    // the literal as it is and only marks it for the translation tools, so the tables can be
    // constexpr and the lookup waits until Apply runs. Rewording a text cuts it off from its
    // existing translations, and the English shows until they are updated.
    const char* text;
};

// The one table whose object names take a prefix, given in ApplyControlHelp. The text of 1001
// spells out the sort order, so it has to change along with that order.
constexpr Help kFiles[] = {
    {1085, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "How files join the list: drop them anywhere on the window, or use File > Add "
               "file(s) to be printed.")},
    {1001, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "The files to print, in the order they print: by name, then by the order of "
               "the extensions on the File ext. tab. Select files and press Delete to remove "
               "them; the selected-files commands print or preview only these.")},
};

// Each margin has two entries, one for the box and one for its arrows, since these are separate
// controls: 1057 and 1020 for the top, 1058 and 1060 for the bottom. The distances differ, so one
// number cannot be worked out from the other. Entries may stand in any order, as Apply looks up
// each by itself.
constexpr Help kPaper[] = {
    {1057, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Top margin in millimetres, from the paper's edge. Any text may be typed; the "
               "number it begins with counts. The arrows and the Up/Down keys step it by 0.1 "
               "mm, never below 0.")},
    {1020, QT_TRANSLATE_NOOP("ControlHelp", "Steps the top margin by 0.1 mm.")},
    {1058, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Bottom margin in millimetres. The arrows and the Up/Down keys step it by 0.1 "
               "mm, never below 0.")},
    {1060, QT_TRANSLATE_NOOP("ControlHelp", "Steps the bottom margin by 0.1 mm.")},
    {1025,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Left margin in millimetres. The arrows and the Up/Down keys step it by 0.1 "
                       "mm, never below 0.")},
    {1022, QT_TRANSLATE_NOOP("ControlHelp", "Steps the left margin by 0.1 mm.")},
    {1059, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Right margin in millimetres. The arrows and the Up/Down keys step it by 0.1 "
               "mm, never below 0.")},
    {1061, QT_TRANSLATE_NOOP("ControlHelp", "Steps the right margin by 0.1 mm.")},
    {1062, QT_TRANSLATE_NOOP("ControlHelp",
                             "Prints across the short side of the paper. The printer's own setting "
                             "changes with it.")},
    {1063, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Prints across the long side of the paper. The printer's own setting changes "
               "with it.")},
    {1077, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "At start-up, take the orientation from the printer instead of the one saved "
               "with the settings.")},
    {1031,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Print the odd sheets (1, 3, 5, ...). With the even ones cleared as well, "
                       "nothing prints.")},
    {1032,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Print the even sheets (2, 4, 6, ...): with only these, turn the printed "
                       "stack over and print the odd ones on the back.")},
    {1033,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Print the last sheet first, so the stack comes out in reading order.")},
    {1034, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "On even sheets the top and bottom margins change places, for sheets printed "
               "on both sides.")},
};

// 1089 explains both of its settings in one text because the list is a single control. For a first
// line wrapped onto three rows, the next line gets number 4 when printed rows are counted and 2
// when the file's lines are.
constexpr Help kLayout[] = {
    {1065,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "How many rows of virtual pages each sheet holds, one above another (1 to 4 "
                       "with the arrows; digits only).")},
    {1021, QT_TRANSLATE_NOOP("ControlHelp", "Steps the number of rows between 1 and 4.")},
    {1026,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "How many columns of virtual pages each sheet holds, side by side (1 to 4 "
                       "with the arrows or the Up/Down keys; digits only).")},
    {1027, QT_TRANSLATE_NOOP("ControlHelp", "Steps the number of columns between 1 and 4.")},
    {1086, QT_TRANSLATE_NOOP("ControlHelp",
                             "Print a number in front of the printed rows; the list beside it "
                             "chooses what the numbers count.")},
    {1089,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Of printed rows: every printed row takes the next number, so a line "
                       "wrapped onto three rows takes three and the numbers drift from the "
                       "file's line numbers. Of the file's lines: each line of the file is "
                       "numbered on its first row, the rows it wraps onto stay unnumbered, and "
                       "the numbers match those of editors and compilers.")},
    {1087, QT_TRANSLATE_NOOP("ControlHelp", "Print the numbers on a grey background.")},
    {1049, QT_TRANSLATE_NOOP("ControlHelp", "Every file begins on a new sheet.")},
    {1067,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Every file begins on a new virtual page, possibly on the same sheet as the "
                       "file before it.")},
    {1066, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Files whose names differ only by their extension, both extensions listed on "
               "the File ext. tab (a.h and a.c), share a sheet; other files begin on a new "
               "sheet.")},
    {1088, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "On: a form feed character ends the virtual page and the text goes on at the "
               "top of the next one, as in listings and logs paginated that way; two form "
               "feeds in a row leave a virtual page empty. Off: a form feed prints as a small "
               "mark.")},
    {1091,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "On: the job begins with sheets of their own, on the same grid and with the "
                       "same bands and font, that list each file in print order with its name, "
                       "folder, modification date, number of virtual pages and the sheet it begins "
                       "on, counting the contents' own sheets; a file that could not be opened is "
                       "listed as not printed. This holds for a job of one file too. Odd, even and "
                       "reverse printing treat these sheets as any others.")},
};

// The header's entries come first, then the footer's. Their numbers keep no fixed distance: the
// file name has 1049 and 1036, 13 apart, the page number 1051 and 1040, 11 apart, and for the time
// of change the footer's 1068 is above the header's 1054. The footer half can therefore not be
// computed from the header half.
constexpr Help kHeaderFooter[] = {
    {1049, QT_TRANSLATE_NOOP("ControlHelp", "The header shows the file's name.")},
    {1050, QT_TRANSLATE_NOOP("ControlHelp", "The header shows the file's folder before its name.")},
    {1051, QT_TRANSLATE_NOOP("ControlHelp",
                             "The header shows the number of the virtual page within the file.")},
    {1052,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "The header shows how many virtual pages the file has (\"page 2 of 7\").")},
    {1053,
     QT_TRANSLATE_NOOP("ControlHelp", "The header shows the date the file was last changed.")},
    {1054,
     QT_TRANSLATE_NOOP("ControlHelp", "The header shows the time the file was last changed.")},
    {1055, QT_TRANSLATE_NOOP("ControlHelp", "The header shows the date of printing.")},
    {1056, QT_TRANSLATE_NOOP("ControlHelp", "The header shows the time of printing.")},
    {1031, QT_TRANSLATE_NOOP("ControlHelp", "The header is printed on a grey background.")},
    {1036, QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the file's name.")},
    {1037, QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the file's folder before its name.")},
    {1040, QT_TRANSLATE_NOOP("ControlHelp",
                             "The footer shows the number of the virtual page within the file.")},
    {1042,
     QT_TRANSLATE_NOOP("ControlHelp", "The footer shows how many virtual pages the file has.")},
    {1045,
     QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the date the file was last changed.")},
    {1068,
     QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the time the file was last changed.")},
    {1047, QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the date of printing.")},
    {1048, QT_TRANSLATE_NOOP("ControlHelp", "The footer shows the time of printing.")},
    {1032, QT_TRANSLATE_NOOP("ControlHelp", "The footer is printed on a grey background.")},
};

// The three ways to treat long lines, 1056, 1050 and 1051, share their numbers with header options
// in kHeaderFooter. A table applied to the wrong page would thus still find controls and return a
// count above 0, but set the wrong texts.
constexpr Help kFont[] = {
    {1070, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "The printer font, and in brackets the installed family it prints in when the "
               "font itself is not installed.")},
    {1071, QT_TRANSLATE_NOOP("ControlHelp", "The font size in whole points.")},
    {1072, QT_TRANSLATE_NOOP("ControlHelp", "Normal, bold, italic or bold italic.")},
    {1031,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "The font dialog lists only fonts whose characters all have the same width, "
                       "which keep columns of text aligned.")},
    {1069, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Opens the font dialog to choose the printer font, its size and its style.")},
    {1056, QT_TRANSLATE_NOOP("ControlHelp",
                             "Lines longer than a virtual page is wide are cut at its edge.")},
    {1050,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Long lines go on in the next row, broken after the last character that "
                       "fits.")},
    {1051,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Long lines go on in the next row, broken between words where possible.")},
    {1073, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "How many characters of the printer font fit across one virtual page with the "
               "current paper, margins, grid and wrap options.")},
    {1074, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "How many lines fit on one virtual page between its header and its footer.")},
    {1032,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "A small arrow at the end of a row shows that the line goes on in the next "
                       "row; it takes one column.")},
    {1090,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "Source files in a known language print highlighted: Print sets keywords in "
                       "bold and comments in grey italics, Color adds colours. Every row keeps its "
                       "columns.")},
};

// Several texts describe rules that CFileExtPage enforces: OnBeginDrag refuses the Default row,
// OnDeleteExtension leaves it in the list, and the validator of the tab spacing box admits digits
// only. A change to those rules needs a change here.
constexpr Help kFileExt[] = {
    {1078, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "File extensions with their tab spacing. Files of an extension not listed use "
               "Default. Drag an extension to change where its files stand in the file list; "
               "Default stays at the top.")},
    {1031, QT_TRANSLATE_NOOP("ControlHelp",
                             "Every file uses the Default tab spacing, whatever its extension.")},
    {1082, QT_TRANSLATE_NOOP("ControlHelp", "The extension selected in the list.")},
    {1024,
     QT_TRANSLATE_NOOP("ControlHelp",
                       "The tab spacing of the selected extension, in columns (digits only).")},
    {1091, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "The language files of the selected extension are highlighted as, when "
               "highlighting is on (Font tab). Automatic chooses it from each file's name and "
               "content; --language on the command line comes before it.")},
    {1014, QT_TRANSLATE_NOOP("ControlHelp", "Adds an extension with its tab spacing to the list.")},
    {1015, QT_TRANSLATE_NOOP(
               "ControlHelp",
               "Removes the selected extension from the list (Default cannot be removed).")},
    {1075, QT_TRANSLATE_NOOP("ControlHelp", "How the order of the list sorts the files to print.")},
};

// The file list page names its controls "IDC_<number>", the settings pages by number.
template <std::size_t N> int Apply(QWidget& page, const Help (&table)[N], const char* prefix = "") {
    // Counts widgets, not table entries: an entry whose control is absent adds 0, one whose name
    // two widgets share adds 2.
    int applied = 0;
    // The array's length is deduced as N, so a new entry needs no count kept elsewhere. If a
    // number stood twice in one table, the later text would replace the earlier one and the widget
    // would be counted twice.
    for (const Help& help : table) {
        // Must equal the widget's objectName letter for letter. With the prefix "IDC_", entry 1001
        // becomes "IDC_" followed by what ControlName gives for 1001.
        const QString name = QLatin1String(prefix) + ControlName(help.id);
        // The search descends through nested children, so controls inside group boxes are found
        // too; the page itself is not among them. When nothing matches, the list is empty and the
        // entry is passed over silently.
        for (QWidget* control : page.findChildren<QWidget*>(name)) {
            // The context has to be the same "ControlHelp" as in the tables, or the lookup misses
            // and the English text is set. The language is fixed at this moment: after a change of
            // language the old texts stay until ApplyControlHelp runs again.
            control->setWhatsThis(QCoreApplication::translate("ControlHelp", help.text));
            ++applied;
        }
    }
    return applied;
}

} // namespace

// The caller must pass the number that belongs to `page`, as nothing here checks one against the
// other. A repeated call on unchanged widgets sets the texts again and returns the same count.
int ApplyControlHelp(QWidget& page, unsigned templateId) {
    switch (templateId) {
    // The prefix has to be passed here, since Apply would otherwise search for the bare names that
    // the settings pages use.
    case 130:
        return Apply(page, kFiles, "IDC_");
    // From here on the prefix stays empty, and the table alone decides what a number means: 1032
    // is the even sheets under 131, the grey footer under 133 and the wrap arrow under 134.
    case 131:
        return Apply(page, kPaper);
    case 132:
        return Apply(page, kLayout);
    case 133:
        return Apply(page, kHeaderFooter);
    case 134:
        return Apply(page, kFont);
    case 135:
        return Apply(page, kFileExt);
    // A page without a table is no error: its widgets stay untouched and 0 says that no text was
    // set. A new page needs both a table and a case.
    default:
        return 0;
    }
}
