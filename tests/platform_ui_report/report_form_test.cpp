#include "platform/db/decimal.h"
#include "platform/text/text_input.h"
#include "platform/report/row_table.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "support/main_area.h"
#include "support/report_listing.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "support/test_db.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <array>
#include <atomic>

using namespace ui;

namespace {

// A small result table: lines with a quantity, an amount and a store.
class report_form_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        conn().exec_direct(QStringLiteral("CREATE TABLE line_t (name varchar(20), quantity int, amount numeric(30,3), "
                                          "stock varchar(40), date char(10))"));
        add(QStringLiteral("پيچ"), 5, QStringLiteral("1000.105"), QStringLiteral("1"), QStringLiteral("1403/01/05"));
        add(QStringLiteral("مهره"), 0, QStringLiteral("2000.2"), QStringLiteral("2"), QStringLiteral("1403/02/01"));
        add(QStringLiteral("واشر"), 12, QStringLiteral("0.7"), QStringLiteral("1"), QStringLiteral("1403/03/10"));
        conn().exec_direct(QStringLiteral("CREATE TABLE store_t (serial varchar(5), name varchar(30))"));
        conn().exec(QStringLiteral("INSERT INTO store_t VALUES ('1', 'انبار اصلي  '), ('2', 'انبار دوم')"));

        startup::reset_login_state();
        startup::login_state_mut().login_date = QStringLiteral("1403/04/01");
        startup::login_state_mut().zoom_percent = 0;
        startup::login_state_mut().layout_report_folder = folder() + QStringLiteral("/layout");
        QDir().mkpath(startup::login_state().layout_report_folder);
        // A failing read writes the engine's words to Error.txt: in this
        // test's own folder, never in the folder the suite was started from.
        startup::installation_folder() = folder();

        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            if (auto* box = dynamic_cast<startup::msg_box*>(w))
                notices << box->label->text();
        });
        startup::set_notice_hook([this](const QString& text) { errors << text; });
        browse::set_record_position_hook([this](int no, int count) { position = {no, count}; });
    }
    void TearDown() override {
        delete form;
        browse::set_record_position_hook({});
        startup::set_notice_hook({});
        startup::set_modal_runner(old_runner_);
        startup::installation_folder().clear();
        db_test::TearDown();
    }

    void add(const QString& name, int quantity, const QString& amount, const QString& stock, const QString& date) {
        conn().exec(QStringLiteral("INSERT INTO line_t VALUES (?, ?, ?, ?, ?)"), {name, quantity, amount, stock, date});
    }

    report_declaration declaration() {
        report_declaration d;
        d.name = QStringLiteral("line_report");
        d.caption = QStringLiteral("گزارش");
        d.filters = {date_range(), number_pair(QStringLiteral("quantity"), QStringLiteral("تعداد")),
                     list_filter(QStringLiteral("stock_list"), QStringLiteral("انبار"),
                                 [](db::connection& c) {
                                     return c.query(QStringLiteral("SELECT serial, name FROM store_t ORDER BY serial"));
                                 },
                                 0, 1, {QStringLiteral("كد انبار"), QStringLiteral("نام")}),
                     text_filter(QStringLiteral("mnum_part"), QStringLiteral("كد كالا"), QStringLiteral("%"))};
        d.default_dates = [](db::connection&) {
            return std::pair<QString, QString>{QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")};
        };
        grid_spec g;
        g.columns = {{QStringLiteral("name"), QStringLiteral("نام"), 2000},
                     {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200},
                     {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500}};
        g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity")},
                    {QStringLiteral("amount"), QStringLiteral("sum_amount")}};
        g.blank_zero = {QStringLiteral("quantity")};
        d.grids = {g};
        d.compute = [this](const report_filters& f, db::connection& c) {
            ++computed;
            condition w;
            w.add(QStringLiteral("date BETWEEN ? AND ?"), {f.text("mdate1"), f.text("mdate2")});
            w.add_range(QStringLiteral("quantity"), f, QStringLiteral("quantity"));
            w.add_key(QStringLiteral("stock"), f, QStringLiteral("stock_list"));
            return report_results{c.query(
                QStringLiteral("SELECT name, quantity, amount FROM line_t WHERE ") + w.where() +
                    QStringLiteral(" ORDER BY date"),
                w.params())};
        };
        d.clear_button = true;
        d.rights = [this](QWidget&) { ++rights_applied; };
        return d;
    }

    void open(report_declaration d) {
        form = new report_form(std::move(d), &conn());
        form->show();
    }
    QStringList column(int c) const {
        QStringList v;
        for (int r = 0; r < form->grid()->data_row_count(); ++r)
            v << form->grid()->cell(r, c);
        return v;
    }

    report_form* form = nullptr;
    QStringList notices;
    QStringList errors;
    int computed = 0;
    int rights_applied = 0;
    std::pair<int, int> position{-1, -1};
    startup::modal_runner old_runner_;
};

