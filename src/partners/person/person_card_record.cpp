// The person card's record: showing a partner, the record buttons, the checks and the save.
#include "partners/person/person_card.h"
#include "partners/person/card_parts.h"

#include "partners/person/person_handover.h"
#include "partners/person/person_phone_files.h"
#include "users/label_rights.h"

#include "partners/finder/finder_panel.h"
#include "partners/finder/form_boxes.h"
#include "partners/finder/person_search.h"
#include "partners/person/person_collection.h"
#include "partners/person/person_attachments.h"
#include "partners/person/person_pages.h"
#include "partners/person/person_phones.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_pane.h"
#include "platform/imaging/image_view.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace partners {

using namespace card_parts;

// Returns false before touching the card when the code is not found, so each caller decides what
// follows: move() empties the card, find_typed() gives a notice. It does not change is_new_, the
// enabled fields or the buttons; a caller that needs them changed does so itself.
bool person_card::copy_to_mem(const QString& code) {
    db::record_stamp stamp;
    const std::optional<person_record> found = read_person(conn(), *kind_.family, code, company(), &stamp);
    if (!found)
        return false;
    // The stamp belongs to the values shown below. Saving and deleting hand it back, which is how
    // a change made by another in the meantime is noticed.
    stamp_ = stamp;
    const person_record& p = *found;
    part_filter_.clear();
    // f gives the stored text as it is, t gives it trimmed. The choice matters for the loaded_
    // values, which the checks receive in just this form.
    auto f = [&p](const char* column) { return p.field(QString::fromLatin1(column)); };
    auto t = [&p](const char* column) { return p.field(QString::fromLatin1(column)).trimmed(); };

    mserial->set_value(f("serial"));
    // The code is kept as stored, spaces included, so tests for "no partner" trim it first.
    loaded_serial_ = f("serial");
    mdate->set_date_text(shown_date(f("date")));
    const std::pair<ui::data_combo*, QLineEdit*> looked[] = {
        {mlaghab, mm_laghab},   {mcity, mm_city},     {mostan, mm_ostan},     {mmantageh, mm_mantageh},
        {mnahiyeh, mm_nahiyeh}, {mtabag, mm_tabag},   {mfaliat, mm_faliat},   {mbakhsh, mm_bakhsh},
        {martabat, mm_artabat}, {mshoghol, mm_shoghol},
    };
    // This list runs parallel to the pairs above: position 1 joins mcity and mm_city with "city".
    // A new pair needs its column at the same position, or every later box shows the wrong value.
    const char* looked_columns[] = {"laghab", "city",   "ostan",  "mantageh", "nahiyeh",
                                    "tabag",  "faliat", "bakhsh", "artabat",  "shoghol"};
    for (std::size_t i = 0; i < std::size(looked); ++i) {
        looked[i].first->set_value(f(looked_columns[i]));
        looked[i].second->setText(f(looked_columns[i]));
    }
    hasab_list->set_value(f("hasab"));
    mhasab->setText(f("hasab"));
    const std::pair<QLineEdit*, const char*> trimmed[] = {
        {mfamily, "family"},   {maddress, "address"}, {mattach, "attach"},     {mpost_code, "post_code"},
        {meconomy, "economy"}, {mshenaseh, "shenaseh"}, {mnagsh, "nagsh"},     {MFAX1, "fax1"},
        {MFAX2, "fax2"},       {mfax3, "fax3"},       {MMOBILE, "mobile"},     {msabat, "sabat"},
        {minternet, "internet"}, {me_mail, "e_mail"}, {mname, "name"},        {mperson, "person"},
    };
    for (const auto& [box, column] : trimmed) {
        // A stored text longer than its box is shown whole, never cut.
        box->setMaxLength(std::max(box->maxLength(), static_cast<int>(t(column).size())));
        box->setText(t(column));
    }
    msex->set_value(t("sex"));
    mm_sex->setText(t("sex"));
    mtob->set_value(t("tob"));
    mmatrix->set_value(t("matrix"));
    // Text that is empty or no number converts to 0 and leaves the box unticked; any other number
    // ticks it.
    mdollat->setChecked(t("dollat").toInt() != 0);
    mkharej->setChecked(t("kharej").toInt() != 0);
    mactive->setChecked(t("active").toInt() != 0);
    matabar->setText(credit_text(f("atabar")));
    const std::pair<QLineEdit*, const char*> credits[] = {{matabar2, "atabar2"}, {matabar3, "atabar3"},
                                                          {matabar4, "atabar4"}, {matabar5, "atabar5"},
                                                          {matabar_date, "atabar_date"}};
    for (const auto& [box, column] : credits)
        box->setText(f(column));
    // These keep what was stored while the boxes are edited. state() passes them to the checks and
    // the save, and the save puts the family and name back when the partner must keep its
    // identity.
    loaded_family_ = t("family");
    loaded_mobile_ = f("mobile");
    loaded_name_ = t("name");
    loaded_shenaseh_ = f("shenaseh");
    loaded_economy_ = f("economy");

    ssdbgrid2->set_rows(p.phones);
    SSDBGrid1->set_rows(p.members);
    SSDBGrid_part->set_rows(p.products);
    SSDBGrid_shakhes->set_rows(p.indices);
    attachments->show(loaded_serial_, p.attachment_radif, p.attachments);
    for (ui::item_grid* g : {SSDBGrid_shakhes, SSDBGrid_part, SSDBGrid1, ssdbgrid2, SSDBGrid10})
        if (g->data_row_count() > 0)
            g->setCurrentCell(0, 0);

    // The boxes still show the partner shown before until the page is opened.
    signatures_read_ = false;
    if (SSTab2->currentIndex() == 2)
        show_signatures();

    mperson_code_sale->setText(p.sale_agent_code);
    person_sale_list->set_value(p.sale_agent_name);
    mperson_sale->setText(p.sale_agent_name);

    // Each row takes the first three values of its entry and an empty fourth. value() gives an
    // empty text for a missing position, so a short entry does no harm.
    std::vector<QStringList> saves;
    saves.reserve(p.history.size());
    for (const QStringList& h : p.history)
        saves.push_back({h.value(0), h.value(1), h.value(2), QString()});
    history->set_rows(saves);
    return true;
}

