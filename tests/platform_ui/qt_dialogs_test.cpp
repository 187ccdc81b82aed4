// Qt's own dialogs that the program opens speak Persian: Qt's Persian
// catalogue and the program's own words for what that catalogue lacks. Each
// dialog is opened as the program opens it, and every text a user can see on
// it (labels, buttons, tabs, list entries, column headings) is read: a Latin
// word among them is a word left in English.
#include "platform/text/persian_date.h"
#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool qt_catalogue_installed() {
    for (const QString& place : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("/usr/share/qt6/translations")})
        if (QFileInfo::exists(QDir(place).filePath(QStringLiteral("qtbase_fa.qm"))))
            return true;
    return false;
}

// Latin words of two letters or more. Single letters (a drive's "A", a
// paper's "A4") and the names of things that have no Persian name (a printer's
// own name, a file's name, a font family) are left to the callers' list.
QStringList latin_words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// Every text shown on the dialog's visible widgets, with where it was read.
// With `hidden_too`, also what the dialog shows only for some printers (the
// two-sided printing of a printer that has it).
QStringList shown_texts(QWidget* dialog, bool hidden_too) {
    QStringList texts;
    const auto add = [&texts](const QWidget* w, const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << w->metaObject()->className() + QStringLiteral(" ") + w->objectName() + QStringLiteral(" ") + what +
                         QStringLiteral(": ") + text;
    };
    texts << QStringLiteral("title: ") + dialog->windowTitle();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog) && !hidden_too)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, QStringLiteral("label"), l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, QStringLiteral("button"), b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, QStringLiteral("group"), g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, QStringLiteral("tab"), t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(w, QStringLiteral("entry"), c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            QAbstractItemModel* m = v->model();
            const QModelIndex root = v->rootIndex();
            for (int c = 0; c < m->columnCount(root); ++c)
                add(w, QStringLiteral("heading"), m->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < std::min(m->rowCount(root), 50); ++r)
                for (int c = 0; c < m->columnCount(root); ++c)
                    if (auto* tree = qobject_cast<QTreeView*>(w); !tree || !tree->isColumnHidden(c))
                        add(w, QStringLiteral("cell"), m->index(r, c, root).data().toString());
        }
    }
    return texts;
}

// The Latin words the dialog shows that are not in `names` (names of this
// machine's things, which stay as they are).
QStringList english_on(QWidget* dialog, QStringList names = {}, bool hidden_too = false) {
    // The longest first: a family's name holds the shorter names of others.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList left;
    for (const QString& text : shown_texts(dialog, hidden_too)) {
        // Papers keep the standard names printers and paper packs give them
        // ("Legal", "Envelope DL", "JIS B5").
        if (text.startsWith(QStringLiteral("QComboBox pageSizeCombo ")))
            continue;
        QString shown = text.mid(text.indexOf(QStringLiteral(": ")) + 2);
        for (const QString& name : names)
            shown.remove(name);
        if (!latin_words(shown).isEmpty())
            left << text;
    }
    return left;
}

class qt_dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qt_catalogue_installed())
            GTEST_SKIP() << "Qt's Persian catalogue is not installed (scripts/install-deps installs it)";
        ui::use_persian_translations();
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        ASSERT_TRUE(dir.isValid());
    }
    // Opens `dialog` modally, reads it once it shows, and closes it.
    QStringList read_open(QDialog& dialog, const QStringList& names = {}, bool hidden_too = false) {
        QStringList left;
        bool read = false;
        QTimer::singleShot(0, &dialog, [&] {
            QTest::qWait(300);  // the file dialog lists its folder beside
            left = english_on(&dialog, names, hidden_too);
            texts = shown_texts(&dialog, hidden_too);
            read = true;
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(read);
        return left;
    }
    QTemporaryDir dir;
    QStringList texts;  // all that the last dialog read showed
};

// The print dialog with its options open, and the printer's properties
// (its page set-up and advanced pages) opened from it as a user does.
TEST_F(qt_dialogs, the_print_dialog_its_options_and_the_printer_properties_speak_persian) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    QStringList properties;
    bool properties_read = false;
    QTimer::singleShot(0, &dialog, [&] {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral(">>")))
                b->click();  // the options
        QPushButton* open = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(open, nullptr);
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d != &dialog && d->isVisible()) {
                    properties = english_on(d, {}, true);
                    properties_read = true;
                    d->reject();
                }
        });
        open->click();
    });
    // "PDF" is the name of the file kind the printer writes.
    QStringList left = read_open(dialog, {QStringLiteral("PDF")}, true);
    EXPECT_TRUE(properties_read);
    left << properties;
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

TEST_F(qt_dialogs, the_page_setup_dialog_speaks_persian) {
    QPrinter printer(QPrinter::HighResolution);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "no printer on this machine: the page set-up shows inside the printer's properties, read above";
    QPageSetupDialog dialog(&printer);
    const QStringList left = read_open(dialog);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

TEST_F(qt_dialogs, the_file_dialog_speaks_persian_with_persian_dates) {
    QDir(dir.path()).mkdir(QStringLiteral("zz"));
    QFile file(QDir(dir.path()).filePath(QStringLiteral("zz.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // The files' own names and the user's (the side bar's home) stay as they are.
    const QStringList left = read_open(dialog, {QStringLiteral("zz.txt"), QStringLiteral("txt"), QStringLiteral("zz"),
                                                dir.path(), QDir::home().dirName()});
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
    // The files' dates in the Persian calendar, whole in their column.
    const QString today = calendar::to_persian_date(QDate::currentDate());
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.contains(QStringLiteral("cell: ") + today); }))
        << texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(qt_dialogs, the_colour_and_font_dialogs_speak_persian) {
    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    QStringList left = read_open(colour);
    QFontDialog font;
    font.setOption(QFontDialog::DontUseNativeDialog);
    // Font families and their styles keep the names their makers gave them.
    QStringList families = QFontDatabase::families();
    for (const QString& f : QStringList(families))
        families << QFontDatabase::styles(f);
    left << read_open(font, families);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
