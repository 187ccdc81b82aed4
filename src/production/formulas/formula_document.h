#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/formulas/formula_record.h"

#include <optional>
#include <utility>

namespace production {

// The totals frame's texts.
struct formula_totals_text {
    QString sum_amount, sum_expense, sum_tamam, sum_period;
};
// The frame when a formula is shown: the stored lines' amounts, the five
// elements, both together and the product's stage times, "###,##0.0#".
formula_totals_text shown_totals(const formula_screen& f, const db::decimal& stage_times);
// Leaving the materials grid: the materials total and the cost price from
// the expense total last shown; the expense total itself stays.
formula_totals_text grid_totals(const formula_screen& f, const QString& sum_expense_shown);

// What a formula window's controls do for its document.
class formula_view {
public:
    virtual ~formula_view() = default;
    // The formula as the controls hold it.
    virtual formula_screen gather() const = 0;
    virtual QString shown_serial() const = 0;
    // Fills the controls with a formula and its totals.
    virtual void display(const formula_screen& f, const formula_totals_text& totals) = 0;
    virtual void clear() = 0;      // empty_file
    virtual void begin_new() = 0;  // New
    virtual void focus(const QString& control, int line) = 0;
};

// The record actions of the product, quality and semi-finished formula
// windows over the browse kit: the kit takes the number under the write lock,
// asks the moved-number question and writes the log; this says what is read,
// checked, written and removed.
class formula_document : public browse::document {
public:
    formula_document(db::connection& conn, const formula_kind& kind, formula_view& view);

    const formula_kind& kind() const { return kind_; }
    // The product code and the lock of the formula last shown.
    const QString& loaded_part() const { return loaded_part_; }
    bool loaded_final() const { return loaded_final_; }

    // A copy: the formula `source` shown in place of the lines, elements and
    // marks on screen; the number, product and notes on screen stay. False
    // when there is no such formula.
    bool copy_from(int source);
    // A review mark clicked on the stored formula shown: written at once,
    // under the numbering lock the saves take, when the formula is still as
    // the window read it; the formula as the mark left it is then the
    // controller's stamp, so that the window's next save is not taken for
    // another's. Changed or deleted meanwhile: nothing is written, the user
    // is told and false comes back (the box goes back to its state), as for
    // a database error.
    bool review_mark_changed(browse::browse_controller& controller, bool red, bool checked,
                             const browse::prompts& ask);

    bool swap(const QVariant& key) override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::vector<browse::typed_value> typed_values() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void read_saved(db::connection& conn, const QVariant& key) override;
    void saved(const QVariant& key, bool was_new) override;
    QString deleted_notice_text() const override { return {}; }
    void focus(const QString& control) override;

private:
    std::optional<browse::refusal> refused(const std::optional<formula_refusal>& r);
    int company() const;
    // Shows `f` with the product's stage times.
    void show_formula(const formula_screen& f, const db::decimal& stage_times);

    db::connection& conn_;
    const formula_kind& kind_;
    formula_view& view_;
    formula_screen saving_;  // what the save checked and writes
    QString loaded_part_;
    bool loaded_final_ = false;
    int logged_ = 0;
    // Read beside the window after a save: the formula and its stage times.
    std::optional<std::pair<formula_screen, db::decimal>> saved_formula_;
};

// The record order of a formula kind: the company's numbers.
browse::record_order formula_order(const formula_kind& kind, int company);

}  // namespace production