TEST_F(report_form_test, opens_with_its_defaults_its_lists_trimmed_and_writes_its_layout_file) {
    open(declaration());
    EXPECT_EQ(form->objectName(), QStringLiteral("line_report"));
    EXPECT_EQ(form->date("mdate1")->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(form->date("mdate2")->date_text(), QStringLiteral("1403/12/29"));
    EXPECT_EQ(form->box("mnum_part")->text(), QStringLiteral("%"));
    EXPECT_TRUE(form->box("mquantity1")->text().isEmpty());
    ASSERT_EQ(form->list("stock_list")->count(), 2);
    EXPECT_EQ(form->list("stock_list")->itemText(0), QStringLiteral("انبار اصلي"));
    EXPECT_TRUE(form->list("stock_list")->currentText().isEmpty());
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/line_report.grd")));
    // At the load, and at the opening's activation.
    EXPECT_EQ(rights_applied, 2);
    test_support::activate_again(form);
    EXPECT_EQ(rights_applied, 3);
}

TEST_F(report_form_test, calculates_rows_with_exact_totals_and_blank_zeros) {
    open(declaration());
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("پيچ"), QStringLiteral("مهره"), QStringLiteral("واشر")}));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("5"), QString(), QStringLiteral("12")}));
    EXPECT_EQ(form->total_label("sum_quantity")->text(), QStringLiteral("17.0"));
    EXPECT_EQ(form->total_label("sum_amount")->text(), QStringLiteral("3,001.01"));
    EXPECT_EQ(position, (std::pair<int, int>{1, 3}));
    form->grid()->setCurrentCell(2, 0);
    EXPECT_EQ(position, (std::pair<int, int>{3, 3}));
}