std::vector<int> person_card::attachment_radif() const { return attachments->stored_radif(); }

void person_card::show_signatures() {
    // A picture that cannot be read or decoded leaves its view empty; the
    // card goes on.
    signature_pictures s;
    // The flag falls before the read and rises only after it has succeeded. If the read throws, it
    // stays down and draft() leaves both signatures out of the save.
    signatures_read_ = false;
    try {
        s = read_signatures(conn(), *kind_.family, loaded_serial_, company());
        signatures_read_ = true;
    } catch (const db::db_exception&) {
    }
    // Empty bytes and bytes that do not decode end the same way, with a cleared view, so the
    // picture of the partner shown before cannot remain.
    if (s.first.isEmpty() || !ImgEdit1->show_bytes(s.first))
        ImgEdit1->clear();
    if (s.second.isEmpty() || !ImgEdit2->show_bytes(s.second))
        ImgEdit2->clear();
    // What the views hold now is the measure for draft(): only a picture that differs from it
    // counts as changed by the user. It is taken from the views, not from the bytes, so that equal
    // pictures compare equal.
    signatures_shown_[0] = ImgEdit1->image();
    signatures_shown_[1] = ImgEdit2->image();
}

// The code box mserial is not in this list. start_find() tests whether that box is enabled, so
// switching the fields does not decide whether a search by code can be opened.
void person_card::set_fields_enabled(bool on) {
    browse::set_enabled({msex, mname, mshoghol, mperson, person_sale_list, mperson_code_sale, mperson_sale, mfamily,
                         maddress, mlaghab, mcity, mostan,
                         mmantageh, mnahiyeh, mtabag, mfaliat, mbakhsh, martabat, mattach, mpost_code, meconomy,
                         mshenaseh, mnagsh, mtob, mdate, mmatrix, MFAX1, MFAX2, mfax3, MMOBILE, msabat, mdollat,
                         mkharej, minternet, me_mail, mactive},
                        on);
}

