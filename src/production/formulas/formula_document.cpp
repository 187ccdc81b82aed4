/*
 * Carries a formula between the database and the window's controls, as the set of steps the browse
 * kit calls. Loading goes through show_formula, which remembers the product code and the lock and
 * passes the texts to the view. Saving takes one snapshot in chk_sanad, checks it again in
 * chk_inside and writes it in write, so these must run in that order. A review mark takes a path
 * of its own, with its own transaction and a fresh stamp for the controller.
 */
#include "production/formulas/formula_document.h"

#include "platform/db/connection.h"
#include "platform/db/record_stamp.h"
#include "platform/db/transaction.h"
#include "production/formulas/action_log.h"
#include "startup/login_state.h"

#include <utility>

namespace production {

namespace {
const QString shown_pattern = QStringLiteral("###,##0.0#");
}

formula_totals_text shown_totals(const formula_screen& f, const db::decimal& stage_times) {
    const db::decimal mavad = materials_total(f.materials);
    const db::decimal expense = expense_total(f.elements);
    return {db::formatted_text(mavad, shown_pattern), db::formatted_text(expense, shown_pattern), db::formatted_text((mavad + expense), shown_pattern),
            db::formatted_text(stage_times, shown_pattern)};
}

formula_totals_text grid_totals(const formula_screen& f, const QString& sum_expense_shown) {
    const db::decimal mavad = materials_total(f.materials);
    // The expense is taken from the text on screen and rounded to a whole number for the sum only.
    // With materials of 1000 and 250.4 shown, the cost price is 1250 while the expense text stays
    // 250.4.
    const db::decimal expense = db::read_decimal(sum_expense_shown).rounded(0);
    return {db::formatted_text(mavad, QStringLiteral("###,###,##0.0#")), sum_expense_shown,
            db::formatted_text((mavad + expense), QStringLiteral("###,###,##0.######")), {}};
}

browse::record_order formula_order(const formula_kind& kind, int company) {
    return {kind.head, QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

formula_document::formula_document(db::connection& conn, const formula_kind& kind, formula_view& view)
    : conn_(conn), kind_(kind), view_(view) {}

int formula_document::company() const { return startup::login_state().active_company; }

// When the formula is not found, the view and the remembered product and lock stay as they were.
bool formula_document::swap(const QVariant& key) {
    const auto f = read_formula(conn_, kind_, key.toInt(), company());
    if (!f)
        return false;
    show_formula(*f, stage_time_total(conn_, kind_, f->part_code, company()));
    return true;
}

std::vector<db::sent_statement> formula_document::stamp_reads(const QVariant& key) const {
    return formula_stamp_reads(kind_, key.toInt(), company());
}

std::vector<db::sent_statement> formula_document::loading_reads(const QVariant& key) const {
    return formula_reads(kind_, key.toInt(), company());
}

// `rows` are the results of loading_reads, in the same order. The stage times need the part code
// found in them, so they take a further query.
bool formula_document::take_loaded(const QVariant&, std::span<const db::row_set> rows) {
    const auto f = formula_of(kind_, rows);
    if (!f)
        return false;
    // The stage times are the product's, read by its code in the head.
    show_formula(*f, stage_time_total(conn_, kind_, f->part_code, company()));
    return true;
}

bool formula_document::review_mark_changed(browse::browse_controller& controller, bool red, bool checked,
                                           const browse::prompts& ask) {
    // Outside browsing nothing is written here, and true lets the box keep its new state.
    if (controller.mode() != browse::browse_mode::browsing)
        return true;
    const int serial = shown_key().toInt();
    const std::vector<db::sent_statement> reads = formula_stamp_reads(kind_, serial, company());
    // Copied before the transaction, so the comparison is with the formula as the window read it.
    const db::record_stamp read_stamp = controller.stamp();
    std::optional<QString> refused;
    std::vector<db::row_set> marked;  // the formula's stamp rows as the mark left them
    const bool ran = browse::run_reported(ask, [&] {
        // The formula as it stands is read with the lock, in the trip that
        // takes it: no save or delete falls between the check and the mark.
        db::transaction t(conn_, db::transaction::write_lock, browse::numbering_lock_key(kind_.head), reads);
        // Without a stamp there is nothing to compare with, and the mark is written straight away.
        if (read_stamp.taken()) {
            const db::record_stamp now = db::record_stamp::of(t.first_row_sets());
            if (now != read_stamp) {
                // The return below leaves only the lambda, so `ran` is still true; `refused` is
                // what tells this case from a written mark. The notice differs for a deleted and a
                // changed formula, and is shown after the transaction has ended.
                t.rollback();
                refused = now.gone() ? browse::moved_question_first : browse::changed_save_notice;
                return;
            }
        }
        // The mark, the formula read again and the COMMIT in one trip.
        std::vector<db::sent_statement> last{review_mark_write(kind_, serial, red, checked, company())};
        last.insert(last.end(), reads.begin(), reads.end());
        std::vector<db::row_set> rows;
        t.commit_with(last, {}, &rows);
        // The first row set belongs to the mark's own write and is skipped: with two reads, three
        // sets come back and the last two are kept. If the count differs, the sets cannot be
        // matched to the statements, so the formula is read again after the commit.
        if (rows.size() == last.size())
            marked.assign(rows.begin() + 1, rows.end());
        else
            marked = conn_.query_together(reads);
    });
    if (!ran)
        return false;
    if (refused) {
        if (ask.notice)
            ask.notice(*refused);
        return false;
    }
    // Without the new stamp, the next comparison would find the window's own mark and take it for
    // a change made elsewhere.
    controller.restamp(marked);
    return true;
}

void formula_document::show_formula(const formula_screen& f, const db::decimal& stage_times) {
    loaded_part_ = f.part_code;
    loaded_final_ = f.final;
    view_.display(f, shown_totals(f, stage_times));
}

// Shows the copy through view_.display and not show_formula, so loaded_part_ and loaded_final_
// still describe the formula last shown.
bool formula_document::copy_from(int source) {
    auto f = read_formula(conn_, kind_, source, company());
    if (!f)
        return false;
    // Gathered before display overwrites the controls. The stage times below are read after
    // part_code is put back, so they belong to the product on screen, not to the source's.
    const formula_screen kept = view_.gather();
    f->serial = kept.serial;
    f->part_code = kept.part_code;
    f->part_name = kept.part_name;
    f->doreh = kept.doreh;
    f->attach = kept.attach;
    f->final = false;
    view_.display(*f, shown_totals(*f, stage_time_total(conn_, kind_, f->part_code, company())));
    return true;
}

void formula_document::empty_file() {
    loaded_part_.clear();
    loaded_final_ = false;
    view_.clear();
}

void formula_document::begin_new() {
    loaded_final_ = false;
    view_.begin_new();
}

// An empty or non-numeric serial gives key 0.
QVariant formula_document::shown_key() const { return view_.shown_serial().trimmed().toInt(); }

// A refusal on a line is focused here, since browse::refusal has no place for a line number; its
// control name is then left empty. Otherwise the name is passed on for the caller to focus.
std::optional<browse::refusal> formula_document::refused(const std::optional<formula_refusal>& r) {
    if (!r)
        return std::nullopt;
    if (r->line >= 0)
        view_.focus(r->focus, r->line);
    return browse::refusal{r->notice, r->line >= 0 ? QString() : r->focus};
}

std::vector<browse::typed_value> formula_document::typed_values() const {
    const formula_screen f = view_.gather();
    std::vector<browse::typed_value> values{{kind_.head, QStringLiteral("attach"), f.attach, QStringLiteral("mattach")}};
    if (kind_.staged)
        values.push_back({kind_.head, QStringLiteral("doreh"), f.doreh, QStringLiteral("doreh_list")});
    // Elements are matched to their columns by index, so f.elements must follow the order of
    // element_columns.
    for (std::size_t i = 0; i < element_columns.size(); ++i)
        values.push_back({kind_.head, QString::fromLatin1(element_columns[i]), f.elements[i], {}});
    for (const material_line& l : f.materials)
        for (const auto& [column, text] : {std::pair{QStringLiteral("quantity"), l.quantity},
                                           std::pair{QStringLiteral("fee"), l.fee},
                                           std::pair{QStringLiteral("amount"), l.amount}})
            values.push_back({kind_.lines, column, text, QStringLiteral("SSDBGRID1")});
    return values;
}

std::optional<browse::refusal> formula_document::chk_sanad(const browse::prompts&, bool is_new) {
    // The later steps use this snapshot and do not read the controls again, so what is written is
    // what was checked.
    saving_ = view_.gather();
    return refused(check_formula(conn_, kind_, saving_, is_new, company()));
}

std::optional<browse::refusal> formula_document::chk_inside(db::connection& conn, const QVariant& key, bool is_new) {
    // Beside the window: nothing here touches it. Its refusals name a box,
    // never a line, and the kit puts the focus there back on the window.
    if (auto r = check_formula_inside(conn, kind_, saving_, key.toInt(), is_new, company()))
        return browse::refusal{r->notice, r->focus};
    return std::nullopt;
}

std::optional<QString> formula_document::chk_exist() {
    return check_delete(conn_, kind_, shown_key().toInt(), loaded_part_, company());
}

// The same check as chk_exist, but on the connection and key passed in, so it does not read the
// window.
std::optional<QString> formula_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    return check_delete(conn, kind_, key.toInt(), loaded_part_, company());
}

void formula_document::write(db::connection& conn, const QVariant& key, bool) {
    // log() receives no key, so write and erase each leave the number here for it.
    logged_ = key.toInt();
    write_formula(conn, kind_, saving_, logged_, company());
}

void formula_document::erase(db::connection& conn, const QVariant& key) {
    logged_ = key.toInt();
    erase_formula(conn, kind_, logged_, company());
}

browse::log_entry formula_document::log(browse::save_action action) const {
    return production_log(action, kind_.log_text, logged_);
}

void formula_document::read_saved(db::connection& conn, const QVariant& key) {
    // Emptied first, so that a formula not found, or a read that throws, cannot leave an earlier
    // save's formula for saved() to show.
    saved_formula_.reset();
    if (auto f = read_formula(conn, kind_, key.toInt(), company()))
        saved_formula_.emplace(*f, stage_time_total(conn, kind_, f->part_code, company()));
}

void formula_document::saved(const QVariant& key, bool) {
    // A long formula's lines were read beside the window with the save.
    if (const auto f = std::exchange(saved_formula_, std::nullopt))
        show_formula(f->first, f->second);
    else
        swap(key);
}

void formula_document::focus(const QString& control) { view_.focus(control, -1); }

}  // namespace production