// The embedded database hands a small amount over as a double: the grid
// shows its digits, as the server's numeric shows them, never 5.4e-05.
TEST_F(report_form_test, a_small_figure_shows_its_digits_on_every_back_end) {
    add(QStringLiteral("رنگ"), 1, QStringLiteral("0.000054"), QStringLiteral("1"), QStringLiteral("1403/03/11"));
    conn().exec_direct(QStringLiteral("CREATE TABLE rate_t (r numeric(20,6))"));
    for (const char* r : {"0.000054", "0.000027", "0.000001"})
        conn().exec(QStringLiteral("INSERT INTO rate_t VALUES (?)"), {db::decimal::from_text(QString::fromLatin1(r)).to_variant()});
    report_declaration d = declaration();
    d.compute = [](const report_filters&, db::connection& c) {
        return report_results{c.query(QStringLiteral("SELECT 'x' AS name, 1 AS quantity, r AS amount FROM rate_t ORDER BY r DESC"))};
    };
    open(std::move(d));
    ASSERT_TRUE(form->calculate());
    const QStringList shown = column(2);
    ASSERT_EQ(shown.size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(db::decimal::from_text(shown[r]),
                  db::decimal::from_text(QString::fromLatin1(std::array{"0.000054", "0.000027", "0.000001"}[r])))
            << shown[r].toStdString();
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(report_form_test, filters_narrow_the_rows_and_an_empty_result_totals_zero) {
    open(declaration());
    struct {
        QString from, to, store;
        QStringList names;
    } cases[] = {
        {{}, QStringLiteral("5"), {}, {QStringLiteral("پيچ"), QStringLiteral("مهره")}},
        {QStringLiteral("6"), {}, {}, {QStringLiteral("واشر")}},
        {{}, {}, QStringLiteral("انبار اصلي"), {QStringLiteral("پيچ"), QStringLiteral("واشر")}},
        {QStringLiteral("1"), {}, QStringLiteral("انبار دوم"), {}},
    };
    for (const auto& c : cases) {
        form->box("mquantity1")->setText(c.from);
        form->box("mquantity2")->setText(c.to);
        form->list("stock_list")->setEditText(c.store);
        ASSERT_TRUE(form->calculate()) << c.from.toStdString() << c.store.toStdString();
        EXPECT_EQ(column(0), c.names) << c.from.toStdString() << c.to.toStdString() << c.store.toStdString();
    }
    EXPECT_EQ(form->total_label("sum_quantity")->text(), QStringLiteral("0"));
    EXPECT_EQ(form->total_label("sum_amount")->text(), QStringLiteral("0"));
}

TEST_F(report_form_test, a_list_text_of_no_entry_is_refused_and_nothing_is_computed) {
    open(declaration());
    form->list("stock_list")->setEditText(QStringLiteral("انبار سوم"));
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(computed, 0);
}

// A list is read when it first drops down or its typed text is checked,
// never at the window's opening; its first opening lists every row, and a
// list read once keeps its rows while one read at each drop reads again.
TEST_F(report_form_test, a_list_is_read_at_its_first_use_and_lists_every_row) {
    struct use {
        const char* what;
        bool read_at_drop;
        bool by_drop;  // dropped down first, else a typed store checked first
    };
    for (const use& u : {use{"read once, dropped", false, true}, use{"read at each drop, dropped", true, true},
                         use{"read once, typed", false, false}}) {
        SCOPED_TRACE(u.what);
        conn().exec(QStringLiteral("DELETE FROM store_t WHERE serial NOT IN ('1', '2')"));
        for (int i = 3; i <= 300; ++i)
            conn().exec(QStringLiteral("INSERT INTO store_t VALUES (?, ?)"),
                        {QString::number(i), QStringLiteral("انبار %1").arg(i)});
        auto reads = std::make_shared<int>(0);
        report_declaration d = declaration();
        d.filters[2].read_at_drop = u.read_at_drop;
        d.filters[2].source = [reads](db::connection& c) {
            ++*reads;
            return c.query(QStringLiteral("SELECT serial, name FROM store_t ORDER BY serial"));
        };
        delete form;
        open(std::move(d));
        EXPECT_EQ(*reads, 0) << "nothing read at the opening";
        QComboBox* box = form->list_box(QStringLiteral("stock_list"));
        conn().exec(QStringLiteral("INSERT INTO store_t VALUES ('301', 'انبار تازه')"));
        if (u.by_drop) {
            box->showPopup();
            EXPECT_EQ(*reads, 1);
            EXPECT_EQ(box->count(), 301);
            EXPECT_GE(box->findText(QStringLiteral("انبار تازه")), 0);
            box->hidePopup();
            box->showPopup();
            box->hidePopup();
            EXPECT_EQ(*reads, u.read_at_drop ? 2 : 1);
        }
        box->setEditText(QStringLiteral("انبار تازه"));
        EXPECT_TRUE(form->calculate());
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        EXPECT_EQ(box->count(), 301);
        EXPECT_EQ(form->filters().key(QStringLiteral("stock_list")).toString(), QStringLiteral("301"));
        notices.clear();
    }
}

TEST_F(report_form_test, a_malformed_date_is_refused_and_nothing_is_computed) {
    open(declaration());
    form->date("mdate1")->setText(QStringLiteral("1403/13/01"));
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(computed, 0);
}

TEST_F(report_form_test, the_copy_button_copies_the_from_box_into_the_to_box) {
    open(declaration());
    form->box("mquantity1")->setText(QStringLiteral("7"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("mquantity_to")), Qt::LeftButton);
    EXPECT_EQ(form->box("mquantity2")->text(), QStringLiteral("7"));
    form->date("mdate1")->set_date_text(QStringLiteral("1403/02/02"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand1")), Qt::LeftButton);
    EXPECT_EQ(form->date("mdate2")->date_text(), QStringLiteral("1403/02/02"));
}

TEST_F(report_form_test, a_total_follows_its_column_when_the_column_is_widened) {
    open(declaration());
    ASSERT_TRUE(form->calculate());
    QLabel* amount = form->total_label("sum_amount");
    const int before_width = amount->width();
    QLabel* quantity = form->total_label("sum_quantity");
    const int before_x = quantity->x();
    // Right to left: widening the first column moves the columns after it.
    form->grid()->horizontalHeader()->resizeSection(0, form->grid()->columnWidth(0) + 40);
    form->grid()->horizontalHeader()->resizeSection(2, form->grid()->columnWidth(2) + 30);
    EXPECT_EQ(amount->width(), before_width + 30);
    EXPECT_NE(quantity->x(), before_x);
}

TEST_F(report_form_test, the_print_copy_holds_the_shown_rows_in_their_order) {
    open(declaration());
    ASSERT_TRUE(form->calculate());
    form->grid()->setRowHidden(1, true);
    const report::row_table copy = form->result_table();
    ASSERT_EQ(copy.row_count(), 2);
    EXPECT_EQ(copy.value(0, QStringLiteral("name")).toString(), QStringLiteral("پيچ"));
    EXPECT_EQ(copy.value(1, QStringLiteral("amount")).toString(), QStringLiteral("0.7"));
    // A new calculation leaves the copy as it was.
    form->box("mquantity1")->setText(QStringLiteral("100"));
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(copy.row_count(), 2);
}

// What the form keeps of a result and what it hands a print: the rows as
// read (NULL as NULL, every figure exact), the print copy from the grid's
// own rows without a cell handle for every cell, and the rows typed for an
// export only once an export asks.
TEST_F(report_form_test, the_kept_result_and_the_print_copy_are_the_rows_as_read_and_as_shown) {
    conn().exec(QStringLiteral("INSERT INTO line_t VALUES (NULL, 7, NULL, '1', '1403/03/20')"));
    conn().exec(QStringLiteral("INSERT INTO line_t VALUES ('  پيچ  ', 3, 949090.9091, '1', '1403/03/21')"));
    open(declaration());
    ASSERT_TRUE(form->calculate());
    const db::row_set read = conn().query(
        QStringLiteral("SELECT name, quantity, amount FROM line_t WHERE date BETWEEN '1403/01/01' AND '1403/12/29' "
                       "ORDER BY date"));
    const db::row_set kept = form->result();
    ASSERT_EQ(kept.record_count(), read.record_count());
    ASSERT_EQ(kept.column_names(), read.column_names());
    for (int r = 0; r < read.record_count(); ++r)
        for (int c = 0; c < read.column_count(); ++c) {
            const QVariant& want = read.rows()[static_cast<std::size_t>(r)][c];
            const QVariant& got = kept.rows()[static_cast<std::size_t>(r)][c];
            EXPECT_EQ(got.isValid(), want.isValid()) << r << " " << c;
            EXPECT_EQ(got.metaType(), want.metaType()) << r << " " << c;
            EXPECT_EQ(got.toString(), want.toString()) << r << " " << c;
        }
    EXPECT_FALSE(kept.rows()[3][0].isValid());  // the NULL name
    // The print copy: the grid's texts, the NULL a null text, blanks kept;
    // no cell got a handle for it.
    const report::row_table copy = form->result_table();
    ASSERT_EQ(copy.row_count(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(form->grid()->rows_model()->has_handles(r)) << r;
    EXPECT_TRUE(copy.value(3, QStringLiteral("name")).toString().isNull());
    EXPECT_EQ(copy.value(4, QStringLiteral("name")).toString(), QStringLiteral("  پيچ  "));
    EXPECT_EQ(copy.value(4, QStringLiteral("amount")).toString(), form->grid()->cell(4, 2));
    // An edit after the copy was taken stays out of it.
    form->grid()->set_cell(0, 0, QStringLiteral("تغيير"));
    EXPECT_EQ(copy.value(0, QStringLiteral("name")).toString(), QStringLiteral("پيچ"));
    // The typed rows for an export, made on demand, NULL still NULL.
    const db::xml_rowset* typed = form->grid()->source_rows();
    ASSERT_NE(typed, nullptr);
    ASSERT_EQ(typed->rows.size(), 5u);
    EXPECT_FALSE(typed->value(3, QStringLiteral("name")).isValid());
    EXPECT_EQ(typed->value(4, QStringLiteral("name")).toString(), QStringLiteral("  پيچ  "));
    EXPECT_EQ(form->grid()->source_type(2), typed->columns[2].type);
}

// A cell shown in a display format prints its own value, not the shown text.
TEST_F(report_form_test, a_formatted_cell_prints_the_value_the_database_gave) {
    report_declaration d = declaration();
    d.grids[0].formats = {{QStringLiteral("amount"), QStringLiteral("###,###")}};
    open(std::move(d));
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(form->grid()->cell(1, 2), QStringLiteral("2,000"));
    const report::row_table copy = form->result_table();
    EXPECT_EQ(copy.value(1, QStringLiteral("amount")).toString(), form->result().rows()[1][2].toString());
    EXPECT_EQ(copy.value(1, QStringLiteral("name")).toString(), QStringLiteral("مهره"));
}

TEST_F(report_form_test, clearing_restores_the_defaults_and_empties_the_grid) {
    open(declaration());
    form->box("mquantity1")->setText(QStringLiteral("3"));
    form->box("mnum_part")->setText(QStringLiteral("12%"));
    form->date("mdate1")->set_date_text(QStringLiteral("1403/05/05"));
    ASSERT_TRUE(form->calculate());
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_TRUE(form->box("mquantity1")->text().isEmpty());
    EXPECT_EQ(form->box("mnum_part")->text(), QStringLiteral("%"));
    EXPECT_EQ(form->date("mdate1")->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(form->grid()->data_row_count(), 0);
}

TEST_F(report_form_test, a_failing_query_is_reported_and_leaves_the_grid_empty) {
    report_declaration d = declaration();
    d.compute = [](const report_filters&, db::connection& c) {
        return report_results{c.query(QStringLiteral("SELECT nothing FROM no_such_table"))};
    };
    open(d);
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
}

// A detail grid read beside the window: the stores listed, the lines of the
// store on the current row under them. While a row's lines are read the
// window goes on answering (a timer runs with the former lines shown); a
// read that fails is reported and leaves the detail empty.
TEST_F(report_form_test, a_detail_is_read_beside_the_window_for_each_master_row) {
    report_declaration d = declaration();
    grid_spec stores;
    stores.columns = {{QStringLiteral("serial"), QStringLiteral("كد"), 800}, {QStringLiteral("name"), QStringLiteral("نام"), 2000}};
    grid_spec lines;
    lines.columns = {{QStringLiteral("name"), QStringLiteral("نام"), 2000}};
    d.grids = {stores, lines};
    d.compute = [](const report_filters&, db::connection& c) {
        return report_results{c.query(QStringLiteral("SELECT serial, name FROM store_t ORDER BY serial"))};
    };
    auto table = std::make_shared<QString>(QStringLiteral("line_t"));
    // A read waits until the window has answered meanwhile (or a deadline
    // passed), however quick the database is.
    auto answered = std::make_shared<std::atomic<bool>>(true);
    d.detail.grid = 1;
    d.detail.read_aside = [table, answered](const report_filters&, const report_form& form) {
        const QString store = form.grid(0)->cell(std::max(0, form.grid(0)->currentRow()), 0);
        return [table = *table, store, answered](db::connection& c) {
            QDeadlineTimer deadline(5000);
            while (!answered->load() && !deadline.hasExpired())
                QThread::msleep(1);
            return c.query(QStringLiteral("SELECT name FROM ") + table + QStringLiteral(" WHERE stock = ? ORDER BY date"), {store});
        };
    };
    open(d);
    ASSERT_TRUE(form->calculate());
    const auto detail = [this] {
        QStringList v;
        for (int r = 0; r < form->grid(1)->data_row_count(); ++r)
            v << form->grid(1)->cell(r, 0);
        return v;
    };
    EXPECT_EQ(detail(), (QStringList{QStringLiteral("پيچ"), QStringLiteral("واشر")}));

    QStringList shown_meanwhile{QStringLiteral("none")};
    *answered = false;
    QTimer::singleShot(0, form, [&] {
        shown_meanwhile = detail();
        *answered = true;
    });
    form->grid(0)->setCurrentCell(1, 0);
    EXPECT_EQ(shown_meanwhile, (QStringList{QStringLiteral("پيچ"), QStringLiteral("واشر")}));
    EXPECT_EQ(detail(), QStringList{QStringLiteral("مهره")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();

    *table = QStringLiteral("no_such_table");
    form->grid(0)->setCurrentCell(0, 0);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(detail().isEmpty());
}

// A calculation that waits on the database shows a bar whose cancel, heard
// from the event loop as a user's click is, stops the work in the database:
// a statement running far longer than any test, or the next of an endless
// run of quick ones. The grid keeps the rows it showed, nothing is told, and
// the form's connection answers the next statement and calculation.
TEST_F(report_form_test, a_cancelled_calculation_stops_in_the_database_and_leaves_grid_and_connection_as_they_were) {
    enum class work { one_slow_statement, many_quick_statements };
    std::atomic<work> running{work::one_slow_statement};
    std::atomic_bool slow = false, started = false;
    report_declaration d = declaration();
    const compute_function quick = d.compute;
    d.compute = [&, quick](const report_filters& f, db::connection& c) {
        if (!slow)
            return quick(f, c);
        started = true;
        if (running == work::one_slow_statement) {
            c.query(c.kind() == db::backend::postgres
                        ? QStringLiteral("SELECT pg_sleep(600)")
                        : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                         "WHERE x < 4000000000) SELECT count(*) FROM n"));
        } else {
            for (int i = 0; i < 1000000; ++i)
                c.scalar(QStringLiteral("SELECT count(*) FROM line_t"));
        }
        // Reached only when the cancel failed: the grid would change.
        return report_results{c.query(QStringLiteral("SELECT 'x' AS name, 0 AS quantity, 0 AS amount"))};
    };
    open(std::move(d));
    ASSERT_TRUE(form->calculate());
    const QStringList shown = column(0);
    ASSERT_EQ(shown.size(), 3);

    for (const work w : {work::one_slow_statement, work::many_quick_statements}) {
        running = w;
        slow = true;
        started = false;
        bool cancelled = false;
        QElapsedTimer since;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* bar = form->findChild<QProgressDialog*>(QStringLiteral("print_progress"));
            if (!bar || cancelled || !started)
                return;
            // Well inside the work, not before its first statement.
            if (!since.isValid())
                since.start();
            if (since.elapsed() < 300)
                return;
            bar->cancel();
            cancelled = true;
        });
        watcher.start();
        EXPECT_FALSE(form->calculate()) << int(w);
        watcher.stop();
        EXPECT_TRUE(cancelled) << int(w);
        EXPECT_EQ(column(0), shown) << int(w);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(notices.isEmpty()) << int(w);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM line_t")).toInt(), 3) << int(w);
        slow = false;
        ASSERT_TRUE(form->calculate()) << int(w);
        EXPECT_EQ(column(0), shown) << int(w);
    }
}

// A calculation that reads a control of the form's own copies it at the
// click and works on that copy on its own connection: what is typed while it
// runs does not reach it; a cancel midway leaves the grid as it was and never
// hands its results to the form's own step.
TEST_F(report_form_test, a_form_calculation_works_on_a_copy_of_the_form_and_cancels_like_any_other) {
    std::atomic_bool slow = false, started = false;
    std::vector<QString> handed;  // the first name of each result the form's own step took
    report_declaration d = declaration();
    d.compute = {};
    d.form_compute = [&](report_form& f) {
        return [&, wanted = f.box("mnum_part")->text()](db::connection& c) {
            started = true;
            for (int i = 0; slow && i < 1000000; ++i)
                c.scalar(QStringLiteral("SELECT count(*) FROM line_t"));
            return report_results{c.query(
                QStringLiteral("SELECT name, quantity, amount FROM line_t WHERE name LIKE ? ORDER BY date"), {wanted})};
        };
    };
    d.own_results = [&](report_form&, const report_results& found) {
        handed.push_back(found.at(0).record_count() ? found.at(0).rows().front().value(0).toString() : QString());
    };
    open(std::move(d));
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(column(0).size(), 3);
    ASSERT_EQ(handed.size(), 1u);

    for (const bool cancel : {false, true}) {
        slow = true;
        started = false;
        form->box("mnum_part")->setText(QStringLiteral("مهره"));
        bool acted = false;
        QElapsedTimer since;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* bar = form->findChild<QProgressDialog*>(QStringLiteral("print_progress"));
            if (!bar || acted || !started)
                return;
            if (!since.isValid())
                since.start();
            if (since.elapsed() < 200)
                return;
            // Typed while the work runs: the work keeps the text of the click.
            form->box("mnum_part")->setText(QStringLiteral("پيچ"));
            if (cancel)
                bar->cancel();
            else
                slow = false;
            acted = true;
        });
        watcher.start();
        const bool done = form->calculate();
        watcher.stop();
        EXPECT_TRUE(acted) << cancel;
        EXPECT_EQ(done, !cancel);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(0), QStringList{QStringLiteral("مهره")}) << cancel;
        EXPECT_EQ(handed.size(), 2u) << cancel;
    }
    EXPECT_EQ(handed.back(), QStringLiteral("مهره"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM line_t")).toInt(), 3);
}

TEST_F(report_form_test, a_typed_quote_is_a_value_not_sql) {
    add(QStringLiteral("a'b"), 1, QStringLiteral("1"), QStringLiteral("x'; DROP TABLE line_t; --"),
        QStringLiteral("1403/01/01"));
    report_declaration d = declaration();
    d.filters.push_back(text_filter(QStringLiteral("mstock"), QStringLiteral("انبار")));
    d.compute = [](const report_filters& f, db::connection& c) {
        condition w;
        w.add_text(QStringLiteral("stock"), f, QStringLiteral("mstock"));
        return report_results{
            c.query(QStringLiteral("SELECT name, quantity, amount FROM line_t WHERE ") + w.where(), w.params())};
    };
    open(d);
    form->box("mstock")->setText(QStringLiteral("x'; DROP TABLE line_t; --"));
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(column(0), QStringList{QStringLiteral("a'b")});
}

TEST(report_decimal_sum, adds_exactly) {
    struct {
        QStringList values;
        QString sum;
    } cases[] = {
        {{}, QStringLiteral("0")},
        {{QStringLiteral("0.1"), QStringLiteral("0.2")}, QStringLiteral("0.3")},
        {{QStringLiteral("1,000.5"), QStringLiteral("-0.5"), QStringLiteral("x")}, QStringLiteral("1000")},
        {{QStringLiteral("123456789012345678.123"), QStringLiteral("1")}, QStringLiteral("123456789012345679.123")},
        {{QStringLiteral("-2"), QStringLiteral("1.25")}, QStringLiteral("-0.75")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimal_sum(c.values), c.sum) << c.values.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

namespace {

// Two pages, each with a long list of its own: the quantities 1 to 3,000.
report_declaration two_page_declaration() {
    report_declaration d;
    d.name = QStringLiteral("two_pages");
    d.caption = QStringLiteral("گزارش");
    d.tabs = {QStringLiteral("اول"), QStringLiteral("دوم")};
    d.grids.clear();
    for (int page = 0; page < 2; ++page) {
        grid_spec g;
        g.name = QStringLiteral("SSDBGrid%1").arg(page + 1);
        g.columns = {{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200}};
        g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity%1").arg(page + 1)}};
        g.tab = page;
        d.grids.push_back(g);
    }
    d.compute = [](const report_filters&, db::connection& c) {
        const QString numbers = QStringLiteral(
            "WITH RECURSIVE n(quantity) AS (SELECT 1 UNION ALL SELECT quantity + 1 FROM n WHERE quantity < 3000) "
            "SELECT quantity FROM n ORDER BY quantity");
        return report_results{c.query(numbers), c.query(numbers)};
    };
    return d;
}

}  // namespace

namespace {

// A calculation on the second page while the first page's list still comes
// leaves the first page with its whole list and its total, not half of it.
TEST_F(report_form_test, a_calculation_on_another_page_lets_the_list_still_coming_come_whole) {
    open(two_page_declaration());
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(0);
    ASSERT_TRUE(form->calculate());
    ASSERT_TRUE(form->listing());
    ASSERT_LT(form->grid(0)->data_row_count(), 3000);
    pages->setCurrentIndex(1);
    ASSERT_TRUE(form->calculate());
    EXPECT_EQ(form->grid(0)->data_row_count(), 3000);
    EXPECT_EQ(form->grid(0)->cell(2999, 0), QStringLiteral("3000"));
    EXPECT_EQ(form->total_label("sum_quantity1")->text(), QStringLiteral("4,501,500.0"));
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_EQ(form->grid(1)->data_row_count(), 3000);
    EXPECT_EQ(form->total_label("sum_quantity2")->text(), QStringLiteral("4,501,500.0"));
}
}  // namespace

namespace {

// A long detail (3,000 lines for the first store, 2,500 for the second)
// shows its first lines at once and takes the rest in the background: its
// total stands only under the whole list, and the form's own step runs once
// the list is whole. A master row chosen while the detail still comes gives
// that list up for its own, which comes whole with its own total.
TEST_F(report_form_test, a_long_detail_shows_its_first_lines_at_once_and_comes_whole_with_its_total) {
    report_declaration d = declaration();
    grid_spec stores;
    stores.columns = {{QStringLiteral("serial"), QStringLiteral("كد"), 800}, {QStringLiteral("name"), QStringLiteral("نام"), 2000}};
    grid_spec lines;
    lines.columns = {{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200}};
    lines.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_lines")}};
    d.grids = {stores, lines};
    d.compute = [](const report_filters&, db::connection& c) {
        return report_results{c.query(QStringLiteral("SELECT serial, name FROM store_t ORDER BY serial"))};
    };
    d.detail.grid = 1;
    d.detail.read_aside = [](const report_filters&, const report_form& form) {
        const int count = form.grid(0)->currentRow() == 1 ? 2500 : 3000;
        return [count](db::connection& c) {
            return c.query(QStringLiteral("WITH RECURSIVE n(quantity) AS (SELECT 1 UNION ALL SELECT quantity + 1 FROM n "
                                          "WHERE quantity < ?) SELECT quantity FROM n ORDER BY quantity"),
                           {count});
        };
    };
    std::vector<int> filled_with;  // the detail's rows each time the form's own step ran
    d.detail.filled = [&filled_with](report_form& f) { filled_with.push_back(f.grid(1)->data_row_count()); };
    open(d);
    ASSERT_TRUE(form->calculate());
    ASSERT_TRUE(form->listing());
    EXPECT_GT(form->grid(1)->data_row_count(), 0);
    EXPECT_LT(form->grid(1)->data_row_count(), 3000);
    EXPECT_EQ(form->grid(1)->cell(0, 0), QStringLiteral("1"));
    EXPECT_TRUE(form->total_label("sum_lines")->text().isEmpty());
    EXPECT_TRUE(filled_with.empty());
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_EQ(form->grid(1)->data_row_count(), 3000);
    EXPECT_EQ(form->grid(1)->cell(2999, 0), QStringLiteral("3000"));
    EXPECT_EQ(form->total_label("sum_lines")->text(), QStringLiteral("4,501,500.0"));
    EXPECT_EQ(filled_with, std::vector<int>{3000});

    // The first store again, then the second while the first's list comes.
    form->grid(0)->setCurrentCell(1, 0);
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    form->grid(0)->setCurrentCell(0, 0);
    ASSERT_TRUE(form->listing());
    form->grid(0)->setCurrentCell(1, 0);
    ASSERT_TRUE(test_support::list_comes_whole(*form));
    EXPECT_EQ(form->grid(1)->data_row_count(), 2500);
    EXPECT_EQ(form->grid(1)->cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(form->grid(1)->cell(2499, 0), QStringLiteral("2500"));
    EXPECT_EQ(form->total_label("sum_lines")->text(), QStringLiteral("3,126,250.0"));
    EXPECT_EQ(filled_with, (std::vector<int>{3000, 2500, 2500}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

}  // namespace