// This is the state with no partner on the card. The empty loaded_serial_ is what remove(),
// cancel() and reread_shown() recognise it by, and the stamp goes with it so that none is held for
// a partner no longer shown.
void person_card::empty_file() {
    mserial->set_value(QString());
    loaded_serial_.clear();
    stamp_ = {};
    loaded_name_.clear();
    mfamily->clear();
    // The sex box keeps its text, disabled with the rest.
    mname->clear();
    mperson->clear();
    // The lookup combos keep their lists (they read them again when opened)
    // and show no entry.
    for (ui::data_combo* box :
         {mlaghab, mcity, mostan, mmantageh, mnahiyeh, mtabag, mfaliat, mbakhsh, martabat, mshoghol})
        box->set_value(QString());
    for (QLineEdit* box : {maddress, mattach, mpost_code, meconomy, mshenaseh, mnagsh, MFAX1, MFAX2, mfax3, MMOBILE,
                           msabat, minternet, me_mail, mperson_code_sale, mperson_sale})
        box->clear();
    mtob->set_value(QString());
    mmatrix->set_value(QString());
    person_sale_list->set_value(QString());
    mdate->set_date_text(calendar::empty_date);
    for (QCheckBox* box : {mdollat, mkharej, mactive})
        box->setChecked(false);
    set_fields_enabled(false);
    set_buttons({false, false, false, false, true, false, false, false});
}

browse::record_rights person_card::rights() const {
    const auto& s = startup::login_state();
    return {s.right_file_updateable, s.right_file_deleteable};
}

// The wanted states are stored before the rights cut them down. apply_rights() can therefore run
// again on its own and start from the full wish, not from an already reduced one.
void person_card::set_buttons(const browse::button_states& states) {
    states_ = states;
    apply_rights();
}

void person_card::apply_rights() {
    browse::button_states shown = browse::within(states_, rights());
    // A new partner is not stored yet, so there is nothing to delete, whatever the states and the
    // rights allow. Code that leaves the new state must clear is_new_ before setting the buttons.
    if (is_new_)
        shown.remove = false;
    buttons_.apply(shown);
}

void person_card::browsing_buttons() { set_buttons({}); }

// With persons on the finder's list the step stays within that list; with an empty list it goes by
// code through the stored partners.
void person_card::move(person_move how) {
    reported([this, how] {
        const person_family& family = *kind_.family;
        std::optional<QString> code;
        const int rows = SSDBGrid3->data_row_count();
        if (rows > 0) {
            const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
            QStringList codes;
            codes.reserve(rows);
            for (int i = 0; i < rows; ++i)
                codes << SSDBGrid3->cell(i, column);
            // A grid without a current cell reports row -1, which counts as row 0 here. The loaded
            // code is passed as well, since the card may show a partner other than the one in the
            // current row.
            const int row = list_step(codes, std::max(0, SSDBGrid3->currentRow()), how, loaded_serial_);
            SSDBGrid3->setCurrentCell(row, column);
            // The list may be older than the stored data, so the row's code is looked up again
            // before it is shown.
            code = find_person(conn(), family, codes[row], company());
            // A listed partner deleted meanwhile: next and previous go to the
            // greatest or smallest code; first and last find nobody.
            if (!code && how == person_move::next)
                code = person_step(conn(), family, person_move::last, {}, company());
            if (!code && how == person_move::previous)
                code = person_step(conn(), family, person_move::first, {}, company());
        } else {
            code = person_step(conn(), family, how, loaded_serial_, company());
        }
        // A partner can also vanish between the lookup and the read. Both cases end with the empty
        // card, so no stale values stay on it.
        if (!code || !copy_to_mem(*code))
            empty_file();
    });
}

void person_card::start_find() {
    // While a new partner is entered, jumping to another one would throw away what was typed, so
    // the find box does not open.
    if (is_new_ || !mserial->isEnabled())
        return;
    find_serial->clear();
    find_serial->show();
    find_serial->setFocus();
}

void person_card::find_typed() {
    // Hiding a box that has the focus takes the focus away, which may bring control back here.
    // finding_ turns such a nested call away, and a hidden box means that no search is open.
    if (finding_ || find_serial->isHidden())
        return;
    finding_ = true;
    find_serial->hide();
    const QString typed = find_serial->text();
    // An empty entry, or the code already in the code box, ends the search without a read, so
    // edits on the card are not overwritten for nothing.
    if (!typed.trimmed().isEmpty() && typed != mserial->currentText()) {
        reported([this, &typed] {
            const std::optional<QString> code = find_person(conn(), *kind_.family, typed, company());
            // When the code is not found the card keeps the partner it shows, since copy_to_mem()
            // changes nothing in that case.
            if (!code || !copy_to_mem(*code)) {
                if (ask_.notice)
                    ask_.notice(code_missing_notice);
            }
        });
    }
    finding_ = false;
}

