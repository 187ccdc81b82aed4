/*
 * Turns the word for what a button or tab means into an icon. A constant table pairs each word
 * with its picture sources; one function hands that table out, the other searches it. The first
 * request for a word picks one source, in the order theme icon, own picture, style picture, and
 * stores the icon; later requests for that word are answered from the store without a search.
 * Choosing asks the running application for its style, so the QApplication object must exist
 * before the first lookup.
 */
#include "platform/pictures/pictures.h"

#include <QApplication>
#include <QHash>
#include <QImageReader>

namespace ui {

namespace {

using sp = QStyle::StandardPixmap;

// Every meaning once, with its own theme icon. The windows read right to
// left: "next" points to the left, "previous" to the right, "first" to the
// right edge and "last" to the left one.
const picture_meaning meanings[] = {
    {"next", "arrow-left", sp::SP_ArrowLeft},
    {"previous", "arrow-right", sp::SP_ArrowRight},
    {"first", "go-last", sp::SP_MediaSkipForward},
    {"last", "go-first", sp::SP_MediaSkipBackward},
    {"new", "document-new", sp::SP_FileIcon},
    {"close", "dialog-close", sp::SP_DialogCloseButton},
    {"notes", "edit-comment", sp::SP_FileDialogInfoView},
    {"tick all", "edit-select-all", sp::SP_DialogApplyButton},
    {"ok", "dialog-ok", sp::SP_DialogOkButton},
    {"cancel", "dialog-cancel", sp::SP_DialogCancelButton},
    {"save", "document-save", sp::SP_DialogSaveButton},
    {"delete", "edit-delete", sp::SP_TrashIcon},
    {"print", "document-print", sp::SP_FileDialogDetailedView},
    {"zoom", "zoom-in", sp::SP_FileDialogContentsView},
    {"record", "media-record", sp::SP_MediaSeekForward},
    {"play", "media-playback-start", sp::SP_MediaPlay},
    {"write note", "draw-freehand", sp::SP_FileDialogNewFolder},
    {"show note", "document-preview", sp::SP_FileDialogInfoView},
    {"attachment", "mail-attachment", sp::SP_FileLinkIcon},
    {"open document", "document-open", sp::SP_DialogOpenButton},
    {"choose file", "folder-open", sp::SP_DirOpenIcon},
    {"reply", "mail-reply-sender", sp::SP_ArrowBack},
    {"send", "mail-send", sp::SP_ArrowForward},
    {"receive", "mail-receive", sp::SP_ArrowDown},
    {"finalised", "object-locked", sp::SP_DialogApplyButton},
    {"not finalised", "object-unlocked", sp::SP_DialogResetButton},
    {"calculate", "accessories-calculator", sp::SP_BrowserReload},
    {"clear", "edit-clear", sp::SP_DialogResetButton},
    {"add row", "list-add", sp::SP_FileDialogNewFolder},
    {"remove row", "list-remove", sp::SP_DialogDiscardButton},
    {"recipients", "user-group-new", sp::SP_FileDialogListView},
    {"persons", "view-pim-contacts", sp::SP_DirHomeIcon},
    {"subjects", "view-list-text", sp::SP_FileDialogListView},
    {"exit", "application-exit", sp::SP_DialogCloseButton},
    {"linked document", "go-jump", sp::SP_ArrowForward},
    {"production sheet", "x-office-spreadsheet", sp::SP_FileIcon},
    {"stock receipt", "document-import", sp::SP_ArrowDown},
    {"stock issue", "document-export", sp::SP_ArrowUp},
    {"sales invoice", "view-financial-category-income", sp::SP_FileIcon},
    {"purchase invoice", "view-financial-category-expense", sp::SP_FileIcon},
    {"return", "document-revert", sp::SP_BrowserReload},
    {"sale request", "view-pim-tasks", sp::SP_FileIcon},
    {"goods request", "view-task", sp::SP_FileIcon},
    {"proforma", "x-office-document", sp::SP_FileIcon},
    {"cash receipt", "view-financial-account-savings", sp::SP_ArrowDown},
    {"cash payment", "wallet-open", sp::SP_ArrowUp},
    {"cheques", "view-bank", sp::SP_FileIcon},
    {"cheque payment", "view-financial-account-checking", sp::SP_FileIcon},
    {"report sending", "document-send", sp::SP_ArrowForward},
    {"incoming letter", "mail-folder-inbox", sp::SP_ArrowDown},
    {"outgoing letter", "mail-queue", sp::SP_ArrowUp},
    {"internal letter", "mail-message", sp::SP_FileIcon},
    {"archive", "folder-documents", sp::SP_DirIcon},
    {"workflow", "view-process-tree", sp::SP_FileDialogListView},
    {"e-mail", "mail-message-new", sp::SP_FileIcon},
    // A page sent down the telephone line: the theme has no fax of its
    // own (its handset is a call, its printers the print button's), so the
    // program draws one in the theme's manner.
    {"fax", nullptr, sp::SP_FileIcon, ":/pictures/fax.svg"},
    {"message", "mail-unread-new", sp::SP_MessageBoxInformation},
    {"drafted letter", "document-edit", sp::SP_FileIcon},
    {"sort descending", "view-sort-descending", sp::SP_ArrowDown},
    {"sort ascending", "view-sort-ascending", sp::SP_ArrowUp},
    {"filter", "view-filter", sp::SP_FileDialogContentsView},
    {"search", "edit-find", sp::SP_FileDialogContentsView},
    {"chart", "office-chart-bar", sp::SP_FileDialogDetailedView},
    {"print settings", "document-properties", sp::SP_FileDialogDetailedView},
    {"print design", "view-form", sp::SP_FileDialogDetailedView},
    {"font", "preferences-desktop-font", sp::SP_FileDialogDetailedView},
    {"help", "help-contents", sp::SP_DialogHelpButton},
    {"new features", "help-whatsthis", sp::SP_MessageBoxInformation},
    {"column sum", "gnumeric-autosum", sp::SP_FileDialogListView},  // the sum sign
    {"replication", "folder-sync", sp::SP_BrowserReload},
    {"certificate", "view-certificate", sp::SP_MessageBoxInformation},
    {"short message", "phone", sp::SP_MessageBoxInformation},
    {"database update", "system-software-update", sp::SP_BrowserReload},
    {"dashboard", "office-chart-area", sp::SP_DesktopIcon},
    {"finances", "view-financial-list", sp::SP_FileDialogDetailedView},
    {"trade", "view-financial-budget", sp::SP_FileDialogListView},
    {"production", "system-run", sp::SP_ComputerIcon},
    {"payroll", "view-process-users", sp::SP_DirHomeIcon},
    {"voice", "audio-volume-high", sp::SP_MediaVolume},
    {"answered messages", "mail-replied", sp::SP_DialogYesButton},
    {"sent messages", "mail-folder-sent", sp::SP_ArrowUp},
    {"substitute person", "user-identity", sp::SP_DirHomeIcon},
    {"request sheet", "document-edit-sign", sp::SP_FileIcon},
    {"phone book", "x-office-address-book", sp::SP_DirLinkIcon},
    {"notebook", "view-pim-notes", sp::SP_FileDialogDetailedView},
    {"own documents", "document-multiple", sp::SP_DirIcon},
    {"settings", "configure", sp::SP_FileDialogInfoView},
};

}  // namespace

// The span looks straight at the constant table, so it costs no copy and stays valid as long as
// the program runs.
std::span<const picture_meaning> picture_meanings() { return meanings; }

// Matching is exact, upper and lower case included: "save" is found, "Save" gives the null icon. A
// null pointer becomes an empty key, which equals no entry, and ends the same way. Call it from
// the GUI thread, as it uses the application's style and fills a map that has no lock.
QIcon meaning_icon(const char* meaning) {
    // Lives from the first call to the end of the program and is never emptied, so the choice
    // between theme, own picture and style is made once for a meaning. A later change of style
    // does not repeat it.
    static QHash<QString, QIcon> made;
    // The key holds its own characters, not the pointer passed in: two callers with the same word
    // at different addresses share one entry.
    const QString key = QString::fromLatin1(meaning);
    auto it = made.constFind(key);
    if (it != made.cend())
        return *it;
    // A plain walk is enough, since a known meaning gets here once; the first entry that matches
    // wins.
    for (const picture_meaning& m : meanings)
        if (key == QLatin1String(m.meaning)) {
            const QIcon standard = QApplication::style()->standardIcon(m.fallback);
            QIcon icon;
            // A theme name goes first. "next" asks the theme for "arrow-left" and gets
            // SP_ArrowLeft where the theme has none. "fax" has no theme name, so it takes
            // ":/pictures/fax.svg" if Qt can read SVG, otherwise SP_FileIcon. Qt is asked about
            // SVG beforehand because a QIcon made from a path does not report that it cannot draw
            // the file.
            if (m.theme_name)
                icon = QIcon::fromTheme(QString::fromLatin1(m.theme_name), standard);
            else if (m.own_picture && QImageReader::supportedImageFormats().contains("svg"))
                icon = QIcon(QString::fromLatin1(m.own_picture));
            else
                icon = standard;  // no SVG engine to draw the program's own
            made.insert(key, icon);
            return icon;
        }
    // A miss is not stored, so the map never outgrows the table, and an unknown word walks the
    // whole table at each call.
    return {};
}

}  // namespace ui
