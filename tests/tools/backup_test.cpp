#include "tools_fixture.h"

#include "platform/db/db_error.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "tools/backup.h"
#include "tools/backup_texts.h"
#include "tools/backup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

using namespace tools;

namespace {

class tools_backup : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        ASSERT_TRUE(target_.isValid());
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        startup::declare_login_tables(cat);
        schema::ensure_schema(conn(), cat);
        conn().exec_direct(QStringLiteral("CREATE TABLE sample (serial int, name varchar(50), amount decimal(18,4), note text)"));
        for (int i = 1; i <= 300; ++i)
            conn().exec(QStringLiteral("INSERT INTO sample (serial, name, amount, note) VALUES (?, ?, ?, ?)"),
                        {i, QStringLiteral("نام ي ك %1").arg(i), QStringLiteral("%1.0625").arg(i * 1000),
                         i % 7 == 0 ? QVariant() : QVariant(QString(i, QLatin1Char('x')))});
        startup::installation_folder() = folder();
        restored_ = QStringLiteral("account%1").arg(9000 + QRandomGenerator::global()->bounded(900));
    }
    void TearDown() override {
        if (settings().kind == db::backend::postgres)
            try {
                db::connection(settings()).drop_database(restored_);
            } catch (...) {
            }
        tools_test::TearDown();
    }

    // Every row of every table of a database, in a fixed order.
    static std::map<QString, std::vector<QVariantList>> contents(db::connection& c) {
        std::map<QString, std::vector<QVariantList>> all;
        for (const auto& [table, columns] : c.sql().all_columns(c)) {
            QStringList cols(columns.begin(), columns.end());
            const db::row_set rows =
                c.query(QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table);
            std::vector<QVariantList> list;
            for (const auto& r : rows.rows()) {
                QVariantList values;
                for (const QVariant& v : r)
                    values << (v.isNull() ? QVariant() : QVariant(v.toString()));
                list.push_back(values);
            }
            std::sort(list.begin(), list.end(), [](const QVariantList& a, const QVariantList& b) {
                for (int i = 0; i < a.size(); ++i)
                    if (a[i].toString() != b[i].toString())
                        return a[i].toString() < b[i].toString();
                return false;
            });
            all[table] = list;
        }
        return all;
    }

    backup_target target(int pieces, bool compress = true) {
        backup_target t;
        t.folder = target_.path();
        t.name = QStringLiteral("year_copy");
        t.pieces = pieces;
        t.compress = compress;
        return t;
    }

    QTemporaryDir target_;
    QString restored_;
};

TEST_F(tools_backup, the_piece_files_are_named_by_their_count) {
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral(" n "), 1), QStringList{QStringLiteral("/b/n.bak")});
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 0), QStringList{QStringLiteral("/b/n.bak")});
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 2),
              (QStringList{QStringLiteral("/b/n_01.bak"), QStringLiteral("/b/n_02.bak")}));
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 10).last(), QStringLiteral("/b/n_10.bak"));
    EXPECT_EQ(default_backup_name(QString(), QStringLiteral("1403"), QStringLiteral("1403/02/09"), QTime(7, 5)),
              QStringLiteral("Default_Backup_Tarvo1403_14030209_7_5"));
}

TEST_F(tools_backup, a_backup_in_three_pieces_restores_with_every_row_equal) {
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        const backup_target t = target(3, compress);
        write_backup(db::shared(), t);
        const QStringList pieces = backup_piece_paths(t.folder, t.name, 3);
        for (const QString& p : pieces)
            EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
        const QString name = restored_ + (compress ? QStringLiteral("1") : QStringLiteral("2"));
        restore_backup(pieces, settings(), name);
        db::connection restored(settings(), QStringLiteral("restored"));
        restored.open_database(name, false);
        if (settings().kind == db::backend::postgres)
            restored.exec_direct(QStringLiteral("SET search_path TO ") + settings().search_path);
        const auto before = contents(conn());
        EXPECT_EQ(contents(restored), before);
        EXPECT_EQ(before.at(QStringLiteral("sample")).size(), 300u);
        restored.close();
        if (settings().kind == db::backend::postgres)
            db::connection(settings()).drop_database(name);
    }
}