void person_card::pick_account(int row) {
    // In the code box's list, column 0 is the name and column 1 the number. The number becomes the
    // partner's code and its account alike, so all three boxes are set together.
    const QString number = mserial->cell(row, 1), name = mserial->cell(row, 0);
    mserial->setEditText(number);
    hasab_list->set_value(number);
    mhasab->setText(number);
    // The account's name is a person's first name, an organisation's name.
    (kind_.family->first_names ? mname : mfamily)->setText(name);
}

void person_card::begin_new() {
    reported([this] {
        // The code is fetched before anything changes: if that fails with an exception, the card
        // still shows its partner and is not in the new state.
        const QString code = proposed_code(conn(), card_serial_width_, company());
        // loaded_serial_ is left alone on purpose of the way back: cancel() reads the partner
        // shown before by it.
        is_new_ = true;
        stamp_ = {};
        mactive->setChecked(true);
        for (ui::item_grid* g : {ssdbgrid2, SSDBGrid1, SSDBGrid_shakhes, SSDBGrid_part, SSDBGrid10})
            g->clear_rows();
        attachments->clear();
        part_filter_.clear();
        SSDBGrid10->setEnabled(false);
        ImgEdit1->clear();
        ImgEdit2->clear();
        // A new partner has no stored signatures, so they count as read, and as empty. A picture
        // put in then differs from the null image and goes into the draft; a view left empty
        // equals it and adds nothing.
        signatures_read_ = true;
        signatures_shown_[0] = signatures_shown_[1] = QImage();
        for (QLineEdit* box : {mfamily, mperson_code_sale, mperson_sale, maddress, mattach, mpost_code, meconomy,
                               mshenaseh, mnagsh, MFAX1, MFAX2, mfax3, MMOBILE, msabat, minternet, me_mail, mhasab,
                               matabar, matabar2, matabar3, matabar4, matabar5, matabar_date, mm_laghab, mm_city,
                               mm_ostan, mm_mantageh, mm_nahiyeh, mm_tabag, mm_faliat, mm_bakhsh, mm_artabat,
                               mname, mperson, mm_shoghol})
            box->clear();
        for (ui::data_combo* box : {person_sale_list, mlaghab, mcity, mostan, mmantageh, mnahiyeh, mtabag, mfaliat,
                                    mbakhsh, martabat, mtob, mmatrix, hasab_list, mshoghol})
            box->set_value(QString());
        // The sex does not start empty like the other boxes but with the value of this kind of
        // card, in the combo and its text box alike.
        msex->set_value(kind_.new_sex);
        mm_sex->setText(kind_.new_sex);
        history->clear_rows();
        mdate->set_date_text(calendar::empty_date);
        mserial->set_value(code);
        set_fields_enabled(true);
        SSTab1->setCurrentIndex(0);
        mserial->setFocus();
        set_buttons({false, false, false, false, false, true, true, false});
    });
}

void person_card::cancel() {
    // Cleared before set_buttons() below, because apply_rights() withholds the delete button as
    // long as a new partner is being entered.
    is_new_ = false;
    for (ui::item_grid* g : {SSDBGrid1, ssdbgrid2, SSDBGrid_shakhes, SSDBGrid_part})
        if (g->data_row_count() > 0)
            g->setCurrentCell(0, 0);
    reported([this] {
        // Cancelling discards what was typed by reading the partner again. If none was shown, or
        // it has been deleted meanwhile, the card ends empty.
        if (!loaded_serial_.trimmed().isEmpty() && copy_to_mem(loaded_serial_)) {
            SSDBGrid10->setEnabled(true);
            set_buttons({true, true, true, true, true, true, false, true});
            return;
        }
        empty_file();
    });
}

