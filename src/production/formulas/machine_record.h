#pragma once

#include <span>

#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/formulas/part_cells.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace production {

inline const QString machine_no_name = QStringLiteral(" نام دستگاه وارد نشده است .... ");
inline const QString machine_on_cards = QStringLiteral(" كد دستگاه در برگه هاي توليد داراي گردش ميباشد ");
inline const QString machine_on_daily = QStringLiteral(" كد دستگاه در برگه هاي روزانه توليد داراي گردش ميباشد ");
inline const QString machine_unchangeable = QStringLiteral(" ثبت تغييرات امكان پذير نميباشد ");

// A product line of a machine: the product and its quantity (cell texts).
struct machine_line {
    QString part, part_name, quantity;
};

// A machine as the card holds it: the boxes' texts, the class and group it
// was loaded with (never shown), and its product lines.
struct machine_screen {
    QString serial, name, number, latin, nafar, tolid, tamam, money, amval, attach;
    QString tabag, band;
    std::vector<machine_line> lines;
};

std::optional<machine_screen> read_machine(db::connection& conn, int serial, int company);
// The reads of read_machine(), sent together, and the machine of their rows.
std::vector<db::sent_statement> machine_reads(int serial, int company);
std::optional<machine_screen> machine_of(std::span<const db::row_set> rows);
// The company's machines for the list tab: serial and name, by number.
db::row_set machine_list(db::connection& conn, int company);
// The products a machine's lines offer: parts of the company that have a
// product formula, by code.
pick_list machine_products(db::connection& conn, int company);
// Where the machine is named: the card notice, else the daily-sheet notice.
std::optional<QString> machine_use(db::connection& conn, int serial, int company);
// Inside the caller's transaction: replaces the machine's rows; product lines
// without a code or with quantity 0 are not stored and keep their positions.
void write_machine(db::connection& conn, const machine_screen& m, int serial, int company);
// Inside the caller's transaction: removes the machine and moves every later
// machine number down by one on machines, their lines, cards and daily sheets.
void erase_machine(db::connection& conn, int serial, int company);

// What the machine card's controls do for its document.
class machine_view {
public:
    virtual ~machine_view() = default;
    virtual machine_screen gather() const = 0;
    virtual void display(const machine_screen& m) = 0;
    virtual void clear() = 0;
    virtual void begin_new() = 0;
    virtual void focus(const QString& control) = 0;
};

// The machine card's record actions over the browse kit. Machines write no
// action log.
class machine_document : public browse::document {
public:
    machine_document(db::connection& conn, machine_view& view);

    bool swap(const QVariant& key) override;
    // The machine's head and its lines: what a save replaces and a delete removes.
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action) const override { return {QString(), QString()}; }
    void saved(const QVariant& key, bool was_new) override { swap(key); }
    void focus(const QString& control) override { view_.focus(control); }
    // After a delete the card shows the number one above the deleted one.
    QVariant shown_after_delete(const QVariant& deleted) const override { return deleted.toInt() + 1; }

private:
    int company() const;
    db::connection& conn_;
    machine_view& view_;
    machine_screen saving_;
    int loaded_ = 0;
};

browse::record_order machine_order(int company);

}  // namespace production