TEST_F(tools_backup, a_damaged_missing_or_foreign_piece_is_reported) {
    const backup_target t = target(3);
    write_backup(db::shared(), t);
    const QStringList pieces = backup_piece_paths(t.folder, t.name, 3);
    EXPECT_NO_THROW(verify_backup(pieces));

    auto fault = [](const QStringList& set) {
        try {
            verify_backup(set);
        } catch (const db::db_exception& e) {
            return e.error().description;
        }
        return QString();
    };
    // Out of order, one short, and a piece of another set.
    EXPECT_TRUE(fault({pieces[1], pieces[0], pieces[2]}).contains(QStringLiteral("not piece 1")));
    EXPECT_FALSE(fault({pieces[0], pieces[1]}).isEmpty());
    backup_target other = t;
    other.name = QStringLiteral("other");
    write_backup(db::shared(), other);
    const QStringList others = backup_piece_paths(other.folder, other.name, 3);
    EXPECT_TRUE(fault({pieces[0], others[1], pieces[2]}).contains(others[1]));

    // One byte changed in the middle piece.
    QFile f(pieces[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 at = f.size() / 2;
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(static_cast<char>(c ^ 0x5a));
    f.close();
    const QString damaged = fault(pieces);
    EXPECT_TRUE(damaged.contains(pieces[1]) && damaged.contains(QStringLiteral("damaged"))) << damaged.toStdString();
    EXPECT_THROW(restore_backup(pieces, settings(), restored_), db::db_exception);
    EXPECT_FALSE(db::connection(settings()).database_exists(restored_));
}

TEST_F(tools_backup, the_dialog_checks_asks_backs_up_and_logs) {
    startup::login_state_mut().fiscal_year = QStringLiteral("1403");
    startup::login_state_mut().user_backup_place.clear();
    backup_system form;
    EXPECT_TRUE(form.with_compress->isChecked());
    EXPECT_EQ(form.mnumber->count(), 11);
    EXPECT_EQ(form.mclock->count(), 25);
    EXPECT_EQ(form.Text1->text(), QDir(folder()).filePath(QStringLiteral("back_place")));
    EXPECT_TRUE(form.Text2->text().startsWith(QStringLiteral("Default_Backup_Tarvo1403_")));
    EXPECT_EQ(form.Label1->text(), backup_year_first + QStringLiteral("1403") + backup_year_last);

    // Refusals and a declined question write nothing.
    form.Text1->clear();
    EXPECT_FALSE(form.run_backup());
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_no_folder.trimmed());
    form.Text1->setText(target_.path());
    form.Text2->setText(QStringLiteral("  "));
    EXPECT_FALSE(form.run_backup());
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_no_name.trimmed());
    form.Text2->setText(QStringLiteral("copy"));
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    EXPECT_FALSE(form.run_backup());
    EXPECT_TRUE(QDir(target_.path()).isEmpty());

    QString failure;
    answer = [&failure](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
        if (auto* b = dynamic_cast<startup::msg_box*>(w))
            failure = b->label->text();
    };
    form.mnumber->setCurrentIndex(form.mnumber->findText(QStringLiteral("2")));
    shown.clear();
    ASSERT_TRUE(form.run_backup()) << failure.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(target_.path()).filePath(QStringLiteral("copy_02.bak"))));
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_done.trimmed());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {backup_amal}).toString(),
              backup_log_first + target_.path() + backup_log_name + QStringLiteral("copy"));

    // A folder that is not there: the error notice, nothing logged.
    form.Text1->setText(target_.path() + QStringLiteral("/missing"));
    shown.clear();
    EXPECT_FALSE(form.run_backup());
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("msg_box_big|")));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {backup_amal}).toInt(), 1);
}

TEST_F(tools_backup, the_reminder_hour_is_saved_and_used_at_once) {
    conn().exec(QStringLiteral("INSERT INTO main_setup (clock_backup) VALUES ('5')"));
    backup_system form;
    EXPECT_EQ(form.mclock->currentText(), QStringLiteral("5"));
    for (const auto& [entry, stored] : std::vector<std::pair<QString, QString>>{{QStringLiteral("17"), QStringLiteral("17")},
                                                                                 {QString(), QStringLiteral("0")}}) {
        form.mclock->setCurrentIndex(form.mclock->findText(entry));
        form.save_clock();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT clock_backup FROM main_setup")).toString(), stored);
        EXPECT_EQ(startup::login_state().backup_hour, stored.toInt());
    }
}

TEST_F(tools_backup, the_clean_up_empties_the_save_histories_after_the_question) {
    // The store's history is a declared table; the other programs' are not here.
    conn().exec(QStringLiteral("INSERT INTO stock_sanad_save (sanad, company) VALUES (1, 1), (2, 2)"));
    backup_system form;
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    form.clean_histories();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM stock_sanad_save")).toInt(), 2);
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
    };
    form.clean_histories();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM stock_sanad_save")).toInt(), 0);
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + clean_done.trimmed());
}

}  // namespace
