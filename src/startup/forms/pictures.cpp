/*
 * Turns a place in an image list into an icon by way of a fixed table of meanings. The table is
 * searched from the top for the list name and index together, and the meaning found is passed on
 * to get the icon. A place without a row gives a null icon and is added to a process-wide list,
 * which can be read back to see what the table lacks.
 */
#include "startup/forms/pictures.h"

namespace startup {

namespace {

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

// Built on first use and kept for the rest of the process; nothing here empties it.
QStringList& unmapped() {
    static QStringList places;
    return places;
}

}  // namespace

// The span views the static table itself, so it stays valid and nothing is copied.
std::span<const list_picture> list_pictures() { return pictures; }

// The reference is to the live list: places noted later show up in it, so copy it to keep a
// snapshot.
const QStringList& unmapped_pictures() { return unmapped(); }

// For example, "ok" with 2 finds the meaning "cancel", while "ok" with 3 has no row, so "ok#3" is
// noted. The name must match in case as well.
QIcon mapped_list_icon(const QString& list, int index) {
    // The first matching row wins, so a second row for the same list and index would have no
    // effect.
    for (const list_picture& p : pictures)
        if (p.index == index && list == QLatin1String(p.list))
            return ui::meaning_icon(p.meaning);
    const QString place = list + QLatin1Char('#') + QString::number(index);
    // Repeated requests for one place leave a single entry.
    if (!unmapped().contains(place))
        unmapped().append(place);
    return {};
}

}  // namespace startup