void person_card::remove() {
    // A code worth zero, or a card with no loaded partner, leaves nothing to delete.
    if (person_code_value(mserial->currentText()) == 0 || loaded_serial_.trimmed().isEmpty())
        return;
    if (!ui::entries_pass(*this))
        return;
    // The loaded code is used, not the text in the code box: if 120 was loaded and 125 typed
    // since, it is 120 that is deleted.
    const QString code = loaded_serial_.trimmed();
    reported([this, &code] {
        const person_family& family = *kind_.family;
        auto refuse = [this](const use_found& use) {
            if (ask_.notice && !use.notice.isEmpty())
                ask_.notice(use.notice);
        };
        // Use elsewhere is tested before the question, so the user is not asked about a deletion
        // that cannot happen. delete_person() can report a use again, as one may have begun while
        // the question stood open.
        if (const std::optional<use_found> use = person_in_use(conn(), family, code, company())) {
            refuse(*use);
            return;
        }
        if (!ask_.ask || !ask_.ask(delete_question))
            return;
        // delete_person() answers in two ways: a use it returns, or the result of the stamp
        // comparison through this variable. The code below goes on as deleted only if there is no
        // use and the value is still same.
        db::stamp_check stored = db::stamp_check::same;
        if (const std::optional<use_found> use = delete_person(conn(), family, code, company(), stamp_, &stored)) {
            refuse(*use);
            return;
        }
        if (stored != db::stamp_check::same) {
            // Changed or deleted by another since the card read it: not
            // deleted unseen. The user may read it again first.
            if (browse::reread_wanted(ask_, stored == db::stamp_check::gone ? browse::gone_delete_notice
                                                                           : browse::changed_delete_notice))
                reread_shown();
            return;
        }
        const std::optional<QString> after = person_after_delete(conn(), family, code, company());
        if (!after) {
            empty_file();
            return;
        }
        const int rows = SSDBGrid3->data_row_count();
        if (rows > 0) {
            // The deleted partner leaves the finder's list; the list's next
            // partner after its code is shown.
            const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
            // The rows are walked from the bottom, so a deletion shifts only rows already looked
            // at. Going upwards in number, with matches in rows 4 and 5, deleting row 4 would move
            // the other into its place and the loop would step past it.
            for (int i = rows - 1; i >= 0; --i)
                if (SSDBGrid3->cell(i, column).trimmed() == code)
                    SSDBGrid3->delete_rows({i});
            if (SSDBGrid3->data_row_count() > 0) {
                // move() passes loaded_serial_ to list_step() as the place to go on from, and it
                // must be the deleted code even though its row is gone.
                loaded_serial_ = code;
                move(person_move::next);
                deleted();
                return;
            }
        }
        if (!copy_to_mem(*after)) {
            empty_file();
            return;
        }
        deleted();
    });
}

void person_card::deleted() {
    if (!kind_.deleted_notice.isEmpty() && ask_.short_notice)
        ask_.short_notice(kind_.deleted_notice);
}

void person_card::import_phones() {
    if (!ask_.ask || !ask_.ask(phone_import_question))
        return;
    const phone_list list = read_phone_list(startup::installation_folder());
    // A refused file leaves the phones on the grid as they were. An accepted one replaces them
    // all, but only on the grid: they reach the stored partner through draft() when the card is
    // saved.
    if (!list.refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(list.refusal);
        return;
    }
    ssdbgrid2->set_rows(list.rows);
    if (ssdbgrid2->data_row_count() > 0)
        ssdbgrid2->setCurrentCell(0, 0);
}

void person_card::remove_phone() {
    if (Text1->isHidden())
        return;
    // The box is hidden and emptied before the question is put. A second call while the question
    // is open finds it hidden and returns at once.
    Text1->hide();
    const QString number = Text1->text().trimmed();
    Text1->clear();
    // An empty box would match every phone stored without a number.
    if (number.isEmpty()) {
        if (ask_.notice)
            ask_.notice(phone_number_missing);
        return;
    }
    if (!ask_.ask || !ask_.ask(phone_remove_question + number + phone_remove_question_end))
        return;
    // This works on the stored phones of the company, not on the phone grid. The grid keeps its
    // rows until the partner is read again.
    reported([this, &number] { remove_phone_everywhere(conn(), number, company()); });
}

