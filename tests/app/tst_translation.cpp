// SPDX-License-Identifier: GPL-3.0-or-later
// The program under a German locale: every text a person reads in the window, its
// dialogs, its messages and --help is German. The English source texts come from the
// translation file itself, so a text added in English and not translated is caught.

#include <cstdlib>
#include <sstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/AboutDialog.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/HelpWindow.h"
#include "app/PreviewWidget.h"
#include "cli/CommandLine.h"
#include "output/PdfTarget.h"
#include "pages/AddExtensionDlg.h"
#include "pages/PageStrings.h"
#include "platform/QtMessageBox.h"
#include "platform/Translations.h"
#include "resources/StringTable.h"
#include "tests/app/AppFixture.h"
#include "tests/app/Mnemonics.h"
#include "text/ShownText.h"

namespace {

constexpr StringEntry kAppStrings[] = {
#include "app/AppStrings.inc"
};
constexpr StringEntry kPageStrings[] = {
#include "pages/PageStrings.inc"
};

// Texts that read the same in German. Every translation equal to its source must be
// listed here, so a text copied over instead of translated does not pass.
const QSet<QString> kSameInGerman = {
    QStringLiteral("OK"),
    QStringLiteral("Name"),
    QStringLiteral("Normal"),
};

struct Message {
    QString context;
    QString source;
    QString translation;
};

QList<Message> ReadCatalog() {
    QList<Message> messages;
    QFile file(QStringLiteral(QUENDERLY_TS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            message = {context, xml.readElementText(), QString()};
        else if (xml.name() == QLatin1String("translation")) {
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return messages;
}

// The forms a source text takes on screen: as written, without the mnemonic marker,
// without the shortcut after a tab, and each of its lines (tool tips and status prompts
// are lines of one table text; check boxes break their captions).
QSet<QString> Forms(const QString& text) {
    QSet<QString> forms;
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("&(?=\\S)")));
    for (const QString& form : {text, plain, plain.section('\t', 0, 0)}) {
        forms << form.trimmed();
        for (const QString& line : form.split('\n'))
            forms << line.trimmed();
    }
    forms.remove(QString());
    return forms;
}

class EnglishTexts {
public:
    explicit EnglishTexts(const QList<Message>& catalog) {
        QSet<QString> german;
        for (const Message& m : catalog)
            german += Forms(m.translation);
        for (const Message& m : catalog) {
            if (m.translation == m.source)
                continue;
            for (const QString& form : Forms(m.source)) {
                if (!german.contains(form) && !kSameInGerman.contains(form))
                    m_sources.insert(form, m.context);
            }
        }
    }

    int Size() const { return m_sources.size(); }

    // Notes `text` (shown at `where`) when it, or one of its lines, is an English source.
    void Check(const QString& where, const QString& text) {
        ++m_checked;
        for (const QString& form : Forms(text)) {
            const auto it = m_sources.constFind(form);
            if (it != m_sources.constEnd())
                m_left << QStringLiteral("%1: \"%2\" (%3)").arg(where, form, it.value());
        }
    }

    void CheckWidget(const QString& where, QWidget& root) {
        QList<QWidget*> widgets = root.findChildren<QWidget*>();
        widgets.prepend(&root);
        for (QWidget* w : widgets) {
            const QString name = where + '/' + w->metaObject()->className() + ' ' + w->objectName();
            Check(name + " tool tip", w->toolTip());
            Check(name + " What's This", w->whatsThis());
            Check(name + " status tip", w->statusTip());
            if (w->isWindow())
                Check(name + " title", w->windowTitle());
            if (auto* label = qobject_cast<QLabel*>(w))
                Check(name, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                Check(name, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(w))
                Check(name, group->title());
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                Check(name + " placeholder", edit->placeholderText());
            if (auto* menu = qobject_cast<QMenu*>(w))
                Check(name, menu->title());
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    Check(name + " tab", tabs->tabText(i));
                    Check(name + " tab tool tip", tabs->tabToolTip(i));
                }
            }
        }
        for (QAction* action : root.findChildren<QAction*>()) {
            const QString name = where + "/action " + action->objectName();
            Check(name, action->text());
            Check(name + " icon text", action->iconText());
            Check(name + " tool tip", action->toolTip());
            Check(name + " status tip", action->statusTip());
            Check(name + " What's This", action->whatsThis());
        }
    }

    int Checked() const { return m_checked; }
    QString Left() const { return m_left.join('\n'); }

private:
    QHash<QString, QString> m_sources; // English form -> its context
    QStringList m_left;
    int m_checked = 0;
};

} // namespace

class tst_Translation : public QObject {
    Q_OBJECT

