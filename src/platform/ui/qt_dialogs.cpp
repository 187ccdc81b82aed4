/*
 * Puts Persian into Qt's own dialogs by two routes. Texts go through a translator that looks them
 * up in a fixed table and gives nothing for the rest, which sends Qt on to the translators
 * installed earlier. File lists go through a proxy over the dialog's file model that rewrites the
 * size, type and date columns for display. The type column takes its words from the application's
 * translators, so the first route also serves the second.
 */
#include "platform/ui/qt_dialogs.h"

#include "platform/text/persian_date.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QTranslator>
#include <cstring>

namespace ui {

namespace {

// Context and source are compared byte for byte with what Qt asks for, so "&HTML:" needs its
// ampersand and colon; an entry that differs at all is never used.
struct dialog_word {
    const char* context;
    const char* source;
    const char* disambiguation;  // nullptr: any
    const char* persian;
};

// What Debian's Persian catalogue of Qt leaves in English in the dialogs the
// program opens, in the catalogue's own letter forms so that a dialog reads
// as one. The units are named without their Latin symbols.
const dialog_word words[] = {
    {"QPrintSettingsOutput", "Pages", nullptr, "صفحه‌ها"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "صفحه‌ها یا بازه‌ها را با ویرگول جدا کنید؛ بازه دو عدد است با خط تیره میان آن دو. برای نمونه 3,5-7,9 "
     "صفحه‌های 3، 5، 6، 7 و 9 را چاپ می‌کند."},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "چاپ دورو"},
    {"QPrintSettingsOutput", "Off", nullptr, "یک‌رو"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "دورو، صحافی از لبهٔ بلند"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "دورو، صحافی از لبهٔ کوتاه"},
    {"QPrintPropertiesWidget", "Advanced", nullptr, "پیشرفته"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "برخی از گزینه‌ها با هم ناسازگارند؛ آنها را درست کنید."},
    {"QPrintPropertiesDialog", "Advanced", nullptr, "پیشرفته"},
    {"QPageSetupWidget", "Millimeters (mm)", nullptr, "میلی‌متر"},
    {"QPageSetupWidget", "Inches (in)", nullptr, "اینچ"},
    {"QPageSetupWidget", "Points (pt)", nullptr, "نقطه"},
    {"QPageSetupWidget", "Pica (P̸)", nullptr, "پیکا"},
    {"QPageSetupWidget", "Didot (DD)", nullptr, "دیدو"},
    {"QPageSetupWidget", "Cicero (CC)", nullptr, "سیسرو"},
    {"QAbstractFileIconProvider", "Drive", nullptr, "درایو"},
    {"QAbstractFileIconProvider", "Folder", nullptr, "پوشه"},
    {"QAbstractFileIconProvider", "File", nullptr, "پرونده"},
    {"QColorDialog", "&HTML:", nullptr, "&کد رنگ:"},
};

class own_words : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator counts as empty until a catalogue is loaded into it, and this one loads none:
    // its words are in the table.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override {
        return own_dialog_word(context, source, disambiguation);
    }
};

// Steps of 1024: 1023 stays in bytes, 1536 becomes 1.5 of the second unit, and 20480 becomes 20
// without a decimal, since only values under ten keep one.
QString persian_size(qint64 bytes) {
    static const char* const units[] = {"بایت", "کیلوبایت", "مگابایت", "گیگابایت", "ترابایت"};
    if (bytes < 1024)
        return QStringLiteral("%1 %2").arg(bytes).arg(QString::fromUtf8(units[0]));
    double size = static_cast<double>(bytes);
    int unit = 0;
    // Stops at the last unit, so a still larger size shows as a big number of it and the index
    // stays inside the array.
    while (size >= 1024 && unit + 1 < static_cast<int>(std::size(units))) {
        size /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(size, 'f', size < 10 ? 1 : 0)).arg(QString::fromUtf8(units[unit]));
}

// The columns of Qt's file model (name, size, type, date) with Persian sizes,
// a folder or a file's suffix for its type (the desktop's type names have no
// Persian here) and the date in the Persian calendar.
class persian_file_view : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the displayed text is replaced; the name column and the other roles, such as icons,
        // come from the file model as they are.
        if (role == Qt::DisplayRole && index.column() >= 1 && index.column() <= 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                // The index belongs to this proxy, and the file model can read only its own, hence
                // the mapping.
                const QFileInfo info = files->fileInfo(mapToSource(index));
                switch (index.column()) {
                case 1:
                    return info.isDir() ? QString() : persian_size(info.size());
                case 2:
                    if (info.isDir())
                        return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
                    // suffix() is what follows the last dot, so "a.tar.gz" is shown as a file of
                    // type "gz".
                    return info.suffix().isEmpty()
                               ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                               : QCoreApplication::translate("QAbstractFileIconProvider", "File") +
                                     QStringLiteral(" ") + info.suffix();
                case 3: {
                    const QDateTime at = info.lastModified();
                    // Without a valid time the cell stays empty and no date is converted.
                    if (!at.isValid())
                        return QString();
                    return calendar::to_persian_date(at.date()) + QStringLiteral("  ") +
                           at.time().toString(QStringLiteral("HH:mm"));
                }
                }
            }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QString own_dialog_word(const char* context, const char* source, const char* disambiguation) {
    if (!context || !source)
        return {};
    // An entry with no disambiguation matches whatever Qt passes, null included; one that has it
    // needs an equal, non-null text. The first match wins.
    for (const dialog_word& w : words)
        if (std::strcmp(w.context, context) == 0 && std::strcmp(w.source, source) == 0 &&
            (!w.disambiguation || (disambiguation && std::strcmp(w.disambiguation, disambiguation) == 0)))
            return QString::fromUtf8(w.persian);
    // The string is null, not merely empty: Qt takes a null answer as no translation and asks the
    // next translator.
    return {};
}

void use_own_dialog_words() {
    // Later calls find the pointer set and do nothing. A call before the application object exists
    // leaves it unset, so a later one can still install the words.
    static own_words* installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    // Installed after Qt's catalogue, so asked first; it answers only its own texts.
    installed = new own_words(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

void give_persian_file_view(QObject* receiver) {
    auto* dialog = qobject_cast<QFileDialog*>(receiver);
    // The view declares no Q_OBJECT, so qobject_cast cannot tell it apart and dynamic_cast is
    // used. The test keeps a dialog shown again from getting a new view each time.
    if (!dialog || dynamic_cast<persian_file_view*>(dialog->proxyModel()))
        return;
    // The dialog owns the view, and setProxyModel gives it the dialog's file model as its source,
    // the one data() casts for.
    dialog->setProxyModel(new persian_file_view(dialog));
}

}  // namespace ui