// Collects what the card shows under the stored column names. It changes nothing on the card and
// does not carry the code, which the save reads from the code box separately.
person_draft person_card::draft() const {
    person_draft d;
    auto put = [&d](const char* column, const QString& text) { d.typed.insert(QString::fromLatin1(column), text); };
    put("date", mdate->date_text());
    put("family", mfamily->text());
    put("name", mname->text());
    put("person", mperson->text());
    const std::pair<const char*, ui::data_combo*> combos[] = {
        {"laghab", mlaghab},   {"city", mcity},         {"ostan", mostan},     {"tabag", mtabag},
        {"faliat", mfaliat},   {"bakhsh", mbakhsh},     {"artabat", martabat}, {"tob", mtob},
        {"matrix", mmatrix},   {"hasab", hasab_list},   {"mantageh", mmantageh}, {"nahiyeh", mnahiyeh},
        {"sex", msex},         {"shoghol", mshoghol},
    };
    // The combos give their current text, so an entry typed by hand counts as much as a picked
    // one. The account comes from hasab_list, not from mhasab.
    for (const auto& [column, box] : combos)
        put(column, box->currentText());
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"address", maddress},   {"attach", mattach},     {"post_code", mpost_code}, {"economy", meconomy},
        {"shenaseh", mshenaseh}, {"nagsh", mnagsh},       {"fax1", MFAX1},           {"fax2", MFAX2},
        {"fax3", mfax3},         {"mobile", MMOBILE},     {"sabat", msabat},         {"internet", minternet},
        {"e_mail", me_mail},     {"atabar", matabar},     {"atabar2", matabar2},     {"atabar3", matabar3},
        {"atabar4", matabar4},   {"atabar5", matabar5},   {"atabar_date", matabar_date},
    };
    for (const auto& [column, box] : boxes)
        put(column, box->text());
    // The agent's code is the one its pick left behind, kept only while the
    // combo names someone.
    put("person_sale", person_sale_list->currentText().trimmed().isEmpty() ? QString() : mperson_code_sale->text());
    d.active = mactive->isChecked();
    d.dollat = mdollat->isChecked();
    d.kharej = mkharej->isChecked();
    d.phones = ssdbgrid2->data_rows();
    // A family without members leaves this part of the draft empty, whatever the grid holds.
    if (kind_.family->members)
        d.members = SSDBGrid1->data_rows();
    d.indices = SSDBGrid_shakhes->data_rows();
    d.products = SSDBGrid_part->data_rows();
    // Views that were not read may still show another partner's pictures. Without this test they
    // could be stored under the present one.
    if (signatures_read_) {
        // Turns a view into the bytes of an 8-bit indexed BMP, written straight into the byte
        // array through the buffer. A view without a picture gives empty bytes.
        auto bitmap = [](const imaging::image_view* box) {
            QByteArray bytes;
            if (!box->has_image())
                return bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            box->image().convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
            return bytes;
        };
        // A signature that was not touched is not encoded again: the draft takes only one that
        // differs from the picture last shown.
        if (ImgEdit1->image() != signatures_shown_[0])
            d.signature1 = bitmap(ImgEdit1);
        if (ImgEdit2->image() != signatures_shown_[1])
            d.signature2 = bitmap(ImgEdit2);
    }
    return d;
}

void person_card::refuse(const person_refusal& r) {
    // A refusal may bring a code to offer instead, as when the save finds the code taken. It is
    // placed in the box, and the user must save again to accept it.
    if (r.code)
        mserial->setEditText(*r.code);
    if (ask_.notice)
        ask_.notice(r.notice);
    // The box is named by its object name. If no widget has that name, the focus stays where it
    // is.
    if (QWidget* box = findChild<QWidget*>(r.focus))
        box->setFocus();
}

person_state person_card::state() const {
    person_state s{is_new_, loaded_serial_, loaded_family_, loaded_mobile_, card_serial_width_};
    // A new partner goes out with an empty stamp, as there is no stored version to compare with.
    s.stamp = is_new_ ? db::record_stamp() : stamp_;
    s.loaded_name = loaded_name_;
    s.loaded_shenaseh = loaded_shenaseh_;
    s.loaded_economy = loaded_economy_;
    return s;
}