    QList<Message> m_catalog;

private slots:
    void initTestCase() {
        m_catalog = ReadCatalog();
        QVERIFY2(m_catalog.size() > 100, qPrintable(QString::number(m_catalog.size())));
        // The translator is in place: a menu title reads German.
        QCOMPARE(QCoreApplication::translate("CMainFrame", "&File"), QStringLiteral("&Datei"));
    }

    // A translation equal to its source is allowed only for the listed words.
    void identicalTranslationsAreListed() {
        QStringList unlisted;
        for (const Message& m : m_catalog) {
            if (m.translation.isEmpty())
                unlisted << m.context + ": \"" + m.source + "\" has no translation";
            else if (m.translation == m.source && !kSameInGerman.contains(m.source))
                unlisted << m.context + ": \"" + m.source + "\"";
        }
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join('\n')));
    }

    // The main window: every menu and action, the toolbar, every tab and every control
    // of the six pages with its What's This text.
    void windowAndPages() {
        AppFixture f;
        f.Start();
        QVERIFY(f.app->MainFrame());
        EnglishTexts english(m_catalog);
        QVERIFY(english.Size() > 100);
        english.CheckWidget(QStringLiteral("main window"), f.Frame());
        for (QAction* top : f.Frame().menuBar()->actions()) {
            english.Check(QStringLiteral("menu"), top->text());
            QVERIFY(top->menu());
            english.CheckWidget(QStringLiteral("menu ") + top->text(), *top->menu());
        }
        for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab)
            english.CheckWidget(QStringLiteral("tab %1").arg(tab), *f.View().Page(tab));
        QVERIFY(english.Checked() > 300);
        QVERIFY2(english.Left().isEmpty(), qPrintable(english.Left()));
        QCOMPARE(f.View().TabWidget()->tabText(0).remove('&'), QStringLiteral("DATEIEN"));
        // The short captions carry their full names.
        QCOMPARE(f.View().TabWidget()->tabToolTip(0), QStringLiteral("Die zu druckenden Dateien"));
        QVERIFY(f.View()
                    .TabWidget()
                    ->tabToolTip(CQuenderlyView::kPageCount - 1)
                    .startsWith(QStringLiteral("Dateiendungen: ")));
        // The first extension row is shown by its German name and stored by its key.
        auto* extensions = f.View().Page(CQuenderlyView::kPageCount - 1)->findChild<QListWidget*>();
        QVERIFY(extensions);
        QVERIFY2(extensions->item(0)->text().startsWith(QStringLiteral("Standard\t")),
                 qPrintable(extensions->item(0)->text()));
        QCOMPARE(f.Doc().m_extensions.front().m_name, std::string("Default"));
    }

    // The windows walked for their access keys, in German: every menu item, tab, preview
    // button and dialog control has one, none shared in one window.
    void everyWindowHasItsOwnKeys() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        int checked = 0;
        const QStringList problems = WalkMnemonics(f, checked);
        for (const QString& problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "access keys missing or shared, listed above");
        QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    }

    // The German access keys stay apart: no two menus, and no two items of one menu, share
    // the letter after '&'.
    void accessKeysDiffer() {
        AppFixture f;
        f.Start();
        const auto key = [](const QString& text) {
            const qsizetype at = text.indexOf('&');
            return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
        };
        QHash<QChar, QString> menus;
        for (QAction* top : f.Frame().menuBar()->actions()) {
            const QChar letter = key(top->text());
            QVERIFY2(!letter.isNull(), qPrintable(top->text()));
            QVERIFY2(!menus.contains(letter),
                     qPrintable(menus.value(letter) + " / " + top->text()));
            menus.insert(letter, top->text());
            QHash<QChar, QString> items;
            for (QAction* item : top->menu()->actions()) {
                const QChar itemKey = key(item->text());
                if (itemKey.isNull())
                    continue;
                QVERIFY2(!items.contains(itemKey),
                         qPrintable(items.value(itemKey) + " / " + item->text()));
                items.insert(itemKey, item->text());
            }
        }
        QCOMPARE(menus.size(), 4);
    }

    // The print preview: its toolbar and the page line of the status bar, for one page
    // and for two.
    void preview() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt", 400)});
        auto* command =
            f.Frame().findChild<QAction*>(QStringLiteral("ID_%1").arg(ID_FILE_PRINT_PREVIEW));
        QVERIFY(command);
        command->trigger();
        QVERIFY(f.Frame().IsPreviewOpen());
        CPreviewWidget& preview = *f.Frame().Preview();
        EnglishTexts english(m_catalog);
        english.CheckWidget(QStringLiteral("preview"), preview);
        english.Check(QStringLiteral("preview status"), preview.StatusText());
        QVERIFY2(preview.StatusText().startsWith(QStringLiteral("Blatt 1 von ")),
                 qPrintable(preview.StatusText()));
        const QString twoPages = QCoreApplication::translate("CPreviewWidget", "&Two Sheets");
        QAction* two = nullptr;
        for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == twoPages)
                two = action;
        }
        QVERIFY(two);
        two->trigger();
        QVERIFY2(preview.StatusText().startsWith(QStringLiteral("Blätter 1-2 von ")),
                 qPrintable(preview.StatusText()));
        english.CheckWidget(QStringLiteral("preview, two pages"), preview);
        QVERIFY2(english.Left().isEmpty(), qPrintable(english.Left()));
        preview.Close();
    }

    void dialogs() {
        EnglishTexts english(m_catalog);
        CAboutDialog about;
        english.CheckWidget(QStringLiteral("About"), about);
        FakeMessageBox messages;
        CAddExtensionDlg add(nullptr, &messages);
        english.CheckWidget(QStringLiteral("add extension"), add);
        CHelpWindow help;
        english.CheckWidget(QStringLiteral("help window"), help);
        QVERIFY2(english.Left().isEmpty(), qPrintable(english.Left()));

        // The help text as it reads on screen: no heading or paragraph of the English one.
        QString sourceHtml;
        for (const Message& m : m_catalog) {
            if (m.context == QLatin1String("CHelpWindow") && m.source.startsWith('<'))
                sourceHtml = m.source;
        }
        QVERIFY(!sourceHtml.isEmpty());
        QTextDocument source;
        source.setHtml(sourceHtml);
        const QStringList shown = help.toPlainText().split('\n');
        QStringList left;
        for (const QString& paragraph : source.toPlainText().split('\n')) {
            if (paragraph != QLatin1String("Quenderly") && shown.contains(paragraph))
                left << paragraph;
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QVERIFY(help.toPlainText().contains(QStringLiteral("Kopfzeile")));
    }

    // The string tables as the message boxes and the window show them, also a table text
    // that comes back from the core with a file name and a reason put in.
    void stringTables() {
        EnglishTexts english(m_catalog);
        // The default extension's name is a settings key and stays English; every other
        // core text has its German one.
        for (const StringEntry& entry : CoreStrings()) {
            if (entry.id == IDS_DEFAULT_EXT)
                continue;
            english.Check(QStringLiteral("core %1").arg(entry.id),
                          QString::fromStdString(ShownText(entry.text)));
            QVERIFY2(ShownText(entry.text) != entry.text, entry.text);
        }
        for (const StringEntry& entry : kAppStrings)
            english.Check(QStringLiteral("shell %1").arg(entry.id), AppText(entry.id));
        for (const StringEntry& entry : kPageStrings)
            english.Check(QStringLiteral("page %1").arg(entry.id), PageText(entry.id));
        QVERIFY2(english.Left().isEmpty(), qPrintable(english.Left()));

        const std::string cannotOpen = LoadResString(IDS_CANNOT_OPEN);
        const std::string filled =
            cannotOpen.substr(0, cannotOpen.find("%1")) + "/tmp/a b.txt: No such file or directory";
        QCOMPARE(QString::fromStdString(ShownText(filled)),
                 QStringLiteral("Datei kann nicht geöffnet werden: /tmp/a b.txt: No such file or "
                                "directory"));
        QCOMPARE(QString::fromStdString(ShownText(LoadResString(IDS_ERROR_CAPTION))),
                 QStringLiteral("Fehler"));
        // Neither a text outside the tables nor the settings key of the default extension
        // is touched.
        QCOMPARE(QString::fromStdString(ShownText("quenderly.pdf")),
                 QStringLiteral("quenderly.pdf"));
        QCOMPARE(QString::fromStdString(LoadResString(IDS_DEFAULT_EXT)), QStringLiteral("Default"));
    }

    // The PDF target's refusals, as -o reports them.
    void pdfTargetMessages() {
        QTemporaryDir folder;
        const std::string path = folder.path().toStdString();
        QCOMPARE(QString::fromStdString(ErrorText(CheckPdfTarget(path, {}))),
                 folder.path() + QStringLiteral(" ist ein Ordner; geschrieben wird nur in eine "
                                                "reguläre Datei."));
        const std::string input = path + "/50% a.txt";
        QCOMPARE(QString::fromStdString(ErrorText(CheckPdfTarget(input, {input}))),
                 QString::fromStdString(input) +
                     QStringLiteral(" ist eine der zu druckenden Dateien; sie wird nicht "
                                    "überschrieben."));
    }

    // A message box of the core's table: text and caption in German, and with Qt's own
    // translation installed, its standard buttons too.
    void messageBoxes() {
        const auto question = CQtMessageBox::Build(LoadResString(IDS_MARGIN_WARNING),
                                                   LoadResString(IDS_WARNING_CAPTION),
                                                   MB_YESNO | MB_ICONWARNING, nullptr);
        QVERIFY2(question->text().startsWith(QStringLiteral("Die angegebenen Druckerränder")),
                 qPrintable(question->text()));
        QCOMPARE(question->windowTitle(), QStringLiteral("Warnung"));
        // The save question's buttons carry access keys, so their words are the program's.
        const auto save = CQtMessageBox::Build("x", "y", MB_YESNOCANCEL, nullptr);
        QCOMPARE(save->button(QMessageBox::Save)->text(), QStringLiteral("&Speichern"));
        QCOMPARE(save->button(QMessageBox::Discard)->text(), QStringLiteral("&Verwerfen"));
        QCOMPARE(save->button(QMessageBox::Cancel)->text(), QStringLiteral("&Abbrechen"));
        const QString qtBase =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
        if (!QFile::exists(qtBase))
            QSKIP("Qt's own German translation is not installed (qt6-translations-l10n)");
        QCOMPARE(question->button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(question->button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    }

    // Without a window the message goes to stderr, in German as well.
    void headlessMessage() {
        CQtMessageBox box;
        box.SetHeadless(true);
        std::ostringstream err;
        box.SetErrorStream(err);
        box.Show(LoadResString(IDS_PAGE_TOO_SMALL), LoadResString(IDS_ERROR_CAPTION), MB_OK);
        const QString line = QString::fromStdString(err.str());
        QVERIFY2(line.startsWith(QStringLiteral("quenderly: Die virtuellen Seiten sind zu klein")),
                 qPrintable(line));
        QVERIFY(!line.contains('\n') || line.indexOf('\n') == line.size() - 1);
    }

    // The program's own --help, run as a person would in a German session: no paragraph
    // and no line of the English text is left, bar lines that only name options.
    void commandLineHelp() {
        QProcess program;
        program.start(QStringLiteral(QUENDERLY_BINARY), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString german = QString::fromUtf8(program.readAllStandardOutput());
        const QString source = QString::fromStdString(HelpText());
        QVERIFY(german.startsWith(QStringLiteral("Aufruf: quenderly")));

        const QRegularExpression onlyOptions(
            QStringLiteral("^\\s*-[-\\w=,\\[\\]]*(, -[-\\w=,\\[\\]]*)*$"));
        const QStringList germanLines = german.split('\n');
        QStringList left;
        for (const QString& paragraph : source.trimmed().split(QStringLiteral("\n\n"))) {
            if (german.contains(paragraph))
                left << QStringLiteral("paragraph: ") + paragraph.section('\n', 0, 0);
        }
        for (const QString& line : source.split('\n')) {
            if (!line.trimmed().isEmpty() && !onlyOptions.match(line).hasMatch() &&
                germanLines.contains(line))
                left << QStringLiteral("line: ") + line;
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        // Every option of the English text is still named.
        const QRegularExpression option(QStringLiteral("--[a-z][-a-z]*"));
        for (auto it = option.globalMatch(source); it.hasNext();) {
            const QString name = it.next().captured();
            QVERIFY2(german.contains(name), qPrintable(name));
        }
    }

    // A usage error keeps the parser's reason and translates the pointer to --help.
    void usageError() {
        QProcess program;
        program.start(QStringLiteral(QUENDERLY_BINARY), {QStringLiteral("--rows=x")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 2);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("--rows")), qPrintable(err));
        QVERIFY2(err.endsWith(QStringLiteral("Weitere Informationen mit 'quenderly --help'.\n")),
                 qPrintable(err));
    }

    // A printed sheet: the header's page and date words are German, the file name as it is.
    void printedHeader() {
        QTemporaryDir folder;
        const QString text = folder.filePath(QStringLiteral("notes.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("eins\nzwei\n");
        file.close();
        const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUENDERLY_BINARY),
                      {QStringLiteral("-o"), pdf,
                       QStringLiteral("--header=name,page,pages,printed-date,modified-date"),
                       QStringLiteral("--footer=none"), text});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!reader.waitForStarted())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(reader.waitForFinished(30000));
        const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
        for (const QString& word : {QStringLiteral("Seite 1 von 1"), QStringLiteral("Gedruckt:"),
                                    QStringLiteral("Geändert:"), QStringLiteral("notes.txt")})
            QVERIFY2(printed.contains(word), qPrintable(word + QStringLiteral(" in ") + printed));
        for (const QString& word :
             {QStringLiteral("Page"), QStringLiteral("Printed:"), QStringLiteral("Modified:")})
            QVERIFY2(!printed.contains(word), qPrintable(word + QStringLiteral(" in ") + printed));
    }

    // Without a display the window cannot open, and the program says so in German.
    void noDisplay() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUENDERLY_BINARY), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.startsWith(QStringLiteral("quenderly: keine Anzeige")), qPrintable(err));
    }
};

int main(int argc, char** argv) {
    // A German session, whatever the caller's; LANGUAGE would take precedence.
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_MESSAGES");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallTranslations(app);
    tst_Translation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
