#include "startup/forms/pictures.h"

#include <QApplication>
#include <QHash>

namespace startup {

namespace {

using sp = QStyle::StandardPixmap;

// Every meaning once, with its own theme icon. The windows read right to
// left: "next" points to the left, "previous" to the right.
const picture_meaning meanings[] = {
    {"next", "arrow-left", sp::SP_ArrowLeft},
    {"previous", "arrow-right", sp::SP_ArrowRight},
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
    {"fax", "printer", sp::SP_FileIcon},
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
    {"column sum", "format-text-symbol", sp::SP_FileDialogListView},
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
};

// The pictures the windows take from the image lists of the data form (and
// the toolbar's list main_icon), each by its meaning.
const list_picture pictures[] = {
    {"MAIN_IMAGELIST", 2, "next"},
    {"MAIN_IMAGELIST", 3, "previous"},
    {"MAIN_IMAGELIST", 6, "save"},
    {"MAIN_IMAGELIST", 7, "save"},
    {"MAIN_IMAGELIST", 19, "exit"},
    {"MAIN_IMAGELIST", 20, "persons"},
    {"MAIN_IMAGELIST", 21, "subjects"},
    {"ImageList1", 1, "attachment"},
    {"ImageList1", 2, "finalised"},
    {"ImageList1", 3, "not finalised"},
    {"ImageList1", 4, "remove row"},
    {"ImageList1", 5, "add row"},
    {"ImageList1", 6, "calculate"},
    {"ImageList1", 7, "clear"},
    {"ImageList1", 21, "save"},
    {"ImageList1", 30, "recipients"},
    {"ImageList2", 2, "choose file"},
    {"ImageList3", 2, "linked document"},
    {"ok", 1, "ok"},
    {"ok", 2, "cancel"},
    {"ok", 6, "calculate"},
    {"ok", 7, "clear"},
    {"ok", 21, "save"},
    {"scanner", 4, "print"},
    {"scanner", 6, "zoom"},
    {"record", 1, "record"},
    {"record", 4, "play"},
    {"record", 5, "write note"},
    {"record", 6, "show note"},
    {"disk", 4, "reply"},
    {"nagad", 3, "cheques"},
    {"nagad", 5, "finalised"},
    {"nagad", 6, "not finalised"},
    {"stock", 1, "stock receipt"},
    {"stock", 2, "stock issue"},
    {"tasvir", 3, "sales invoice"},
    {"tasvir", 6, "purchase invoice"},
    {"tasvir", 10, "cash payment"},
    {"tasvir", 20, "stock receipt"},
    {"tasvir", 25, "report sending"},
    {"tasvir", 31, "stock issue"},
    {"tasvir", 36, "return"},
    {"tasvir", 42, "sale request"},
    {"tasvir", 49, "cheque payment"},
    {"tasvir", 59, "goods request"},
    {"tasvir", 60, "cash receipt"},
    {"tasvir", 65, "proforma"},
    {"automation", 3, "incoming letter"},
    {"automation", 4, "outgoing letter"},
    {"automation", 5, "internal letter"},
    {"automation", 6, "archive"},
    {"automation", 7, "workflow"},
    {"automation", 8, "e-mail"},
    {"automation", 9, "fax"},
    {"automation", 10, "message"},
    {"automation", 11, "drafted letter"},
    {"main_icon", 1, "sort descending"},
    {"main_icon", 2, "sort ascending"},
    {"main_icon", 3, "filter"},
    {"main_icon", 4, "search"},
    {"main_icon", 6, "delete"},
    {"main_icon", 7, "save"},
    {"main_icon", 8, "chart"},
    {"main_icon", 11, "print"},
    {"main_icon", 12, "print settings"},
    {"main_icon", 14, "print design"},
    {"main_icon", 15, "help"},
    {"main_icon", 16, "font"},
    {"main_icon", 17, "send"},
    {"main_icon", 18, "receive"},
    {"main_icon", 19, "new features"},
};

QStringList& unmapped() {
    static QStringList places;
    return places;
}

}  // namespace

std::span<const picture_meaning> picture_meanings() { return meanings; }

std::span<const list_picture> list_pictures() { return pictures; }

QIcon meaning_icon(const char* meaning) {
    static QHash<QString, QIcon> made;
    const QString key = QString::fromLatin1(meaning);
    auto it = made.constFind(key);
    if (it != made.cend())
        return *it;
    for (const picture_meaning& m : meanings)
        if (key == QLatin1String(m.meaning)) {
            QIcon icon = QIcon::fromTheme(QString::fromLatin1(m.theme_name),
                                          QApplication::style()->standardIcon(m.fallback));
            made.insert(key, icon);
            return icon;
        }
    return {};
}

const QStringList& unmapped_pictures() { return unmapped(); }

QIcon mapped_list_icon(const QString& list, int index) {
    for (const list_picture& p : pictures)
        if (p.index == index && list == QLatin1String(p.list))
            return meaning_icon(p.meaning);
    const QString place = list + QLatin1Char('#') + QString::number(index);
    if (!unmapped().contains(place))
        unmapped().append(place);
    return {};
}

}  // namespace startup