bool person_card::chk_sanad() {
    const person_check c = check_person(conn(), *kind_.family, state(),
                                        {mserial->currentText(), mname->text(), mfamily->text(), MMOBILE->text(),
                                         mshenaseh->text(), meconomy->text()},
                                        company());
    // The check may return the code in another form than typed. It goes into the box even when the
    // check refuses, and since save() reads the box again later, the code stored is the one that
    // was checked.
    if (c.code != mserial->currentText())
        mserial->setEditText(c.code);
    if (c.refused) {
        refuse(*c.refused);
        return false;
    }
    return true;
}

void person_card::save() {
    // A click on the save button straight from a refused box: the box's
    // check runs again first, and nothing is written.
    if (!ui::entries_pass(*this))
        return;
    reported([this] {
        // The steps run from cheap to costly: the checks, the size of the values, use elsewhere,
        // then the write. Each one that fails ends the save with the typed values still on the
        // card.
        if (!chk_sanad())
            return;
        person_draft d = draft();
        if (const std::optional<person_refusal> r = oversized_value(d, *kind_.family)) {
            refuse(*r);
            return;
        }
        const person_family& family = *kind_.family;
        // A partner used elsewhere keeps its code and name; the user may still
        // save the rest.
        auto keep_identity = [&](const std::optional<use_found>& use) {
            if (use && ask_.notice && !use->notice.isEmpty())
                ask_.notice(use->notice);
            const QStringList question = kind_.in_use_question.isEmpty()
                                             ? QStringList{in_use_question, in_use_question_more}
                                             : kind_.in_use_question;
            if (!ask_.ask || !ask_.ask(joined_notice(question)))
                return false;
            // The loaded code and names go back into the boxes and into the draft as well, because
            // the draft was taken before and would otherwise still carry the changed names. The
            // code needs only its box, which is read anew for each attempt.
            mserial->setEditText(loaded_serial_);
            mfamily->setText(loaded_family_);
            d.typed.insert(QStringLiteral("family"), loaded_family_);
            if (kind_.family->first_names) {
                mname->setText(loaded_name_);
                d.typed.insert(QStringLiteral("name"), loaded_name_);
            }
            return true;
        };
        // Only a stored partner can be in use elsewhere, so a new one skips the test and the
        // question.
        if (!is_new_)
            if (std::optional<use_found> use = person_in_use(conn(), family, loaded_serial_, company()))
                if (!keep_identity(use))
                    return;
        // This holds the loaded values and the stamp, not the typed ones, so it stays right for a
        // second attempt after the identity has been restored.
        const person_state before = state();
        // Only one path comes round again: a use found during the save, with the user agreeing to
        // keep the identity. If 120 was changed to 125, the box is back at 120 and the next round
        // saves under 120 with the loaded names.
        for (;;) {
            // A partner another workstation holds keeps the save waiting a
            // moment: it runs on a connection of its own with the card read
            // first, while the window goes on drawing.
            person_saved s;
            // The work gets copies of the draft, the state, the code and the company, all taken
            // before it starts, so it reads no widget. s and family are references and must live
            // until run_aside() returns, which they do.
            ui::run_aside(conn(), [&s, &family, d, before, code = mserial->currentText(),
                                   of_company = company()](db::connection& own) {
                s = save_person(own, family, d, before, code, of_company);
            });
            switch (s.result) {
            case save_result::saved:
                // The code reported by the save is used from here on, not the text of the box.
                reload_saved(s.code);
                return;
            case save_result::code_taken:
                refuse({joined_notice({code_taken_notice, code_increment_notice}), QStringLiteral("mserial"), s.code});
                return;
            case save_result::name_taken:
                refuse({joined_notice({name_taken_notice, correct_please}), QStringLiteral("mfamily"), {}});
                return;
            case save_result::gone:
                // Deleted meanwhile: stored again only as a new partner, when
                // the user presses new.
                if (ask_.notice)
                    ask_.notice(before.stamp.taken() ? browse::gone_save_notice : code_missing_notice);
                return;
            case save_result::changed:
                // What was typed stays until the user asks for the stored
                // partner: he may want to copy it first.
                if (browse::reread_wanted(ask_, browse::changed_save_notice))
                    reread_shown();
                return;
            case save_result::in_use:
                if (!keep_identity(s.use))
                    return;
                // This leaves the switch, not the loop, and so starts the next attempt.
                break;
            }
        }
    });
}

