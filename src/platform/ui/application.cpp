#include "platform/ui/application.h"

#include "platform/db/db_error.h"
#include "platform/db/hand_over.h"
#include "platform/ui/busy.h"
#include "platform/ui/fusion_frames.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/qt_dialogs.h"

#include <QColor>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

namespace {

// The heap's settings come before QApplication, which may start threads of
// its own: a thread's heap is chosen when it first allocates.
int& with_heap_set(int& argc) {
    keep_freed_memory();
    return argc;
}

// No drop-down of the program completes what is typed: Qt's own completer,
// which every editable combo box gets, completes a typed prefix inline into
// the first entry that begins with it ("شلو" into "شلوار", "0" into "001"),
// and leaving the box keeps the entry, not what was typed. Taken away when
// a box is shown, or its line when a shown box is made editable, so that no
// window has to remember it.
void drop_completion(QObject* receiver) {
    auto* box = qobject_cast<QComboBox*>(receiver);
    if (!box)
        if (auto* line = qobject_cast<QLineEdit*>(receiver))
            box = qobject_cast<QComboBox*>(line->parent());
    if (box && box->isEditable() && box->completer())
        box->setCompleter(nullptr);
}

}  // namespace

void use_persian_translations() {
    // Qt's own dialogs (print, page set-up, files, a message box's standard
    // buttons) speak Persian from the translations the system ships with Qt
    // (Debian's qt6-translations-l10n); without them they stay as Qt wrote
    // them.
    static QTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    // The program's own words for what that catalogue lacks, asked first.
    const auto own_words_after = qScopeGuard([] { use_own_dialog_words(); });
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QStringList places{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& place : places)
        if (translator->load(QStringLiteral("qtbase_fa"), place)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
            return;
        }
    delete translator;
}

application::application(int& argc, char** argv) : QApplication(with_heap_set(argc), argv) {
    use_persian_translations();
    use_icon_theme();
    use_program_style();
    setWindowIcon(program_icon());
}

void keep_freed_memory() {
#if defined(__GLIBC__)
    // Up to 32 MB free at the top of the heap is kept, and the heap grows in
    // steps of 4 MB.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    // One heap for every thread. A thread that reads a long list on a
    // connection of its own would otherwise get a heap of its own, whose
    // free top the C library's trim leaves in place: once the rows went to
    // the window, the pages of the whole read stayed with the program. In
    // the one heap the window thread reuses them, and the trim after a long
    // fill hands them back.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void use_icon_theme() {
    QStringList paths;
    const auto add = [&paths](const QString& path) {
        const QString clean = QDir::cleanPath(path);
        if (!paths.contains(clean))
            paths.append(clean);
    };
    add(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/icons")));
    for (const QString& path : QIcon::themeSearchPaths())
        add(path);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        add(QDir(data).filePath(QStringLiteral("icons")));
    add(QStringLiteral("/usr/local/share/icons"));
    add(QStringLiteral("/usr/share/icons"));
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QString::fromLatin1(icon_theme));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QIcon program_icon() {
    // The installed picture where there is one; drawn alike otherwise (a
    // build run from its folder has no installed picture).
    static const QIcon icon = [] {
        const QIcon installed = QIcon::fromTheme(QStringLiteral("tolid"));
        if (!installed.isNull())
            return installed;
        QIcon made;
        for (int side : {16, 32, 48}) {
            QPixmap picture(side, side);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1F, 0x5F, 0x7A));
            p.drawRoundedRect(QRectF(0, 0, side, side), side / 6.0, side / 6.0);
            p.setBrush(QColor(0xF2, 0xB1, 0x34));
            const double bar = side / 5.0;
            p.drawRect(QRectF(side / 5.0, side / 5.0, side * 3 / 5.0, bar));
            p.drawRect(QRectF(side / 2.0 - bar / 2, side / 5.0, bar, side * 3 / 5.0));
            p.end();
            made.addPixmap(picture);
        }
        return made;
    }();
    return icon;
}

bool application::notify(QObject* receiver, QEvent* event) {
    // An event another thread made (db::hand_over) is taken before any of
    // it is read.
    db::taken(event);
    if (event->type() == QEvent::Show) {
        drop_completion(receiver);
        give_persian_file_view(receiver);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_current_exception();
    }
    // The event counts as handled: nothing else acts on a half-done handler.
    return true;
}

void report_current_exception() {
    // A handler that failed half-way may have left the busy pointer on.
    end_busy();
    try {
        throw;
    } catch (const db::db_exception& e) {
        report_error(e.error());
    } catch (const std::exception& e) {
        report_error(db::db_error{QStringLiteral("exception"), QStringLiteral("tolid"),
                                  QString::fromLocal8Bit(e.what())});
    } catch (...) {
        report_error(
            db::db_error{QStringLiteral("exception"), QStringLiteral("tolid"), QStringLiteral("unknown error")});
    }
}

}  // namespace ui
