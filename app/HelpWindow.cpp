// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpWindow.h"

#include <QKeyEvent>

#include "app/AppIcons.h"

// Shows one fixed HTML text in a text browser that is a separate window even when it has a parent.
// The constructor does all the set-up, and HelpText is static, so the text can be had without a
// window. Key presses pass through keyPressEvent, which takes plain Esc for closing and leaves the
// rest to the browser.
CHelpWindow::CHelpWindow(QWidget* parent) : QTextBrowser(parent) {
    // Without this flag a help window with a parent would be drawn inside it as a child widget.
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("Quenderly Help"));
    setWindowIcon(AppIcon());
    // An open help window does not keep the program running once the last main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(false);
    setHtml(HelpText());
    resize(560, 520);
}

QString CHelpWindow::HelpText() {
    // The adjoining literals form one string, and that whole string is the translation key:
    // changing any word here loses the existing translations of the entire text. The keys named in
    // it, such as Ctrl+O and Ctrl+W, are set in CMainFrame::CreateActions and must be changed in
    // both places.
    return tr(
        "<h2>Quenderly</h2>"
        "<p>Quenderly prints plain-text files. Each sheet is divided into a grid of virtual "
        "pages; the text of the files flows through them column by column, with a header and "
        "a footer on every virtual page.</p>"
        "<h3>Collecting files</h3>"
        "<p>Drop files anywhere on the window, choose <b>File &gt; Add file(s) to be "
        "printed</b> (Ctrl+O), or name them on the command line. The <b>FILES</b> tab lists "
        "them in the order they print: by name, then by the order of extensions on the "
        "<b>File ext.</b> tab. <b>Delete</b> removes the selected files.</p>"
        "<h3>Settings</h3>"
        "<ul>"
        "<li><b>Paper</b>: margins in millimetres, orientation, odd and even pages, reverse "
        "order, margins swapped on even sheets.</li>"
        "<li><b>Page</b>: rows and columns of virtual pages per sheet, row numbers, and where "
        "a new file begins.</li>"
        "<li><b>Header/Footer</b>: file name, folder, page numbers, dates and times, grey "
        "background.</li>"
        "<li><b>Font</b>: the printer font, line wrapping, the wrap arrow; the characters per "
        "line and lines per page that result.</li>"
        "<li><b>File ext.</b>: tab spacing per extension; drag extensions to change the "
        "order of files.</li>"
        "</ul>"
        "<p>Changes take effect at once. <b>Edit &gt; Save settings</b> keeps them for the "
        "next start; <b>Edit &gt; Restore original settings</b> returns to the defaults.</p>"
        "<h3>Printing</h3>"
        "<p><b>File &gt; Print</b> (Ctrl+P) shows the print dialog; the toolbar's <b>Print "
        "all</b> prints at once on the current printer. <b>Print Preview</b> (Ctrl+W) shows "
        "the sheets first. The <i>selected file(s)</i> commands use only the files selected "
        "on the FILES tab.</p>"
        "<h3>Command line</h3>"
        "<p><code>quenderly [-p] [-o FILE.pdf] [-d QUEUE] FILE...</code>: with <code>-p</code> "
        "the files are printed without opening the window; <code>-o</code> writes a PDF "
        "file, <code>-d</code> prints on a CUPS queue. See <code>quenderly --help</code>.</p>"
        "<p>Shift+F1 or the toolbar's help button, then a click on any control, tells what "
        "it does.</p>");
}

void CHelpWindow::keyPressEvent(QKeyEvent* event) {
    // Esc with a modifier such as Shift held goes on to the browser, as do the scrolling and
    // copying keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