// Lets the picture pages work with the same stamp as the card, so both agree on which version of
// the partner they hold. The functions capture the card itself and must not be called once it is
// gone.
imaging::page_record person_card::held_record() {
    const auto shown = [this](const QString& code) {
        // Codes are compared trimmed, since loaded_serial_ keeps the spaces it was stored with.
        // While a new partner is entered nothing matches, although loaded_serial_ still names the
        // one shown before.
        return !is_new_ && !loaded_serial_.trimmed().isEmpty() && code.trimmed() == loaded_serial_.trimmed();
    };
    imaging::page_record r;
    r.stamp_reads = [this](const QString& code) { return person_stamp_reads(code, company(), *kind_.family); };
    // For a partner that is not on the card there is no held stamp, and the empty optional says
    // so.
    r.stamp_held = [this, shown](const QString& code) -> std::optional<db::record_stamp> {
        if (!shown(code))
            return std::nullopt;
        return stamp_;
    };
    // A write made through this record changes the stored stamp. Taking the new one over keeps the
    // card's next save from treating that write as a change by somebody else.
    r.restamp = [this, shown](const QString& code, const db::record_stamp& written) {
        if (shown(code))
            stamp_ = written;
    };
    r.reread = [this] { reread_shown(); };
    return r;
}

void person_card::reread_shown() {
    // The partner as stored now, or the empty card when it is gone.
    is_new_ = false;
    // What was typed is lost from here on, so the save and the deletion call this only after the
    // user has agreed to read again.
    if (loaded_serial_.trimmed().isEmpty() || !copy_to_mem(loaded_serial_)) {
        empty_file();
        return;
    }
    // The card may have been emptied before, which disables the fields, so they are enabled again
    // along with the buttons.
    set_fields_enabled(true);
    SSDBGrid10->setEnabled(true);
    set_buttons({true, true, true, true, true, true, false, true});
}

void person_card::reload_saved(const QString& code) {
    const person_family& family = *kind_.family;
    // The saved partner is read back rather than assumed, so the card shows the stored values and
    // takes their new stamp. If it has been deleted in the meantime, the partner with the last
    // code is shown instead.
    std::optional<QString> shown = find_person(conn(), family, code, company());
    if (!shown)
        shown = person_step(conn(), family, person_move::last, {}, company());
    // Must come before the buttons are set, or the delete button would stay off for the partner
    // just stored.
    is_new_ = false;
    if (!shown || !copy_to_mem(*shown)) {
        empty_file();
        return;
    }
    set_fields_enabled(true);
    SSDBGrid10->setEnabled(true);
    set_buttons({true, true, true, true, true, true, false, true});
    m_append->setFocus();
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

void person_card::hide_absent() {
    for (const QString& name : kind_.absent) {
        // The names are object names. One that no widget on the card bears is passed over.
        auto* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        // A grid alone on its tab leaves with the tab.
        if (auto* grid = dynamic_cast<ui::item_grid*>(w))
            if (const int tab = SSTab3->indexOf(grid->parentWidget()); tab >= 0)
                SSTab3->removeTab(tab);
        w->hide();
        // A label belongs to a box by being its buddy. A label without that link stays visible
        // after its box is hidden, so new labels need it.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == w)
                l->hide();
    }
    // Captions are replaced through the same link: the entry names the box, and each label that
    // has it as buddy gets the new text.
    for (const auto& [name, caption] : kind_.labels)
        if (auto* w = findChild<QWidget*>(name))
            for (QLabel* l : findChildren<QLabel*>())
                if (l->buddy() == w)
                    l->setText(caption);
}

void person_card::use_fixed_titles() {
    // The fixed titles are offered, but any title of at most ten characters
    // stands.
    const std::vector<QStringList> titles = single_column(kind_.fixed_titles);
    mlaghab->fill(titles);
    // The source holds its own copy of the titles, so it can be asked long after this method has
    // returned.
    mlaghab->set_source([titles] { return titles; });
    mlaghab->set_rule(ui::entry_rule::free_text);
    // The length is taken without the spaces at either end, and the limit itself still passes: ten
    // letters are accepted, eleven bring the notice, ten with a space after them are accepted.
    mlaghab->set_text_check([](const QString& text) {
        return text.trimmed().size() > title_length ? title_length_notice : QString();
    });
}

}  // namespace partners
